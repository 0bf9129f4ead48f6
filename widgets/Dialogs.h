#pragma once
// The open-file dialog and the one-line input dialog, both modal.

#include <cstddef>
#include <string>

#include "widgets/Persistent.h"

// Filter is "Label|mask;mask|Label|mask": one entry per pair. The mask "*.*"
// means every file, names without a dot included.
class TOpenDialog : public TComponent, public TLoadable {
public:
    explicit TOpenDialog(TComponent* AOwner);

    const std::string& Title() const noexcept { return FTitle; }
    void SetTitle(std::string ATitle) { FTitle = std::move(ATitle); }
    const std::string& Filter() const noexcept { return FFilter; }
    void SetFilter(std::string AFilter) { FFilter = std::move(AFilter); }
    // The chosen file's full path, in the file system's own bytes.
    const std::string& FileName() const noexcept { return FFileName; }
    void SetFileName(std::string AFileName) { FFileName = std::move(AFileName); }

    // True when the user chose a file; false on Cancel or closing. The dialog
    // opens in the folder of FileName with that file selected: the last file
    // chosen is where the user goes on.
    bool Execute();

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

private:
    std::string FTitle;
    std::string FFilter;
    std::string FFileName;
};

// The most an input dialog's edit holds, in bytes of UTF-8, on every widget
// set: 64 KiB less two, what GTK's edits hold (a buffer of 64 KiB less one,
// its text's terminating zero included).
inline constexpr std::size_t InputQueryMaxBytes = 65534;

// Asks for one line of text under the title ACaption, with the prompt above
// an edit that starts with AValue. OK (or Enter) gives true and the edit's
// UTF-8 text, unchanged, in AValue; Cancel or closing gives false and leaves
// AValue as it was. A text longer than the edit holds (InputQueryMaxBytes)
// is not taken: OK then raises EInvalidOperation rather than give a part of it.
bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& AValue);
