// GTK 3's own dialogs: translated captions, and an Open button that stays
// available.

#include "widgets/gtk/GtkStockDialogs.h"

#include "widgets/gtk/GtkCallback.h"

namespace StockDialogs {

namespace {

void Available(GtkFileChooser*, gpointer AButton) {
    gtk_widget_set_sensitive(GTK_WIDGET(AButton), TRUE);
}

}  // namespace

// GTK's own translations of its own dialogs' buttons.
std::string OpenCaption() {
    return g_dgettext("gtk30", "_Open");
}

std::string CancelCaption() {
    return g_dgettext("gtk30", "_Cancel");
}

void ShowDialogCaption(GtkWidget* AButton, const std::string& ACaption) {
    g_object_set(AButton, "label", ACaption.c_str(), "use-underline", TRUE, nullptr);
}

void KeepOpenAvailable(GtkFileChooser* AChooser, GtkWidget* AOpen) {
    // GTK 3's dialog greys Open out while its chooser has nothing selected,
    // and hears of a path typed into the location field only after a pause
    // in the typing: Enter right after the path went unanswered. Open stays
    // available, as GTK+ 2 keeps it; the chooser still decides whether there
    // is a file to open. Connected after the dialog's own handler: the
    // chooser's signal reaches this once the dialog has set Open's state.
    g_signal_connect(AChooser, "selection-changed", SignalFunction<&Available>(), AOpen);
    Available(AChooser, AOpen);
}

}  // namespace StockDialogs
