/*
 * Lays a window out in GTK without showing it and prints where its menu titles and its edits' text
 * areas ended up, one bash assignment a line. The order matters: the widgets are realized, then
 * given the window's size, and then their boxes are read.
 */
#include "tests/e2e/FactsPeer.h"

#include "tests/widgets/WidgetSetTestSupport.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

void PrintLaidOut(TForm& AForm, std::ostream& AOut) {
    // A window realizes its children only as it maps them.
    gtk_widget_realize(gtktest::WidgetOf(AForm));
    for (int I = 0; I < AForm.ControlCount(); ++I)
        gtk_widget_realize(gtktest::WidgetOf(AForm.Controls(I)));
    gtktest::LayOut(gtktest::WidgetOf(AForm), {0, 0, AForm.Width(), AForm.Height()});
    const std::string Prefix = AForm.Name() + '_';
    for (int I = 0; I < AForm.ComponentCount(); ++I) {
        TComponent* Component = AForm.Components(I);
        GtkAllocation Box;
        if (const auto* Item = dynamic_cast<const TMenuItem*>(Component)) {
            GtkWidget* Parent = gtk_widget_get_parent(gtktest::WidgetOf(Item));
            // An item inside a drop-down has a menu as its parent, not the bar, so it gets no
            // line.
            if (!GTK_IS_MENU_BAR(Parent)) continue;
            gtk_widget_get_allocation(gtktest::WidgetOf(Item), &Box);
            AOut << Prefix << Item->Name() << "_Title=(" << Box.x << ' ' << Box.y << ' '
                 << Box.width << ' ' << Box.height << ")\n";
        } else if (const auto* Edit = dynamic_cast<const TEdit*>(Component)) {
            GdkRectangle Text;
            // Without a text area the edit gets no line, rather than one with unset numbers.
            if (!gtktest::EditTextArea(gtktest::WidgetOf(Edit), Text)) continue;
            AOut << Prefix << Edit->Name() << "_TextArea=(" << Text.x << ' ' << Text.y << ' '
                 << Text.width << ' ' << Text.height << ")\n";
        }
    }
}

std::string RgbAsGiven(TColor AColor) {
    return gtktest::RgbAsGiven(AColor);
}

std::vector<std::string> ToolkitStyles() {
    return {};
}
