#pragma once
// TFileStream: an existing file opened by name for reading, front to back.
// It reads from the system in large blocks into a buffer of its own and hands
// them out in pieces of whatever size the caller asks for, so that callers
// reading 1 KiB at a time do not pay one system call per KiB.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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
    ~TFileStream() override;

    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // At most Count bytes, 0 at the end of the file. Raises EReadError
    // "Unable to read file "NAME"" when the system read fails.
    std::int32_t Read(void* Buffer, std::int32_t Count) override;

    const std::string& FileName() const noexcept { return FFileName; }
    int Handle() const noexcept { return FHandle.Get(); }

    // Size of one read from the system.
    static constexpr std::size_t BlockSize = 256 * 1024;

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

    // Fills the block from the file; false at the end of the file.
    bool FillBlock();
    // One read(2) into Buffer, repeated when a signal interrupts it.
    std::size_t ReadFromFile(void* Buffer, std::size_t Count);

    std::string FFileName;
    std::unique_ptr<std::uint8_t[]> FBlock;
    std::size_t FBlockPos = 0;  // next byte of FBlock to hand out
    std::size_t FBlockEnd = 0;  // bytes of FBlock filled by the last read
    TFileHandle FHandle;
};
