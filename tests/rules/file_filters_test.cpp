// The open-file dialog's filter entries and where it opens.

#include "widgets/FileFilters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/core/TestFiles.h"

namespace {

using ::testing::ElementsAre;

TEST(FileFilters, EachLabelTakesTheMasksAfterIt) {
    const struct {
        const char* Filter;
        std::vector<TFileFilter> Entries;
    } Cases[] = {
        {"", {}},
        {"Texts|*.txt", {{"Texts", {"*.txt"}}}},
        {"Texts|*.txt;*.md|Images|*.png", {{"Texts", {"*.txt", "*.md"}}, {"Images", {"*.png"}}}},
        // A label left without masks at the end is no entry.
        {"Texts|*.txt|Nothing", {{"Texts", {"*.txt"}}}},
        {"Alone", {}},
        {"Empty||", {{"Empty", {""}}}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Filter);
        EXPECT_EQ(FileFilters(Case.Filter), Case.Entries);
    }
}

// "*.*" lists every file: also the many whose names have no dot.
TEST(FileFilters, EveryFileIsEveryFileNotOnlyThoseWithADot) {
    EXPECT_THAT(FileFilters("Tutti i file|*.*;*.iso|Testi|*.*.txt"),
                ElementsAre(TFileFilter{"Tutti i file", {"*", "*.iso"}},
                            TFileFilter{"Testi", {"*.*.txt"}}));
}

TEST(OpenDialogStart, OpensOnTheLastFileWhileItIsThereElseInItsFolder) {
    namespace fs = std::filesystem;
    testfiles::TempDir Dir;
    const fs::path Folder = Dir.Path() / "images";
    fs::create_directory(Folder);
    const std::string File = (Folder / "debian.iso").string();
    std::ofstream(File) << "x";
    const struct {
        const char* Name;
        std::string FileName;
        TOpenDialogStart Start;
    } Cases[] = {
        {"never chosen", "", {}},
        {"still there", File, {File, ""}},
        {"gone since", (Folder / "gone.iso").string(), {"", Folder.string()}},
        {"its folder gone too", (Dir.Path() / "gone" / "gone.iso").string(), {}},
        // A folder by that name is no file to select: its parent is the place.
        {"a folder", Folder.string(), {"", Dir.Path().string()}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(OpenDialogStart(Case.FileName), Case.Start);
    }
}

}  // namespace
