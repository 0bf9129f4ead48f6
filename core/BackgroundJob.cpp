#include "core/BackgroundJob.h"

#include "core/ProgramEnd.h"
#include "core/ThreadStop.h"

TBackgroundJob::TBackgroundJob(std::function<void()> AWork, std::function<void()> ADone)
    : FThread([this, Work = std::move(AWork), Done = std::move(ADone)](std::stop_token AStop) {
          {
              TThreadStopScope Scope(std::move(AStop));
              try {
                  Work();
              } catch (...) {
                  FError = std::current_exception();
              }
          }
          Done();
          FEnded.set_value();
      }) {}

TBackgroundJob::~TBackgroundJob() = default;  // the jthread asks for the stop and joins

std::exception_ptr TBackgroundJob::Wait() {
    // Joining orders the thread's write of FError before this read.
    if (FThread.joinable()) FThread.join();
    return FError;
}

void TBackgroundJob::StopWithin(std::chrono::milliseconds ABound) noexcept {
    RequestStop();
    if (!FThread.joinable() || FEndedSeen.wait_for(ABound) == std::future_status::ready) return;
    EndProgramNow();
}
