// window_probe: times what a window shows, for bench/window-vs-gtkhash. It
// reads the screen's pixels through the X server (MIT-SHM where the server
// has it), presses keys and clicks through XTEST, and compares a window's
// region with a picture of it taken before by `grab`. The same code watches
// every program, so its own cost is the same for each.
//
//   window_probe grab WINDOW X,Y,W,H FILE
//       saves the region of the window (W or H 0: to the window's edge) and
//       its place in FILE.
//   window_probe settle WINDOW QUIET_MS TIMEOUT_S
//       waits until the whole window has not changed for QUIET_MS.
//   window_probe startup SINCE PID TITLE FILE TIMEOUT_S
//       waits for the viewable window of process PID titled TITLE, then for
//       it to look as FILE (a grab of the whole window) shows; prints the
//       window's id and the seconds from SINCE (the wall clock's seconds,
//       as bash's EPOCHREALTIME) to each.
//   window_probe confirm WINDOW KEY [READY_FILE CLICK_X,CLICK_Y] SHOWN_FILE TIMEOUT_S
//       presses and releases KEY (an X key name, e.g. Return) for the
//       focused window; with READY_FILE, waits until its region of WINDOW
//       looks so, then clicks at the point CLICK of WINDOW; then waits until
//       SHOWN_FILE's region of WINDOW looks so. Prints the seconds from the
//       key to each, and to the window that had the focus (the dialog)
//       being unmapped.
//
// Every wait polls at most every millisecond and ends at its timeout with
// exit code 1; a usage error exits 2.

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TRect {
    int X = 0, Y = 0, W = 0, H = 0;
    bool operator==(const TRect&) const = default;
};

// A region's pixels, 4 bytes each, rows without padding, and where it lies
// in its window.
struct TPicture {
    TRect Place;
    std::vector<std::uint8_t> Pixels;
    bool operator==(const TPicture&) const = default;
};

// X errors come when a window is unmapped or resized between a look and a
// grab; they count as "not there yet", not as a reason to end.
bool XFailed = false;
int NoteXError(Display*, XErrorEvent*) {
    XFailed = true;
    return 0;
}

struct TDisplayCloser {
    void operator()(Display* ADisplay) const { XCloseDisplay(ADisplay); }
};
using TDisplayPtr = std::unique_ptr<Display, TDisplayCloser>;

struct TImageDestroyer {
    void operator()(XImage* AImage) const { XDestroyImage(AImage); }
};

struct TXFree {
    void operator()(void* AData) const { XFree(AData); }
};

// One grab buffer in shared memory, sized for one region; XGetImage where
// the server has no MIT-SHM.
class TGrabber {
public:
    TGrabber(Display* ADisplay, const TRect& ARect) : FDisplay(ADisplay), FRect(ARect) {
        if (!XShmQueryExtension(FDisplay)) return;
        const int Screen = DefaultScreen(FDisplay);
        FImage = XShmCreateImage(FDisplay, DefaultVisual(FDisplay, Screen),
                                 DefaultDepth(FDisplay, Screen), ZPixmap, nullptr, &FSegment,
                                 ARect.W, ARect.H);
        if (!FImage) return;
        FSegment.shmid =
            shmget(IPC_PRIVATE, FImage->bytes_per_line * FImage->height, IPC_CREAT | 0600);
        if (FSegment.shmid < 0) {
            Drop();
            return;
        }
        FSegment.shmaddr = FImage->data = static_cast<char*>(shmat(FSegment.shmid, nullptr, 0));
        // Marked for removal now: it goes when both sides have detached.
        shmctl(FSegment.shmid, IPC_RMID, nullptr);
        if (FSegment.shmaddr == reinterpret_cast<char*>(-1)) {
            Drop();
            return;
        }
        FSegment.readOnly = False;
        XFailed = false;
        XShmAttach(FDisplay, &FSegment);
        XSync(FDisplay, False);
        if (XFailed) {
            Drop();
            return;
        }
        FAttached = true;
    }
    ~TGrabber() { Drop(); }
    TGrabber(const TGrabber&) = delete;
    TGrabber& operator=(const TGrabber&) = delete;

    // The region of AWindow now; nothing when the window can't show it.
    std::optional<TPicture> Grab(Window AWindow) {
        XFailed = false;
        XImage* Image = nullptr;
        std::unique_ptr<XImage, TImageDestroyer> Owned;
        if (FAttached) {
            if (!XShmGetImage(FDisplay, AWindow, FImage, FRect.X, FRect.Y, AllPlanes) || XFailed)
                return std::nullopt;
            Image = FImage;
        } else {
            Owned.reset(XGetImage(FDisplay, AWindow, FRect.X, FRect.Y, FRect.W, FRect.H, AllPlanes,
                                  ZPixmap));
            if (!Owned || XFailed) return std::nullopt;
            Image = Owned.get();
        }
        if (Image->bits_per_pixel != 32)
            throw std::runtime_error("the screen is not 32 bits per pixel");
        TPicture Picture{FRect, {}};
        const std::size_t Row = static_cast<std::size_t>(FRect.W) * 4;
        Picture.Pixels.resize(Row * FRect.H);
        for (int Y = 0; Y < FRect.H; ++Y)
            std::memcpy(Picture.Pixels.data() + Row * Y, Image->data + Image->bytes_per_line * Y,
                        Row);
        return Picture;
    }

private:
    void Drop() {
        if (FAttached) XShmDetach(FDisplay, &FSegment);
        if (FSegment.shmaddr && FSegment.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(FSegment.shmaddr);
        if (FImage) {
            FImage->data = nullptr;  // the segment's, not Xlib's to free
            XDestroyImage(FImage);
        }
        FImage = nullptr;
        FSegment = {};
        FAttached = false;
    }

    Display* FDisplay;
    TRect FRect;
    XImage* FImage = nullptr;
    XShmSegmentInfo FSegment{};
    bool FAttached = false;
};

TRect WindowSize(Display* ADisplay, Window AWindow) {
    XWindowAttributes Attributes;
    XFailed = false;
    if (!XGetWindowAttributes(ADisplay, AWindow, &Attributes) || XFailed)
        throw std::runtime_error("the window is gone");
    return {0, 0, Attributes.width, Attributes.height};
}

void Save(const TPicture& APicture, const std::string& AFileName) {
    std::ofstream Out(AFileName, std::ios::binary);
    Out << APicture.Place.X << ' ' << APicture.Place.Y << ' ' << APicture.Place.W << ' '
        << APicture.Place.H << '\n';
    Out.write(reinterpret_cast<const char*>(APicture.Pixels.data()),
              static_cast<std::streamsize>(APicture.Pixels.size()));
    if (!Out) throw std::runtime_error("cannot write " + AFileName);
}

TPicture Load(const std::string& AFileName) {
    std::ifstream In(AFileName, std::ios::binary);
    TPicture Picture;
    In >> Picture.Place.X >> Picture.Place.Y >> Picture.Place.W >> Picture.Place.H;
    In.get();
    Picture.Pixels.resize(static_cast<std::size_t>(Picture.Place.W) * Picture.Place.H * 4);
    In.read(reinterpret_cast<char*>(Picture.Pixels.data()),
            static_cast<std::streamsize>(Picture.Pixels.size()));
    if (!In || Picture.Place.W <= 0 || Picture.Place.H <= 0)
        throw std::runtime_error("cannot read the picture " + AFileName);
    return Picture;
}

TRect ParseRect(const std::string& AText) {
    TRect Rect;
    if (std::sscanf(AText.c_str(), "%d,%d,%d,%d", &Rect.X, &Rect.Y, &Rect.W, &Rect.H) != 4)
        throw std::invalid_argument("not X,Y,W,H: " + AText);
    return Rect;
}

double Seconds(TClock::duration ADuration) {
    return std::chrono::duration<double>(ADuration).count();
}

// The wall clock, as bash's EPOCHREALTIME tells it (its decimal point is the
// locale's).
double WallClockNow() {
    timespec Now;
    clock_gettime(CLOCK_REALTIME, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) / 1e9;
}

double ParseWallClock(std::string AText) {
    for (char& C : AText)
        if (C == ',') C = '.';
    return std::stod(AText);
}

// Waits, at most until ADeadline, for AReady() to hold, looking every
// millisecond; false at the deadline.
template <class TReady>
bool PollUntil(TClock::time_point ADeadline, TReady AReady) {
    for (;;) {
        if (AReady()) return true;
        if (TClock::now() >= ADeadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TClock::time_point DeadlineIn(const std::string& ASeconds) {
    return TClock::now() + std::chrono::duration_cast<TClock::duration>(
                               std::chrono::duration<double>(std::stod(ASeconds)));
}

bool LooksAs(Window AWindow, TGrabber& AGrabber, const TPicture& AExpected) {
    const std::optional<TPicture> Now = AGrabber.Grab(AWindow);
    return Now && *Now == AExpected;
}

// Window the keyboard's focus is in, which the keys go to.
Window FocusWindow(Display* ADisplay) {
    Window Focus;
    int RevertTo;
    XGetInputFocus(ADisplay, &Focus, &RevertTo);
    return Focus;
}

int Grab(Display* ADisplay, Window AWindow, const std::string& ARect, const std::string& AFile) {
    TRect Rect = ParseRect(ARect);
    const TRect Size = WindowSize(ADisplay, AWindow);
    if (Rect.W == 0) Rect.W = Size.W - Rect.X;
    if (Rect.H == 0) Rect.H = Size.H - Rect.Y;
    TGrabber Grabber(ADisplay, Rect);
    const std::optional<TPicture> Picture = Grabber.Grab(AWindow);
    if (!Picture) throw std::runtime_error("the window does not show the region " + ARect);
    Save(*Picture, AFile);
    return 0;
}

int Settle(Display* ADisplay, Window AWindow, const std::string& AQuietMs,
           const std::string& ATimeout) {
    const auto Deadline = DeadlineIn(ATimeout);
    const auto Quiet = std::chrono::milliseconds(std::stoi(AQuietMs));
    std::optional<TPicture> Last;
    auto Since = TClock::now();
    while (TClock::now() < Deadline) {
        const TRect Size = WindowSize(ADisplay, AWindow);
        TGrabber Grabber(ADisplay, Size);
        const std::optional<TPicture> Now = Grabber.Grab(AWindow);
        if (!Now || Now != Last) {
            Last = Now;
            Since = TClock::now();
        } else if (TClock::now() - Since >= Quiet) {
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::fprintf(stderr, "window_probe: the window kept changing\n");
    return 1;
}

// Finds a program's window as the window manager maps it: the client
// windows are watched from their creation (on the root window, before the
// manager takes them into its frames) for their properties and mapping.
class TWindowFinder {
public:
    TWindowFinder(Display* ADisplay, long APid, std::string ATitle)
        : FDisplay(ADisplay), FPid(APid), FTitle(std::move(ATitle)) {
        const Window Root = DefaultRootWindow(FDisplay);
        XSelectInput(FDisplay, Root, SubstructureNotifyMask);
        FPidAtom = XInternAtom(FDisplay, "_NET_WM_PID", False);
        FNameAtom = XInternAtom(FDisplay, "_NET_WM_NAME", False);
        FUtf8Atom = XInternAtom(FDisplay, "UTF8_STRING", False);
        // The ones made before we looked: top-level and inside the frames.
        for (Window Top : Children(Root)) {
            Watch(Top);
            for (Window Inner : Children(Top)) Watch(Inner);
        }
    }

    // The window, once it is viewable with the pid and the title.
    std::optional<Window> Found() {
        while (XPending(FDisplay)) {
            XEvent Event;
            XNextEvent(FDisplay, &Event);
            if (Event.type == CreateNotify) Watch(Event.xcreatewindow.window);
        }
        for (Window W : FWatched)
            if (Matches(W)) return W;
        return std::nullopt;
    }

private:
    std::vector<Window> Children(Window AParent) {
        Window Root, Parent;
        Window* List = nullptr;
        unsigned Count = 0;
        XFailed = false;
        if (!XQueryTree(FDisplay, AParent, &Root, &Parent, &List, &Count) || XFailed) return {};
        std::unique_ptr<Window, TXFree> Owned(List);
        return {List, List + Count};
    }

    void Watch(Window AWindow) {
        if (FWatched.insert(AWindow).second)
            XSelectInput(FDisplay, AWindow, StructureNotifyMask | PropertyChangeMask);
    }

    std::optional<std::string> Property(Window AWindow, Atom AName, Atom AType) {
        Atom Type;
        int Format;
        unsigned long Count, After;
        unsigned char* Data = nullptr;
        XFailed = false;
        if (XGetWindowProperty(FDisplay, AWindow, AName, 0, 1024, False, AType, &Type, &Format,
                               &Count, &After, &Data) != Success ||
            XFailed || !Data)
            return std::nullopt;
        std::unique_ptr<unsigned char, TXFree> Owned(Data);
        if (Type != AType) return std::nullopt;
        if (Format == 32) return std::to_string(*reinterpret_cast<long*>(Data));
        return std::string(reinterpret_cast<char*>(Data), Count);
    }

    bool Matches(Window AWindow) {
        if (Property(AWindow, FPidAtom, XA_CARDINAL) != std::to_string(FPid)) return false;
        if (Property(AWindow, FNameAtom, FUtf8Atom) != FTitle) return false;
        XWindowAttributes Attributes;
        XFailed = false;
        return XGetWindowAttributes(FDisplay, AWindow, &Attributes) && !XFailed &&
               Attributes.map_state == IsViewable;
    }

    Display* FDisplay;
    long FPid;
    std::string FTitle;
    Atom FPidAtom, FNameAtom, FUtf8Atom;
    std::set<Window> FWatched;
};

int Startup(Display* ADisplay, const std::string& ASince, const std::string& APid,
            const std::string& ATitle, const std::string& AFile, const std::string& ATimeout) {
    const double Since = ParseWallClock(ASince);
    const auto Deadline = DeadlineIn(ATimeout);
    const TPicture Expected = Load(AFile);
    TWindowFinder Finder(ADisplay, std::stol(APid), ATitle);
    std::optional<Window> Found;
    if (!PollUntil(Deadline, [&] { return (Found = Finder.Found()).has_value(); })) {
        std::fprintf(stderr, "window_probe: no window '%s' of process %s\n", ATitle.c_str(),
                     APid.c_str());
        return 1;
    }
    const double Mapped = WallClockNow() - Since;
    TGrabber Grabber(ADisplay, Expected.Place);
    if (!PollUntil(Deadline, [&] { return LooksAs(*Found, Grabber, Expected); })) {
        std::fprintf(stderr, "window_probe: the window never looked as %s\n", AFile.c_str());
        return 1;
    }
    const double Drawn = WallClockNow() - Since;
    std::printf("window %lu mapped %.4f drawn %.4f\n", *Found, Mapped, Drawn);
    return 0;
}

void PressKey(Display* ADisplay, const std::string& AKey) {
    const KeySym Sym = XStringToKeysym(AKey.c_str());
    const KeyCode Code = Sym == NoSymbol ? 0 : XKeysymToKeycode(ADisplay, Sym);
    if (!Code) throw std::invalid_argument("no key " + AKey);
    XTestFakeKeyEvent(ADisplay, Code, True, CurrentTime);
    XTestFakeKeyEvent(ADisplay, Code, False, CurrentTime);
    XFlush(ADisplay);
}

void ClickAt(Display* ADisplay, Window AWindow, const std::string& APoint) {
    int X, Y;
    if (std::sscanf(APoint.c_str(), "%d,%d", &X, &Y) != 2)
        throw std::invalid_argument("not X,Y: " + APoint);
    int RootX, RootY;
    Window Child;
    XTranslateCoordinates(ADisplay, AWindow, DefaultRootWindow(ADisplay), X, Y, &RootX, &RootY,
                          &Child);
    XTestFakeMotionEvent(ADisplay, DefaultScreen(ADisplay), RootX, RootY, CurrentTime);
    XTestFakeButtonEvent(ADisplay, 1, True, CurrentTime);
    XTestFakeButtonEvent(ADisplay, 1, False, CurrentTime);
    XFlush(ADisplay);
}

// Notes when a window that was viewable is so no more.
class TGoneWatch {
public:
    TGoneWatch(Display* ADisplay, Window AWindow) : FDisplay(ADisplay), FWindow(AWindow) {}
    bool Gone(TClock::time_point AFrom) {
        if (FGoneAfter < 0) {
            XWindowAttributes Attributes;
            XFailed = false;
            if (!XGetWindowAttributes(FDisplay, FWindow, &Attributes) || XFailed ||
                Attributes.map_state != IsViewable)
                FGoneAfter = Seconds(TClock::now() - AFrom);
        }
        return FGoneAfter >= 0;
    }
    // Seconds from AFrom; negative while the window is there.
    double GoneAfter() const { return FGoneAfter; }

private:
    Display* FDisplay;
    Window FWindow;
    double FGoneAfter = -1;
};

int Confirm(Display* ADisplay, const std::vector<std::string>& AArgs) {
    if (AArgs.size() != 4 && AArgs.size() != 6) throw std::invalid_argument("confirm");
    const Window Main = std::stoul(AArgs[0], nullptr, 0);
    const bool Clicks = AArgs.size() == 6;
    const std::string ShownFile = AArgs[Clicks ? 4 : 2];
    const TPicture Shown = Load(ShownFile);
    TGrabber ShownGrabber(ADisplay, Shown.Place);
    std::optional<TPicture> Ready;
    std::optional<TGrabber> ReadyGrabber;
    if (Clicks) {
        Ready = Load(AArgs[2]);
        ReadyGrabber.emplace(ADisplay, Ready->Place);
    }
    const auto Deadline = DeadlineIn(AArgs.back());
    // The dialog, which the key goes to.
    const Window Focus = FocusWindow(ADisplay);
    if (Focus == None || Focus == PointerRoot) throw std::runtime_error("no window has the focus");
    TGoneWatch Dialog(ADisplay, Focus);

    const auto Key = TClock::now();
    PressKey(ADisplay, AArgs[1]);
    if (Clicks) {
        if (!PollUntil(Deadline, [&] {
                Dialog.Gone(Key);
                return LooksAs(Main, *ReadyGrabber, *Ready);
            })) {
            std::fprintf(stderr, "window_probe: never ready (%s)\n", AArgs[2].c_str());
            return 1;
        }
        std::printf("ready %.4f\n", Seconds(TClock::now() - Key));
        ClickAt(ADisplay, Main, AArgs[3]);
    }
    if (!PollUntil(Deadline, [&] {
            Dialog.Gone(Key);
            return LooksAs(Main, ShownGrabber, Shown);
        })) {
        std::fprintf(stderr, "window_probe: never shown (%s)\n", ShownFile.c_str());
        return 1;
    }
    std::printf("shown %.4f\n", Seconds(TClock::now() - Key));
    if (!PollUntil(Deadline, [&] { return Dialog.Gone(Key); })) {
        std::fprintf(stderr, "window_probe: the dialog stayed\n");
        return 1;
    }
    std::printf("closed %.4f\n", Dialog.GoneAfter());
    return 0;
}

int Run(const std::vector<std::string>& AArgs) {
    if (AArgs.empty()) throw std::invalid_argument("no command");
    TDisplayPtr Connection(XOpenDisplay(nullptr));
    if (!Connection) throw std::runtime_error("cannot open the display");
    XSetErrorHandler(NoteXError);
    const std::string& Command = AArgs[0];
    const std::vector<std::string> Rest(AArgs.begin() + 1, AArgs.end());
    if (Command == "grab" && Rest.size() == 3)
        return Grab(Connection.get(), std::stoul(Rest[0], nullptr, 0), Rest[1], Rest[2]);
    if (Command == "settle" && Rest.size() == 3)
        return Settle(Connection.get(), std::stoul(Rest[0], nullptr, 0), Rest[1], Rest[2]);
    if (Command == "startup" && Rest.size() == 5)
        return Startup(Connection.get(), Rest[0], Rest[1], Rest[2], Rest[3], Rest[4]);
    if (Command == "confirm") return Confirm(Connection.get(), Rest);
    throw std::invalid_argument(Command);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int Code = Run({argv + 1, argv + argc});
        std::fflush(stdout);
        return Code;
    } catch (const std::invalid_argument& Error) {
        std::fprintf(stderr,
                     "window_probe: usage error (%s); see the comment at the top of "
                     "bench/window_probe.cpp\n",
                     Error.what());
        return 2;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "window_probe: %s\n", Error.what());
        return 1;
    }
}
