#include "widgets/Busy.h"

#include <atomic>
#include <chrono>

#include "core/BackgroundJob.h"
#include "core/Exceptions.h"
#include "widgets/InputGate.h"
#include "widgets/WidgetSet.h"

namespace {

// How long a closed program waits for the work to see its stop. A file
// stream sees it at its next block, within moments; a read that the system
// never answers (a stalled network share) would hold the process for ever.
constexpr std::chrono::milliseconds StopBound{2000};

}  // namespace

void RunBusy(const std::function<void()>& AWork) {
    std::atomic<bool> Done{false};
    std::exception_ptr Error;
    {
        // The gate drops input from the wait's start until what was given
        // meanwhile has arrived, and what arrives later still; handlers run
        // again once the work has ended.
        struct TBusyWait {
            bool Ended = false;  // the windows' end brings the input in
            TBusyWait() { InputGate.BusyStarted(); }
            ~TBusyWait() {
                InputGate.WorkEnded();
                if (!Ended) InputGate.BusyEnded(std::nullopt);
            }
        } Wait;
        const std::unique_ptr<TBusyPeer> Windows = WidgetSet::NewBusyPeer();
        TBackgroundJob Job(AWork, [&Done] {
            Done = true;
            WidgetSet::WakeUp();
        });
        // Nothing here throws: every callback of the loop reports its own.
        while (!Done) {
            if (InputGate.Terminated()) {
                // The hidden window leaves the screen before a wait that may
                // end the process.
                WidgetSet::Flush();
                Job.StopWithin(StopBound);
            }
            WidgetSet::HandleMessage();
        }
        Error = Job.Wait();
        Windows->End([](std::optional<TServerTime> AEndedAt) { InputGate.BusyEnded(AEndedAt); });
        Wait.Ended = true;
    }
    if (InputGate.Terminated()) throw EAbort("Operation aborted");
    if (Error) std::rethrow_exception(Error);
}
