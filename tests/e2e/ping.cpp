// Plays the window manager's part of _NET_WM_PING (the Extended Window
// Manager Hints) against one window, from outside the program: a ping every
// 100 ms, each timed until the program's reply comes back on the root
// window. Runs until SIGTERM or SIGINT, or until the window is gone, then
// prints one line:
//
//   pings SENT answered ANSWERED late LATE slowest SECONDS
//
// where LATE counts the pings that had no reply within a second (the one
// still open at the end too, once it is that old) and SECONDS is the longest
// wait for a reply, open ones included.
//
//   sumvero_e2e_ping WINDOW_ID

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tests/x11/WindowManagerPing.h"

namespace {

using TClock = std::chrono::steady_clock;

volatile sig_atomic_t Stopping = 0;
bool WindowGone = false;

void Stop(int) {
    Stopping = 1;
}

int NoteXError(Display*, XErrorEvent* AError) {
    if (AError->error_code == BadWindow) WindowGone = true;
    return 0;
}

double Seconds(TClock::duration ADuration) {
    return std::chrono::duration<double>(ADuration).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sumvero_e2e_ping WINDOW_ID\n");
        return 2;
    }
    const Window Target = std::strtoul(argv[1], nullptr, 0);
    Display* Connection = XOpenDisplay(nullptr);
    if (!Connection) {
        std::fprintf(stderr, "sumvero_e2e_ping: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(NoteXError);
    signal(SIGTERM, Stop);
    signal(SIGINT, Stop);
    wmping::HearReplies(Connection);
    // Told when the window goes.
    XSelectInput(Connection, Target, StructureNotifyMask);

    std::map<long, TClock::time_point> Open;
    long Sent = 0, Answered = 0, Late = 0;
    double Slowest = 0;
    auto NextPing = TClock::now();
    while (!Stopping && !WindowGone) {
        const auto Now = TClock::now();
        if (Now >= NextPing) {
            wmping::Send(Connection, Target, ++Sent);
            Open[Sent] = Now;
            NextPing = Now + std::chrono::milliseconds(100);
        }
        pollfd Wait{ConnectionNumber(Connection), POLLIN, 0};
        if (!XPending(Connection)) poll(&Wait, 1, 10);
        while (XPending(Connection)) {
            XEvent Event;
            XNextEvent(Connection, &Event);
            if (Event.type == DestroyNotify && Event.xdestroywindow.window == Target)
                WindowGone = true;
            const std::optional<long> Reply = wmping::ReplyTo(Connection, Event);
            if (!Reply) continue;
            const auto Found = Open.find(*Reply);
            if (Found == Open.end()) continue;
            const double Took = Seconds(TClock::now() - Found->second);
            ++Answered;
            if (Took > 1) ++Late;
            if (Took > Slowest) Slowest = Took;
            Open.erase(Found);
        }
    }
    // The pings still open: late once a second old; a younger one may have
    // met the window's end.
    for (const auto& [Number, Since] : Open) {
        const double Waited = Seconds(TClock::now() - Since);
        if (Waited > Slowest) Slowest = Waited;
        if (Waited > 1) ++Late;
    }
    std::printf("pings %ld answered %ld late %ld slowest %.3f\n", Sent, Answered, Late, Slowest);
    XCloseDisplay(Connection);
    return 0;
}
