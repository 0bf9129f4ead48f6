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
// Needs root and /dev/fuse; Unavailable() says whether they are there.

#include <linux/fuse.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

    // Why the file system cannot be had here, or empty when it can.
    static std::string Unavailable() {
        if (::geteuid() != 0) return "mounting a FUSE file system needs root";
        if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
        return {};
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
        const std::string Options =
            "fd=" + std::to_string(FDevice) + ",rootmode=40000,user_id=0,group_id=0";
        // Private propagation: the mount never reaches the machine's own.
        const bool Made = FServer > 0 && ::unshare(CLONE_NEWNS) == 0 &&
                          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                          ::mount("sumvero-stalled", FMountPointName.c_str(), "fuse",
                                  MS_NOSUID | MS_NODEV | MS_RDONLY, Options.c_str()) == 0;
        const int Error = errno;
        if (Made) (void)!::write(Mounted[1], "m", 1);
        ::close(Mounted[1]);
        ::close(FDevice);
        if (!Made) {
            if (FServer > 0) ::waitpid(FServer, nullptr, 0);
            throw std::runtime_error("cannot mount FUSE: " + std::string(std::strerror(Error)));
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
