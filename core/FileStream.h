#pragma once
// TFileStream: an existing file opened by name for reading, front to back.
// It reads from the system in large blocks into buffers of its own and hands
// them out in pieces of whatever size the caller asks for, so that callers
// reading 1 KiB at a time do not pay one system call per KiB.
//
// Once a file proves longer than one block, a reader thread (TReadAhead)
// fills the next blocks while the caller consumes the current one. Callers
// see none of it: Read stays a plain call on the caller's thread.
//
// A stream opened on a thread that runs a job (ThreadStop.h) obeys the job's
// stop: the next Read that needs a new block raises EAbort, and the reader
// thread starts no read after the stop.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "core/ReadAhead.h"
#include "core/Stream.h"
#include "core/SystemBuffer.h"

// Open modes. Only reading is provided. The share flags ask for no lock, which
// is what a plain open(2) gives anyway.
using TFileMode = std::uint16_t;
inline constexpr TFileMode fmOpenRead = 0x0000;
inline constexpr TFileMode fmShareDenyNone = 0x0040;

class TFileStream : public TStream {
public:
    // Raises EFOpenError "Unable to open file "NAME"" when the name is empty,
    // the file can't be opened, or it is neither a regular file nor a block
    // device (a directory, FIFO, socket or character device never ends or
    // never starts, and would hang the caller).
    TFileStream(const std::string& AFileName, TFileMode Mode);
    // Stops the reader at once (after the one read it may be in) and joins it.
    ~TFileStream() override;

    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // At most Count bytes, 0 at the end of the file. Raises EReadError
    // "Unable to read file "NAME"" when the system read fails, after the
    // bytes read before the failure have been handed out; EAbort once the
    // stop of the thread that opened it has been requested.
    std::int32_t Read(void* Buffer, std::int32_t Count) override;

    const std::string& FileName() const noexcept { return FFileName; }
    int Handle() const noexcept { return FHandle.Get(); }

    // Size of one read from the system.
    static constexpr std::size_t BlockSize = 1024 * 1024;
    // Blocks in the ring: the one being handed out and the ones read ahead.
    static constexpr std::size_t BlockCount = 3;

private:
    // Owns one file descriptor and closes it.
    class TFileHandle {
    public:
        explicit TFileHandle(int AFd) noexcept : FFd(AFd) {}
        ~TFileHandle();
        TFileHandle(const TFileHandle&) = delete;
        TFileHandle& operator=(const TFileHandle&) = delete;
        int Get() const noexcept { return FFd; }

    private:
        int FFd;
    };

    // Makes the next block current: read here, or taken from the reader.
    // Raises EReadError when that block's read failed.
    void NextBlock();
    // After a full block read on this thread: whether the file may hold more.
    bool MayHoldMore() const noexcept;
    void StartReadAhead();
    [[noreturn]] void RaiseReadError() const;

    std::string FFileName;
    TFileHandle FHandle;
    std::stop_token FStop;  // that of the thread that opened the stream
    // The block being handed out: this stream's own, or the reader's.
    TSystemBuffer FOwnBlock;
    const std::uint8_t* FBlock = nullptr;
    std::size_t FBlockBytes = 0;  // bytes in the block
    std::size_t FBlockPos = 0;    // next byte to hand out
    // While a reader runs; last, so that it goes before the descriptor it reads.
    std::unique_ptr<TReadAhead> FReadAhead;
};
