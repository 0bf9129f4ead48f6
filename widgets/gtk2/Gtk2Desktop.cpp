// GTK+ 2 on X11: the desktop's resolution as XSETTINGS or Xft.dpi tell it.

#include "widgets/gtk/GtkDesktop.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <string>

void TGdkCursorUnref::operator()(GdkCursor* ACursor) const noexcept {
    gdk_cursor_unref(ACursor);
}

namespace Desktop {

void ScaleTextOnce() {
    // GTK+ 2 draws at one scale: the resolution's alone.
}

void EndTextScale() noexcept {}

int DesktopPixelsPerInch() {
    // Whether the desktop tells its resolution: through an XSETTINGS
    // manager (Xft/DPI, as GNOME, MATE, Xfce and Cinnamon do) or the Xft.dpi
    // resource. Without either GDK guesses one from the monitor's size in
    // millimetres, which no desktop has chosen.
    GdkScreen* Screen = gdk_screen_get_default();
    if (!Screen) return 0;
    ::Display* XDisplay = GDK_SCREEN_XDISPLAY(Screen);
    const std::string Selection = "_XSETTINGS_S" + std::to_string(gdk_screen_get_number(Screen));
    const Atom Manager = XInternAtom(XDisplay, Selection.c_str(), True);
    const bool Told = (Manager != None && XGetSelectionOwner(XDisplay, Manager) != None) ||
                      XGetDefault(XDisplay, "Xft", "dpi") != nullptr;
    const double Resolution = Told ? gdk_screen_get_resolution(Screen) : 0;
    return Resolution > 0 ? static_cast<int>(std::lround(Resolution)) : 0;
}

guint32 ServerTime(GdkWindow* AToplevel) {
    return gdk_x11_get_server_time(AToplevel);
}

void WhenInputArrived(std::function<void()> AArrived) {
    gdk_display_sync(gdk_display_get_default());
    AArrived();
}

GdkCursorPtr NewCursor(TCursor ACursor) {
    if (ACursor == crHandPoint) return GdkCursorPtr(gdk_cursor_new(GDK_HAND2));
    return nullptr;
}

}  // namespace Desktop
