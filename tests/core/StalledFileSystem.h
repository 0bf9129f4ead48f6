#pragma once
// A file system of one file whose reads the system sends on and never gets
// an answer to, as from a network share whose server has stopped answering:
// a FUSE file system served by a process of its own, mounted in a mount
// namespace of the calling thread's own, so that it is seen by that thread,
// by threads and processes started from it afterwards, and by nobody else,
// and goes with the last of them even when the test is killed. The kernel
// fails every read still waiting once the server has gone.
//
// The file's first AAnsweredBytes are answered (bytes of value 'x'); a read
// that reaches past them waits in the kernel. The reads go through the page
// cache, as on most shares (sshfs's, a network file system's), and the
// reading thread waits for its pages killably: a process can always end.
//
// Needs root, /dev/fuse and a root folder that is a mount point (not so in a
// plain chroot), and for ReadWaiting() a /proc that shows this program's own
// system calls (not so under qemu-user's emulation); Unavailable() says
// which is missing.

#include <linux/fuse.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FileStream.h"
#include "tests/core/TestFiles.h"

namespace testfiles {

class TStalledFileSystem {
public:
    static constexpr const char* FileName = "share.bin";

    // Why the file system cannot be had here, or a read that it holds cannot
    // be seen; empty when both can.
    static std::string Unavailable() {
        if (::geteuid() != 0) return "mounting a FUSE file system needs root";
        if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
        if (std::string Why = MountRefused(); !Why.empty()) return Why;
        return SystemCallsUnseen();
    }

    TStalledFileSystem(std::uint64_t AFileSize, std::uint64_t AAnsweredBytes)
        : FFileSize(AFileSize), FAnswered(AAnsweredBytes) {
        std::filesystem::create_directory(FMountPoint);
        FDevice = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        int Mounted[2];
        if (FDevice < 0 || ::pipe2(Mounted, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot open /dev/fuse");
        // The server is a process of its own, as a share's is: a reader's
        // descriptors are flushed through it as the reader ends. It stays
        // in the machine's namespace, where its folder is, and removes that
        // when the file system has gone with the namespace, however the
        // namespace's last process ended.
        FServer = ::fork();
        if (FServer == 0) {
            // Of its maker's descriptors it keeps none but these two: none
            // that a parent reads to its end (a death test's), no display.
            const auto [Low, High] = std::minmax(FDevice, Mounted[0]);
            ::close_range(3, static_cast<unsigned>(Low) - 1, 0);
            ::close_range(static_cast<unsigned>(Low) + 1, static_cast<unsigned>(High) - 1, 0);
            ::close_range(static_cast<unsigned>(High) + 1, ~0U, 0);
            char Byte;
            if (::read(Mounted[0], &Byte, 1) == 1) Serve();
            ::unlink(FHeldName.c_str());
            ::rmdir(FMountPointName.c_str());
            ::rmdir(FFolderName.c_str());
            ::_exit(0);
        }
        ::close(Mounted[0]);
        const std::string Options = MountOptions(FDevice);
        const TMountStep Failed = FServer > 0
                                      ? MountPrivately(FMountPointName.c_str(), Options.c_str())
                                      : TMountStep::Unshare;
        const int Error = errno;
        if (Failed == TMountStep::Done) (void)!::write(Mounted[1], "m", 1);
        ::close(Mounted[1]);
        ::close(FDevice);
        if (Failed != TMountStep::Done) {
            if (FServer > 0) ::waitpid(FServer, nullptr, 0);
            throw std::runtime_error(MountFailure(Failed, Error));
        }
    }

    // With its server gone the kernel aborts the connection: every read
    // still waiting fails.
    ~TStalledFileSystem() {
        ::umount2(FMountPointName.c_str(), MNT_DETACH);
        ::kill(FServer, SIGKILL);
        while (::waitpid(FServer, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    TStalledFileSystem(const TStalledFileSystem&) = delete;
    TStalledFileSystem& operator=(const TStalledFileSystem&) = delete;

    std::string Path() const { return (FMountPoint / FileName).string(); }

    // The file of the one made in the namespace that this process was
    // started inside, or empty: a death test's child, run anew, takes its
    // parent's, whose namespace all of its threads share from the start.
    static std::string Inherited() {
        std::ifstream Mounts("/proc/self/mountinfo");
        for (std::string Line; std::getline(Mounts, Line);) {
            if (Line.find(" - fuse sumvero-stalled ") == std::string::npos) continue;
            std::istringstream Fields(Line);
            std::string Id, Parent, Device, Root, MountPoint;
            Fields >> Id >> Parent >> Device >> Root >> MountPoint;
            return MountPoint + "/" + FileName;
        }
        return {};
    }

    // Whether a thread of this process is inside a read(2) of the file at
    // APath that the file system holds: once a read reaches past the
    // answered bytes, it stays there. A thread in a read that the server has
    // not answered yet, but will, does not count: the server marks the
    // first read it holds beside the mount point.
    static bool ReadWaiting(const std::string& APath) {
        const std::filesystem::path Held =
            std::filesystem::path(APath).parent_path().parent_path() / HeldMark;
        if (!std::filesystem::exists(Held)) return false;
        std::vector<long> Descriptors;
        for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code Ignored;
            if (std::filesystem::read_symlink(Entry.path(), Ignored) == APath)
                Descriptors.push_back(std::stol(Entry.path().filename().string()));
        }
        for (const auto& Task : std::filesystem::directory_iterator("/proc/self/task")) {
            // The call's number and arguments in hex; "running" when in none.
            std::ifstream Call(Task.path() / "syscall");
            long Number = -1;
            std::string Fd;
            if (!(Call >> Number >> Fd) || Number != SYS_read) continue;
            for (long D : Descriptors)
                if (std::stol(Fd, nullptr, 16) == D) return true;
        }
        return false;
    }

private:
    // The steps of the mount, the first that failed.
    enum class TMountStep { Unshare, MakePrivate, MountFuse, Done };

    static std::string MountOptions(int ADevice) {
        return "fd=" + std::to_string(ADevice) + ",rootmode=40000,user_id=0,group_id=0";
    }

    // Mounts the file system of the device that AOptions name at
    // AMountPoint, in a mount namespace of the calling thread's own with
    // private propagation, so that the mount never reaches the machine's
    // own. Gives the step that failed, with errno set, or Done.
    static TMountStep MountPrivately(const char* AMountPoint, const char* AOptions) noexcept {
        if (::unshare(CLONE_NEWNS) != 0) return TMountStep::Unshare;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return TMountStep::MakePrivate;
        if (::mount("sumvero-stalled", AMountPoint, "fuse", MS_NOSUID | MS_NODEV | MS_RDONLY,
                    AOptions) != 0)
            return TMountStep::MountFuse;
        return TMountStep::Done;
    }

    static std::string MountFailure(TMountStep AStep, int AError) {
        const std::string Reason = std::strerror(AError);
        switch (AStep) {
            case TMountStep::Unshare:
                return "cannot make a mount namespace: " + Reason;
            case TMountStep::MakePrivate:
                return "cannot make the mounts private (" + Reason +
                       "): / is no mount point here, as in a plain chroot";
            default:
                return "cannot mount a FUSE file system: " + Reason;
        }
    }

    // Why a FUSE file system cannot be mounted here, or empty: the mount is
    // tried in a child of its own, whose namespace ends with it, and with it
    // the mount, which no server answers.
    static std::string MountRefused() {
        const TempDir Folder;
        const int Device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (Device < 0) return "cannot open /dev/fuse: " + std::string(std::strerror(errno));
        const std::string Options = MountOptions(Device), Point = Folder.Path().string();
        int Report[2];
        if (::pipe2(Report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        const pid_t Child = ::fork();
        if (Child == 0) {
            const int Outcome[2] = {
                static_cast<int>(MountPrivately(Point.c_str(), Options.c_str())), errno};
            (void)!::write(Report[1], Outcome, sizeof Outcome);
            ::_exit(0);
        }
        ::close(Report[1]);
        ::close(Device);
        int Outcome[2] = {};
        const bool Told = Child > 0 && ::read(Report[0], Outcome, sizeof Outcome) == sizeof Outcome;
        ::close(Report[0]);
        if (Child > 0)
            while (::waitpid(Child, nullptr, 0) < 0 && errno == EINTR) {
            }
        if (!Told) throw std::runtime_error("the mount's trial told nothing");
        const auto Step = static_cast<TMountStep>(Outcome[0]);
        return Step == TMountStep::Done ? std::string() : MountFailure(Step, Outcome[1]);
    }

    // Why ReadWaiting() cannot judge here, or empty. It reads which call
    // each thread is in from /proc; a thread that reads its own entry must
    // find the very read(2) that reads it, with its descriptor. Under
    // qemu-user's emulation the entry shows the host's call, under the
    // host's number, and a read that waits would never be seen.
    static std::string SystemCallsUnseen() {
        const int Fd = ::open("/proc/thread-self/syscall", O_RDONLY | O_CLOEXEC);
        char Text[256] = {};
        const ssize_t N = Fd < 0 ? -1 : ::read(Fd, Text, sizeof Text - 1);
        if (Fd >= 0) ::close(Fd);
        long Number = -1;
        unsigned long Descriptor = 0;
        if (N <= 0 || std::sscanf(Text, "%ld 0x%lx", &Number, &Descriptor) != 2)
            return "/proc/thread-self/syscall tells no system call here";
        if (Number == SYS_read && Descriptor == static_cast<unsigned long>(Fd)) return {};
        return "/proc shows the system calls of another machine (call " + std::to_string(Number) +
               " for this program's read, " + std::to_string(SYS_read) +
               "), as under emulation: a read that waits cannot be seen";
    }

    static constexpr std::uint64_t FileNode = 2;
    static constexpr std::uint32_t MaxRead = 128 * 1024;
    static constexpr const char* HeldMark = "held";

    // Runs in the forked server, which allocates nothing: the process it
    // was forked from may have other threads.
    void Serve() noexcept {
        for (;;) {
            const ssize_t N = ::read(FDevice, FRequest.data(), FRequest.size());
            if (N < 0) {
                // ENOENT: a request taken back before it was read.
                if (errno == EINTR || errno == ENOENT || errno == EAGAIN) continue;
                return;  // ENODEV: unmounted
            }
            if (static_cast<std::size_t>(N) < sizeof(fuse_in_header)) continue;
            fuse_in_header In;
            std::memcpy(&In, FRequest.data(), sizeof In);
            Answer(In, FRequest.data() + sizeof In);
        }
    }

    void Answer(const fuse_in_header& AIn, const char* ABody) {
        switch (AIn.opcode) {
            case FUSE_INIT: {
                fuse_init_in Init;
                std::memcpy(&Init, ABody, sizeof Init);
                fuse_init_out Out{};
                Out.major = FUSE_KERNEL_VERSION;
                Out.minor = FUSE_KERNEL_MINOR_VERSION;
                Out.max_readahead = std::min(Init.max_readahead, MaxRead);
                // Reads ahead go out in the background: the reader waits
                // for its pages, killably, as on any network share.
                Out.flags = FUSE_ASYNC_READ;
                Out.max_background = 16;
                Out.congestion_threshold = 12;
                Out.max_write = MaxRead;
                Out.time_gran = 1;
                Out.max_pages = MaxRead / 4096;
                return Reply(AIn, 0, &Out, sizeof Out);
            }
            case FUSE_LOOKUP: {
                if (AIn.nodeid != FUSE_ROOT_ID || std::strcmp(ABody, FileName) != 0)
                    return Reply(AIn, -ENOENT);
                fuse_entry_out Out{};
                Out.nodeid = FileNode;
                Out.generation = 1;
                Out.entry_valid = Out.attr_valid = 3600;
                Out.attr = Attributes(FileNode);
                return Reply(AIn, 0, &Out, sizeof Out);
            }
            case FUSE_GETATTR: {
                fuse_attr_out Out{};
                Out.attr_valid = 3600;
                Out.attr = Attributes(AIn.nodeid);
                return Reply(AIn, 0, &Out, sizeof Out);
            }
            case FUSE_OPEN:
            case FUSE_OPENDIR: {
                fuse_open_out Out{};
                Out.fh = 1;
                return Reply(AIn, 0, &Out, sizeof Out);
            }
            case FUSE_READ: {
                fuse_read_in Read;
                std::memcpy(&Read, ABody, sizeof Read);
                // A request that reaches past the answered bytes gets no
                // answer at all, not a short one, which would read as the end.
                if (Read.offset >= FFileSize) return Reply(AIn, 0);
                const std::uint64_t End =
                    std::min<std::uint64_t>(Read.offset + std::min(Read.size, MaxRead), FFileSize);
                if (End > FAnswered) {
                    // Never answered; the mark tells the readers so.
                    ::close(::open(FHeldName.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
                    return;
                }
                return Reply(AIn, 0, FData.data(), End - Read.offset);
            }
            case FUSE_READDIR: {
                fuse_read_in Read;
                std::memcpy(&Read, ABody, sizeof Read);
                return ReplyDirectory(AIn, Read.offset);
            }
            case FUSE_STATFS: {
                fuse_statfs_out Out{};
                Out.st.bsize = Out.st.frsize = 4096;
                Out.st.namelen = 255;
                return Reply(AIn, 0, &Out, sizeof Out);
            }
            case FUSE_RELEASE:
            case FUSE_RELEASEDIR:
            case FUSE_FLUSH:
            case FUSE_ACCESS:
                return Reply(AIn, 0);
            case FUSE_FORGET:
            case FUSE_BATCH_FORGET:
            case FUSE_INTERRUPT:
                return;  // never answered: an interrupt of a read is ignored too
            default:
                return Reply(AIn, -ENOSYS);
        }
    }

    fuse_attr Attributes(std::uint64_t ANode) const {
        fuse_attr Attr{};
        Attr.ino = ANode;
        Attr.blksize = 4096;
        if (ANode == FileNode) {
            Attr.mode = S_IFREG | 0444;
            Attr.nlink = 1;
            Attr.size = FFileSize;
            Attr.blocks = (FFileSize + 511) / 512;
        } else {
            Attr.mode = S_IFDIR | 0555;
            Attr.nlink = 2;
        }
        return Attr;
    }

    void ReplyDirectory(const fuse_in_header& AIn, std::uint64_t AFrom) {
        struct TEntry {
            const char* Name;
            std::uint64_t Node;
            std::uint32_t Type;
        };
        const TEntry Entries[] = {{".", FUSE_ROOT_ID, DT_DIR},
                                  {"..", FUSE_ROOT_ID, DT_DIR},
                                  {FileName, FileNode, DT_REG}};
        // Each entry a record of its own, at a multiple of 8 bytes.
        alignas(8) char Out[3 * FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + 16)] = {};
        std::size_t Size = 0;
        for (std::uint64_t I = AFrom; I < std::size(Entries); ++I) {
            const std::size_t NameLength = std::strlen(Entries[I].Name);
            fuse_dirent Entry{};
            Entry.ino = Entries[I].Node;
            Entry.off = I + 1;
            Entry.namelen = static_cast<std::uint32_t>(NameLength);
            Entry.type = Entries[I].Type;
            std::memcpy(Out + Size, &Entry, FUSE_NAME_OFFSET);
            std::memcpy(Out + Size + FUSE_NAME_OFFSET, Entries[I].Name, NameLength);
            Size += FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + NameLength);
        }
        Reply(AIn, 0, Out, Size);
    }

    void Reply(const fuse_in_header& AIn, int AError, const void* ABody = nullptr,
               std::size_t ASize = 0) {
        fuse_out_header Out{};
        Out.len = static_cast<std::uint32_t>(sizeof Out + ASize);
        Out.error = AError;
        Out.unique = AIn.unique;
        iovec Parts[2] = {{&Out, sizeof Out}, {const_cast<void*>(ABody), ASize}};
        // A request interrupted meanwhile is gone (ENOENT); nothing to do.
        (void)!::writev(FDevice, Parts, ASize ? 2 : 1);
    }

    std::uint64_t FFileSize, FAnswered;
    TempDir FFolder;
    std::filesystem::path FMountPoint = FFolder.Path() / "share";
    // For the server, which allocates nothing.
    std::string FFolderName = FFolder.Path().string(), FMountPointName = FMountPoint.string(),
                FHeldName = (FFolder.Path() / HeldMark).string();
    int FDevice = -1;
    pid_t FServer = -1;
    // The server's buffers, made before it is forked.
    std::vector<char> FRequest = std::vector<char>(FUSE_MIN_READ_BUFFER + MaxRead);
    std::vector<char> FData = std::vector<char>(MaxRead, 'x');
};

// Where a read stalls on a file of 8 blocks: in the stream's first block,
// which its own thread reads, or in a block that its reader thread reads
// ahead. A test suite takes both: testing::ValuesIn(StallPlaces), with
// StallName for the cases' names.
struct TStall {
    const char* Where;
    std::uint64_t AnsweredBytes;
};

inline void PrintTo(const TStall& AStall, std::ostream* AOut) {
    *AOut << AStall.Where;
}

inline constexpr TStall StallPlaces[] = {
    {"TheFirstBlock", TFileStream::BlockSize / 2},
    {"ABlockReadAhead", 2 * TFileStream::BlockSize + TFileStream::BlockSize / 2},
};

template <class TInfo>
std::string StallName(const TInfo& AInfo) {
    return AInfo.param.Where;
}

}  // namespace testfiles
