#include "widgets/OpenURL.h"

#include <spawn.h>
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

}  // namespace

bool OpenURL(const std::string& AURL) {
    std::optional<std::string> Program = FindBrowser();
    if (!Program) return false;

    // The full path and the address are the whole argument vector: no shell
    // and no PATH search take part, so the address cannot change the command.
    std::string Address = AURL;
    std::array<char*, 3> Argv{Program->data(), Address.data(), nullptr};
    pid_t Pid = 0;
    // posix_spawn tells whether the program could be run, as exec says it.
    if (const int Error =
            posix_spawn(&Pid, Program->c_str(), nullptr, nullptr, Argv.data(), environ))
        throw EProcessError("Unable to start \"" + *Program + "\": " + std::strerror(Error));
    // The browser is not waited for: a thread of its own collects its exit
    // status when it ends, so that no zombie is left behind.
    std::thread([Pid] {
        while (waitpid(Pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
