#pragma once
// GTK's own dialogs where GTK+ 2 and GTK 3 differ: their buttons' captions
// in the desktop's language, and the file chooser's Open button.
// widgets/gtk2/Gtk2StockDialogs.cpp, widgets/gtk3/Gtk3StockDialogs.cpp.

#include <gtk/gtk.h>

#include <string>

namespace StockDialogs {

// The file chooser's buttons in the desktop's language (GTK's own
// dialogs' captions), and such a caption shown on a button.
std::string OpenCaption();
std::string CancelCaption();
void ShowDialogCaption(GtkWidget* AButton, const std::string& ACaption);

// Called once the chooser AChooser has its Open button AOpen: Open is
// available as long as the chooser is open, whatever it has selected.
void KeepOpenAvailable(GtkFileChooser* AChooser, GtkWidget* AOpen);

}  // namespace StockDialogs
