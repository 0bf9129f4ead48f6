#pragma once
// The stop of the work that runs on this thread. A job started on a thread of
// its own (TBackgroundJob) may be asked to stop from another thread; the file
// streams that the job opens see the request at their next block and raise
// EAbort, so that the job ends through its usual clean-up, files closed.

#include <stop_token>

// This thread's stop: the one of the job it runs, else one that is never
// requested.
std::stop_token ThisThreadStop() noexcept;

// Makes AStop this thread's stop for the scope.
class TThreadStopScope {
public:
    explicit TThreadStopScope(std::stop_token AStop) noexcept;
    ~TThreadStopScope();
    TThreadStopScope(const TThreadStopScope&) = delete;
    TThreadStopScope& operator=(const TThreadStopScope&) = delete;

private:
    std::stop_token FSaved;
};

// Raises EAbort when AStop has been requested.
void CheckStop(const std::stop_token& AStop);
