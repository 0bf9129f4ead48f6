#include "core/FileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "core/ThreadStop.h"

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

// One read(2), repeated when a signal interrupts it: the count, or -1.
ssize_t ReadOnce(int Fd, void* Buffer, std::size_t Count) noexcept {
    for (;;) {
        const ssize_t N = ::read(Fd, Buffer, Count);
        if (N >= 0 || errno != EINTR) return N;
    }
}

}  // namespace

TFileStream::TFileHandle::~TFileHandle() {
    // A failing close of a file opened for reading loses nothing.
    if (FFd >= 0) ::close(FFd);
}

TFileStream::TFileStream(const std::string& AFileName, TFileMode /*Mode: read is all there is*/)
    : FFileName(AFileName), FHandle(OpenForReading(AFileName)), FStop(ThisThreadStop()) {
    int Fd = FHandle.Get();
    if (Fd < 0 || !IsReadableToEnd(Fd) || !ClearNonBlocking(Fd))
        throw EFOpenError("Unable to open file " + Quoted(FFileName));
    // A hint for the kernel's read-ahead, which the reader thread relies on
    // for a cold file; nothing breaks without it.
    ::posix_fadvise(Fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    FOwnBlock = TSystemBuffer(BlockSize);
}

TFileStream::~TFileStream() = default;

std::int32_t TFileStream::Read(void* Buffer, std::int32_t Count) {
    if (Count <= 0) return 0;
    const auto Wanted = static_cast<std::size_t>(Count);
    if (FBlockPos == FBlockBytes) {
        // A piece as big as the block gains nothing from passing through it,
        // unless the reader is ahead of it in the file.
        if (Wanted >= BlockSize && !FReadAhead) {
            CheckStop(FStop);
            const ssize_t N = ReadOnce(FHandle.Get(), Buffer, Wanted);
            if (N < 0) RaiseReadError();
            return static_cast<std::int32_t>(N);
        }
        NextBlock();
        if (FBlockBytes == 0) return 0;
    }
    const std::size_t N = std::min(Wanted, FBlockBytes - FBlockPos);
    std::memcpy(Buffer, FBlock + FBlockPos, N);
    FBlockPos += N;
    return static_cast<std::int32_t>(N);
}

void TFileStream::NextBlock() {
    CheckStop(FStop);
    FBlockPos = 0;
    FBlockBytes = 0;
    if (!FReadAhead) {
        const ssize_t N = ReadOnce(FHandle.Get(), FOwnBlock.Get(), BlockSize);
        if (N < 0) RaiseReadError();
        FBlock = FOwnBlock.Get();
        FBlockBytes = static_cast<std::size_t>(N);
        if (FBlockBytes == BlockSize && MayHoldMore()) StartReadAhead();
        return;
    }
    const TReadAhead::TBlock Block = FReadAhead->Next();
    FBlock = Block.Bytes;
    FBlockBytes = Block.Count;
    if (FBlockBytes > 0) return;
    // The end, or a failed read: the reader has ended after it. Further reads
    // happen here, as for a small file.
    FReadAhead.reset();
    if (Block.Failed) RaiseReadError();
}

bool TFileStream::MayHoldMore() const noexcept {
    // A regular file's size says when the end is reached; /proc's files and
    // block devices give no size, so there only a read can tell.
    struct stat Info;
    if (::fstat(FHandle.Get(), &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_size == 0)
        return true;
    return ::lseek(FHandle.Get(), 0, SEEK_CUR) < Info.st_size;
}

void TFileStream::StartReadAhead() {
    const int Fd = FHandle.Get();
    try {
        FReadAhead = std::make_unique<TReadAhead>(
            [Fd](std::uint8_t* ABuffer, std::size_t ACount) noexcept -> std::ptrdiff_t {
                return ReadOnce(Fd, ABuffer, ACount);
            },
            BlockSize, BlockCount, FStop);
    } catch (const std::system_error&) {
        // No thread to be had: the file is read on this thread, only slower.
    }
}

void TFileStream::RaiseReadError() const {
    throw EReadError("Unable to read file " + Quoted(FFileName));
}
