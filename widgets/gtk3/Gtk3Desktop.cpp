// GTK 3's display: X11 or Wayland, its own whole scale, the desktop's
// resolution per scaled pixel.

#include "widgets/gtk/GtkDesktop.h"

#include "widgets/gtk/GtkCallback.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <wayland-client.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>

void TGdkCursorUnref::operator()(GdkCursor* ACursor) const noexcept {
    g_object_unref(ACursor);
}

namespace Desktop {

namespace {

#ifdef GDK_WINDOWING_X11
int DesktopScale(GdkScreen* AScreen) {
    GdkDisplay* Display = gdk_screen_get_display(AScreen);
    GdkMonitor* Monitor = gdk_display_get_primary_monitor(Display);
    if (!Monitor && gdk_display_get_n_monitors(Display) > 0)
        Monitor = gdk_display_get_monitor(Display, 0);
    return Monitor ? std::max(1, gdk_monitor_get_scale_factor(Monitor)) : 1;
}

// The desktop's Xft/DPI counts device pixels; GTK takes it as the
// resolution of its scaled pixels when GDK_SCALE fixes the scale.
void TakeResolutionPerScaledPixel(GtkSettings* ASettings, GParamSpec* = nullptr,
                                  gpointer = nullptr) {
    int DesktopResolution = 0;  // in 1024ths of a pixel per inch
    g_object_get(ASettings, "gtk-xft-dpi", &DesktopResolution, nullptr);
    if (DesktopResolution <= 0) return;
    GdkScreen* Screen = gdk_screen_get_default();
    gdk_screen_set_resolution(Screen, DesktopResolution / 1024.0 / DesktopScale(Screen));
}

// The handler that keeps the resolution per scaled pixel, while it is kept.
gulong ResolutionHandler = 0;
#endif

#ifdef GDK_WINDOWING_WAYLAND
// The compositor's answer to a wl_display.sync comes after every event it
// sent before; GDK reads it from the event loop, as it reads input.
void Arrived(void* ACall, wl_callback* ACallback, uint32_t) noexcept {
    wl_callback_destroy(ACallback);
    const std::unique_ptr<std::function<void()>> Call(static_cast<std::function<void()>*>(ACall));
    AtCallbackEdge(*Call);
}
const wl_callback_listener ArrivedListener{Arrived};
#endif

}  // namespace

void ScaleTextOnce() {
    // On X11, GDK_SCALE makes GDK draw every pixel as a square of device
    // pixels, and GTK then reads the desktop's resolution (Xft/DPI, in device
    // pixels, as every X desktop tells it and GTK+ 2 programs take it) per
    // scaled pixel: text at twice the size, in this program and in GTK's own
    // dialogs. GDK_DPI_SCALE is GTK's way of taking it out by hand; where the
    // user set none, the program takes it out, now and when the desktop's
    // resolution changes (after GTK's own handler, which sets it back).
    // GNOME's way of scaling (the scale through XSETTINGS, with the
    // resolution per scaled pixel beside it) and Wayland's tell GTK the
    // resolution per scaled pixel themselves.
    // The resolution is the screen's, for every window and every dialog of
    // GTK's that the program opens while it runs: GTK offers no narrower
    // place to give it (a widget's Pango context takes the screen's again at
    // each style change), so it lasts until the program ends.
#ifdef GDK_WINDOWING_X11
    GdkScreen* Screen = gdk_screen_get_default();
    const char* FixedScale = g_getenv("GDK_SCALE");
    if (ResolutionHandler || !Screen || !GDK_IS_X11_SCREEN(Screen) || !FixedScale || !*FixedScale ||
        g_getenv("GDK_DPI_SCALE"))
        return;
    GtkSettings* Settings = gtk_settings_get_for_screen(Screen);
    TakeResolutionPerScaledPixel(Settings);
    ResolutionHandler = g_signal_connect(Settings, "notify::gtk-xft-dpi",
                                         SignalFunction<&TakeResolutionPerScaledPixel>(), nullptr);
#endif
}

void EndTextScale() noexcept {
#ifdef GDK_WINDOWING_X11
    if (!ResolutionHandler) return;
    GdkScreen* Screen = gdk_screen_get_default();
    if (Screen) {
        GtkSettings* Settings = gtk_settings_get_for_screen(Screen);
        g_signal_handler_disconnect(Settings, ResolutionHandler);
        // GTK's own again: the desktop's value, or none told (-1).
        int DesktopResolution = 0;
        g_object_get(Settings, "gtk-xft-dpi", &DesktopResolution, nullptr);
        gdk_screen_set_resolution(Screen, DesktopResolution > 0 ? DesktopResolution / 1024.0 : -1);
    }
    ResolutionHandler = 0;
#endif
}

int DesktopPixelsPerInch() {
    // GTK 3's resolution counts its scaled pixels (GDK_SCALE, a Wayland
    // output's scale), which GTK multiplies by the scale itself; the program
    // scales by the resolution alone, so that no window is scaled twice. -1
    // is none told: GTK then takes 96 (no XSETTINGS, no Xft.dpi).
    GdkScreen* Screen = gdk_screen_get_default();
    if (!Screen) return 0;
    const double Resolution = gdk_screen_get_resolution(Screen);
    return Resolution > 0 ? static_cast<int>(std::lround(Resolution)) : 0;
}

guint32 ServerTime(GdkWindow* AToplevel) {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_WINDOW(AToplevel)) return gdk_x11_get_server_time(AToplevel);
#endif
    return 0;
}

void WhenInputArrived(std::function<void()> AArrived) {
    GdkDisplay* Display = gdk_display_get_default();
#ifdef GDK_WINDOWING_WAYLAND
    if (GDK_IS_WAYLAND_DISPLAY(Display)) {
        wl_display* Server = gdk_wayland_display_get_wl_display(Display);
        auto Call = std::make_unique<std::function<void()>>(std::move(AArrived));
        wl_callback_add_listener(wl_display_sync(Server), &ArrivedListener, Call.release());
        wl_display_flush(Server);
        return;
    }
#endif
    gdk_display_sync(Display);
    AArrived();
}

GdkCursorPtr NewCursor(TCursor ACursor) {
    if (ACursor == crHandPoint)
        return GdkCursorPtr(gdk_cursor_new_from_name(gdk_display_get_default(), "pointer"));
    return nullptr;
}

}  // namespace Desktop
