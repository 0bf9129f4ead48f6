// TReadAhead on a slow source, whose reads block until the test releases
// them: a stop, the consumer's or the destructor's, starts no further read
// and frees a waiting consumer at once. TBackgroundJob and the stop of a
// job's thread, down to the file stream that the job opens.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>

#include <gtest/gtest.h>

#include "core/BackgroundJob.h"
#include "core/Exceptions.h"
#include "core/FileStream.h"
#include "core/ReadAhead.h"
#include "core/ThreadStop.h"
#include "tests/core/TestFiles.h"

namespace {

using namespace std::chrono_literals;

// A source of endless full blocks, each read of which waits until the test
// releases it (all reads from then on pass). It counts the reads begun.
class TSlowSource {
public:
    TReadAhead::TFill Fill() {
        return [this](std::uint8_t* ABuffer, std::size_t ACount) -> std::ptrdiff_t {
            std::unique_lock Lock(FLock);
            ++FBegun;
            FChanged.notify_all();
            // Bounded, so that a fault fails the test instead of hanging it.
            FChanged.wait_for(Lock, 10s, [this] { return FReleased; });
            std::memset(ABuffer, 0x5A, ACount);
            return static_cast<std::ptrdiff_t>(ACount);
        };
    }
    // Waits until ACount reads have begun; false after 5 s.
    bool Begun(int ACount) {
        std::unique_lock Lock(FLock);
        return FChanged.wait_for(Lock, 5s, [&] { return FBegun >= ACount; });
    }
    int BegunSoFar() {
        std::lock_guard Lock(FLock);
        return FBegun;
    }
    void Release() {
        {
            std::lock_guard Lock(FLock);
            FReleased = true;
        }
        FChanged.notify_all();
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    int FBegun = 0;
    bool FReleased = false;
};

constexpr std::size_t Block = 4096, Ring = 3;

// The reader is in its first read when the stop comes; with room in the
// ring it must not begin a second one once that read returns. (The
// destructor stops the reader the same way, through the same stop.)
TEST(ReadAhead, NoReadBeginsAfterTheConsumersStop) {
    TSlowSource Source;
    std::stop_source Consumer;
    {
        TReadAhead Reader(Source.Fill(), Block, Ring, Consumer.get_token());
        ASSERT_TRUE(Source.Begun(1));
        Consumer.request_stop();
        Source.Release();
        EXPECT_THROW(Reader.Next(), EAbort);
    }
    EXPECT_EQ(Source.BegunSoFar(), 1) << "a read began after the stop";
}

// A consumer waiting for a block behind a read that does not return is
// freed by its stop at once, with EAbort.
TEST(ReadAhead, AStopFreesAConsumerWaitingBehindAStuckRead) {
    TSlowSource Source;
    std::stop_source Consumer;
    TReadAhead Reader(Source.Fill(), Block, Ring, Consumer.get_token());
    ASSERT_TRUE(Source.Begun(1));
    std::atomic<bool> Aborted = false;
    std::jthread Waiting([&] {
        try {
            Reader.Next();
        } catch (const EAbort&) {
            Aborted = true;
        }
    });
    Consumer.request_stop();
    Waiting.join();
    EXPECT_TRUE(Aborted);
    EXPECT_EQ(Source.BegunSoFar(), 1) << "the stuck read was not the one in flight";
    Source.Release();
}

TEST(ReadAhead, HandsOutTheBlocksInOrderAndTheEnd) {
    std::atomic<int> Reads = 0;
    TReadAhead Reader(
        [&](std::uint8_t* ABuffer, std::size_t) -> std::ptrdiff_t {
            const int N = Reads++;
            if (N == 5) return 0;
            ABuffer[0] = static_cast<std::uint8_t>(N);
            return N + 1;
        },
        Block, Ring, std::stop_token{});
    for (int I = 0; I < 5; ++I) {
        const TReadAhead::TBlock Got = Reader.Next();
        ASSERT_EQ(Got.Count, static_cast<std::size_t>(I + 1));
        EXPECT_EQ(Got.Bytes[0], I);
        EXPECT_FALSE(Got.Failed);
    }
    EXPECT_EQ(Reader.Next().Count, 0u);
}

TEST(BackgroundJob, RunsTheWorkOnAnotherThreadAndHandsOverWhatItThrew) {
    const auto Caller = std::this_thread::get_id();
    std::thread::id Worker, Finisher;
    {
        TBackgroundJob Job([&] { Worker = std::this_thread::get_id(); },
                           [&] { Finisher = std::this_thread::get_id(); });
        EXPECT_EQ(Job.Wait(), nullptr);
    }
    EXPECT_NE(Worker, Caller);
    EXPECT_EQ(Finisher, Worker);

    bool DoneRan = false;
    TBackgroundJob Failing([] { throw EReadError("Unable to read file \"x\""); },
                           [&] { DoneRan = true; });
    const std::exception_ptr Error = Failing.Wait();
    EXPECT_TRUE(DoneRan) << "the end was not told after an exception";
    ASSERT_NE(Error, nullptr);
    EXPECT_THROW(std::rethrow_exception(Error), EReadError);
}

// A job reading a long file through TFileStream is stopped between blocks:
// EAbort comes out of Read, the stream's reader thread and descriptor go
// with the stream, and the thread that did not run the job never sees a
// stop of its own.
TEST(BackgroundJob, AStopEndsAFileStreamsReadingWithEAbort) {
    testfiles::TempDir Dir;
    const std::string Path = Dir / "long";
    testfiles::WriteFile(Path, testfiles::RandomBytes(8 * TFileStream::BlockSize));
    const long Threads = testfiles::ThreadCount();
    const long Descriptors = testfiles::OpenDescriptorCount();

    std::mutex Lock;
    std::condition_variable_any Changed;
    bool Reading = false;
    std::size_t Read = 0;
    TBackgroundJob Job(
        [&] {
            TFileStream Stream(Path, fmOpenRead);
            std::uint8_t Piece[1024];
            std::unique_lock Held(Lock);
            Read += static_cast<std::size_t>(Stream.Read(Piece, sizeof Piece));
            Reading = true;
            Changed.notify_all();
            // Goes on once the stop has come.
            Changed.wait(Held, ThisThreadStop(), [] { return false; });
            for (;;) {
                const std::int32_t N = Stream.Read(Piece, sizeof Piece);
                if (N <= 0) break;
                Read += static_cast<std::size_t>(N);
            }
        },
        [] {});
    {
        std::unique_lock Held(Lock);
        ASSERT_TRUE(Changed.wait_for(Held, 5s, [&] { return Reading; }));
    }
    Job.RequestStop();
    const std::exception_ptr Error = Job.Wait();
    ASSERT_NE(Error, nullptr) << "the file was read to its end regardless";
    EXPECT_THROW(std::rethrow_exception(Error), EAbort);
    // The rest of the block in hand is handed out; the next block is not.
    EXPECT_EQ(Read, TFileStream::BlockSize);
    EXPECT_TRUE(testfiles::ThreadCountFallsTo(Threads));
    EXPECT_EQ(testfiles::OpenDescriptorCount(), Descriptors);
    EXPECT_FALSE(ThisThreadStop().stop_possible());
}

}  // namespace
