#include "widgets/OpenURL.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// Asked in this order when xdg-open is missing: the Debian alternatives
// first, then the common browsers by their usual program names.
constexpr std::array FallbackBrowsers{
    "x-www-browser",    "sensible-browser", "firefox",          "firefox-esr", "chromium",
    "chromium-browser", "google-chrome",    "epiphany-browser", "konqueror",   "opera",
};

bool IsRunnableFile(const std::string& APath) {
    struct stat Status{};
    return stat(APath.c_str(), &Status) == 0 && S_ISREG(Status.st_mode) &&
           access(APath.c_str(), X_OK) == 0;
}

// The full path of the program AName as the shell would find it on PATH; a
// PATH that is not set is the system's usual one. An empty entry names no
// folder: a browser is never started from wherever the program happens to run.
std::optional<std::string> FindInPath(std::string_view AName) {
    const char* Path = std::getenv("PATH");
    std::string_view Folders = Path ? Path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t End = Folders.find(':');
        const std::string_view Folder = Folders.substr(0, End);
        if (!Folder.empty()) {
            std::string Candidate = std::string(Folder) + '/' + std::string(AName);
            if (IsRunnableFile(Candidate)) return Candidate;
        }
        if (End == std::string_view::npos) return std::nullopt;
        Folders.remove_prefix(End + 1);
    }
}

std::optional<std::string> FindBrowser() {
    if (auto Path = FindInPath("xdg-open")) return Path;
    for (const char* Name : FallbackBrowsers)
        if (auto Path = FindInPath(Name)) return Path;
    return std::nullopt;
}

// One end of a pipe, closed when it goes out of scope.
class TPipeEnd {
public:
    explicit TPipeEnd(int AFd) : Fd(AFd) {}
    TPipeEnd(const TPipeEnd&) = delete;
    TPipeEnd& operator=(const TPipeEnd&) = delete;
    ~TPipeEnd() { Close(); }
    int Get() const { return Fd; }
    void Close() {
        if (Fd >= 0) close(Fd);
        Fd = -1;
    }

private:
    int Fd;
};

[[noreturn]] void RaiseStartError(const char* AProgram, int AError) {
    throw EProcessError(std::string("Unable to start \"") + AProgram +
                        "\": " + std::strerror(AError));
}

// Starts the program that Argv names and gives its process id, or raises
// EProcessError with exec's reason. The child reports a failed exec through
// a pipe that a successful one closes. posix_spawn's own report needs the
// child to share the parent's memory, which a user-mode emulator such as
// qemu-user does not give: there a program that could not start looked
// started. Between fork and exec the child calls only what is safe in a
// process that has other threads.
pid_t Start(char* const* Argv) {
    std::array<int, 2> Fds{};
    if (pipe2(Fds.data(), O_CLOEXEC) != 0) RaiseStartError(Argv[0], errno);
    TPipeEnd Reading(Fds[0]), Writing(Fds[1]);
    const pid_t Pid = fork();
    if (Pid < 0) RaiseStartError(Argv[0], errno);
    if (Pid == 0) {
        execve(Argv[0], Argv, environ);
        const int Error = errno;
        [[maybe_unused]] const ssize_t Written = write(Writing.Get(), &Error, sizeof Error);
        _exit(127);
    }
    Writing.Close();
    int Error = 0;
    ssize_t Read = 0;
    while ((Read = read(Reading.Get(), &Error, sizeof Error)) < 0 && errno == EINTR) {
    }
    // Nothing to read: exec closed the pipe, and the program runs.
    if (Read != static_cast<ssize_t>(sizeof Error)) return Pid;
    while (waitpid(Pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    RaiseStartError(Argv[0], Error);
}

}  // namespace

bool OpenURL(const std::string& AURL) {
    std::optional<std::string> Program = FindBrowser();
    if (!Program) return false;

    // The full path and the address are the whole argument vector: no shell
    // and no PATH search take part, so the address cannot change the command.
    std::string Address = AURL;
    std::array<char*, 3> Argv{Program->data(), Address.data(), nullptr};
    const pid_t Pid = Start(Argv.data());
    // The browser is not waited for: a thread of its own collects its exit
    // status when it ends, so that no zombie is left behind.
    std::thread([Pid] {
        while (waitpid(Pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
