#include "widgets/Dialogs.h"

#include <gtk/gtk.h>

#include <cstring>

#include "widgets/Application.h"
#include "widgets/Errors.h"
#include "widgets/GtkHandles.h"
#include "widgets/WidgetSet.h"

namespace {

std::vector<std::string> Split(const std::string& AText, const char* ASeparator) {
    std::vector<std::string> Parts;
    GStrvPtr Pieces(g_strsplit(AText.c_str(), ASeparator, -1));
    for (char** Piece = Pieces.get(); *Piece; ++Piece) Parts.emplace_back(*Piece);
    return Parts;
}

void AddFilters(GtkFileChooser* AChooser, const std::string& AFilter) {
    if (AFilter.empty()) return;
    const std::vector<std::string> Parts = Split(AFilter, "|");
    for (std::size_t I = 0; I + 1 < Parts.size(); I += 2) {
        GtkFileFilter* Filter = gtk_file_filter_new();  // floating: the chooser sinks it
        gtk_file_filter_set_name(Filter, Parts[I].c_str());
        for (const std::string& Mask : Split(Parts[I + 1], ";"))
            // Taken literally, "*.*" would hide the many Linux files whose names have no dot.
            gtk_file_filter_add_pattern(Filter, Mask == "*.*" ? "*" : Mask.c_str());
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

// Opens the chooser on the last file, selected in its folder; on its folder
// alone when the file has gone since, and where GTK likes when that has gone too.
void StartAt(GtkFileChooser* AChooser, const std::string& AFileName) {
    if (AFileName.empty()) return;
    if (g_file_test(AFileName.c_str(), G_FILE_TEST_EXISTS) &&
        !g_file_test(AFileName.c_str(), G_FILE_TEST_IS_DIR)) {
        gtk_file_chooser_set_filename(AChooser, AFileName.c_str());
        return;
    }
    GCharPtr Folder(g_path_get_dirname(AFileName.c_str()));
    if (g_file_test(Folder.get(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(AChooser, Folder.get());
}

// A button activated from the keyboard (Enter in the chooser's location field
// or list, a double-click in the list, which all activate the default button)
// stays pressed for 250 ms before GTK reports the click. This one reports it
// at once; a click with the pointer is the same as for any button.
void ClickAtOnce(GtkButton* AButton) {
    gtk_button_clicked(AButton);
}

GType AtOnceButtonType() {
    static const GType Type = g_type_register_static_simple(
        GTK_TYPE_BUTTON, "SumveroAtOnceButton", sizeof(GtkButtonClass),
        [](gpointer AClass, gpointer) { GTK_BUTTON_CLASS(AClass)->activate = ClickAtOnce; },
        sizeof(GtkButton), nullptr, GTypeFlags(0));
    return Type;
}

GtkWidget* AddAtOnceButton(GtkDialog* ADialog, const std::string& ACaption, gint AResponse) {
    GtkWidget* Button = GTK_WIDGET(g_object_new(AtOnceButtonType(), nullptr));
    WidgetSet::ShowDialogCaption(Button, ACaption);
    gtk_widget_set_can_default(Button, TRUE);
    gtk_widget_show(Button);
    gtk_dialog_add_action_widget(ADialog, Button, AResponse);
    return Button;
}

// GTK 3's dialog greys Open out while its chooser has nothing selected, and
// hears of a path typed into the location field only after a pause in the
// typing: Enter right after the path went unanswered. Open stays available,
// as GTK+ 2 keeps it; the chooser still decides whether there is a file to open.
void KeepAvailable(GtkFileChooser*, gpointer AButton) {
    gtk_widget_set_sensitive(GTK_WIDGET(AButton), TRUE);
}

// An edit holds at most 64 KiB of text (GTK's limit, in bytes) and drops
// silently what a paste or a key would add past it. A text that was cut
// must not be taken for the one given: the edit remembers that it lost
// some, until it is emptied and the user starts again.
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

GtkWindow* ParentWindow() {
    GtkWidget* Parent = Application->DialogParent();
    return Parent ? GTK_WINDOW(Parent) : nullptr;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
    // The buttons of GTK's own dialogs: they speak the desktop's language,
    // like the chooser around them.
    GtkWidgetPtr Dialog = OwnWidget(gtk_file_chooser_dialog_new(
        FTitle.c_str(), ParentWindow(), GTK_FILE_CHOOSER_ACTION_OPEN,
        WidgetSet::CancelCaption().c_str(), GTK_RESPONSE_CANCEL, nullptr));
    GtkDialog* Box = GTK_DIALOG(Dialog.get());
    GtkWidget* Open = AddAtOnceButton(Box, WidgetSet::OpenCaption(), GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(Box, GTK_RESPONSE_ACCEPT);
    gtk_window_set_modal(GTK_WINDOW(Box), TRUE);
    GtkFileChooser* Chooser = GTK_FILE_CHOOSER(Dialog.get());
    gtk_file_chooser_set_local_only(Chooser, TRUE);
    AddFilters(Chooser, FFilter);
    StartAt(Chooser, FFileName);
    // After the dialog's own handler: the chooser's signal reaches the
    // dialog's handlers once the dialog has set Open's state.
    g_signal_connect(Chooser, "selection-changed", G_CALLBACK(KeepAvailable), Open);
    KeepAvailable(Chooser, Open);

    if (gtk_dialog_run(Box) != GTK_RESPONSE_ACCEPT) return false;
    // The file system's bytes, not a display name re-encoded to UTF-8.
    GCharPtr Chosen(gtk_file_chooser_get_filename(Chooser));
    if (!Chosen) return false;
    FFileName = Chosen.get();
    return true;
}

void TOpenDialog::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Title")
        SetTitle(AValue.AsString());
    else if (AName == "Filter")
        SetFilter(AValue.AsString());
    else if (AName == "FileName")
        SetFileName(AValue.AsString());
    else
        TLoadable::ReadProperty(AName, AValue);
}

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& AValue) {
    GtkWidgetPtr Dialog = OwnWidget(gtk_dialog_new());
    GtkDialog* Box = GTK_DIALOG(Dialog.get());
    gtk_window_set_title(GTK_WINDOW(Box), ACaption.c_str());
    gtk_window_set_transient_for(GTK_WINDOW(Box), ParentWindow());
    gtk_window_set_modal(GTK_WINDOW(Box), TRUE);
    gtk_window_set_position(GTK_WINDOW(Box), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_window_set_resizable(GTK_WINDOW(Box), FALSE);

    GtkWidget* Content = WidgetSet::NewVerticalBox(6);
    gtk_container_set_border_width(GTK_CONTAINER(Content), 8);
    GtkWidget* Prompt = gtk_label_new(APrompt.c_str());
    WidgetSet::AlignLeft(Prompt, 0.5f);
    GtkWidget* Edit = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(Edit), AValue.c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(Edit), TRUE);
    gtk_widget_set_size_request(Edit, 260, -1);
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
    g_signal_connect(Edit, "insert-text", G_CALLBACK(TCutWatch::Before), Watch);
    g_signal_connect_after(Edit, "insert-text", G_CALLBACK(TCutWatch::After), Watch);
    g_signal_connect(Edit, "changed", G_CALLBACK(TCutWatch::Changed), Watch);

    if (gtk_dialog_run(Box) != GTK_RESPONSE_OK) return false;
    if (Watch->Cut)
        throw EInvalidOperation(
            "The text is longer than the input field can hold; it was not taken");
    AValue = gtk_entry_get_text(GTK_ENTRY(Edit));
    return true;
}
