// TSystemBuffer: its whole size is there to write, it moves without copying,
// and its pages go back to the system when it goes, not into the heap.

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/SystemBuffer.h"

namespace {

// Whether the pages of [ABytes, ABytes + ASize) belong to the process.
bool Mapped(const std::uint8_t* ABytes, std::size_t ASize) {
    const auto Page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> Resident((ASize + Page - 1) / Page);
    if (::mincore(const_cast<std::uint8_t*>(ABytes), ASize, Resident.data()) == 0) return true;
    EXPECT_EQ(errno, ENOMEM);
    return false;
}

TEST(SystemBuffer, HoldsItsSizeMovesAndGivesItsPagesBackWhenItGoes) {
    constexpr std::size_t Size = 1024 * 1024;
    std::uint8_t* Bytes = nullptr;
    {
        TSystemBuffer Moved;
        {
            TSystemBuffer Buffer(Size);
            ASSERT_NE(Buffer.Get(), nullptr);
            EXPECT_EQ(Buffer.Size(), Size);
            Bytes = Buffer.Get();
            Bytes[0] = 1;
            Bytes[Size - 1] = 2;
            Moved = std::move(Buffer);
            EXPECT_EQ(Buffer.Get(), nullptr);
            EXPECT_EQ(Buffer.Size(), 0u);
        }
        // The buffer moved from went without taking the pages with it.
        EXPECT_EQ(Moved.Get(), Bytes);
        ASSERT_TRUE(Mapped(Bytes, Size));
        EXPECT_EQ(Bytes[0], 1);
        EXPECT_EQ(Bytes[Size - 1], 2);
        // Assigning another buffer, made while the first is still there,
        // gives the first one's pages back.
        Moved = TSystemBuffer(Size);
        ASSERT_NE(Moved.Get(), nullptr);
        EXPECT_NE(Moved.Get(), Bytes);
        EXPECT_FALSE(Mapped(Bytes, Size));
        Bytes = Moved.Get();
    }
    EXPECT_FALSE(Mapped(Bytes, Size));
}

}  // namespace
