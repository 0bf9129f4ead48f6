#pragma once
// Long work inside an event handler, with the windows alive meanwhile.
//
//   RunBusy([&] { LbMD51->HashFile(FileName); });
//
// The work runs on a thread of its own (TBackgroundJob) while the handler
// waits in a loop of its own, as ShowModal does: the windows answer the
// window manager (its pings, so it never offers to kill the program), repaint
// and show a busy pointer. Clicks and keys given meanwhile are dropped, not
// kept for later, and no click handler runs until the work is done. A close
// request ends the program as at any other time: Close terminates the
// application, the work is stopped (its file streams raise EAbort at their
// next block) and waited for, and RunBusy raises EAbort, which the error
// report keeps silent. Work that does not end within moments of the stop
// (a read that never returns) ends the process there, with exit code 0.

#include <functional>

// Runs AWork on another thread and returns when it ends, raising what it
// raised; EAbort when the application was terminated meanwhile. AWork must
// not touch the toolkit. InputGate.Busy() tells whether it waits.
void RunBusy(const std::function<void()>& AWork);
