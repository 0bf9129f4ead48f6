#pragma once
// What the tests expect of a window's place, its modal state and where a
// click on a link lands, computed in this one place from what the window
// library keeps (a window's sizes as its description gives them, through the
// loader): read by the window library's tests and the program's tests; the
// places alone, which need no toolkit, are in ExpectedPlaces.h.

#include <gtk/gtk.h>

#include "tests/widgets/ExpectedPlaces.h"
#include "tests/widgets/WidgetSetTestSupport.h"
#include "widgets/Controls.h"
#include "widgets/Forms.h"

namespace gtktest {

// Shown modally: the window library counts it modal, GTK made it a modal
// window, and the X server has it on the screen.
inline bool IsShownModally(const TForm& AForm) {
    GtkWidget* Window = WidgetOf(AForm);
    GdkWindow* Drawn = gtk_widget_get_window(Window);
    return AForm.Modal() && gtk_window_get_modal(GTK_WINDOW(Window)) &&
           gtk_widget_get_visible(Window) && Drawn && gdk_window_is_viewable(Drawn) &&
           !(gdk_window_get_state(Drawn) & GDK_WINDOW_STATE_WITHDRAWN);
}

}  // namespace gtktest
