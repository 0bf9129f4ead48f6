// TFileStream: exact bytes whatever the piece sizes, refusal of names that are
// not files with an end, the exact error texts, and no descriptor left behind.

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/FileStream.h"
#include "tests/core/TestFiles.h"

namespace {

using testfiles::Bytes;
using testfiles::TempDir;

constexpr std::int32_t Block = static_cast<std::int32_t>(TFileStream::BlockSize);

// Reads the stream to its end, asking for the piece sizes in turn, over and
// over; checks that no Read hands out more than asked.
Bytes ReadToEnd(TFileStream& Stream, const std::vector<std::int32_t>& PieceSizes) {
    Bytes Result;
    std::vector<std::uint8_t> Piece;
    for (std::size_t I = 0;; ++I) {
        const std::int32_t Count = PieceSizes[I % PieceSizes.size()];
        Piece.assign(static_cast<std::size_t>(Count) + 16, 0xEE);
        const std::int32_t N = Stream.Read(Piece.data(), Count);
        EXPECT_GE(N, 0);
        EXPECT_LE(N, Count);
        if (N <= 0) break;
        // Bytes past the count delivered stay untouched.
        EXPECT_EQ(Piece[static_cast<std::size_t>(Count)], 0xEE);
        Result.insert(Result.end(), Piece.begin(), Piece.begin() + N);
    }
    return Result;
}

TEST(FileStream, DeliversExactlyTheFileWhateverThePieceSizes) {
    TempDir Dir;
    // Not a multiple of the block, nor of 1024, nor of 7.
    const Bytes Content = testfiles::RandomBytes(2 * TFileStream::BlockSize + 12345);
    const std::string Path = Dir / "data.bin";
    testfiles::WriteFile(Path, Content);

    const std::vector<std::vector<std::int32_t>> Patterns = {
        {1},     {7},         {1024},      {Block - 1},
        {Block}, {Block + 5}, {3 * Block}, {1024, Block + 5, 7, 1, Block, 1023},
    };
    for (const auto& Pattern : Patterns) {
        TFileStream Stream(Path, fmOpenRead | fmShareDenyNone);
        const Bytes Got = ReadToEnd(Stream, Pattern);
        EXPECT_TRUE(Got == Content) << "first piece size " << Pattern.front() << ", got "
                                    << Got.size() << " bytes of " << Content.size();
        // The end stays the end.
        std::uint8_t Byte;
        EXPECT_EQ(Stream.Read(&Byte, 1), 0);
    }
}

TEST(FileStream, SmallFilesAndZeroCounts) {
    TempDir Dir;
    for (std::size_t Size : {0u, 1u, 1023u, 1024u, 1025u}) {
        const Bytes Content = testfiles::RandomBytes(Size, static_cast<unsigned>(Size));
        const std::string Path = Dir / std::to_string(Size);
        testfiles::WriteFile(Path, Content);
        TFileStream Stream(Path, fmOpenRead);
        std::uint8_t Byte = 0;
        // A count of zero or less reads nothing and consumes nothing.
        EXPECT_EQ(Stream.Read(&Byte, 0), 0);
        EXPECT_EQ(Stream.Read(&Byte, -1), 0);
        EXPECT_TRUE(ReadToEnd(Stream, {1024}) == Content) << Size;
    }
}

TEST(FileStream, DescriptorIsCloseOnExecBlockingAndClosedOnDestruction) {
    TempDir Dir;
    const std::string Path = Dir / "f";
    testfiles::WriteFile(Path, testfiles::BytesOf("abc"));

    const long Before = testfiles::OpenDescriptorCount();
    {
        TFileStream Stream(Path, fmOpenRead | fmShareDenyNone);
        EXPECT_EQ(testfiles::OpenDescriptorCount(), Before + 1);
        const int Fd = Stream.Handle();
        ASSERT_GE(Fd, 0);
        EXPECT_NE(::fcntl(Fd, F_GETFD) & FD_CLOEXEC, 0);
        const int Flags = ::fcntl(Fd, F_GETFL);
        EXPECT_EQ(Flags & O_ACCMODE, O_RDONLY);
        EXPECT_EQ(Flags & O_NONBLOCK, 0);
    }
    EXPECT_EQ(testfiles::OpenDescriptorCount(), Before);
}

TEST(FileStream, TakesNoLock) {
    TempDir Dir;
    const std::string Path = Dir / "f";
    testfiles::WriteFile(Path, testfiles::BytesOf("abc"));
    TFileStream Stream(Path, fmOpenRead | fmShareDenyNone);
    // Another open of the file may take an exclusive lock and write meanwhile.
    const int Other = ::open(Path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(Other, 0);
    EXPECT_EQ(::flock(Other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(::write(Other, "d", 1), 1);
    ::close(Other);
    EXPECT_TRUE(testfiles::ReadWholeFile(Path) == testfiles::BytesOf("abcd"));
}

// Each case runs in a child process with a time limit: without the refusal, a
// FIFO blocks the open and /dev/zero never ends.
TEST(FileStream, RefusesWhatIsNotAFileWithAnEnd) {
    TempDir Dir;
    const std::string Fifo = Dir / "fifo";
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    testfiles::WriteFile(Dir / "present", testfiles::BytesOf("x"));

    const std::string Names[] = {
        Dir / "missing",
        "",
        Dir.Path().string(),                           // a directory
        Fifo,                                          // a FIFO with no writer
        "/dev/zero",                                   // a character device without end
        Dir / "missing/",                              // trailing slash on a missing name
        (Dir / "present") + "/",                       // a file used as a folder
        std::string(Dir / "present") + '\0' + "tail",  // the system would cut at the NUL
    };
    for (const std::string& Name : Names) {
        const std::string Outcome = testfiles::RunInChildWithin(5, [&]() -> std::string {
            const long Before = testfiles::OpenDescriptorCount();
            try {
                TFileStream Stream(Name, fmOpenRead | fmShareDenyNone);
                std::uint8_t Buf[16];
                return "opened, first read gave " + std::to_string(Stream.Read(Buf, 16));
            } catch (const EFOpenError& E) {
                return "EFOpenError: " + E.Message() + ", descriptors +" +
                       std::to_string(testfiles::OpenDescriptorCount() - Before);
            }
        });
        EXPECT_EQ(Outcome, "EFOpenError: Unable to open file \"" + Name + "\", descriptors +0");
    }
}

TEST(FileStream, OpenErrorIsAStreamError) {
    try {
        TFileStream Stream("", fmOpenRead);
        FAIL() << "an empty name opened";
    } catch (const EStreamError& E) {
        EXPECT_STREQ(E.what(), "Unable to open file \"\"");
        EXPECT_NE(dynamic_cast<const EFOpenError*>(&E), nullptr);
    }
}

TEST(FileStream, AcceptsABlockDevice) {
    // Any block device this process may open will do, attached or not.
    for (const auto& Entry : std::filesystem::directory_iterator("/dev")) {
        std::error_code Ignored;
        if (!Entry.is_block_file(Ignored)) continue;
        const int Probe = ::open(Entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (Probe < 0) continue;
        ::close(Probe);
        TFileStream Stream(Entry.path().string(), fmOpenRead);
        std::uint8_t Buf[512];
        EXPECT_GE(Stream.Read(Buf, sizeof Buf), 0) << Entry.path();
        return;
    }
    GTEST_SKIP() << "no block device can be opened here";
}

TEST(FileStream, FailedReadRaisesReadErrorNamingTheFile) {
    // A regular file to fstat whose first read fails with EIO: address 0 of
    // this process is never mapped.
    const std::string Name = "/proc/self/mem";
    TFileStream Stream(Name, fmOpenRead);
    std::uint8_t Buf[1024];
    try {
        Stream.Read(Buf, sizeof Buf);
        FAIL() << "the read of unmapped memory succeeded";
    } catch (const EReadError& E) {
        EXPECT_STREQ(E.what(), "Unable to read file \"/proc/self/mem\"");
    }
    // A big read that bypasses the block fails the same way.
    std::vector<std::uint8_t> Big(TFileStream::BlockSize);
    EXPECT_THROW(Stream.Read(Big.data(), Block), EReadError);
}

}  // namespace
