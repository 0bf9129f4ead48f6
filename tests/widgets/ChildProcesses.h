#pragma once
// The program's child processes, as the system lists them: for checks that
// what the program started (a browser) is reaped when it ends.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace windowtest {

// The processes whose parent is this one, zombies included.
inline std::set<pid_t> ChildProcesses() {
    std::set<pid_t> Children;
    const pid_t Self = getpid();
    for (const auto& Entry : std::filesystem::directory_iterator("/proc")) {
        const std::string Name = Entry.path().filename();
        if (Name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream Stat(Entry.path() / "stat");
        std::string Line;
        if (!std::getline(Stat, Line)) continue;  // gone meanwhile
        // pid (comm) state ppid ...; comm may hold blanks and parentheses.
        std::istringstream Rest(Line.substr(Line.rfind(')') + 1));
        char State = 0;
        pid_t Parent = 0;
        Rest >> State >> Parent;
        if (Parent == Self) Children.insert(static_cast<pid_t>(std::stoi(Name)));
    }
    return Children;
}

inline std::set<pid_t> NewChildren(const std::set<pid_t>& ABefore) {
    std::set<pid_t> New;
    for (pid_t Pid : ChildProcesses())
        if (!ABefore.contains(Pid)) New.insert(Pid);
    return New;
}

}  // namespace windowtest
