// The peer contract's questions answered by GTK+ 2 and GTK 3, through the
// GTK window tests' own helpers.

#include <gtk/gtk.h>

#include <algorithm>
#include <tuple>

#include "tests/core/TestFiles.h"
#include "tests/peers/PeerProbe.h"
#include "tests/widgets/GtkTestSupport.h"

namespace probe {

namespace {

using namespace gtktest;

GtkWidget* W(THandle AHandle) {
    return ToWidget(AHandle);
}

// Settles, and has the widget's window lay out what changed now: GTK 3
// lays a window out only at its next frame.
void LaidOut(GtkWidget* AWidget) {
    Settle();
    GtkWidget* Top = gtk_widget_get_toplevel(AWidget);
    if (GTK_IS_CONTAINER(Top)) gtk_container_check_resize(GTK_CONTAINER(Top));
}

// The client area of a window of the window library: the box below its menu bar.
GtkWidget* ClientOf(GtkWidget* AWindow) {
    return FindWidget(AWindow, [](GtkWidget* AWidget) { return GTK_IS_FIXED(AWidget); });
}

TShownFont FontFrom(const PangoFontDescription* AFont) {
    const char* Family = pango_font_description_get_family(AFont);
    return {Family ? Family : "", PixelSize(AFont),
            pango_font_description_get_weight(AFont) >= PANGO_WEIGHT_BOLD,
            pango_font_description_get_style(AFont) == PANGO_STYLE_ITALIC};
}

// The widget that draws a control's text: a button's or a menu item's
// label, the label inside a label control's box, a frame's caption.
GtkWidget* TextWidgetOf(GtkWidget* AControl) {
    if (GTK_IS_ENTRY(AControl) || GTK_IS_LABEL(AControl)) return AControl;
    if (GTK_IS_FRAME(AControl)) return gtk_frame_get_label_widget(GTK_FRAME(AControl));
    if (GTK_IS_BIN(AControl)) return TextWidgetOf(gtk_bin_get_child(GTK_BIN(AControl)));
    return AControl;
}

TRgb FromGtk(const gtktest::TRgb& AColor) {
    return {AColor.Red, AColor.Green, AColor.Blue};
}

bool IsKind(GtkWindow* AWindow, TDialogKind AKind) {
    switch (AKind) {
        case TDialogKind::OpenFile:
            return IsFileChooser(AWindow);
        case TDialogKind::InputQuery:
            return IsInputQuery(AWindow);
        case TDialogKind::ErrorReport:
            return IsErrorReport(AWindow);
    }
    return false;
}

GtkWindow* Shown(TDialogKind AKind) {
    for (GtkWindow* Window : VisibleToplevels())
        if (IsKind(Window, AKind)) return Window;
    return nullptr;
}

// Every text of a dialog but its buttons'.
std::vector<std::string> TextsOf(GtkWindow* ADialog) {
    std::vector<std::string> Texts;
    if (IsErrorReport(ADialog)) Texts.push_back(MessageText(ADialog));
    GtkWidget* Buttons = ButtonRow(GTK_DIALOG(ADialog));
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(GTK_WIDGET(ADialog), Widgets);
    for (GtkWidget* Widget : Widgets)
        if (GTK_IS_LABEL(Widget) && !gtk_widget_is_ancestor(Widget, Buttons))
            Texts.emplace_back(gtk_label_get_text(GTK_LABEL(Widget)));
    return Texts;
}

std::vector<std::string> ButtonCaptions(GtkWindow* ADialog) {
    std::vector<std::pair<int, std::string>> Buttons;
    GListPtr Children(gtk_container_get_children(GTK_CONTAINER(ButtonRow(GTK_DIALOG(ADialog)))));
    for (GList* Item = Children.get(); Item; Item = Item->next) {
        GtkWidget* Button = GTK_WIDGET(Item->data);
        if (!GTK_IS_BUTTON(Button) || !gtk_widget_get_visible(Button)) continue;
        GtkAllocation Area;
        gtk_widget_get_allocation(Button, &Area);
        std::string Caption = LabelsOf(Button);
        if (!Caption.empty()) Caption.pop_back();  // LabelsOf's separator
        std::erase(Caption, '_');                  // a mnemonic's mark
        Buttons.emplace_back(Area.x, Caption);
    }
    std::sort(Buttons.begin(), Buttons.end());
    std::vector<std::string> Captions;
    for (const auto& Button : Buttons) Captions.push_back(Button.second);
    return Captions;
}

std::string DefaultCaption(GtkWindow* ADialog) {
    GtkWidget* Default = gtk_window_get_default_widget(ADialog);
    if (!Default) return "";
    std::string Caption = LabelsOf(Default);
    if (!Caption.empty()) Caption.pop_back();
    std::erase(Caption, '_');
    return Caption;
}

// A timeout of the loop that runs its tick until the tick says it is done,
// and then goes; StopTimer ends one that still runs.
struct TTimer {
    std::function<bool()> Tick;
    guint Source = 0;
    int Run() {
        if (Tick()) return TRUE;
        delete this;
        return FALSE;
    }
};

}  // namespace

void StartToolkit(int& AArgc, char** AArgv) {
    // The file chooser notes the files it opens among the user's recently
    // used ones and keeps its modes in the user's settings: here in folders
    // of the run's own, removed at its end. The local file system is all
    // the tests use: no desktop's file system daemons on its bus.
    static testfiles::TempDir UserData, UserConfig;
    g_setenv("XDG_DATA_HOME", UserData.Path().c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", UserConfig.Path().c_str(), TRUE);
    g_setenv("GSETTINGS_BACKEND", "keyfile", TRUE);
    g_setenv("GIO_USE_VFS", "local", TRUE);
    gtk_init(&AArgc, &AArgv);
}

void Settle() {
    gdk_display_sync(gdk_display_get_default());
    DrainEvents();
}

bool WaitUntil(const std::function<bool()>& APredicate, std::chrono::milliseconds ATimeout) {
    return gtktest::WaitUntil(APredicate, ATimeout);
}

TBox PlaceOf(THandle AControl) {
    GtkWidget* Control = W(AControl);
    LaidOut(Control);
    GtkWidget* Client = gtk_widget_get_parent(Control);
    GtkAllocation Area;
    gtk_widget_get_allocation(Control, &Area);
    int Left = 0, Top = 0;
    gtk_widget_translate_coordinates(Control, Client, 0, 0, &Left, &Top);
    return {Left, Top, Area.width, Area.height, gtk_widget_get_visible(Control) != FALSE};
}

TSize WindowSizeOf(THandle AWindow) {
    LaidOut(W(AWindow));
    GtkAllocation Area;
    gtk_widget_get_allocation(W(AWindow), &Area);
    return {Area.width, Area.height};
}

TSize ClientSizeOf(THandle AWindow) {
    LaidOut(W(AWindow));
    GtkAllocation Area;
    gtk_widget_get_allocation(ClientOf(W(AWindow)), &Area);
    return {Area.width, Area.height};
}

bool ShownWithItsWindow(THandle AControl) {
    Settle();
    return gtk_widget_get_mapped(W(AControl)) != FALSE;
}

bool WindowShown(THandle AWindow) {
    Settle();
    return IsFramed(W(AWindow));
}

std::string TextOf(THandle AControl) {
    GtkWidget* Text = TextWidgetOf(W(AControl));
    if (GTK_IS_ENTRY(Text)) return gtk_entry_get_text(GTK_ENTRY(Text));
    if (GTK_IS_LABEL(Text)) return gtk_label_get_text(GTK_LABEL(Text));
    return "";
}

std::string TitleOf(THandle AWindow) {
    const char* Title = gtk_window_get_title(GTK_WINDOW(W(AWindow)));
    return Title ? Title : "";
}

std::vector<std::string> ItemsOf(THandle ARadioGroup) {
    Settle();
    // The items fill the first column from the top, then the next: in that
    // order as laid out, whatever order the container keeps them in.
    std::vector<std::tuple<int, int, std::string>> Placed;
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(W(ARadioGroup), Widgets);
    for (GtkWidget* Widget : Widgets)
        if (GTK_IS_RADIO_BUTTON(Widget) && gtk_widget_get_visible(Widget)) {
            GtkAllocation Area;
            gtk_widget_get_allocation(Widget, &Area);
            Placed.emplace_back(Area.x, Area.y, TextOf(ToHandle(Widget)));
        }
    std::sort(Placed.begin(), Placed.end());
    std::vector<std::string> Items;
    for (const auto& Item : Placed) Items.push_back(std::get<2>(Item));
    return Items;
}

TShownFont FontOf(THandle AControl) {
    return FontFrom(ShownFont(TextWidgetOf(W(AControl))).get());
}

TShownFont ThemeFont() {
    return FontFrom(DefaultFont().get());
}

TRgb FieldColorOf(THandle AEdit) {
    return FromGtk(ShownBackground(W(AEdit)));
}

TRgb TextColorOf(THandle AEdit) {
    return FromGtk(ShownTextColor(W(AEdit)));
}

TRgb LabelColorOf(THandle ALabel) {
    return FromGtk(ShownTextColor(TextWidgetOf(W(ALabel))));
}

std::vector<THandle> TabChainOf(THandle AWindow) {
    std::vector<THandle> Chain;
    for (GtkWidget* Widget : TabOrder(ClientOf(W(AWindow)))) Chain.push_back(ToHandle(Widget));
    return Chain;
}

std::optional<THandle> FocusIn(THandle AWindow) {
    GtkWidget* Focus = gtk_window_get_focus(GTK_WINDOW(W(AWindow)));
    if (!Focus) return std::nullopt;
    // The control that holds the focused widget: a child of the client area.
    GtkWidget* Client = ClientOf(W(AWindow));
    while (Focus && gtk_widget_get_parent(Focus) != Client) Focus = gtk_widget_get_parent(Focus);
    if (!Focus) return std::nullopt;
    return ToHandle(Focus);
}

bool IsModal(THandle AWindow) {
    return gtk_window_get_modal(GTK_WINDOW(W(AWindow))) != FALSE;
}

std::optional<THandle> ModalOver(THandle AWindow) {
    GtkWindow* Over = gtk_window_get_transient_for(GTK_WINDOW(W(AWindow)));
    if (!Over) return std::nullopt;
    return ToHandle(GTK_WIDGET(Over));
}

bool ShowsBusyPointer(THandle AWindow) {
    // The busy wait covers the window with a child window of its own that
    // shows the watch; the window itself keeps its pointer.
    GdkWindow* Window = gtk_widget_get_window(W(AWindow));
    if (!Window) return false;
    for (GList* Item = gdk_window_peek_children(Window); Item; Item = Item->next) {
        GdkWindow* Child = GDK_WINDOW(Item->data);
        GdkCursor* Cursor = gdk_window_get_cursor(Child);
        if (gdk_window_is_visible(Child) && Cursor && ShapeOf(Cursor) == GDK_WATCH) return true;
    }
    return false;
}

bool ClickAsUser(THandle AControl) {
    GtkWidget* Control = W(AControl);
    if (!gtk_widget_get_mapped(Control)) return false;
    gtktest::ClickAsUser(Control);
    return true;
}

void* StartTimer(std::function<bool()> ATick) {
    auto* Timer = new TTimer{std::move(ATick)};
    Timer->Source = g_timeout_add(10, TCallback<&TTimer::Run>::Invoke, Timer);
    return Timer;
}

void StopTimer(void* ATimer) noexcept {
    auto* Timer = static_cast<TTimer*>(ATimer);
    g_source_remove(Timer->Source);
    delete Timer;
}

std::optional<TShownDialog> ShownDialog(TDialogKind AKind) {
    GtkWindow* Dialog = Shown(AKind);
    if (!Dialog || !gtk_widget_get_mapped(GTK_WIDGET(Dialog))) return std::nullopt;
    // The chooser reads its folder before it shows what it selected.
    if (AKind == TDialogKind::OpenFile && !ChooserSettled(Dialog)) return std::nullopt;
    TShownDialog View;
    const char* Title = gtk_window_get_title(Dialog);
    View.Title = Title ? Title : "";
    View.Texts = TextsOf(Dialog);
    View.Buttons = ButtonCaptions(Dialog);
    View.DefaultButton = DefaultCaption(Dialog);
    if (GtkWindow* Over = gtk_window_get_transient_for(Dialog))
        View.Over = ToHandle(GTK_WIDGET(Over));
    if (AKind == TDialogKind::InputQuery) View.EditText = gtk_entry_get_text(EntryOf(Dialog));
    if (AKind == TDialogKind::OpenFile) {
        GtkFileChooser* Chooser = GTK_FILE_CHOOSER(Dialog);
        GSListPtr Filters(gtk_file_chooser_list_filters(Chooser));
        for (GSList* Item = Filters.get(); Item; Item = Item->next)
            View.Filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(Item->data)));
        GCharPtr Selected(gtk_file_chooser_get_filename(Chooser));
        if (Selected) View.SelectedFile = Selected.get();
    }
    return View;
}

bool AnswerDialog(TDialogKind AKind, TAnswer AAnswer, const std::optional<std::string>& ATyped) {
    GtkWindow* Dialog = Shown(AKind);
    if (!Dialog) return false;
    if (ATyped && AKind == TDialogKind::InputQuery)
        gtk_entry_set_text(EntryOf(Dialog), ATyped->c_str());
    if (ATyped && AKind == TDialogKind::OpenFile) {
        // The chooser takes a file asynchronously: answered once it has it.
        GtkFileChooser* Chooser = GTK_FILE_CHOOSER(Dialog);
        GCharPtr Selected(gtk_file_chooser_get_filename(Chooser));
        if (!Selected || *ATyped != Selected.get()) {
            gtk_file_chooser_set_filename(Chooser, ATyped->c_str());
            return false;
        }
    }
    switch (AAnswer) {
        case TAnswer::Default:
            if (AKind == TDialogKind::InputQuery)
                gtk_widget_activate(GTK_WIDGET(EntryOf(Dialog)));
            else if (GtkWidget* Default = gtk_window_get_default_widget(Dialog))
                gtk_widget_activate(Default);
            break;
        case TAnswer::Cancel:
            gtk_dialog_response(GTK_DIALOG(Dialog), GTK_RESPONSE_CANCEL);
            break;
        case TAnswer::Close:
            SendDeleteEvent(GTK_WIDGET(Dialog));
            break;
    }
    return true;
}

bool DismissDialogs() {
    return DismissOpenDialogs();
}

}  // namespace probe
