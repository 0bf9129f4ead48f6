#include "widgets/Busy.h"

#include <atomic>
#include <chrono>

#include "core/BackgroundJob.h"
#include "core/Exceptions.h"
#include "widgets/Application.h"
#include "widgets/WidgetSet.h"

namespace {

bool Waiting = false;

// How long a closed program waits for the work to see its stop. A file
// stream sees it at its next block, within moments; a read that the system
// never answers (a stalled network share) would hold the process for ever.
constexpr std::chrono::milliseconds StopBound{2000};

}  // namespace

bool Busy() noexcept {
    return Waiting;
}

void RunBusy(const std::function<void()>& AWork) {
    std::atomic<bool> Done{false};
    std::exception_ptr Error;
    {
        struct TWaiting {
            TWaiting() { Waiting = true; }
            ~TWaiting() { Waiting = false; }
        } Flag;
        const std::unique_ptr<TBusyPeer> Windows = WidgetSet::NewBusyPeer();
        TBackgroundJob Job(AWork, [&Done] {
            Done = true;
            WidgetSet::WakeUp();
        });
        // Nothing here throws: every callback of the loop reports its own.
        while (!Done) {
            if (Application->Terminated()) {
                // The hidden window leaves the screen before a wait that may
                // end the process.
                WidgetSet::Flush();
                Job.StopWithin(StopBound);
            }
            WidgetSet::HandleMessage();
        }
        Error = Job.Wait();
    }
    if (Application->Terminated()) throw EAbort("Operation aborted");
    if (Error) std::rethrow_exception(Error);
}
