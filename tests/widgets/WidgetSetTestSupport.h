#pragma once
// What the tests ask of the toolkit where GTK+ 2 and GTK 3 differ; one
// implementation per widget set (tests/widgets/gtk2/, tests/widgets/gtk3/).

#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "widgets/Graphics.h"
#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkHandles.h"

namespace gtktest {

// The toolkit's widget of a control, window, menu or menu item of the window
// library (or of what points to one), and the container of a window's client
// area.
template <class T>
GtkWidget* WidgetOf(const T& AThing) {
    if constexpr (requires { AThing->Handle(); })
        return ToWidget(AThing->Handle());
    else
        return ToWidget(AThing.Handle());
}
template <class T>
GtkWidget* ClientWidgetOf(const T& AWindow) {
    if constexpr (requires { AWindow->ClientHandle(); })
        return ToWidget(AWindow->ClientHandle());
    else
        return ToWidget(AWindow.ClientHandle());
}

// Lays a window out at ABox without showing it: its size request, then its allocation.
void LayOut(GtkWidget* AWindow, const GtkAllocation& ABox);

// The size a widget asks for (its minimum).
GtkRequisition SizeAsked(GtkWidget* AWidget);

// Where an entry draws its text, from the entry's corner; false before it is realized.
bool EditTextArea(GtkWidget* AEntry, GdkRectangle& AArea);
// The input window over an entry's text, which takes its clicks; none before it is realized.
GdkWindow* EditTextWindow(GtkWidget* AEntry);

struct TRgb {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& AStream, const TRgb& AColor) {
    return AStream << "rgb(" << AColor.Red << ", " << AColor.Green << ", " << AColor.Blue << ")";
}

// A colour of the window library written as the toolkits read colours, "#RRGGBB".
inline std::string HexColourText(TColor AColor) {
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "#%02X%02X%02X", static_cast<unsigned>(RedOf(AColor)),
                  static_cast<unsigned>(GreenOf(AColor)), static_cast<unsigned>(BlueOf(AColor)));
    return Hex;
}

// The colour as GTK makes it of that text with its own parser, read back as
// the shown colours are (ShownBackground): what a widget given AColor must show.
TRgb GivenRgb(TColor AColor);

// The same as "R,G,B".
inline std::string RgbAsGiven(TColor AColor) {
    const TRgb Rgb = GivenRgb(AColor);
    return std::to_string(Rgb.Red) + ',' + std::to_string(Rgb.Green) + ',' +
           std::to_string(Rgb.Blue);
}

// The colours a widget is drawn with: an entry's field and text, another
// widget's background and text.
TRgb ShownBackground(GtkWidget* AWidget);
TRgb ShownTextColor(GtkWidget* AWidget);
// Whether the program set them rather than leaving the theme's; HasOwnColors
// tells whether it set any colour of the widget.
bool HasOwnBackground(GtkWidget* AWidget);
bool HasOwnTextColor(GtkWidget* AWidget);
bool HasOwnColors(GtkWidget* AWidget);

// The font a widget draws its text in, and the font of a widget nobody styled.
PangoFontPtr ShownFont(GtkWidget* AWidget);
PangoFontPtr DefaultFont();
// Whether a shown font's size was given in pixels; nothing where the
// toolkit does not keep the unit a size was given in.
std::optional<bool> SizeIsAbsolute(const PangoFontDescription* AShown);

// A font's size in pixels at the screen's resolution, in either unit.
inline double PixelSize(const PangoFontDescription* AFont) {
    const double Size = static_cast<double>(pango_font_description_get_size(AFont)) / PANGO_SCALE;
    if (pango_font_description_get_size_is_absolute(AFont)) return Size;
    return Size * gdk_screen_get_resolution(gdk_screen_get_default()) / 72.0;
}

// Where a label's text or a picture stands in its box: 0 left or top, 1
// right or bottom.
struct TAlignment {
    float X = -1, Y = -1;
};
TAlignment AlignmentOf(GtkWidget* AWidget);

// Whether a widget is drawn as it is when nothing happens to it: not
// hovered, pressed, selected or insensitive.
bool InNormalState(GtkWidget* AWidget);

// The box of a dialog's buttons.
GtkWidget* ButtonRow(GtkDialog* ADialog);
// A button as GTK's own dialogs make their Open button.
GtkWidgetPtr NewOpenButton();

// The children of AContainer that Tab gives the focus to, in order.
std::vector<GtkWidget*> TabOrder(GtkWidget* AContainer);

// A pointer's shape as GDK's cursor types name them (GDK_HAND2 for a hand).
GdkCursorType ShapeOf(GdkCursor* ACursor);

// Whether a label's text carries attributes: an underline or a strike-out.
bool HasTextAttributes(GtkLabel* ALabel);

// GTK's one tooltip window for the display, kept until the process ends.
bool IsTooltipWindow(GtkWidget* AWindow);

// Whether an X event (an XEvent, as a GDK filter gets it) is the release of
// AButton: a core event on GTK+ 2, an XInput 2 event on GTK 3, which asks
// the server for those.
bool IsButtonRelease(const void* AXEvent, unsigned AButton);

// The pointer device, which a synthesized button event names.
GdkDevice* PointerDevice();

// Whether an accessibility implementation may come in as a GTK module
// (GAIL) once the windows exist.
bool AccessibilityLoadsAsModule();

}  // namespace gtktest
