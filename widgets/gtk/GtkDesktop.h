#pragma once
// The desktop and its display, where GTK+ 2 and GTK 3 differ: the desktop's resolution, the
// pointer shapes, the display server's clock. widgets/gtk2/Gtk2Desktop.cpp,
// widgets/gtk3/Gtk3Desktop.cpp.

#include <gtk/gtk.h>

#include <functional>

#include "widgets/Graphics.h"
#include "widgets/gtk/GtkHandles.h"

namespace Desktop {

// Called once the toolkit has opened the display: the toolkit's text is
// scaled once, by the toolkit's own whole scale or by the resolution, never
// by both (GTK 3 under GDK_SCALE on X11); nothing where it cannot be twice.
// What it changes lasts until EndTextScale, at the end of the program.
void ScaleTextOnce();
void EndTextScale() noexcept;

// The desktop's resolution in pixels per inch, per pixel of the toolkit's
// own whole scale (GTK 3's GDK_SCALE or output scale); 0 when the desktop
// tells none.
int DesktopPixelsPerInch();

// The display server's clock now, as its input events are stamped, asked
// through a shown toplevel (a round trip); 0 where the server stamps input
// by no clock it tells (Wayland).
guint32 ServerTime(GdkWindow* AToplevel);

// Calls AArrived once every input event that the display server has sent
// the program so far has arrived. On X11 AArrived runs before this returns.
// On Wayland a round trip waited for from inside the event loop can wait
// for GDK's own read of the display, which only the loop makes: a program
// stood so, answering neither its windows nor a screen reader. There
// AArrived runs later, from the event loop, when the answer comes.
void WhenInputArrived(std::function<void()> AArrived);

GdkCursorPtr NewCursor(TCursor ACursor);

}  // namespace Desktop
