#pragma once
// The widget-set interface: what the window library's classes ask of the
// toolkit where GTK+ 2 and GTK 3 differ. Each widget set implements it once,
// in its own folder (widgets/gtk2/, widgets/gtk3/), and the build takes one
// (SUMVERO_WIDGETSET). What is the same call in both stays in the classes.

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "widgets/Graphics.h"
#include "widgets/GtkHandles.h"

namespace WidgetSet {

// The widget set's name, "gtk2" or "gtk3".
const char* Name() noexcept;

// Called once for each control's outer widget: a GTK 3 theme's minimum sizes
// give way to the control's described size.
void PrepareControl(GtkWidget* AWidget);

// AWidget and every widget inside it take a changed style (the theme's
// font, the resolution) now, so that the sizes they ask for can be read at
// once; GTK 3 would give it to them only when it next lays the window out.
void TakeStyleChanges(GtkWidget* AWidget);

// A push button with an empty caption. Its accessible click (an assistive
// technology's) is answered before the click is carried out, from the event
// loop: a click handler may run a modal window. Its accessible tells the
// caption's text.
GtkWidget* NewButton();

// A menu item with an empty caption; its accessible tells the caption's text.
GtkWidget* NewMenuItem();

// A label with an empty text. Given a link's address, it offers an assistive
// technology a "click" (where the toolkit lets it: GTK 3), which emits its
// "activate-link" signal from the event loop; with "" it offers none.
GtkWidget* NewLabel();
void SetLinkAddress(GtkWidget* ALabel, const std::string& AAddress);

// A box that stacks its children top to bottom.
GtkWidget* NewVerticalBox(int ASpacing);

// Shows AFont and its colour on AWidget and every widget inside it (a
// button's caption, a frame's caption, radio buttons).
void ShowFont(GtkWidget* AWidget, const TFont& AFont);
// The font that a label's text is drawn in now, and one to draw it in
// instead (a fitted size); only on that label.
PangoFontPtr ShownFont(GtkWidget* ALabel);
void ShowTextFont(GtkWidget* ALabel, const PangoFontDescription* AFont);
// An entry's background and text colours; theme colours leave the theme's.
void ShowEditColors(GtkWidget* AEntry, TColor ABackground, TColor AText);

// What a widget asks for, and what a button puts around its caption.
struct TSize {
    int Width = 0, Height = 0;
};
TSize RequestedSize(GtkWidget* AWidget);
TSize CaptionInset(GtkWidget* AButton);

// A label or picture drawn from its box's left edge, at AYAlign down.
void AlignLeft(GtkWidget* AWidget, float AYAlign);

// The menu bar keeps AHeight while its titles fit in it; with
// AGiveWayToTitles, titles that need more get what they need.
void HoldMenuBarHeight(GtkWidget* AMenuBar, int AHeight, bool AGiveWayToTitles);

// A frame's inner padding left and right, and a grid of equal cells in it.
GtkWidget* AddPaddedBox(GtkWidget* AFrame, int AHorizontalPadding);
GtkWidget* NewEqualGrid(int ARows, int AColumns);
void AttachToGrid(GtkWidget* AGrid, GtkWidget* AChild, int AColumn, int ARow);

// Tab and Shift+Tab move through AWidgets in this order inside AContainer.
void SetFocusChain(GtkWidget* AContainer, const std::vector<GtkWidget*>& AWidgets);

// The widget's accessible object, or nullptr where none is loaded.
AtkObject* AccessibleIfLoaded(GtkWidget* AWidget);

GdkCursorPtr NewCursor(TCursor ACursor);

// The file chooser's buttons in the desktop's language (GTK's own
// dialogs' captions), and such a caption shown on a button.
std::string OpenCaption();
std::string CancelCaption();
void ShowDialogCaption(GtkWidget* AButton, const std::string& ACaption);

// Called once the toolkit has opened the display: the toolkit's text is
// scaled once, by the toolkit's own whole scale or by the resolution, never
// by both (GTK 3 under GDK_SCALE on X11); nothing where it cannot be twice.
void ScaleTextOnce();

// The desktop's resolution in pixels per inch, per pixel of the toolkit's
// own whole scale (GTK 3's GDK_SCALE or output scale); 0 when the desktop
// tells none.
int DesktopPixelsPerInch();

// The display server's clock now, as its input events are stamped, asked
// through a shown toplevel (a round trip); 0 where the server stamps input
// by no clock it tells (Wayland).
guint32 ServerTime(GdkWindow* AToplevel);

}  // namespace WidgetSet
