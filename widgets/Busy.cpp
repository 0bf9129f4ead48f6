#include "widgets/Busy.h"

#include <atomic>

#include "core/BackgroundJob.h"
#include "core/Exceptions.h"
#include "widgets/Application.h"
#include "widgets/WidgetSet.h"

namespace {

bool Waiting = false;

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
            if (Application->Terminated()) Job.RequestStop();
            WidgetSet::HandleMessage();
        }
        Error = Job.Wait();
    }
    if (Application->Terminated()) throw EAbort("Operation aborted");
    if (Error) std::rethrow_exception(Error);
}
