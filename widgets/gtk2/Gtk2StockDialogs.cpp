// GTK+ 2's own dialogs: stock buttons.

#include "widgets/gtk/GtkStockDialogs.h"

namespace StockDialogs {

std::string OpenCaption() {
    return GTK_STOCK_OPEN;
}

std::string CancelCaption() {
    return GTK_STOCK_CANCEL;
}

void ShowDialogCaption(GtkWidget* AButton, const std::string& ACaption) {
    // A stock item, as gtk_dialog_add_button makes it: it speaks the
    // desktop's language, like GTK's own dialogs.
    g_object_set(AButton, "label", ACaption.c_str(), "use-stock", TRUE, "use-underline", TRUE,
                 nullptr);
}

void KeepOpenAvailable(GtkFileChooser*, GtkWidget*) {
    // GTK+ 2's chooser leaves Open available whatever is selected.
}

}  // namespace StockDialogs
