// The desktop's resolution, for scaled windows (ScreenPixelsPerInch, Forms.h).
// Apart from Forms.cpp: Xlib's names (Window, Screen) would shadow ours.

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <string>

#include "widgets/Forms.h"

namespace {

// Whether the desktop tells its resolution: through an XSETTINGS manager
// (Xft/DPI, as GNOME, MATE, Xfce and Cinnamon do) or the Xft.dpi resource.
// Without either GDK guesses one from the monitor's size in millimetres,
// which no desktop has chosen.
bool DesktopTellsResolution(GdkScreen* AScreen) {
    Display* XDisplay = GDK_SCREEN_XDISPLAY(AScreen);
    const std::string Selection = "_XSETTINGS_S" + std::to_string(gdk_screen_get_number(AScreen));
    const Atom Manager = XInternAtom(XDisplay, Selection.c_str(), True);
    if (Manager != None && XGetSelectionOwner(XDisplay, Manager) != None) return true;
    return XGetDefault(XDisplay, "Xft", "dpi") != nullptr;
}

}  // namespace

int ScreenPixelsPerInch() {
    GdkScreen* Default = gdk_screen_get_default();
    if (!Default || !DesktopTellsResolution(Default)) return TForm::DefaultDesignTimePPI;
    const double Resolution = gdk_screen_get_resolution(Default);
    return Resolution > 0 ? static_cast<int>(std::lround(Resolution)) : TForm::DefaultDesignTimePPI;
}
