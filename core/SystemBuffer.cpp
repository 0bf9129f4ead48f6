/*
 * Holds one private mapping per buffer; a move hands on pointer and size and empties the source,
 * so each mapping is unmapped once.
 */
#include "core/SystemBuffer.h"

#include <new>
#include <utility>

#include <sys/mman.h>

TSystemBuffer::TSystemBuffer(std::size_t ASize) : FSize(ASize) {
    void* Bytes =
        ::mmap(nullptr, ASize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap refuses a length of zero, so an ASize of 0 raises too.
    if (Bytes == MAP_FAILED) throw std::bad_alloc();
    FBytes = static_cast<std::uint8_t*>(Bytes);
}

TSystemBuffer::~TSystemBuffer() {
    if (FBytes) ::munmap(FBytes, FSize);
}

TSystemBuffer::TSystemBuffer(TSystemBuffer&& AOther) noexcept
    : FBytes(std::exchange(AOther.FBytes, nullptr)), FSize(std::exchange(AOther.FSize, 0)) {}

TSystemBuffer& TSystemBuffer::operator=(TSystemBuffer&& AOther) noexcept {
    // Old takes over the present mapping and unmaps it on return.
    TSystemBuffer Old(std::move(*this));
    FBytes = std::exchange(AOther.FBytes, nullptr);
    FSize = std::exchange(AOther.FSize, 0);
    return *this;
}
