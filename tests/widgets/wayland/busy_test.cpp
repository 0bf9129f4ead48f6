// A wait for long work ends without waiting on the Wayland compositor: the
// input given during the wait is brought in with a round trip, and a
// program that blocked on its answer answered nothing meanwhile, neither its
// windows nor a screen reader (a native Wayland flow lost 20 s so). Here the
// compositor is stopped (SIGSTOP) before the wait ends and resumed only
// after the checks, or when a bound has passed: the input gate drops input
// until the answer has come.

#include <gdk/gdkwayland.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wayland-client.h>

#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Busy.h"
#include "widgets/InputGate.h"

namespace {

using namespace gtktest;

// The compositor: the other end of the program's Wayland socket.
pid_t CompositorProcess() {
    wl_display* Server = gdk_wayland_display_get_wl_display(gdk_display_get_default());
    ucred Peer{};
    socklen_t Size = sizeof Peer;
    if (getsockopt(wl_display_get_fd(Server), SOL_SOCKET, SO_PEERCRED, &Peer, &Size) != 0) return 0;
    return Peer.pid;
}

// The compositor stopped while this lives, resumed at the latest after ABound.
class TStoppedCompositor {
public:
    TStoppedCompositor(pid_t ACompositor, std::chrono::milliseconds ABound)
        : FCompositor(ACompositor) {
        kill(FCompositor, SIGSTOP);
        FResumer = std::jthread([this, ABound] {
            std::unique_lock Lock(FMutex);
            if (!FResumed.wait_for(Lock, ABound, [this] { return FDone; })) FResumedByBound = true;
            kill(FCompositor, SIGCONT);
        });
    }
    ~TStoppedCompositor() { Resume(); }
    void Resume() {
        {
            std::lock_guard Lock(FMutex);
            FDone = true;
        }
        FResumed.notify_one();
        if (FResumer.joinable()) FResumer.join();
    }
    bool ResumedByBound() const { return FResumedByBound; }

private:
    pid_t FCompositor;
    std::mutex FMutex;
    std::condition_variable FResumed;
    bool FDone = false;
    std::atomic<bool> FResumedByBound{false};
    std::jthread FResumer;
};

// The event loop's own sources, for at most ABound: a timeout of ours fires.
bool LoopRunsWithin(std::chrono::milliseconds ABound) {
    bool Fired = false;
    const guint Source = g_timeout_add(
        10, [](gpointer AFired) { return *static_cast<bool*>(AFired) = true, G_SOURCE_REMOVE; },
        &Fired);
    const auto Deadline = std::chrono::steady_clock::now() + ABound;
    while (!Fired && std::chrono::steady_clock::now() < Deadline)
        g_main_context_iteration(nullptr, FALSE);
    if (!Fired) g_source_remove(Source);
    return Fired;
}

TEST(BusyOnWayland, AWaitEndsAndTheLoopRunsWhileTheCompositorHasNotAnswered) {
    ASSERT_TRUE(GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) << "not on Wayland";
    const pid_t Compositor = CompositorProcess();
    ASSERT_GT(Compositor, 0) << "no compositor at the other end of the socket";
    const GtkWidgetPtr Window = OwnWidget(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_default_size(GTK_WINDOW(Window.get()), 200, 100);
    gtk_widget_show(Window.get());
    ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(Window.get()); }, 20000ms));
    TStoppedCompositor Stopped(Compositor, 5000ms);
    RunBusy([] {});
    EXPECT_FALSE(Stopped.ResumedByBound())
        << "the wait ended only once the compositor was running again";
    EXPECT_TRUE(LoopRunsWithin(1000ms)) << "the event loop did not run on after the wait";
    EXPECT_FALSE(Stopped.ResumedByBound());
    // Handlers run again; the input given during the wait is on its way.
    EXPECT_FALSE(InputGate.Busy());
    EXPECT_FALSE(InputGate.Passes(TEventKind::Pointer, std::nullopt));

    Stopped.Resume();
    EXPECT_TRUE(
        WaitUntil([] { return InputGate.Passes(TEventKind::Pointer, std::nullopt); }, 20000ms))
        << "input stayed dropped once the compositor had answered";
}

}  // namespace
