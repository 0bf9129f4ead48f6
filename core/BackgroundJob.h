#pragma once
// TBackgroundJob: a piece of work run on a thread of its own, so that the
// thread that started it stays free for other things (the windows' events)
// until it ends. The work may be asked to stop (ThreadStop.h); what it throws
// is kept and handed to the thread that waits for it, never lost.

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <thread>

class TBackgroundJob {
public:
    // Starts AWork on a new thread, with the job's stop as that thread's
    // (ThisThreadStop). ADone runs on that thread once AWork has ended, on
    // every way out; it must not throw. Raises std::system_error when no
    // thread can be had.
    TBackgroundJob(std::function<void()> AWork, std::function<void()> ADone);
    // Asks the work to stop and waits for it.
    ~TBackgroundJob();
    TBackgroundJob(const TBackgroundJob&) = delete;
    TBackgroundJob& operator=(const TBackgroundJob&) = delete;

    void RequestStop() noexcept { FThread.request_stop(); }
    // Waits for the work to end; gives what it threw, or nothing.
    std::exception_ptr Wait();
    // For a program that is ending: asks the work to stop and waits at most
    // ABound for it to end, ADone included. Work that is still running then
    // is held by something that ignores the stop (a read that the system
    // never answers); the process ends at once with exit code 0, output
    // flushed and no destructor run, since the work may still be using any
    // object it was given.
    void StopWithin(std::chrono::milliseconds ABound) noexcept;

private:
    std::exception_ptr FError;  // written by the job's thread before it ends
    std::promise<void> FEnded;  // set by the job's thread as its last step
    std::future<void> FEndedSeen = FEnded.get_future();
    std::jthread FThread;
};
