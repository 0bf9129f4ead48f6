// The open-file dialog (GTK's file chooser) and the one-line input dialog.

#include <cstring>

#include "widgets/gtk/GtkContainers.h"
#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkStockDialogs.h"

namespace {

void AddFilters(GtkFileChooser* AChooser, const std::vector<TFileFilter>& AFilters) {
    for (const TFileFilter& Entry : AFilters) {
        GtkFileFilter* Filter = gtk_file_filter_new();  // floating: the chooser sinks it
        gtk_file_filter_set_name(Filter, Entry.Label.c_str());
        for (const std::string& Pattern : Entry.Patterns)
            gtk_file_filter_add_pattern(Filter, Pattern.c_str());
        gtk_file_chooser_add_filter(AChooser, Filter);
    }
}

// A button with a plain-text caption, so that no letter becomes a mnemonic.
GtkWidget* AddButton(GtkDialog* ADialog, const char* ACaption, gint AResponse) {
    GtkWidget* Button = gtk_button_new_with_label(ACaption);
    gtk_dialog_add_action_widget(ADialog, Button, AResponse);
    gtk_widget_show(Button);
    return Button;
}

void MakeDefault(GtkDialog* ADialog, GtkWidget* AButton, gint AResponse) {
    gtk_widget_set_can_default(AButton, TRUE);
    gtk_dialog_set_default_response(ADialog, AResponse);
}

void StartAt(GtkFileChooser* AChooser, const TOpenDialogStart& AStart) {
    if (!AStart.SelectedFile.empty())
        gtk_file_chooser_set_filename(AChooser, AStart.SelectedFile.c_str());
    else if (!AStart.Folder.empty())
        gtk_file_chooser_set_current_folder(AChooser, AStart.Folder.c_str());
}

// A button activated from the keyboard (Enter in the chooser's location field
// or list, a double-click in the list, which all activate the default button)
// stays pressed for 250 ms before GTK reports the click. This one reports it
// at once; a click with the pointer is the same as for any button.
void ClickAtOnce(GtkButton* AButton) {
    gtk_button_clicked(AButton);
}

void InitAtOnceButton(gpointer AClass, gpointer) {
    GTK_BUTTON_CLASS(AClass)->activate = AtEdge<ClickAtOnce>;
}

GType AtOnceButtonType() {
    static const GType Type = g_type_register_static_simple(
        GTK_TYPE_BUTTON, "SumveroAtOnceButton", sizeof(GtkButtonClass), AtEdge<InitAtOnceButton>,
        sizeof(GtkButton), nullptr, GTypeFlags(0));
    return Type;
}

GtkWidget* AddAtOnceButton(GtkDialog* ADialog, const std::string& ACaption, gint AResponse) {
    GtkWidget* Button = GTK_WIDGET(g_object_new(AtOnceButtonType(), nullptr));
    StockDialogs::ShowDialogCaption(Button, ACaption);
    gtk_widget_set_can_default(Button, TRUE);
    gtk_widget_show(Button);
    gtk_dialog_add_action_widget(ADialog, Button, AResponse);
    return Button;
}

// A GTK edit holds at most 64 KiB of text less two bytes (its buffer's limit)
// and drops silently what a paste or a key would add past it. A text that
// was cut must not be taken for the one given: the edit remembers that it
// lost some, until it is emptied and the user starts again.
struct TCutWatch {
    bool Cut = false;
    gsize BytesBefore = 0, BytesGiven = 0;

    static gsize BytesOf(GtkEditable* AEdit) {
        return gtk_entry_buffer_get_bytes(gtk_entry_get_buffer(GTK_ENTRY(AEdit)));
    }
    static void Before(GtkEditable* AEdit, const gchar* AText, gint ALength, gint*,
                       gpointer AWatch) {
        auto* Watch = static_cast<TCutWatch*>(AWatch);
        Watch->BytesBefore = BytesOf(AEdit);
        Watch->BytesGiven = ALength < 0 ? std::strlen(AText) : static_cast<gsize>(ALength);
    }
    static void After(GtkEditable* AEdit, const gchar*, gint, gint*, gpointer AWatch) {
        auto* Watch = static_cast<TCutWatch*>(AWatch);
        if (BytesOf(AEdit) < Watch->BytesBefore + Watch->BytesGiven) Watch->Cut = true;
    }
    static void Changed(GtkEditable* AEdit, gpointer AWatch) {
        if (BytesOf(AEdit) == 0) static_cast<TCutWatch*>(AWatch)->Cut = false;
    }
};

}  // namespace

std::optional<std::string> WidgetSet::RunOpenDialog(const TOpenDialogOptions& AOptions,
                                                    TFormPeer* AParent) {
    // The buttons of GTK's own dialogs: they speak the desktop's language,
    // like the chooser around them.
    GtkWidgetPtr Dialog = OwnWidget(gtk_file_chooser_dialog_new(
        AOptions.Title.c_str(), WindowOf(AParent), GTK_FILE_CHOOSER_ACTION_OPEN,
        StockDialogs::CancelCaption().c_str(), GTK_RESPONSE_CANCEL, nullptr));
    GtkDialog* Box = GTK_DIALOG(Dialog.get());
    GtkWidget* Open = AddAtOnceButton(Box, StockDialogs::OpenCaption(), GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(Box, GTK_RESPONSE_ACCEPT);
    gtk_window_set_modal(GTK_WINDOW(Box), TRUE);
    GtkFileChooser* Chooser = GTK_FILE_CHOOSER(Dialog.get());
    gtk_file_chooser_set_local_only(Chooser, TRUE);
    AddFilters(Chooser, AOptions.Filters);
    StartAt(Chooser, AOptions.Start);
    StockDialogs::KeepOpenAvailable(Chooser, Open);

    if (gtk_dialog_run(Box) != GTK_RESPONSE_ACCEPT) return std::nullopt;
    // The file system's bytes, not a display name re-encoded to UTF-8.
    GCharPtr Chosen(gtk_file_chooser_get_filename(Chooser));
    if (!Chosen) return std::nullopt;
    return std::string(Chosen.get());
}

std::optional<WidgetSet::TInputQueryAnswer> WidgetSet::RunInputQuery(
    const TInputQueryOptions& AOptions, TFormPeer* AParent) {
    GtkWidgetPtr Dialog = OwnWidget(gtk_dialog_new());
    GtkDialog* Box = GTK_DIALOG(Dialog.get());
    gtk_window_set_title(GTK_WINDOW(Box), AOptions.Caption.c_str());
    gtk_window_set_transient_for(GTK_WINDOW(Box), WindowOf(AParent));
    gtk_window_set_modal(GTK_WINDOW(Box), TRUE);
    gtk_window_set_position(GTK_WINDOW(Box), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_window_set_resizable(GTK_WINDOW(Box), FALSE);

    const TScale& Scale = AOptions.Scale;
    GtkWidget* Content = Containers::NewVerticalBox(Scale.ShownLength(6));
    gtk_container_set_border_width(GTK_CONTAINER(Content),
                                   static_cast<guint>(Scale.ShownLength(8)));
    GtkWidget* Prompt = gtk_label_new(AOptions.Prompt.c_str());
    Style::AlignLeft(Prompt, 0.5f);
    GtkWidget* Edit = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(Edit), AOptions.Value.c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(Edit), TRUE);
    gtk_widget_set_size_request(Edit, Scale.ShownLength(260), -1);
    gtk_box_pack_start(GTK_BOX(Content), Prompt, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(Content), Edit, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(Box)), Content, TRUE, TRUE, 0);
    gtk_widget_show_all(Content);

    MakeDefault(Box, AddButton(Box, "OK", GTK_RESPONSE_OK), GTK_RESPONSE_OK);
    AddButton(Box, "Cancel", GTK_RESPONSE_CANCEL);
    gtk_widget_grab_focus(Edit);
    // The edit keeps the watch: it hears the edit's signals as long as there are any.
    auto* Watch = new TCutWatch;
    g_object_set_data_full(G_OBJECT(Edit), "sumvero-cut", Watch,
                           [](gpointer AWatch) { delete static_cast<TCutWatch*>(AWatch); });
    g_signal_connect(Edit, "insert-text", SignalFunction<&TCutWatch::Before>(), Watch);
    g_signal_connect_after(Edit, "insert-text", SignalFunction<&TCutWatch::After>(), Watch);
    g_signal_connect(Edit, "changed", SignalFunction<&TCutWatch::Changed>(), Watch);

    if (gtk_dialog_run(Box) != GTK_RESPONSE_OK) return std::nullopt;
    return TInputQueryAnswer{gtk_entry_get_text(GTK_ENTRY(Edit)), Watch->Cut};
}
