#pragma once
// Test helpers shared by every C++ test: a temporary folder (the only one the
// tests use), files of known bytes, the count of open descriptors and of threads, and a way to run
// a piece of code that might block forever in a child process with a time limit.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testfiles {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything
// in it at the end of the scope.
class TempDir {
public:
    TempDir() {
        std::string Template = (std::filesystem::temp_directory_path() / "sumvero-XXXXXX").string();
        if (!::mkdtemp(Template.data())) throw std::runtime_error("mkdtemp failed");
        FPath = Template;
    }
    ~TempDir() {
        std::error_code Ignored;
        std::filesystem::remove_all(FPath, Ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& AName) const { return (FPath / AName).string(); }
    const std::filesystem::path& Path() const { return FPath; }

    // Writes a file of these bytes in the folder; gives its path.
    std::string Write(const std::string& AName, std::string_view ABytes) const {
        const std::string FilePath = *this / AName;
        std::ofstream Out(FilePath, std::ios::binary);
        Out.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
        if (!Out) throw std::runtime_error("cannot write " + FilePath);
        return FilePath;
    }

private:
    std::filesystem::path FPath;
};

inline void WriteFile(const std::string& APath, const Bytes& AContent) {
    std::ofstream Out(APath, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(AContent.data()),
              static_cast<std::streamsize>(AContent.size()));
    if (!Out) throw std::runtime_error("cannot write " + APath);
}

inline Bytes ReadWholeFile(const std::string& APath) {
    std::ifstream In(APath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Reproducible bytes that are not a repeating pattern.
inline Bytes RandomBytes(std::size_t ACount, unsigned ASeed = 1) {
    std::mt19937 Gen(ASeed);
    Bytes Result(ACount);
    std::generate(Result.begin(), Result.end(), [&] { return static_cast<std::uint8_t>(Gen()); });
    return Result;
}

inline Bytes BytesOf(const std::string& AText) {
    return Bytes(AText.begin(), AText.end());
}

// How many descriptors this process has open.
inline long OpenDescriptorCount() {
    auto Entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<long>(std::distance(begin(Entries), end(Entries)));
}

// Whether the thread of system id ATid is still listed in this process.
inline bool ThreadListed(pid_t ATid) {
    return std::filesystem::exists("/proc/self/task/" + std::to_string(ATid));
}

// How many threads this process runs. ThreadSanitizer starts a thread of its
// own with the process's second thread; one short-lived thread at the first
// count has it there from the start. Its join returns once the thread has
// cleared its id, while the kernel may list it a while longer (under
// emulation, until the emulator's own thread has ended): the count waits,
// bounded, until it has left, so that it is no baseline one too high.
inline long ThreadCount() {
    static const bool RuntimeThreadsStarted = [] {
        pid_t Tid = 0;
        std::thread([&Tid] { Tid = ::gettid(); }).join();
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (; ThreadListed(Tid); ::usleep(1000))
            if (std::chrono::steady_clock::now() >= Deadline)
                throw std::runtime_error("a joined thread was still listed after 5 s");
        return true;
    }();
    (void)RuntimeThreadsStarted;
    auto Entries = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<long>(std::distance(begin(Entries), end(Entries)));
}

// Whether the process is down to ACount threads within five seconds. A joined
// thread may still be listed for a moment while the kernel takes it down.
inline bool ThreadCountFallsTo(long ACount) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() > ACount) {
        if (std::chrono::steady_clock::now() >= Deadline) return false;
        ::usleep(1000);
    }
    return ThreadCount() == ACount;
}

// Runs ABody in a forked child that the kernel kills after ASeconds, and gives
// back the text ABody returned, or a text saying how the child ended. Meant for
// code that would hang if the fault under test were there (an open that waits
// for a FIFO's writer, a read of /dev/zero that never ends): the test then
// fails instead of hanging.
inline std::string RunInChildWithin(unsigned ASeconds, const std::function<std::string()>& ABody) {
    int Pipe[2];
    if (::pipe(Pipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t Child = ::fork();
    if (Child < 0) throw std::runtime_error("fork failed");
    if (Child == 0) {
        ::close(Pipe[0]);
        ::alarm(ASeconds);
        std::string Result;
        try {
            Result = ABody();
        } catch (const std::exception& E) {
            Result = std::string("unexpected exception: ") + E.what();
        } catch (...) {
            Result = "unexpected exception";
        }
        for (std::size_t Done = 0; Done < Result.size();) {
            const ssize_t N = ::write(Pipe[1], Result.data() + Done, Result.size() - Done);
            if (N <= 0) break;
            Done += static_cast<std::size_t>(N);
        }
        ::_exit(0);  // no atexit handlers, no test framework teardown in the child
    }
    ::close(Pipe[1]);
    std::string Output;
    char Chunk[4096];
    for (;;) {
        const ssize_t N = ::read(Pipe[0], Chunk, sizeof Chunk);
        if (N > 0) {
            Output.append(Chunk, static_cast<std::size_t>(N));
        } else if (N == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(Pipe[0]);
    int Status = 0;
    while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(Status))
        return WTERMSIG(Status) == SIGALRM
                   ? "timed out after " + std::to_string(ASeconds) + " s"
                   : "child killed by signal " + std::to_string(WTERMSIG(Status));
    return Output;
}

}  // namespace testfiles
