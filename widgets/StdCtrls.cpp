#include "widgets/StdCtrls.h"

#include <algorithm>
#include <utility>

#include "widgets/Callback.h"
#include "widgets/Errors.h"
#include "widgets/Forms.h"
#include "widgets/WidgetSet.h"

namespace {

// The widget's accessible object, or nullptr while none is loaded.
AtkObject* AccessibleOf(GtkWidget* AWidget) {
    return WidgetSet::AccessibleIfLoaded(AWidget);
}

// A control's accessible name: the caption of the first label that names it
// (GTK lists a widget's labels in the order they were given), or none once
// no label is left. GAIL derives the relations from the labels itself, but
// no name.
void NameFromLabels(GtkWidget* AControl) {
    AtkObject* Control = AccessibleOf(AControl);
    if (!Control) return;
    GListPtr Labels(gtk_widget_list_mnemonic_labels(AControl));
    const char* Name = "";
    for (GList* Item = Labels.get(); Item; Item = Item->next)
        if (GTK_IS_LABEL(Item->data)) {
            Name = gtk_label_get_text(GTK_LABEL(Item->data));
            break;
        }
    atk_object_set_name(Control, Name);
}

// A control is laid out for the fonts of the desktop it was designed on;
// where a font is larger (a larger theme font, a higher resolution than the
// scale allows for), a text would be cut off or run into its neighbour. It is
// drawn a little smaller instead, in the same family and weight: the largest
// size, down from the one asked for in tenths of a point (or pixel), at which
// the text AText (a GtkLabel) shows is at most ARoomWidth wide and
// ARoomHeight high. A text that fits in none down to the least size keeps the
// size asked for.
void FitTextToRoom(GtkWidget* AText, int ARoomWidth, int ARoomHeight) {
    PangoFontPtr Font = WidgetSet::ShownFont(AText);
    GObjectPtr<PangoLayout> Layout(
        gtk_widget_create_pango_layout(AText, gtk_label_get_text(GTK_LABEL(AText))));
    const bool Absolute = pango_font_description_get_size_is_absolute(Font.get());
    auto UseSize = [&](int ASize) {
        if (Absolute)
            pango_font_description_set_absolute_size(Font.get(), ASize);
        else
            pango_font_description_set_size(Font.get(), ASize);
    };
    auto FitsAt = [&](int ASize) {
        UseSize(ASize);
        pango_layout_set_font_description(Layout.get(), Font.get());
        int Width = 0, Height = 0;
        pango_layout_get_pixel_size(Layout.get(), &Width, &Height);
        return Width <= ARoomWidth && Height <= ARoomHeight;
    };
    const int Designed = pango_font_description_get_size(Font.get());
    if (FitsAt(Designed)) return;
    // The largest size below the designed one, in steps of a tenth, that
    // fits: a text is no wider nor taller at a smaller size, so a bisection
    // finds it with a handful of layouts where stepping down took dozens.
    const int Step = PANGO_SCALE / 10,
              Smallest = (Absolute ? TLabel::MinFitPixels : TLabel::MinFitPoints) * PANGO_SCALE;
    auto SizeAt = [&](int AStepsDown) { return Designed - AStepsDown * Step; };
    int TooBig = 0, Fits = (Designed - Smallest) / Step;
    if (Fits < 1 || !FitsAt(SizeAt(Fits))) return;
    while (Fits - TooBig > 1) {
        const int Middle = TooBig + (Fits - TooBig) / 2;
        (FitsAt(SizeAt(Middle)) ? Fits : TooBig) = Middle;
    }
    UseSize(SizeAt(Fits));
    WidgetSet::ShowTextFont(AText, Font.get());
}

}  // namespace

TButton::TButton(TComponent* AOwner) : TControl(AOwner) {
    SetHandle(OwnWidget(WidgetSet::NewButton()));
    gtk_widget_show(gtk_bin_get_child(GTK_BIN(Handle())));
    g_signal_connect(Handle(), "clicked", SignalCallback<&TButton::DoClicked>(), this);
    SetTabStop(true);
}

std::string TButton::Caption() const {
    return gtk_button_get_label(GTK_BUTTON(Handle()));
}

void TButton::SetCaption(const std::string& ACaption) {
    // GTK builds a new label for the new text; it takes the font again.
    gtk_button_set_label(GTK_BUTTON(Handle()), ACaption.c_str());
    FontChanged();
}

void TButton::FontChanged() {
    TControl::FontChanged();
    FitCaption();
}

void TButton::FitCaption() {
    // Only in scaled windows: the others show their fonts as asked.
    const auto* Window = dynamic_cast<const TForm*>(Parent());
    GtkWidget* Text = gtk_bin_get_child(GTK_BIN(Handle()));
    if (!Window || !Window->Scaled() || !GTK_IS_LABEL(Text) || Width() <= 0 || Height() <= 0)
        return;
    // The caption's room is the button's size less the frame, padding and
    // focus line that the button puts around its caption.
    const WidgetSet::TSize Inset = WidgetSet::CaptionInset(Handle());
    FitTextToRoom(Text, Width() - Inset.Width, Height() - Inset.Height);
}

void TButton::DoClicked(GtkWidget*) {
    Click();
}

void TButton::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else
        TControl::ReadProperty(AName, AValue);
}

TEdit::TEdit(TComponent* AOwner) : TControl(AOwner) {
    SetHandle(OwnWidget(gtk_entry_new()));
    SetTabStop(true);
}

std::string TEdit::Text() const {
    return gtk_entry_get_text(GTK_ENTRY(Handle()));
}

void TEdit::SetText(const std::string& AText) {
    gtk_entry_set_text(GTK_ENTRY(Handle()), AText.c_str());
}

void TEdit::SetReadOnly(bool AReadOnly) {
    FReadOnly = AReadOnly;
    gtk_editable_set_editable(GTK_EDITABLE(Handle()), !AReadOnly);
}

void TEdit::SetColor(TColor AColor) {
    FColor = AColor;
    WidgetSet::ShowEditColors(Handle(), FColor, Font()->Color());
}

void TEdit::FontChanged() {
    TControl::FontChanged();
    WidgetSet::ShowEditColors(Handle(), FColor, Font()->Color());
}

void TEdit::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Text")
        SetText(AValue.AsString());
    else if (AName == "ReadOnly")
        SetReadOnly(AValue.AsBool());
    else if (AName == "Color")
        SetColor(ColorFromName(AValue.AsIdentifier()));
    else
        TControl::ReadProperty(AName, AValue);
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    GtkWidgetPtr Box = OwnWidget(gtk_event_box_new());
    // No window of its own: the window's background shows through the label.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(Box.get()), FALSE);
    gtk_widget_add_events(Box.get(), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    FLabel = WidgetSet::NewLabel();
    WidgetSet::AlignLeft(FLabel, 0.0f);
    gtk_container_add(GTK_CONTAINER(Box.get()), FLabel);
    gtk_widget_show(FLabel);
    g_signal_connect(Box.get(), "button-press-event", SignalCallback<&TLabel::DoButtonPress>(),
                     this);
    g_signal_connect(Box.get(), "button-release-event", SignalCallback<&TLabel::DoButtonRelease>(),
                     this);
    // A link's click from an assistive technology.
    g_signal_connect(FLabel, "activate-link", (SignalCallback<&TLabel::DoActivateLink, TRUE>()),
                     this);
    SetHandle(std::move(Box));
    // The desktop may load the accessibility modules while the program runs
    // (the Gtk/Modules XSETTING); GTK loads them before this handler runs.
    if (GtkSettings* Settings = gtk_settings_get_default())
        FModulesHandler = g_signal_connect(Settings, "notify::gtk-modules",
                                           SignalCallback<&TLabel::DoModulesChanged>(), this);
}

TLabel::~TLabel() {
    if (FModulesHandler) g_signal_handler_disconnect(gtk_settings_get_default(), FModulesHandler);
    // The control keeps no name or relation of a label that is gone; unless
    // the label went with its window already, and GTK took its part away.
    if (gtk_bin_get_child(GTK_BIN(Handle())) == FLabel) SetFocusControl(nullptr);
}

std::string TLabel::Caption() const {
    return gtk_label_get_text(GTK_LABEL(FLabel));
}

void TLabel::SetCaption(const std::string& ACaption) {
    gtk_label_set_text(GTK_LABEL(FLabel), ACaption.c_str());
    FontChanged();  // the new text may need another size to fit
    ShowFocusControlName();
}

void TLabel::SetFocusControl(TControl* AControl) {
    if (AControl == this) AControl = nullptr;
    if (AControl == FFocusControl) return;
    if (TControl* Former = std::exchange(FFocusControl, nullptr)) {
        RemoveFreeNotification(Former);
        gtk_label_set_mnemonic_widget(GTK_LABEL(FLabel), nullptr);
        // GAIL keeps the relations it once derived; they go with the label.
        AtkObject* Label = AccessibleOf(FLabel);
        AtkObject* Control = AccessibleOf(Former->Handle());
        if (Label && Control) {
            atk_object_remove_relationship(Label, ATK_RELATION_LABEL_FOR, Control);
            atk_object_remove_relationship(Control, ATK_RELATION_LABELLED_BY, Label);
        }
        NameFromLabels(Former->Handle());
    }
    FFocusControl = AControl;
    if (!FFocusControl) return;
    FreeNotification(FFocusControl);
    // The label's mnemonic widget, with no underline in the caption: no key
    // and nothing drawn, but GAIL derives label-for and labelled-by from it
    // whenever it is loaded.
    gtk_label_set_mnemonic_widget(GTK_LABEL(FLabel), FFocusControl->Handle());
    ShowFocusControlName();
}

void TLabel::Notification(TControl* AControl) {
    // The toolkit drops the mnemonic widget and the relations with the
    // control's accessible itself.
    if (AControl == FFocusControl) FFocusControl = nullptr;
}

void TLabel::ShowFocusControlName() {
    if (FFocusControl) NameFromLabels(FFocusControl->Handle());
}

void TLabel::ShowLinkAddress() {
    // GTK+ 2 has no link role for a label: the description names the address.
    if (AtkObject* Label = AccessibleOf(FLabel))
        atk_object_set_description(Label, FLinkAddress.c_str());
}

void TLabel::SetLinkAddress(const std::string& AAddress) {
    FLinkAddress = AAddress;
    WidgetSet::SetLinkAddress(FLabel, AAddress);
    ShowLinkAddress();
}

void TLabel::DoModulesChanged(void*, void*) {
    ShowFocusControlName();
    if (!FLinkAddress.empty()) ShowLinkAddress();
}

void TLabel::SetAutoSize(bool AAutoSize) {
    FAutoSize = AAutoSize;
    if (FAutoSize)
        gtk_widget_set_size_request(Handle(), -1, -1);
    else
        BoundsChanged();
    FontChanged();
}

void TLabel::Loaded() {
    FReading = TReading::Read;
    TControl::Loaded();
    // The text, the font, the place and the window's width are all known now.
    FontChanged();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    FitToRoom();
}

void TLabel::FitToRoom() {
    const auto* Window = dynamic_cast<const TForm*>(Parent());
    if (!FAutoSize || FReading == TReading::Reading || !Window || Window->ClientWidth() <= 0)
        return;
    // The label's column ends at the nearest control to its right in its row
    // (as designed: its Top and Height), else at the window's edge; below it
    // the nearest control in that column, else the window's bottom.
    // A text's box holds the font's line gap under its letters: in the
    // designed look a line's box reaches a pixel into the line below it.
    constexpr int ReachBelow = 1;
    int Right = Window->ClientWidth();
    int Bottom = Window->ClientHeight() > 0 ? Window->ClientHeight() : G_MAXINT;
    for (int I = 0; I < Window->ControlCount(); ++I) {
        const TControl* Other = Window->Controls(I);
        if (Other != this && Other->Visible() && Other->Left() > Left() &&
            Other->Top() < Top() + Height() && Top() < Other->Top() + Other->Height())
            Right = std::min(Right, Other->Left());
    }
    for (int I = 0; I < Window->ControlCount(); ++I) {
        const TControl* Other = Window->Controls(I);
        if (Other != this && Other->Visible() && Other->Top() > Top() && Other->Left() < Right &&
            Left() < Other->Left() + Other->Width())
            Bottom = std::min(Bottom, Other->Top() + ReachBelow);
    }
    FitTextToRoom(FLabel, Right - Left(), Bottom - Top());
}

GdkWindow* TLabel::CursorWindow() const {
    // The event box catches the pointer in an input-only window of its own,
    // which GTK keeps private: it is the child of the parent's window whose
    // user data is the box.
    if (!gtk_widget_get_realized(Handle())) return nullptr;
    for (GList* Item = gdk_window_peek_children(gtk_widget_get_window(Handle())); Item;
         Item = Item->next) {
        gpointer Owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(Item->data), &Owner);
        if (Owner == Handle()) return GDK_WINDOW(Item->data);
    }
    return nullptr;
}

int TLabel::DoButtonPress(GtkWidget*, void* AEvent) {
    auto* Event = static_cast<GdkEventButton*>(AEvent);
    if (Event->button == 1 && Event->type == GDK_BUTTON_PRESS) FPressed = true;
    return TRUE;
}

int TLabel::DoButtonRelease(GtkWidget* ABox, void* AEvent) {
    auto* Event = static_cast<GdkEventButton*>(AEvent);
    if (Event->button != 1 || !FPressed) return TRUE;
    FPressed = false;
    GtkAllocation Area;
    gtk_widget_get_allocation(ABox, &Area);
    // Event coordinates are relative to the box's own input window.
    if (Event->x >= 0 && Event->y >= 0 && Event->x < Area.width && Event->y < Area.height) Click();
    return TRUE;
}

int TLabel::DoActivateLink(GtkWidget*, const char*) {
    Click();
    return TRUE;  // followed here, not by GTK
}

void TLabel::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (FReading == TReading::NotRead) FReading = TReading::Reading;
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else if (AName == "AutoSize")
        SetAutoSize(AValue.AsBool());
    else if (AName == "FocusControl") {
        // Every component of the window exists before any property is set.
        const std::string& Name = AValue.AsIdentifier();
        auto* Control = Owner() ? dynamic_cast<TControl*>(Owner()->FindComponent(Name)) : nullptr;
        if (!Control)
            throw EParserError("line " + std::to_string(AValue.Line) + ": no control " + Name);
        SetFocusControl(Control);
    } else if (AName == "LinkAddress")
        SetLinkAddress(AValue.AsString());
    else
        TControl::ReadProperty(AName, AValue);
}
