// OpenURL against recording stand-ins for the browser programs: each
// stand-in writes its argument count and arguments to NAME.args beside it.

#include "widgets/OpenURL.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/TestFiles.h"
#include "tests/widgets/ChildProcesses.h"

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using windowtest::ChildProcesses;
using windowtest::NewChildren;

// Waits, with no event loop running, until the processes started since
// ABefore are gone, zombies included, or until the deadline. Gives what is
// left.
std::set<pid_t> PumpUntilChildrenGone(const std::set<pid_t>& ABefore) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::set<pid_t> Left = NewChildren(ABefore);
    while (!Left.empty() && std::chrono::steady_clock::now() < Deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Left = NewChildren(ABefore);
    }
    return Left;
}

class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* OldPath = std::getenv("PATH");
        FHadPath = OldPath != nullptr;
        if (FHadPath) FOldPath = OldPath;
        FBin = FDir.Path() / "bin";
        fs::create_directory(FBin);
        FBefore = ChildProcesses();
    }

    void TearDown() override {
        // Whatever a failed case left running is ours to stop and reap.
        for (pid_t Pid : NewChildren(FBefore)) kill(Pid, SIGKILL);
        // If OpenURL failed to reap them, do it here so the next case starts clean.
        for (pid_t Pid : PumpUntilChildrenGone(FBefore)) waitpid(Pid, nullptr, WNOHANG);
        if (FHadPath)
            setenv("PATH", FOldPath.c_str(), 1);
        else
            unsetenv("PATH");
    }

    // A stand-in program that records its arguments, then runs ATail.
    void AddRecorder(const std::string& AName, const std::string& ATail = "",
                     fs::perms AMode = fs::perms::owner_all) {
        WriteProgram(
            AName,
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + Record(AName).string() + "'\n" + ATail,
            AMode);
    }

    void WriteProgram(const std::string& AName, const std::string& AText,
                      fs::perms AMode = fs::perms::owner_all) {
        const fs::path Path = FBin / AName;
        std::ofstream(Path) << AText;
        fs::permissions(Path, AMode);
    }

    fs::path Record(const std::string& AName) const { return FBin / (AName + ".args"); }

    // The arguments a stand-in received, after the count it wrote first.
    std::vector<std::string> RecordedArgs(const std::string& AName) const {
        std::ifstream In(Record(AName));
        std::vector<std::string> Lines;
        for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
        return Lines;
    }

    // Only the stand-ins: no real browser on the machine can be reached.
    void UseOnlyStandIns() { setenv("PATH", FBin.c_str(), 1); }
    // The stand-ins first, then the system's programs, so that a shell
    // started by mistake would find the tools that an address might name.
    void UseStandInsFirst() { setenv("PATH", (FBin.string() + ":/usr/bin:/bin").c_str(), 1); }

    testfiles::TempDir FDir;
    fs::path FBin;
    std::set<pid_t> FBefore;

private:
    bool FHadPath = false;
    std::string FOldPath;
};

TEST_F(OpenURLTest, XdgOpenGetsTheAddressAsItsOnlyArgumentAndIsReaped) {
    AddRecorder("xdg-open");
    AddRecorder("x-www-browser");
    UseStandInsFirst();

    EXPECT_TRUE(OpenURL("https://sumvero.invalid/"));

    EXPECT_THAT(PumpUntilChildrenGone(FBefore), IsEmpty()) << "the browser was not reaped";
    EXPECT_THAT(RecordedArgs("xdg-open"), ElementsAre("1", "https://sumvero.invalid/"));
    EXPECT_FALSE(fs::exists(Record("x-www-browser"))) << "a fallback ran although xdg-open exists";
}

// Addresses that a shell would split or run: each must arrive whole and run
// nothing. The marker file is what the injected command would create.
TEST_F(OpenURLTest, ShellMetacharactersArriveVerbatimAndRunNothing) {
    AddRecorder("xdg-open");
    UseStandInsFirst();
    const std::string Marker = FDir / "pwned";
    const std::vector<std::string> Addresses{
        "https://x.invalid/;touch " + Marker,           "https://x.invalid/$(touch " + Marker + ")",
        "https://x.invalid/`touch " + Marker + "`",     "https://x.invalid/?a=1&touch " + Marker,
        "https://x.invalid/ | touch " + Marker,         "https://x.invalid/' \"quoted\" '",
        "https://x.invalid/ && touch " + Marker + " #",
    };
    for (const std::string& Address : Addresses) {
        SCOPED_TRACE(Address);
        fs::remove(Record("xdg-open"));

        EXPECT_TRUE(OpenURL(Address));

        EXPECT_THAT(PumpUntilChildrenGone(FBefore), IsEmpty());
        EXPECT_THAT(RecordedArgs("xdg-open"), ElementsAre("1", Address));
        EXPECT_FALSE(fs::exists(Marker)) << "the address ran a command";
    }
}

TEST_F(OpenURLTest, WithoutXdgOpenAFallbackBrowserGetsTheAddress) {
    // A file named xdg-open that cannot be run does not count as found.
    AddRecorder("xdg-open", "", fs::perms::owner_read | fs::perms::owner_write);
    AddRecorder("x-www-browser");
    UseOnlyStandIns();

    EXPECT_TRUE(OpenURL("https://fallback.invalid/"));

    EXPECT_THAT(PumpUntilChildrenGone(FBefore), IsEmpty());
    EXPECT_THAT(RecordedArgs("x-www-browser"), ElementsAre("1", "https://fallback.invalid/"));
    EXPECT_FALSE(fs::exists(Record("xdg-open")));
}

// Each of these browser names alone on PATH is found and started.
TEST_F(OpenURLTest, EachUsualBrowserNameIsAFallback) {
    UseOnlyStandIns();
    for (const std::string Name : {"firefox", "firefox-esr", "chromium", "google-chrome"}) {
        SCOPED_TRACE(Name);
        fs::remove_all(FBin);
        fs::create_directory(FBin);
        AddRecorder(Name);

        EXPECT_TRUE(OpenURL("https://" + Name + ".invalid/"));

        EXPECT_THAT(PumpUntilChildrenGone(FBefore), IsEmpty());
        EXPECT_THAT(RecordedArgs(Name), ElementsAre("1", "https://" + Name + ".invalid/"));
    }
}

TEST_F(OpenURLTest, NoBrowserFoundGivesFalseAndStartsNothing) {
    // Present but not executable: found by name only, so not found.
    AddRecorder("xdg-open", "", fs::perms::owner_read);
    AddRecorder("firefox", "", fs::perms::owner_read);
    UseOnlyStandIns();

    EXPECT_FALSE(OpenURL("https://nobrowser.invalid/"));

    EXPECT_THAT(NewChildren(FBefore), IsEmpty());
    EXPECT_FALSE(fs::exists(Record("xdg-open")));
    EXPECT_FALSE(fs::exists(Record("firefox")));
}

TEST_F(OpenURLTest, EmptyPathFindsNothing) {
    setenv("PATH", "", 1);
    EXPECT_FALSE(OpenURL("https://emptypath.invalid/"));
    EXPECT_THAT(NewChildren(FBefore), IsEmpty());
}

// An empty entry of PATH names no folder: a program that lies where the
// process happens to run (a downloads folder) is never started as the browser.
TEST_F(OpenURLTest, AnEmptyPathEntryIsNotTheCurrentFolder) {
    AddRecorder("xdg-open");
    const fs::path Before = fs::current_path();
    fs::current_path(FBin);
    setenv("PATH", ":", 1);
    const bool Opened = OpenURL("https://here.invalid/");
    fs::current_path(Before);

    EXPECT_FALSE(Opened);
    EXPECT_THAT(NewChildren(FBefore), IsEmpty());
    EXPECT_FALSE(fs::exists(Record("xdg-open")));
}

// The program is found but the system cannot run it: the error names it.
TEST_F(OpenURLTest, AProgramThatCannotBeStartedRaises) {
    WriteProgram("xdg-open", "#!/nonexistent/interpreter\n");
    AddRecorder("x-www-browser");
    UseOnlyStandIns();
    const std::string Program = (FBin / "xdg-open").string();

    EXPECT_THAT([] { OpenURL("https://broken.invalid/"); },
                ::testing::ThrowsMessage<EProcessError>(HasSubstr("\"" + Program + "\"")));

    EXPECT_THAT(PumpUntilChildrenGone(FBefore), IsEmpty());
    EXPECT_FALSE(fs::exists(Record("x-www-browser")))
        << "a failed start fell through to a fallback";
}

// OpenURL returns while the browser still runs; the browser is reaped when
// it ends later on.
TEST_F(OpenURLTest, ReturnsWithoutWaitingForTheBrowser) {
    AddRecorder("xdg-open", "exec /bin/sleep 30\n");
    UseStandInsFirst();

    ASSERT_TRUE(OpenURL("https://slow.invalid/"));

    const std::set<pid_t> Running = NewChildren(FBefore);
    ASSERT_EQ(Running.size(), 1u) << "the browser should still be running";
    EXPECT_EQ(kill(*Running.begin(), SIGTERM), 0);
    EXPECT_THAT(PumpUntilChildrenGone(FBefore), IsEmpty()) << "the browser was not reaped";
}

}  // namespace
