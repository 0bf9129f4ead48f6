// A job asked to stop as the program ends: work that sees the stop ends and
// the caller goes on; work held by a read that never returns, on a file
// system that takes the read and never answers it, ends the process with
// exit code 0 and its output flushed.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stop_token>

#include <gtest/gtest.h>

#include "core/BackgroundJob.h"
#include "core/FileStream.h"
#include "core/ThreadStop.h"
#include "tests/core/StalledFileSystem.h"

namespace {

using namespace std::chrono_literals;

// Exit codes of the children below that say how far they came.
constexpr int CameBack = 3, Unfinished = 4;

TEST(StoppedJob, WorkThatSeesTheStopEndsAndTheCallerGoesOn) {
    EXPECT_EXIT(
        {
            bool Done = false;
            TBackgroundJob Job(
                [] {
                    std::stop_token Stop = ThisThreadStop();
                    while (!Stop.stop_requested()) ::usleep(1000);
                },
                [&Done] { Done = true; });
            Job.StopWithin(60s);
            // Once the bound was kept, ADone has run and the caller waits no more.
            const bool Ended = Done && Job.Wait() == nullptr;
            std::exit(Ended ? CameBack : Unfinished);
        },
        testing::ExitedWithCode(CameBack), "");
}

class StalledRead : public testing::TestWithParam<testfiles::TStall> {};

TEST_P(StalledRead, EndsTheProcessWithExitCodeZeroAndItsOutputFlushed) {
    if (const std::string Why = testfiles::TStalledFileSystem::Unavailable(); !Why.empty())
        GTEST_SKIP() << Why;
    // The child is this program run anew, with a file system of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(60);
            testfiles::TStalledFileSystem Share(8 * TFileStream::BlockSize,
                                                GetParam().AnsweredBytes);
            // Kept in the stream's buffer until something flushes it.
            std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
            TBackgroundJob Job(
                [&Share] {
                    TFileStream Stream(Share.Path(), fmOpenRead);
                    char Piece[1024];
                    while (Stream.Read(Piece, sizeof Piece) > 0) {
                    }
                },
                [] {});
            while (!testfiles::TStalledFileSystem::ReadWaiting(Share.Path())) ::usleep(1000);
            std::fputs("said before the end", stderr);
            Job.StopWithin(500ms);
            std::exit(CameBack);
        },
        testing::ExitedWithCode(0), "said before the end");
}

INSTANTIATE_TEST_SUITE_P(Reads, StalledRead, testing::ValuesIn(testfiles::StallPlaces),
                         testfiles::StallName<testing::TestParamInfo<testfiles::TStall>>);

}  // namespace
