#include "widgets/FileFilters.h"

#include <filesystem>
#include <system_error>

namespace {

std::vector<std::string> Split(const std::string& AText, char ASeparator) {
    std::vector<std::string> Parts;
    std::string::size_type Start = 0;
    while (true) {
        const std::string::size_type End = AText.find(ASeparator, Start);
        Parts.push_back(AText.substr(Start, End - Start));
        if (End == std::string::npos) return Parts;
        Start = End + 1;
    }
}

}  // namespace

std::vector<TFileFilter> FileFilters(const std::string& AFilter) {
    std::vector<TFileFilter> Entries;
    if (AFilter.empty()) return Entries;
    const std::vector<std::string> Parts = Split(AFilter, '|');
    for (std::size_t I = 0; I + 1 < Parts.size(); I += 2) {
        TFileFilter Entry{Parts[I], Split(Parts[I + 1], ';')};
        for (std::string& Pattern : Entry.Patterns)
            if (Pattern == "*.*") Pattern = "*";
        Entries.push_back(std::move(Entry));
    }
    return Entries;
}

TOpenDialogStart OpenDialogStart(const std::string& AFileName) {
    namespace fs = std::filesystem;
    if (AFileName.empty()) return {};
    std::error_code Error;
    const fs::path File(AFileName);
    if (fs::exists(File, Error) && !fs::is_directory(File, Error)) return {AFileName, {}};
    const fs::path Folder = File.has_parent_path() ? File.parent_path() : fs::path(".");
    if (fs::is_directory(Folder, Error)) return {{}, Folder.string()};
    return {};
}
