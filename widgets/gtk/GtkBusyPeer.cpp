// The windows while long work runs: covered by input-only windows that show
// a busy pointer. Every event of GDK's goes to the input gate before GTK
// handles it; the gate decides what a busy window, or one that was busy a
// moment ago, lets through.

#include <vector>

#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkEventGate.h"

namespace {

TEventKind KindOf(GdkEventType AType) {
    switch (AType) {
        case GDK_EXPOSE:
        case GDK_CONFIGURE:
        case GDK_MAP:
        case GDK_UNMAP:
        case GDK_VISIBILITY_NOTIFY:
        case GDK_DAMAGE:
            return TEventKind::Drawing;
        case GDK_DELETE:
        case GDK_DESTROY:
        case GDK_PROPERTY_NOTIFY:
        case GDK_CLIENT_EVENT:
        case GDK_WINDOW_STATE:
            return TEventKind::WindowManager;
        case GDK_FOCUS_CHANGE:
        case GDK_ENTER_NOTIFY:
        case GDK_LEAVE_NOTIFY:
        case GDK_GRAB_BROKEN:
            return TEventKind::Focus;
        case GDK_SELECTION_CLEAR:
        case GDK_SELECTION_REQUEST:
        case GDK_SELECTION_NOTIFY:
        case GDK_OWNER_CHANGE:
            return TEventKind::Clipboard;
        case GDK_SETTING:
            return TEventKind::Settings;
        case GDK_MOTION_NOTIFY:
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
        case GDK_SCROLL:
        case GDK_PROXIMITY_IN:
        case GDK_PROXIMITY_OUT:
            return TEventKind::Pointer;
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
            return TEventKind::Key;
        case GDK_DRAG_ENTER:
        case GDK_DRAG_LEAVE:
        case GDK_DRAG_MOTION:
        case GDK_DRAG_STATUS:
        case GDK_DROP_START:
        case GDK_DROP_FINISHED:
            return TEventKind::DragAndDrop;
        default:
            return TEventKind::Other;  // touch, GTK 3's gestures
    }
}

// An event's time on the display server's clock; GDK_CURRENT_TIME (0) is
// none, as in an event that a program made up.
std::optional<TServerTime> GivenAt(const GdkEvent* AEvent) {
    const guint32 Time = gdk_event_get_time(AEvent);
    if (Time == GDK_CURRENT_TIME) return std::nullopt;
    return Time;
}

void HandleThroughGate(GdkEvent* AEvent, gpointer) {
    if (InputGate.Passes(KindOf(AEvent->type), GivenAt(AEvent))) gtk_main_do_event(AEvent);
}

// While it lives: every shown window of the program is covered by a window
// that takes the pointer and shows it busy, over the controls' own pointers
// (an edit's text cursor, a link's hand).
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
    }
    ~TGtkBusy() override {
        for (GdkWindow* Cover : FCovers) gdk_window_destroy(Cover);
    }
    TGtkBusy(const TGtkBusy&) = delete;
    TGtkBusy& operator=(const TGtkBusy&) = delete;

    void End(std::function<void(std::optional<TServerTime>)> AArrived) noexcept override {
        // A round trip to the display server brings in what was given
        // meanwhile; what a window manager holds back longer is known
        // afterwards by its time.
        const guint32 EndedAtServer = FToplevel && !gdk_window_is_destroyed(FToplevel.get())
                                          ? Desktop::ServerTime(FToplevel.get())
                                          : 0;
        Desktop::WhenInputArrived([EndedAtServer, Arrived = std::move(AArrived)] {
            for (int I = 0; I < 10000; ++I) {
                GdkEvent* Event = gdk_event_get();
                if (!Event) break;
                HandleThroughGate(Event, nullptr);
                gdk_event_free(Event);
            }
            Arrived(EndedAtServer == 0 ? std::nullopt : std::optional<TServerTime>(EndedAtServer));
        });
    }

private:
    std::vector<GdkWindow*> FCovers;
    // One of the covered windows, to ask the display server its time.
    GObjectPtr<GdkWindow> FToplevel;
};

}  // namespace

void GateEvents() {
    gdk_event_handler_set(AtEdge<HandleThroughGate>, nullptr, nullptr);
}

std::unique_ptr<TBusyPeer> WidgetSet::NewBusyPeer() {
    return std::make_unique<TGtkBusy>();
}
