// The windows while long work runs: covered by input-only windows that show
// a busy pointer, with GDK's events sifted so that input is dropped.

#include <vector>

#include "widgets/gtk/Controls.h"

namespace {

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

void HandleWhileBusy(GdkEvent* AEvent, gpointer) {
    if (PassesWhileBusy(AEvent->type)) gtk_main_do_event(AEvent);
}

// GTK's own way with every event, as outside a wait.
void HandleAll(GdkEvent* AEvent, gpointer) {
    gtk_main_do_event(AEvent);
}

// Input given during a wait that reaches the program only after it: a window
// manager that holds clicks with a synchronous grab (to raise the window
// first) gives them back when it comes to it, stamped with the time they were
// given. Such a window manager answers within moments: for a minute after
// the wait, GDK's events pass through this sieve, then GTK handles them
// directly again, as before the wait; so the display server's 32-bit clock,
// which wraps every 49 days, never makes a fresh click look old. GDK has one
// event handler for the whole display, so the sieve is the process's while it
// lasts.
class TLateInputSieve {
public:
    static void Start(guint32 AWaitEndedAtServer) {
        if (Source) g_source_remove(Source);
        EndedAtServer = AWaitEndedAtServer;
        if (EndedAtServer == 0) {
            gdk_event_handler_set(AtEdge<HandleAll>, nullptr, nullptr);
            Source = 0;
            return;
        }
        gdk_event_handler_set(AtEdge<Sift>, nullptr, nullptr);
        Source = g_timeout_add_seconds(60, AtEdge<End>, nullptr);
    }

private:
    static void Sift(GdkEvent* AEvent, gpointer) {
        if (!GivenDuringWait(AEvent)) gtk_main_do_event(AEvent);
    }

    static bool GivenDuringWait(const GdkEvent* AEvent) {
        if (PassesWhileBusy(AEvent->type)) return false;
        const guint32 Given = gdk_event_get_time(AEvent);
        // GDK_CURRENT_TIME: an event made up by a program, never held back.
        if (Given == GDK_CURRENT_TIME) return false;
        return static_cast<gint32>(Given - EndedAtServer) <= 0;
    }

    static gboolean End(gpointer) {
        gdk_event_handler_set(AtEdge<HandleAll>, nullptr, nullptr);
        Source = 0;
        return G_SOURCE_REMOVE;
    }

    static inline guint32 EndedAtServer = 0;
    static inline guint Source = 0;
};

// While it lives: input is dropped, and every shown window of the program
// is covered by a window that takes the pointer and shows it busy, over
// the controls' own pointers (an edit's text cursor, a link's hand).
class TGtkBusy : public TBusyPeer {
public:
    TGtkBusy() {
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
        gdk_event_handler_set(AtEdge<HandleWhileBusy>, nullptr, nullptr);
    }
    ~TGtkBusy() override {
        // Input given meanwhile and still on its way is dropped too: a round
        // trip to the display server brings it in, and what a window manager
        // holds back longer is known afterwards by its time.
        const guint32 EndedAtServer = FToplevel && !gdk_window_is_destroyed(FToplevel.get())
                                          ? Desktop::ServerTime(FToplevel.get())
                                          : 0;
        gdk_display_sync(gdk_display_get_default());
        for (int I = 0; I < 10000; ++I) {
            GdkEvent* Event = gdk_event_get();
            if (!Event) break;
            HandleWhileBusy(Event, nullptr);
            gdk_event_free(Event);
        }
        for (GdkWindow* Cover : FCovers) gdk_window_destroy(Cover);
        TLateInputSieve::Start(EndedAtServer);
    }
    TGtkBusy(const TGtkBusy&) = delete;
    TGtkBusy& operator=(const TGtkBusy&) = delete;

private:
    std::vector<GdkWindow*> FCovers;
    // One of the covered windows, to ask the display server its time.
    GObjectPtr<GdkWindow> FToplevel;
};

}  // namespace

std::unique_ptr<TBusyPeer> WidgetSet::NewBusyPeer() {
    return std::make_unique<TGtkBusy>();
}
