#include "core/FileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Exceptions.h"

namespace {

std::string Quoted(const std::string& AFileName) {
    return '"' + AFileName + '"';
}

// Opens read-only, never creating, without becoming the controlling terminal,
// closed on exec. O_NONBLOCK keeps the open of a FIFO without a writer from
// waiting; such a file is refused right after. -1 when the name can't be
// opened (an empty name, or one with a NUL byte that the system would cut).
int OpenForReading(const std::string& AFileName) {
    if (AFileName.empty() || AFileName.find('\0') != std::string::npos) return -1;
    int Fd;
    do {
        Fd = ::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (Fd < 0 && errno == EINTR);
    return Fd;
}

// Regular files and block devices have an end and don't block; a directory, a
// FIFO, a socket or a character device such as /dev/zero may do neither.
bool IsReadableToEnd(int Fd) {
    struct stat Info;
    if (::fstat(Fd, &Info) != 0) return false;
    return S_ISREG(Info.st_mode) || S_ISBLK(Info.st_mode);
}

bool ClearNonBlocking(int Fd) {
    int Flags = ::fcntl(Fd, F_GETFL);
    return Flags >= 0 && ::fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK) == 0;
}

}  // namespace

TFileStream::TFileHandle::~TFileHandle() {
    // A failing close of a file opened for reading loses nothing.
    if (FFd >= 0) ::close(FFd);
}

TFileStream::TFileStream(const std::string& AFileName, TFileMode /*Mode: read is all there is*/)
    : FFileName(AFileName),
      FBlock(std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize)),
      FHandle(OpenForReading(AFileName)) {
    int Fd = FHandle.Get();
    if (Fd < 0 || !IsReadableToEnd(Fd) || !ClearNonBlocking(Fd))
        throw EFOpenError("Unable to open file " + Quoted(FFileName));
    // Only a hint for the kernel's read-ahead; nothing depends on it.
    ::posix_fadvise(Fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TFileStream::~TFileStream() = default;

std::int32_t TFileStream::Read(void* Buffer, std::int32_t Count) {
    if (Count <= 0) return 0;
    const auto Wanted = static_cast<std::size_t>(Count);
    if (FBlockPos == FBlockEnd) {
        // A piece as big as the block gains nothing from passing through it.
        if (Wanted >= BlockSize) return static_cast<std::int32_t>(ReadFromFile(Buffer, Wanted));
        if (!FillBlock()) return 0;
    }
    const std::size_t N = std::min(Wanted, FBlockEnd - FBlockPos);
    std::memcpy(Buffer, FBlock.get() + FBlockPos, N);
    FBlockPos += N;
    return static_cast<std::int32_t>(N);
}

bool TFileStream::FillBlock() {
    FBlockPos = FBlockEnd = 0;
    FBlockEnd = ReadFromFile(FBlock.get(), BlockSize);
    return FBlockEnd > 0;
}

std::size_t TFileStream::ReadFromFile(void* Buffer, std::size_t Count) {
    for (;;) {
        const ssize_t N = ::read(FHandle.Get(), Buffer, Count);
        if (N >= 0) return static_cast<std::size_t>(N);
        if (errno != EINTR) throw EReadError("Unable to read file " + Quoted(FFileName));
    }
}
