#pragma once
// TSystemBuffer: memory taken from the system for one buffer alone (an
// anonymous mapping) and given back to it whole when the buffer goes. The
// file streams' blocks are large and live as long as one file's read; from
// the heap they would stay in the process after it, and a heap split by the
// small allocations made meanwhile grew by a block every few files.

#include <cstddef>
#include <cstdint>

class TSystemBuffer {
public:
    TSystemBuffer() noexcept = default;
    // Raises std::bad_alloc when the system has no room.
    explicit TSystemBuffer(std::size_t ASize);
    ~TSystemBuffer();
    TSystemBuffer(TSystemBuffer&& AOther) noexcept;
    TSystemBuffer& operator=(TSystemBuffer&& AOther) noexcept;
    TSystemBuffer(const TSystemBuffer&) = delete;
    TSystemBuffer& operator=(const TSystemBuffer&) = delete;

    std::uint8_t* Get() const noexcept { return FBytes; }
    std::size_t Size() const noexcept { return FSize; }

private:
    std::uint8_t* FBytes = nullptr;
    std::size_t FSize = 0;
};
