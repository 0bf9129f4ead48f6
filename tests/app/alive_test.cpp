// The main window while a file is hashed, with a stream whose reads wait
// until the test lets them pass: the window answers the window manager's
// pings, repaints when uncovered, shows a busy pointer over its controls,
// drops a click and a key given meanwhile, and a close request ends the
// program, the read stopped and the file closed. A read that the system never
// answers (a stalled share) does not hold the closed program.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

#include "app/HashCmp1.h"
#include "core/Exceptions.h"
#include "core/FileStream.h"
#include "core/ThreadStop.h"
#include "tests/app/AppTestSupport.h"
#include "tests/core/StalledFileSystem.h"
#include "widgets/Application.h"
#include "widgets/Busy.h"

// Last: Xlib's macros (None, Status) would spoil the headers above.
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/x11/WindowManagerPing.h"

// X.h's name for the first button; here it is the window's "Compara MD5".
#undef Button1

namespace {

using namespace gtktest;
using namespace apptest;
using namespace std::chrono_literals;

// Where the hash's reads wait until the test opens it. A read waiting there
// when the job's stop comes ends with EAbort, as a file stream's does. The
// wait is bounded, so that a fault fails the test instead of hanging it.
class TGate {
public:
    void Pass() {
        std::unique_lock Lock(FLock);
        FWaiting = true;
        const std::stop_token Stop = ThisThreadStop();
        FChanged.wait_for(Lock, Stop, 20s, [this] { return FOpen; });
        FWaiting = false;
        if (Stop.stop_requested()) {
            FStopped = true;
            throw EAbort("Operation aborted");
        }
        if (!FOpen) FTimedOut = true;
    }
    void Open() {
        {
            std::lock_guard Lock(FLock);
            FOpen = true;
        }
        FChanged.notify_all();
    }
    bool Waiting() {
        std::lock_guard Lock(FLock);
        return FWaiting;
    }
    bool Stopped() {
        std::lock_guard Lock(FLock);
        return FStopped;
    }
    bool TimedOut() {
        std::lock_guard Lock(FLock);
        return FTimedOut;
    }

private:
    std::mutex FLock;
    std::condition_variable_any FChanged;
    bool FOpen = false, FWaiting = false, FStopped = false, FTimedOut = false;
};

class TGatedStream : public TStream {
public:
    TGatedStream(TStream& AInner, TGate& AGate) : FInner(AInner), FGate(AGate) {}
    std::int32_t Read(void* Buffer, std::int32_t Count) override {
        FGate.Pass();
        return FInner.Read(Buffer, Count);
    }

private:
    TStream& FInner;
    TGate& FGate;
};

// The window's MD5 component with its reads through the gate; HashFile
// reaches it through the virtual HashStream.
class TGatedMD5 : public TLbMD5 {
public:
    TGatedMD5(TComponent* AOwner, TGate& AGate) : TLbMD5(AOwner), FGate(AGate) {}
    void HashStream(TStream& AStream) override {
        TGatedStream Gated(AStream, FGate);
        TLbMD5::HashStream(Gated);
    }

private:
    TGate& FGate;
};

struct TDisplayClose {
    void operator()(Display* ADisplay) const noexcept { XCloseDisplay(ADisplay); }
};

// A second client of the X server, as the window manager and the user are:
// it pings the window, covers and uncovers it, clicks and asks for a close.
class TOutsideClient {
public:
    explicit TOutsideClient(GtkWidget* AWindow)
        : FDisplay(XOpenDisplay(gdk_display_get_name(gdk_display_get_default()))),
          FWindow(GDK_WINDOW_XID(gtk_widget_get_window(AWindow))) {
        if (!FDisplay) throw std::runtime_error("cannot open the display");
        wmping::HearReplies(FDisplay.get());
    }

    // _NET_WM_PING, as the window manager sends it.
    void Ping() { wmping::Send(FDisplay.get(), FWindow, ++FPings); }
    // Whether the reply to the last ping has come back on the root window.
    bool PingAnswered() {
        while (XPending(FDisplay.get())) {
            XEvent Event;
            XNextEvent(FDisplay.get(), &Event);
            if (wmping::ReplyTo(FDisplay.get(), Event) == FPings) FAnswered = true;
        }
        return FAnswered;
    }

    // The pixels of a rectangle of the window, as the X server holds them.
    std::vector<unsigned long> Picture(int AX, int AY, int AWidth, int AHeight) {
        std::vector<unsigned long> Pixels;
        XImage* Image =
            XGetImage(FDisplay.get(), FWindow, AX, AY, AWidth, AHeight, AllPlanes, ZPixmap);
        if (!Image) return Pixels;
        for (int Y = 0; Y < AHeight; ++Y)
            for (int X = 0; X < AWidth; ++X) Pixels.push_back(XGetPixel(Image, X, Y));
        XDestroyImage(Image);
        return Pixels;
    }

    // Maps a black window over the whole window and takes it away again:
    // the window must draw itself anew.
    void CoverAndUncover() {
        Display* D = FDisplay.get();
        XWindowAttributes Place;
        XGetWindowAttributes(D, FWindow, &Place);
        int X = 0, Y = 0;
        ::Window Child;
        XTranslateCoordinates(D, FWindow, DefaultRootWindow(D), 0, 0, &X, &Y, &Child);
        XSetWindowAttributes Settings{};
        Settings.override_redirect = True;
        Settings.background_pixel = BlackPixel(D, DefaultScreen(D));
        const ::Window Cover =
            XCreateWindow(D, DefaultRootWindow(D), X, Y, static_cast<unsigned>(Place.width),
                          static_cast<unsigned>(Place.height), 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWOverrideRedirect | CWBackPixel, &Settings);
        XMapRaised(D, Cover);
        XSync(D, False);
        XDestroyWindow(D, Cover);
        XSync(D, False);
    }

    // Holds every left click on the screen, as a window manager does that
    // raises a window before the click goes on to it: a synchronous grab on
    // the root window freezes the pointer at the press. Other clients' grabs
    // on the root would make it fail, and the test with it.
    void HoldClicks() {
        Display* D = FDisplay.get();
        FGrabFailed = false;
        const auto Previous = XSetErrorHandler([](Display*, XErrorEvent*) {
            FGrabFailed = true;
            return 0;
        });
        XGrabButton(D, 1, AnyModifier, DefaultRootWindow(D), False,
                    ButtonPressMask | ButtonReleaseMask, GrabModeSync, GrabModeAsync, None, None);
        XSync(D, False);
        XSetErrorHandler(Previous);
        if (FGrabFailed) throw std::runtime_error("another client holds the clicks");
    }
    // The time of the press that the grab holds; 0 while none is held.
    Time HeldPress() {
        XEvent Event;
        while (XCheckTypedEvent(FDisplay.get(), ButtonPress, &Event))
            FHeldPress = Event.xbutton.time;
        return FHeldPress;
    }
    // Lets the held press go on as if there were no grab, its time kept, and
    // the release after it; clicks are no longer held.
    void GiveBackClicks() {
        Display* D = FDisplay.get();
        XAllowEvents(D, ReplayPointer, CurrentTime);
        XUngrabButton(D, 1, AnyModifier, DefaultRootWindow(D));
        XSync(D, False);
    }

    // The window manager's close, asked for as a pager asks
    // (_NET_CLOSE_WINDOW): openbox sends the window WM_DELETE_WINDOW.
    void AskToClose() {
        XEvent Event = ClientMessageAbout("_NET_CLOSE_WINDOW");
        Event.xclient.data.l[0] = CurrentTime;
        Event.xclient.data.l[1] = 2;  // from a pager, as a user's request
        XSendEvent(FDisplay.get(), DefaultRootWindow(FDisplay.get()), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &Event);
        XSync(FDisplay.get(), False);
    }

private:
    ::Atom Atom(const char* AName) { return XInternAtom(FDisplay.get(), AName, False); }

    // A client message of the type named, about the window, its data to fill.
    XEvent ClientMessageAbout(const char* AType) {
        XEvent Event{};
        Event.xclient.type = ClientMessage;
        Event.xclient.window = FWindow;
        Event.xclient.message_type = Atom(AType);
        Event.xclient.format = 32;
        return Event;
    }

    std::unique_ptr<Display, TDisplayClose> FDisplay;
    ::Window FWindow;
    long FPings = 0;
    bool FAnswered = false;
    Time FHeldPress = 0;
    static inline bool FGrabFailed = false;
};

// The pointer's shape over the middle of a widget, found as GDK finds it:
// the topmost shown window there, then the first of it and its parents that
// sets a cursor; -1 for none (the desktop's arrow).
int PointerShapeOver(GtkWidget* AWidget) {
    GtkAllocation Area;
    gtk_widget_get_allocation(AWidget, &Area);
    int X = 0, Y = 0;
    GtkWidget* Toplevel = gtk_widget_get_toplevel(AWidget);
    gtk_widget_translate_coordinates(AWidget, Toplevel, Area.width / 2, Area.height / 2, &X, &Y);
    GdkWindow* Window = gtk_widget_get_window(Toplevel);
    for (bool Deeper = true; Deeper;) {
        Deeper = false;
        // Children in stacking order, the topmost first.
        for (GList* Item = gdk_window_peek_children(Window); Item; Item = Item->next) {
            GdkWindow* Child = GDK_WINDOW(Item->data);
            if (!gdk_window_is_visible(Child)) continue;
            int Left = 0, Top = 0;
            gdk_window_get_position(Child, &Left, &Top);
            if (X < Left || Y < Top || X >= Left + gdk_window_get_width(Child) ||
                Y >= Top + gdk_window_get_height(Child))
                continue;
            Window = Child;
            X -= Left;
            Y -= Top;
            Deeper = true;
            break;
        }
    }
    for (; Window; Window = gdk_window_get_parent(Window))
        if (GdkCursor* Cursor = gdk_window_get_cursor(Window)) return ShapeOf(Cursor);
    return -1;
}

// How many descriptors of this process name APath.
int OpenCount(const std::string& APath) {
    int Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code Ignored;
        if (std::filesystem::read_symlink(Entry.path(), Ignored) == APath) ++Count;
    }
    return Count;
}

class AliveWhileHashing : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        // Owned by the window, as the one it replaces.
        Form1->LbMD51 = new TGatedMD5(Form1, Gate);
        Path = Folder.Write("data.bin", "abc");
    }

    TGate Gate;
    testfiles::TempDir Folder;
    std::string Path;
};

TEST_F(AliveWhileHashing, AnswersPingsRepaintsShowsBusyAndDropsAClickAndAKey) {
    Form1->Show();
    ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
    GtkWidget* Edit = WidgetOf(Form1->edtHash1);
    GtkWidget* Link = WidgetOf(Form1->Label3);
    const int EditShape = PointerShapeOver(Edit), LinkShape = PointerShapeOver(Link);
    ASSERT_NE(EditShape, GDK_WATCH);
    ASSERT_EQ(LinkShape, GDK_HAND2);
    // Space would click the phrase button, which has the focus.
    gtk_widget_grab_focus(WidgetOf(Form1->btnHashString));

    TOutsideClient Outside(WidgetOf(Form1));
    // The product name, which only a repaint brings back.
    GtkAllocation Name;
    gtk_widget_get_allocation(Link, &Name);
    int NameX = 0, NameY = 0;
    gtk_widget_translate_coordinates(Link, WidgetOf(Form1), 0, 0, &NameX, &NameY);
    const auto NamePicture = [&] { return Outside.Picture(NameX, NameY, Name.width, Name.height); };
    ASSERT_TRUE(WaitUntil([&] { return !NamePicture().empty(); }));
    const std::vector<unsigned long> Drawn = NamePicture();

    int PhraseDialogs = 0;
    TDialogAnswerer Phrase(IsInputQuery, [&](GtkWindow* AWindow) {
        ++PhraseDialogs;
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
        return false;  // and again, should another come
    });
    TDialogAnswerer Chooser(IsFileChooser, ChooseFile(Path));
    bool Waiting = false, Answered = false, Repainted = false, Busy = false;
    TDialogAnswerer During({
        Await([&] { return Waiting = Gate.Waiting(); }),
        [&] {
            Busy = PointerShapeOver(Edit) == GDK_WATCH && PointerShapeOver(Link) == GDK_WATCH;
            Outside.Ping();
            Outside.CoverAndUncover();
            ClickAsUser(WidgetOf(Form1->btnHashString));
            EXPECT_TRUE(PressKeyAsUser(GDK_KEY_space));
            return true;
        },
        Await([&] { return Answered = Outside.PingAnswered(); }),
        Await([&] { return Repainted = NamePicture() == Drawn; }),
        [&] {
            Gate.Open();
            return true;
        },
    });
    Form1->btnHashFileClick(Form1->btnHashFile);
    // Input still on its way would be handled now, in order.
    gdk_display_sync(gdk_display_get_default());
    DrainEvents();

    ASSERT_TRUE(During.Answered()) << "stopped before step " << During.StepsDone() + 1;
    EXPECT_TRUE(Waiting) << "the handler did not come back to the loop while the read waited";
    EXPECT_TRUE(Busy) << "the pointer is not busy over the edit and the link";
    EXPECT_TRUE(Answered) << "the ping was not answered";
    EXPECT_TRUE(Repainted) << "the uncovered window was not drawn again";
    EXPECT_FALSE(Gate.TimedOut());
    EXPECT_EQ(Form1->edtHash->Text(), "900150983CD24FB0D6963F7D28E17F72");  // RFC 1321's "abc"
    EXPECT_EQ(PhraseDialogs, 0) << "a click or key given during the hash acted";
    EXPECT_EQ(PointerShapeOver(Edit), EditShape);
    EXPECT_EQ(PointerShapeOver(Link), LinkShape);
    // No handler was kept from running afterwards.
    Form1->edtHash1->SetText(Form1->edtHash->Text());
    gtk_button_clicked(GTK_BUTTON(WidgetOf(Form1->Button1)));
    EXPECT_EQ(BackgroundOf(Form1->edtHash1), Green);
}

// Counts the releases of the left button that reach the program from the X
// server, whatever is done with them afterwards.
class TReleaseCounter {
public:
    TReleaseCounter() { gdk_window_add_filter(nullptr, Count, this); }
    ~TReleaseCounter() { gdk_window_remove_filter(nullptr, Count, this); }
    TReleaseCounter(const TReleaseCounter&) = delete;
    TReleaseCounter& operator=(const TReleaseCounter&) = delete;
    int Releases() const { return FReleases; }

private:
    static GdkFilterReturn Count(GdkXEvent* AEvent, GdkEvent*, gpointer AData) {
        if (IsButtonRelease(AEvent, 1)) ++static_cast<TReleaseCounter*>(AData)->FReleases;
        return GDK_FILTER_CONTINUE;
    }
    int FReleases = 0;
};

// A window manager that holds clicks (a synchronous grab) may give one that
// was given during the hash back only after the digest is shown, with the
// time it was given: it is dropped still. A click given afterwards acts.
TEST_F(AliveWhileHashing, DropsAClickThatAWindowManagerHeldUntilAfterTheHash) {
    Form1->Show();
    ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
    TOutsideClient Outside(WidgetOf(Form1));
    int PhraseDialogs = 0;
    TDialogAnswerer Phrase(IsInputQuery, [&](GtkWindow* AWindow) {
        ++PhraseDialogs;
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
        return false;
    });
    TDialogAnswerer Chooser(IsFileChooser, ChooseFile(Path));
    GtkWidget* Phrases = WidgetOf(Form1->btnHashString);
    TDialogAnswerer During({
        Await([&] { return Gate.Waiting(); }),
        [&] {
            Outside.HoldClicks();
            ClickAsUser(Phrases);
            return true;
        },
        Await([&] { return Outside.HeldPress() != 0; }),
        [&] {
            Gate.Open();
            return true;
        },
    });
    Form1->btnHashFileClick(Form1->btnHashFile);
    ASSERT_TRUE(During.Answered()) << "stopped before step " << During.StepsDone() + 1;
    ASSERT_EQ(Form1->edtHash->Text(), "900150983CD24FB0D6963F7D28E17F72");

    TReleaseCounter Counter;
    // The busy covers are gone from the server before the click comes back:
    // one that came back onto a cover would never reach the program at all.
    gdk_display_sync(gdk_display_get_default());
    Outside.GiveBackClicks();
    // The window manager holds the click again on its way (its own grab on
    // the frame), and under load it may take its time.
    ASSERT_TRUE(WaitUntil([&] { return Counter.Releases() == 1; }, 20s))
        << "the held click never reached the window";
    DrainEvents();
    EXPECT_EQ(PhraseDialogs, 0) << "a click given during the hash acted after it";

    ClickAsUser(Phrases);
    EXPECT_TRUE(WaitUntil([&] { return PhraseDialogs == 1; }))
        << "a click given after the hash was dropped";
}

// An answerer that clicks AButton of the main window, from the loop that
// Application->Run runs, once the window manager has framed the window.
TDialogAnswerer ClickOnceFramed(TButton* AButton) {
    return TDialogAnswerer(
        [](GtkWindow* AWindow) { return GTK_WIDGET(AWindow) == WidgetOf(Form1); },
        [AButton](GtkWindow*) {
            if (!IsFramed(WidgetOf(Form1))) return false;
            gtk_button_clicked(GTK_BUTTON(WidgetOf(AButton)));
            return true;
        });
}

// How the children below end: the test's own code after the event loop, or
// the program's end in the close itself.
constexpr int CameBack = 3, Unfinished = 4;

// Run as the program runs (Application->Run), in a process of its own: the
// window manager's close during the hash stops the waiting read, closes the
// file and ends the event loop, and the process goes on to its end (the
// program's main returns 0 there).
TEST_F(AliveWhileHashing, ACloseRequestStopsTheReadAndEndsTheProgram) {
    EXPECT_EXIT(
        {
            alarm(60);
            TDialogAnswerer Clicker = ClickOnceFramed(Form1->btnHashFile);
            TDialogAnswerer Chooser(IsFileChooser, ChooseFile(Path));
            std::optional<TOutsideClient> Outside;
            TDialogAnswerer Closer({[&] {
                if (!Gate.Waiting()) return false;
                Outside.emplace(WidgetOf(Form1));
                Outside->AskToClose();
                return true;
            }});
            Application->Run();
            const bool Done = Closer.Answered() && Application->Terminated() && !Form1->Visible() &&
                              Gate.Stopped() && OpenCount(Path) == 0 &&
                              Form1->edtHash->Text().empty();
            // std::exit skips the fixture's destructor, and this process set
            // up a folder of its own (a death test's child runs anew).
            std::error_code Ignored;
            std::filesystem::remove_all(Folder.Path(), Ignored);
            std::exit(Done ? CameBack : Unfinished);
        },
        testing::ExitedWithCode(CameBack), "");
}

class ClosedDuringAStalledRead : public ProgramWindows,
                                 public testing::WithParamInterface<testfiles::TStall> {};

// A file on a share that takes a read and never answers it: the window stays
// busy, and the window manager's close ends the program all the same, with
// exit code 0, though the read never returns.
TEST_P(ClosedDuringAStalledRead, EndsTheProgramWithExitCodeZero) {
    using testfiles::TStalledFileSystem;
    if (const std::string Why = TStalledFileSystem::Unavailable(); !Why.empty())
        GTEST_SKIP() << Why;
    // Made here, before the child: the file chooser's threads, started
    // before the test's code runs, must see it too.
    std::optional<TStalledFileSystem> Share;
    std::string Path = TStalledFileSystem::Inherited();
    if (Path.empty())
        Path = Share.emplace(8 * TFileStream::BlockSize, GetParam().AnsweredBytes).Path();
    EXPECT_EXIT(
        {
            alarm(60);
            TDialogAnswerer Clicker = ClickOnceFramed(Form1->btnHashFile);
            // Each step is told, so that a failure shows how far it came.
            TDialogAnswerer Chooser(IsFileChooser, ChooseFile(Path, [] {
                                        std::fputs("the file is chosen\n", stderr);
                                    }));
            std::optional<TOutsideClient> Outside;
            TDialogAnswerer Closer({[&] {
                if (!InputGate.Busy() || !TStalledFileSystem::ReadWaiting(Path)) return false;
                std::fputs("the read waits; the window manager closes the window\n", stderr);
                Outside.emplace(WidgetOf(Form1));
                Outside->AskToClose();
                return true;
            }});
            Application->Run();
            std::exit(Closer.Answered() ? CameBack : Unfinished);
        },
        testing::ExitedWithCode(0), "the read waits");
}

INSTANTIATE_TEST_SUITE_P(Reads, ClosedDuringAStalledRead, testing::ValuesIn(testfiles::StallPlaces),
                         testfiles::StallName<testing::TestParamInfo<testfiles::TStall>>);

}  // namespace
