// The parts of the window test helpers that ask the X server directly; Xlib's
// macros stay out of the test sources.

#include "tests/widgets/GtkTestSupport.h"

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <memory>
#include <vector>

namespace gtktest {

bool IsFramed(GtkWidget* AWindow) {
    GdkWindow* Window = gtk_widget_get_window(AWindow);
    if (!Window || !gdk_window_is_viewable(Window)) return false;
    XWindowAttributes Attributes{};
    if (!XGetWindowAttributes(GDK_WINDOW_XDISPLAY(Window), GDK_WINDOW_XID(Window), &Attributes) ||
        Attributes.map_state != IsViewable)
        return false;
    GdkRectangle Frame{};
    gdk_window_get_frame_extents(Window, &Frame);
    // The extents take in the window manager's frame, so only borders at the sides make them
    // wider: 648 against 640 gives true, equal widths give false.
    return Frame.width > gdk_window_get_width(Window);
}

// X and Y count from the parent window, which for a toplevel the window manager has reparented is
// its frame, not the root.
GdkRectangle ServerGeometry(GdkWindow* AWindow) {
    ::Window Root = 0;
    int X = 0, Y = 0;
    unsigned Width = 0, Height = 0, Border = 0, Depth = 0;
    XGetGeometry(GDK_WINDOW_XDISPLAY(AWindow), GDK_WINDOW_XID(AWindow), &Root, &X, &Y, &Width,
                 &Height, &Border, &Depth);
    return {X, Y, static_cast<int>(Width), static_cast<int>(Height)};
}

GdkRectangle TextBoxIn(GtkWidget* ALabel, GtkWidget* AWidget) {
    // Both toolkits give where the layout is drawn in the label's window,
    // as they give its allocation.
    int LayoutX = 0, LayoutY = 0;
    gtk_label_get_layout_offsets(GTK_LABEL(ALabel), &LayoutX, &LayoutY);
    GtkAllocation Label;
    gtk_widget_get_allocation(ALabel, &Label);
    PangoRectangle Logical;
    pango_layout_get_pixel_extents(gtk_label_get_layout(GTK_LABEL(ALabel)), nullptr, &Logical);
    // Offsets and allocation share one origin, so a layout at 34 in a label at 30 starts 4 in from
    // the label's corner.
    GdkRectangle Box{LayoutX - Label.x + Logical.x, LayoutY - Label.y + Logical.y, Logical.width,
                     Logical.height};
    gtk_widget_translate_coordinates(ALabel, AWidget, Box.x, Box.y, &Box.x, &Box.y);
    return Box;
}

namespace {

Display* XDisplayOfGdk() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

void PressAndRelease(const std::vector<KeyCode>& AKeys) {
    Display* D = XDisplayOfGdk();
    for (KeyCode Key : AKeys) XTestFakeKeyEvent(D, Key, True, CurrentTime);
    // Released in reverse, so that modifiers, which come first in AKeys, are still down when the
    // key itself goes up.
    for (auto It = AKeys.rbegin(); It != AKeys.rend(); ++It)
        XTestFakeKeyEvent(D, *It, False, CurrentTime);
    // Waits until the server has processed the requests; False keeps events already queued. The
    // toolkit handles the input only when its loop runs.
    XSync(D, False);
}

}  // namespace

bool PressKeyAsUser(guint AKey, GdkModifierType AModifiers) {
    Display* D = XDisplayOfGdk();
    // The key on the keyboard's first layout at its lowest level; Shift for
    // the second level.
    GdkKeymapKey* Found = nullptr;
    gint Count = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), AKey,
                                      &Found, &Count);
    // The caller owns GDK's array. Best points into it, so it is held until the function returns,
    // early or not.
    const std::unique_ptr<GdkKeymapKey, decltype(&g_free)> Entries(Found, g_free);
    const GdkKeymapKey* Best = nullptr;
    for (gint I = 0; I < Count; ++I)
        if (Found[I].group == 0 && (!Best || Found[I].level < Best->level)) Best = &Found[I];
    if (!Best) return false;
    std::vector<KeyCode> Keys;
    if (AModifiers & GDK_CONTROL_MASK) Keys.push_back(XKeysymToKeycode(D, XK_Control_L));
    // A key value found at level 1, as a capital letter usually is, gets Shift even when
    // AModifiers leaves it out, and never twice.
    if ((AModifiers & GDK_SHIFT_MASK) || Best->level == 1)
        Keys.push_back(XKeysymToKeycode(D, XK_Shift_L));
    Keys.push_back(static_cast<KeyCode>(Best->keycode));
    PressAndRelease(Keys);
    return true;
}

void ClickAsUser(GtkWidget* AWidget) {
    GtkAllocation Area;
    gtk_widget_get_allocation(AWidget, &Area);
    GtkWidget* Toplevel = gtk_widget_get_toplevel(AWidget);
    int X = 0, Y = 0;
    // A widget may have no window of its own, so its middle is given in the toplevel's
    // coordinates.
    gtk_widget_translate_coordinates(AWidget, Toplevel, Area.width / 2, Area.height / 2, &X, &Y);
    ClickAsUser(gtk_widget_get_window(Toplevel), X, Y);
}

void SendButton(GdkWindow* AWindow, GdkEventType AType, int AX, int AY, guint AButton) {
    struct TEventFree {
        void operator()(GdkEvent* AEvent) const noexcept { gdk_event_free(AEvent); }
    };
    std::unique_ptr<GdkEvent, TEventFree> Event(gdk_event_new(AType));
    GdkEventButton& Button = Event->button;
    // gdk_event_free drops a reference to the window, so the event needs one of its own.
    Button.window = GDK_WINDOW(g_object_ref(AWindow));
    Button.send_event = TRUE;
    Button.time = GDK_CURRENT_TIME;
    Button.x = AX;
    Button.y = AY;
    // The state tells what was held just before the event: nothing at a press, the button itself
    // at a release. Button 3 shifts the mask by 2, giving GDK_BUTTON3_MASK.
    Button.state = AType == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK << (AButton - 1) : 0;
    Button.button = AButton;
    Button.device = PointerDevice();
    gint OriginX = 0, OriginY = 0;
    gdk_window_get_origin(AWindow, &OriginX, &OriginY);
    Button.x_root = OriginX + AX;
    Button.y_root = OriginY + AY;
    // GDK queues a copy, so the event made here can be freed on return.
    gdk_event_put(Event.get());
}

void SendClick(GdkWindow* AWindow, int AX, int AY) {
    SendButton(AWindow, GDK_BUTTON_PRESS, AX, AY);
    SendButton(AWindow, GDK_BUTTON_RELEASE, AX, AY);
}

void ClickAsUser(GdkWindow* AWindow, int AX, int AY) {
    Display* D = XDisplayOfGdk();
    int OriginX = 0, OriginY = 0;
    gdk_window_get_origin(AWindow, &OriginX, &OriginY);
    // A faked button event acts where the pointer is, so the pointer moves first: origin (100, 50)
    // and point (10, 20) give (110, 70) on the screen.
    XTestFakeMotionEvent(D, DefaultScreen(D), OriginX + AX, OriginY + AY, CurrentTime);
    XTestFakeButtonEvent(D, 1, True, CurrentTime);
    XTestFakeButtonEvent(D, 1, False, CurrentTime);
    XSync(D, False);
}

}  // namespace gtktest
