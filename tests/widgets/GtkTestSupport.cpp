// The parts of the window test helpers that ask the X server directly; Xlib's
// macros stay out of the test sources.

#include "tests/widgets/GtkTestSupport.h"

#include <gdk/gdkx.h>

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
    return Frame.width > gdk_window_get_width(Window);
}

GdkRectangle ServerGeometry(GdkWindow* AWindow) {
    ::Window Root = 0;
    int X = 0, Y = 0;
    unsigned Width = 0, Height = 0, Border = 0, Depth = 0;
    XGetGeometry(GDK_WINDOW_XDISPLAY(AWindow), GDK_WINDOW_XID(AWindow), &Root, &X, &Y, &Width,
                 &Height, &Border, &Depth);
    return {X, Y, static_cast<int>(Width), static_cast<int>(Height)};
}

}  // namespace gtktest
