#include "widgets/Busy.h"

#include <gtk/gtk.h>

#include <chrono>
#include <vector>

#include "core/BackgroundJob.h"
#include "core/Exceptions.h"
#include "widgets/Application.h"
#include "widgets/GtkHandles.h"
#include "widgets/WidgetSet.h"

namespace {

bool Waiting = false;

// How long a closed program waits for the work to see its stop. A file
// stream sees it at its next block, within moments; a read that the system
// never answers (a stalled network share) would hold the process for ever.
constexpr std::chrono::milliseconds StopBound{2000};

// What a window may still handle while the work runs: drawing, the window
// manager's messages (a close among them), focus, the clipboard. Input
// (pointer, keys, scrolling, drag and drop, touch) is dropped.
bool PassesWhileBusy(GdkEventType AType) {
    switch (AType) {
        case GDK_EXPOSE:
        case GDK_CONFIGURE:
        case GDK_MAP:
        case GDK_UNMAP:
        case GDK_DELETE:
        case GDK_DESTROY:
        case GDK_FOCUS_CHANGE:
        case GDK_ENTER_NOTIFY:
        case GDK_LEAVE_NOTIFY:
        case GDK_PROPERTY_NOTIFY:
        case GDK_SELECTION_CLEAR:
        case GDK_SELECTION_REQUEST:
        case GDK_SELECTION_NOTIFY:
        case GDK_CLIENT_EVENT:
        case GDK_VISIBILITY_NOTIFY:
        case GDK_WINDOW_STATE:
        case GDK_SETTING:
        case GDK_OWNER_CHANGE:
        case GDK_GRAB_BROKEN:
        case GDK_DAMAGE:
            return true;
        default:
            return false;
    }
}

// When the last wait ended, in the display server's clock (0: unknown) and
// in this process's.
guint32 WaitEndedAtServer = 0;
gint64 WaitEndedHere = 0;

// Input given during the last wait that reaches the program only after it:
// a window manager that holds clicks with a synchronous grab (to raise the
// window first) gives them back when it comes to it, stamped with the time
// they were given. Such a window manager answers within moments; after a
// minute stamps are no longer compared, so that the server's 32-bit clock,
// which wraps every 49 days, never makes a fresh click look old.
bool GivenDuringLastWait(const GdkEvent* AEvent) {
    if (WaitEndedAtServer == 0 || PassesWhileBusy(AEvent->type)) return false;
    if (g_get_monotonic_time() - WaitEndedHere > 60 * G_USEC_PER_SEC) return false;
    const guint32 Given = gdk_event_get_time(AEvent);
    // GDK_CURRENT_TIME: an event made up by a program, never held back.
    if (Given == GDK_CURRENT_TIME) return false;
    return static_cast<gint32>(Given - WaitEndedAtServer) <= 0;
}

// GTK's own handler, given back at the end.
void HandleAll(GdkEvent* AEvent, gpointer) noexcept {
    if (!GivenDuringLastWait(AEvent)) gtk_main_do_event(AEvent);
}

void HandleWhileBusy(GdkEvent* AEvent, gpointer) noexcept {
    if (PassesWhileBusy(AEvent->type)) gtk_main_do_event(AEvent);
}

// While it lives: input is dropped, and every shown window of the program
// is covered by a window that takes the pointer and shows it busy, over
// the controls' own pointers (an edit's text cursor, a link's hand).
class TBusyWindows {
public:
    TBusyWindows() {
        GdkDisplay* Display = gdk_display_get_default();
        GdkCursorPtr Cursor(gdk_cursor_new_for_display(Display, GDK_WATCH));
        GListPtr Toplevels(gtk_window_list_toplevels());
        // Nothing below throws once the room is there.
        FCovers.reserve(g_list_length(Toplevels.get()));
        for (GList* Item = Toplevels.get(); Item; Item = Item->next) {
            GtkWidget* Window = GTK_WIDGET(Item->data);
            if (!gtk_widget_get_mapped(Window)) continue;
            GdkWindow* Parent = gtk_widget_get_window(Window);
            GdkWindowAttr Attributes{};
            Attributes.wclass = GDK_INPUT_ONLY;
            Attributes.window_type = GDK_WINDOW_CHILD;
            Attributes.x = Attributes.y = 0;
            Attributes.width = gdk_window_get_width(Parent);
            Attributes.height = gdk_window_get_height(Parent);
            Attributes.cursor = Cursor.get();
            GdkWindow* Cover =
                gdk_window_new(Parent, &Attributes, GDK_WA_X | GDK_WA_Y | GDK_WA_CURSOR);
            FCovers.push_back(Cover);
            if (!FToplevel) FToplevel.reset(GDK_WINDOW(g_object_ref(Parent)));
            gdk_window_show(Cover);
        }
        gdk_event_handler_set(HandleWhileBusy, nullptr, nullptr);
    }
    ~TBusyWindows() {
        // Input given meanwhile and still on its way is dropped too: a round
        // trip to the display server brings it in, and what a window manager
        // holds back longer is known afterwards by its time.
        WaitEndedAtServer = FToplevel && !gdk_window_is_destroyed(FToplevel.get())
                                ? WidgetSet::ServerTime(FToplevel.get())
                                : 0;
        WaitEndedHere = g_get_monotonic_time();
        gdk_display_sync(gdk_display_get_default());
        for (int I = 0; I < 10000; ++I) {
            GdkEvent* Event = gdk_event_get();
            if (!Event) break;
            HandleWhileBusy(Event, nullptr);
            gdk_event_free(Event);
        }
        for (GdkWindow* Cover : FCovers) gdk_window_destroy(Cover);
        gdk_event_handler_set(HandleAll, nullptr, nullptr);
    }
    TBusyWindows(const TBusyWindows&) = delete;
    TBusyWindows& operator=(const TBusyWindows&) = delete;

private:
    std::vector<GdkWindow*> FCovers;
    // One of the covered windows, to ask the display server its time.
    GObjectPtr<GdkWindow> FToplevel;
};

// Set on the main thread by an idle call that the job's thread adds last.
struct TDone {
    bool Done = false;
    static gboolean Mark(gpointer AData) noexcept {
        static_cast<TDone*>(AData)->Done = true;
        return FALSE;
    }
};

}  // namespace

bool Busy() noexcept {
    return Waiting;
}

void RunBusy(const std::function<void()>& AWork) {
    TDone Done;
    std::exception_ptr Error;
    {
        struct TWaiting {
            TWaiting() { Waiting = true; }
            ~TWaiting() { Waiting = false; }
        } Flag;
        TBusyWindows Windows;
        TBackgroundJob Job(
            AWork, [&Done] { g_idle_add_full(G_PRIORITY_DEFAULT, TDone::Mark, &Done, nullptr); });
        // Nothing here throws: every callback of the loop is a trampoline.
        while (!Done.Done) {
            if (Application->Terminated()) {
                // The hidden window leaves the screen before a wait that may
                // end the process.
                gdk_display_flush(gdk_display_get_default());
                Job.StopWithin(StopBound);
            }
            g_main_context_iteration(nullptr, TRUE);
        }
        Error = Job.Wait();
    }
    if (Application->Terminated()) throw EAbort("Operation aborted");
    if (Error) std::rethrow_exception(Error);
}
