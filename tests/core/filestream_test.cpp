// TFileStream: exact bytes whatever the piece sizes, refusal of names that are
// not files with an end, the exact error texts, and no descriptor left behind;
// the reader thread of a long file: bytes in order at every block boundary, a
// file that changes under it, a read error behind it, and no thread left
// behind on any way out.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Files of 2 GiB and more open and read like any other: 64-bit offsets on a
// 32-bit machine too, where without them open(2) fails with EOVERFLOW. Sparse,
// so that they take no room on the disk; made with the 64-bit call whatever
// the build's offsets, so that a build without them fails in the stream.
TEST(FileStream, OpensFilesOf2GiBAndMore) {
    const TempDir Dir;
    for (const std::uint64_t Size : {std::uint64_t{1} << 31, (std::uint64_t{1} << 32) + 1}) {
        SCOPED_TRACE(Size);
        const std::string Name = Dir.Write("sparse", "");
        ASSERT_EQ(::truncate64(Name.c_str(), static_cast<off64_t>(Size)), 0)
            << std::strerror(errno);
        TFileStream Stream(Name, fmOpenRead);
        std::uint8_t Piece[1024] = {1};
        EXPECT_EQ(Stream.Read(Piece, sizeof Piece), 1024);
        EXPECT_EQ(std::count(std::begin(Piece), std::end(Piece), 0), 1024);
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

// Whether AGot is the start of AContent, and how long.
testing::AssertionResult IsPrefixOf(const Bytes& AGot, const Bytes& AContent) {
    if (AGot.size() > AContent.size() || !std::equal(AGot.begin(), AGot.end(), AContent.begin()))
        return testing::AssertionFailure()
               << AGot.size() << " bytes, not the start of the " << AContent.size() << " written";
    return testing::AssertionSuccess();
}

// Sizes on both sides of each block edge, and enough blocks for the ring of
// blocks to go round several times; pieces that end exactly on the edges and
// pieces that straddle them.
TEST(FileStreamReadAhead, DeliversExactlyTheFileAroundEveryBlockEdge) {
    TempDir Dir;
    const std::size_t B = TFileStream::BlockSize;
    const std::vector<std::vector<std::int32_t>> Patterns = {
        {1024}, {1023}, {Block - 1}, {1024, Block + 1}, {1024, Block}, {4096, 1, Block - 7},
    };
    for (std::size_t Size :
         {B - 1, B, B + 1, 2 * B - 1, 2 * B, 2 * B + 1, 3 * B - 1, 3 * B, 3 * B + 1, 7 * B + 513}) {
        const Bytes Content = testfiles::RandomBytes(Size, static_cast<unsigned>(Size));
        const std::string Path = Dir / "data.bin";
        testfiles::WriteFile(Path, Content);
        for (const auto& Pattern : Patterns) {
            TFileStream Stream(Path, fmOpenRead);
            const Bytes Got = ReadToEnd(Stream, Pattern);
            EXPECT_TRUE(Got == Content) << "size " << Size << ", first piece " << Pattern.front()
                                        << ": got " << Got.size() << " bytes";
            std::uint8_t Byte;
            EXPECT_EQ(Stream.Read(&Byte, 1), 0) << "the end stays the end";
        }
    }
}

// The reader starts when a full block proves the file longer, and is gone
// once the end has been handed out; a file of up to one block never has one.
// A reader with the rest of the file (and the read that finds its end) in
// the free blocks of the ring ends by itself; a longer file keeps it waiting
// for the caller.
TEST(FileStreamReadAhead, OnlyAFileLongerThanABlockGetsAReaderThread) {
    TempDir Dir;
    const std::size_t B = TFileStream::BlockSize, Ring = TFileStream::BlockCount;
    const long Before = testfiles::ThreadCount();
    for (std::size_t Size : {std::size_t{0}, std::size_t{1}, B - 1, B, B + 1, Ring * B}) {
        SCOPED_TRACE(Size);
        const std::string Path = Dir / "data.bin";
        const Bytes Content = testfiles::RandomBytes(Size);
        testfiles::WriteFile(Path, Content);
        TFileStream Stream(Path, fmOpenRead);
        EXPECT_EQ(testfiles::ThreadCount(), Before) << "a thread before the first read";
        Bytes Got;
        std::uint8_t Piece[1024];
        std::int32_t N = Stream.Read(Piece, sizeof Piece);
        const std::size_t ReadsLeft = (Size > B ? (Size - B + B - 1) / B : 0) + 1;
        if (Size <= B)
            EXPECT_EQ(testfiles::ThreadCount(), Before) << "a thread for a small file";
        else if (ReadsLeft > Ring - 1)
            EXPECT_EQ(testfiles::ThreadCount(), Before + 1) << "no reader after the first read";
        else
            // The rest of the file and the read that finds its end fit the
            // free blocks of the ring: the reader ends without waiting for
            // the caller to take them.
            EXPECT_TRUE(testfiles::ThreadCountFallsTo(Before))
                << "the reader waits with the whole file read";
        while (N > 0) {
            Got.insert(Got.end(), Piece, Piece + N);
            if (Size <= B) {
                EXPECT_EQ(testfiles::ThreadCount(), Before);
            }
            N = Stream.Read(Piece, sizeof Piece);
        }
        EXPECT_TRUE(Got == Content);
        EXPECT_TRUE(testfiles::ThreadCountFallsTo(Before)) << "the reader outlived the end";
    }
}

// Bytes appended after the end was reached come out on the next reads, through
// a reader started anew; bytes appended while reading come out in order.
TEST(FileStreamReadAhead, AGrowingFileGivesWhatWasThereWhenRead) {
    TempDir Dir;
    const std::size_t B = TFileStream::BlockSize;
    const std::string Path = Dir / "growing";
    Bytes Content = testfiles::RandomBytes(3 * B, 3);
    testfiles::WriteFile(Path, Content);
    const auto Append = [&](const Bytes& AMore) {
        std::ofstream Out(Path, std::ios::binary | std::ios::app);
        Out.write(reinterpret_cast<const char*>(AMore.data()),
                  static_cast<std::streamsize>(AMore.size()));
        Content.insert(Content.end(), AMore.begin(), AMore.end());
    };

    TFileStream Stream(Path, fmOpenRead);
    Bytes Got = ReadToEnd(Stream, {1024});
    EXPECT_TRUE(Got == Content);
    Append(testfiles::RandomBytes(2 * B + 100, 4));
    const Bytes More = ReadToEnd(Stream, {1024});
    Got.insert(Got.end(), More.begin(), More.end());
    EXPECT_TRUE(Got == Content) << Got.size() << " bytes of " << Content.size();

    // A writer appends pieces of odd sizes while the file is read: the
    // system's reads come back short at arbitrary points.
    TFileStream Racing(Path, fmOpenRead);
    std::uint8_t Piece[1024];
    ASSERT_GT(Racing.Read(Piece, sizeof Piece), 0);
    {
        std::jthread Writer([&] {
            for (unsigned I = 0; I < 60; ++I) Append(testfiles::RandomBytes(10007, 10 + I));
        });
        Got = ReadToEnd(Racing, {1024});
    }
    Got.insert(Got.begin(), Content.begin(), Content.begin() + sizeof Piece);
    EXPECT_TRUE(IsPrefixOf(Got, Content));
    EXPECT_GE(Got.size(), 5 * B + 100) << "bytes that were there before the reading began";
}

// Cut under the reader: whatever comes out is the file's start, at least
// what was there when the cut came, and the read ends. A read that races the
// cut may see the part beyond the new end already zeroed (the kernel clears
// the tail of a cached page it cuts), so there a byte is the file's or zero.
TEST(FileStreamReadAhead, ATruncatedFileGivesItsStartAndEnds) {
    TempDir Dir;
    const std::size_t B = TFileStream::BlockSize;
    const Bytes Content = testfiles::RandomBytes(6 * B, 6);
    for (std::size_t CutTo : {std::size_t{0}, B / 2, B + B / 2, 4 * B}) {
        SCOPED_TRACE(CutTo);
        const std::string Path = Dir / "cut";
        testfiles::WriteFile(Path, Content);
        TFileStream Stream(Path, fmOpenRead);
        Bytes Got(1024);
        ASSERT_EQ(Stream.Read(Got.data(), 1024), 1024);
        std::filesystem::resize_file(Path, CutTo);
        const Bytes Rest = ReadToEnd(Stream, {1024});
        Got.insert(Got.end(), Rest.begin(), Rest.end());
        ASSERT_LE(Got.size(), Content.size());
        const auto Before = static_cast<std::ptrdiff_t>(std::min(CutTo, Got.size()));
        EXPECT_TRUE(std::equal(Got.begin(), Got.begin() + Before, Content.begin()))
            << "the bytes before the cut differ";
        for (std::size_t I = static_cast<std::size_t>(Before); I < Got.size(); ++I)
            if (Got[I] != Content[I] && Got[I] != 0) {
                ADD_FAILURE() << "byte " << I << " past the cut is neither the file's nor zero";
                break;
            }
        // The first block was read before the cut.
        EXPECT_GE(Got.size(), std::max(B, CutTo));
    }
}

// A mapping that reaches past the end of the file it maps: reading its pages
// beyond the end through /proc/self/mem fails with EIO, so a stream seeked to
// its start reads the file's blocks, then fails.
class TMappedPastTheEnd {
public:
    explicit TMappedPastTheEnd(const std::string& APath) {
        const int Fd = ::open(APath.c_str(), O_RDONLY | O_CLOEXEC);
        if (Fd < 0) throw std::runtime_error("cannot open " + APath);
        struct stat Info;
        if (::fstat(Fd, &Info) == 0) FFileSize = Info.st_size;
        FAddress = ::mmap(nullptr, FLength, PROT_READ, MAP_SHARED, Fd, 0);
        ::close(Fd);
        if (FAddress == MAP_FAILED) throw std::runtime_error("cannot map " + APath);
    }
    ~TMappedPastTheEnd() { ::munmap(FAddress, FLength); }
    TMappedPastTheEnd(const TMappedPastTheEnd&) = delete;
    TMappedPastTheEnd& operator=(const TMappedPastTheEnd&) = delete;
    off_t Offset() const { return static_cast<off_t>(reinterpret_cast<std::uintptr_t>(FAddress)); }

    // Why the mapping's first byte past the end of the file does not fail
    // to read here, or empty when it fails as the kernel fails it: qemu-user
    // backs such pages of a 32-bit program with memory of its own.
    std::string Unfit() const {
        const int Memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        std::uint8_t Byte;
        const ssize_t N = ::pread(Memory, &Byte, 1, Offset() + FFileSize);
        const int Error = errno;
        ::close(Memory);
        if (N < 0 && Error == EIO) return {};
        return "the mapping's page past the end of the file reads without EIO here, as under "
               "emulation: no read error can be made so";
    }

private:
    std::size_t FLength = (TFileStream::BlockCount + 1) * TFileStream::BlockSize;
    off_t FFileSize = 0;
    void* FAddress;
};

// As many good blocks as the ring holds, then the error: while the caller
// still holds the first, the reader fills the rest of the ring and waits
// before it meets the error; so the reader is there after the first piece,
// whatever the timing.
TEST(FileStreamReadAhead, AReadErrorOnTheReaderComesAfterTheBlocksBeforeIt) {
    TempDir Dir;
    const Bytes Content =
        testfiles::RandomBytes(TFileStream::BlockCount * TFileStream::BlockSize, 7);
    const std::string Path = Dir / "a-ring-of-blocks";
    testfiles::WriteFile(Path, Content);
    TMappedPastTheEnd Mapping(Path);
    if (const std::string Why = Mapping.Unfit(); !Why.empty()) GTEST_SKIP() << Why;

    const long Threads = testfiles::ThreadCount();
    const long Descriptors = testfiles::OpenDescriptorCount();
    {
        TFileStream Stream("/proc/self/mem", fmOpenRead);
        ASSERT_EQ(::lseek(Stream.Handle(), Mapping.Offset(), SEEK_SET), Mapping.Offset());
        Bytes Got;
        std::uint8_t Piece[1024];
        try {
            for (;;) {
                const std::int32_t N = Stream.Read(Piece, sizeof Piece);
                if (Got.empty()) {
                    EXPECT_EQ(testfiles::ThreadCount(), Threads + 1) << "no reader";
                }
                ASSERT_GT(N, 0) << "the end instead of an error after " << Got.size();
                Got.insert(Got.end(), Piece, Piece + N);
            }
        } catch (const EReadError& E) {
            EXPECT_STREQ(E.what(), "Unable to read file \"/proc/self/mem\"");
        }
        EXPECT_TRUE(Got == Content) << "the error came after " << Got.size() << " bytes";
        EXPECT_TRUE(testfiles::ThreadCountFallsTo(Threads));
        // The next read tries again, and fails again.
        EXPECT_THROW(Stream.Read(Piece, sizeof Piece), EReadError);
    }
    EXPECT_EQ(testfiles::OpenDescriptorCount(), Descriptors);
}

// The caller gives up halfway, by an exception or by dropping the stream right
// after opening or after a few pieces: no thread and no descriptor remain
// (and LeakSanitizer finds no block in the sanitizer build).
TEST(FileStreamReadAhead, AStreamAbandonedAtAnyPointLeavesNothing) {
    TempDir Dir;
    const std::size_t B = TFileStream::BlockSize;
    const std::string Path = Dir / "long";
    testfiles::WriteFile(Path, testfiles::RandomBytes(8 * B));
    const long Threads = testfiles::ThreadCount();
    const long Descriptors = testfiles::OpenDescriptorCount();
    for (std::size_t Consumed : {std::size_t{0}, std::size_t{1}, B - 1, B + 1, 3 * B + B / 2}) {
        SCOPED_TRACE(Consumed);
        for (int Round = 0; Round < 10; ++Round) {
            try {
                TFileStream Stream(Path, fmOpenRead);
                std::uint8_t Piece[1024];
                for (std::size_t Done = 0; Done < Consumed;)
                    Done += static_cast<std::size_t>(Stream.Read(
                        Piece,
                        static_cast<std::int32_t>(std::min<std::size_t>(1024, Consumed - Done))));
                if (Round % 2) throw std::runtime_error("the consumer gave up");
            } catch (const std::runtime_error&) {
            }
            EXPECT_EQ(testfiles::OpenDescriptorCount(), Descriptors);
        }
        EXPECT_TRUE(testfiles::ThreadCountFallsTo(Threads));
    }
}

}  // namespace
