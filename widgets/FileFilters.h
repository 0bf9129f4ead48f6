#pragma once
// The open-file dialog's rules: its filter entries, and where it opens.

#include <string>
#include <vector>

// One entry of a filter: its label, and the patterns of the files it shows.
struct TFileFilter {
    std::string Label;
    std::vector<std::string> Patterns;
    bool operator==(const TFileFilter&) const = default;
};

// A dialog's Filter, "Label|mask;mask|Label|mask": one entry per pair; a
// label without masks at the end is no entry. The mask "*.*" is every file:
// taken literally it would hide the many Linux files whose names have no dot.
std::vector<TFileFilter> FileFilters(const std::string& AFilter);

// Where the dialog opens for the file last chosen, AFileName: on that file,
// selected in its folder, while it is there; on its folder alone when the
// file has gone since; where the toolkit likes when the folder has gone too
// (both empty).
struct TOpenDialogStart {
    std::string SelectedFile;
    std::string Folder;
    bool operator==(const TOpenDialogStart&) const = default;
};
TOpenDialogStart OpenDialogStart(const std::string& AFileName);
