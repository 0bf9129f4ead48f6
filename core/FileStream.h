#pragma once
// TFileStream: an existing file opened by name for reading, front to back.
// It reads from the system in large blocks into buffers of its own and hands
// them out in pieces of whatever size the caller asks for, so that callers
// reading 1 KiB at a time do not pay one system call per KiB.
//
// Once a file proves longer than one block, a reader thread of the stream
// fills the next block while the caller consumes the current one, so the
// kernel's copy (and on a cold file the disk's wait) runs beside the caller's
// work instead of before it. Callers see none of it: Read stays a plain call
// on the caller's thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/Stream.h"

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
    // bytes read before the failure have been handed out.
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

    // What one read from the system left in a block: Count bytes, or none
    // and Failed when the read failed.
    struct TBlock {
        std::unique_ptr<std::uint8_t[]> Bytes;
        std::size_t Count = 0;
        bool Failed = false;
    };

    // One read(2) into ABlock; never throws, so that the reader can call it.
    void FillBlock(TBlock& ABlock) noexcept;
    // Makes the next block current: read here, or taken from the reader.
    // Raises EReadError when that block's read failed.
    void NextBlock();
    // After a full block read on this thread: whether the file may hold more.
    bool MayHoldMore() const noexcept;
    void StartReader();
    void ReaderLoop(std::stop_token AStop, std::size_t AFirst) noexcept;
    [[noreturn]] void RaiseReadError() const;

    std::string FFileName;
    TFileHandle FHandle;
    TBlock FBlocks[BlockCount];
    std::size_t FCurrent = 0;   // the block being handed out; this thread's own
    std::size_t FBlockPos = 0;  // next byte of the current block to hand out
    bool FReading = false;      // whether the reader runs (only this thread asks)

    // Shared with the reader: it fills the blocks after the current one in
    // ring order and publishes each under the lock.
    std::mutex FLock;
    std::condition_variable_any FChanged;
    std::size_t FReady = 0;  // blocks filled by the reader that this thread has not taken
    // Last, so that it is stopped and joined before anything it uses goes.
    std::jthread FReader;
};
