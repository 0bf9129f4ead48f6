// The peers of the standard controls: a GtkButton, a GtkEntry, and a label
// (a GtkLabel in an event box that has no window of its own).

#include <utility>

#include "widgets/gtk/GtkAccessibility.h"
#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkFonts.h"
#include "widgets/gtk/GtkMeasure.h"

namespace {

class TGtkButton : public TGtkControl<TButtonPeer> {
public:
    TGtkButton() : TGtkControl(OwnWidget(Accessibility::NewButton())) {
        gtk_widget_show(gtk_bin_get_child(GTK_BIN(Widget())));
        g_signal_connect(Widget(), "clicked", SignalCallback<&TGtkButton::DoClicked>(), this);
    }

    std::string Caption() const override { return gtk_button_get_label(GTK_BUTTON(Widget())); }
    // GTK builds a new label for the new text.
    void SetCaption(const std::string& ACaption) override {
        gtk_button_set_label(GTK_BUTTON(Widget()), ACaption.c_str());
    }

    std::optional<TTextSize> ShowAskedTextSize() override {
        GtkWidget* Text = gtk_bin_get_child(GTK_BIN(Widget()));
        if (!GTK_IS_LABEL(Text)) return std::nullopt;
        FAskedFont = ShowAskedFont(Text);
        return TextSizeOf(FAskedFont.get());
    }
    bool TextFitsAt(TTextSize ASize, TSize ARoom) override {
        // The caption's room is the button's less the frame, padding and
        // focus line that the button puts around its caption.
        const TSize Inset = Measure::CaptionInset(Widget());
        return LabelTextFitsAt(gtk_bin_get_child(GTK_BIN(Widget())), FAskedFont.get(), ASize,
                               {ARoom.Width - Inset.Width, ARoom.Height - Inset.Height});
    }
    void ShowTextSize(TTextSize ASize) override {
        ShowLabelTextSize(gtk_bin_get_child(GTK_BIN(Widget())), FAskedFont.get(), ASize);
    }

private:
    void DoClicked(GtkWidget*) {
        if (OnClick) OnClick();
    }

    PangoFontPtr FAskedFont;  // the caption's, while its size is fitted
};

class TGtkEdit : public TGtkControl<TEditPeer> {
public:
    TGtkEdit() : TGtkControl(OwnWidget(gtk_entry_new())) {}

    std::string Text() const override { return gtk_entry_get_text(GTK_ENTRY(Widget())); }
    void SetText(const std::string& AText) override {
        gtk_entry_set_text(GTK_ENTRY(Widget()), AText.c_str());
    }
    void SetReadOnly(bool AReadOnly) override {
        gtk_editable_set_editable(GTK_EDITABLE(Widget()), !AReadOnly);
    }
    void ShowColors(TColor ABackground, TColor AText) override {
        Style::ShowEditColors(Widget(), ABackground, AText);
    }
};

class TGtkLabel : public TGtkControl<TLabelPeer> {
public:
    TGtkLabel() : TGtkControl(NewBox()), FLabel(Accessibility::NewLabel()) {
        // The text, not only its box, takes the control's own style.
        Style::PrepareControl(FLabel, TScale{});
        Style::AlignLeft(FLabel, 0.0f);
        gtk_container_add(GTK_CONTAINER(Widget()), FLabel);
        gtk_widget_show(FLabel);
        g_signal_connect(Widget(), "button-press-event",
                         SignalCallback<&TGtkLabel::DoButtonPress>(), this);
        g_signal_connect(Widget(), "button-release-event",
                         SignalCallback<&TGtkLabel::DoButtonRelease>(), this);
        // A link's click from an assistive technology.
        g_signal_connect(FLabel, "activate-link",
                         (SignalCallback<&TGtkLabel::DoActivateLink, TRUE>()), this);
    }

    std::string Caption() const override { return gtk_label_get_text(GTK_LABEL(FLabel)); }
    void SetCaption(const std::string& ACaption) override {
        gtk_label_set_text(GTK_LABEL(FLabel), ACaption.c_str());
    }

    std::optional<TTextSize> ShowAskedTextSize() override {
        FAskedFont = ShowAskedFont(FLabel);
        return TextSizeOf(FAskedFont.get());
    }
    bool TextFitsAt(TTextSize ASize, TSize ARoom) override {
        return LabelTextFitsAt(FLabel, FAskedFont.get(), ASize, ARoom);
    }
    void ShowTextSize(TTextSize ASize) override {
        ShowLabelTextSize(FLabel, FAskedFont.get(), ASize);
    }

    void SetFocusControl(TControlPeer* AControl) override {
        // Nothing is left to tie once the label went with its window.
        if (!Whole()) return;
        GtkWidget* Control = AControl ? ToWidget(AControl->Handle()) : nullptr;
        if (Control == FFocusControl) return;
        if (GtkWidget* Former = std::exchange(FFocusControl, nullptr)) {
            gtk_label_set_mnemonic_widget(GTK_LABEL(FLabel), nullptr);
            // GAIL keeps the relations it once derived; they go with the label.
            AtkObject* Label = Accessibility::AccessibleIfLoaded(FLabel);
            AtkObject* Named = Accessibility::AccessibleIfLoaded(Former);
            if (Label && Named) {
                atk_object_remove_relationship(Label, ATK_RELATION_LABEL_FOR, Named);
                atk_object_remove_relationship(Named, ATK_RELATION_LABELLED_BY, Label);
            }
        }
        FFocusControl = Control;
        if (!FFocusControl) return;
        // The label's mnemonic widget, with no underline in the caption: no
        // key and nothing drawn, but GAIL derives label-for and labelled-by
        // from it whenever it is loaded.
        gtk_label_set_mnemonic_widget(GTK_LABEL(FLabel), FFocusControl);
    }

    void SetLinkAddress(const std::string& AAddress) override {
        FLinkAddress = AAddress;
        Accessibility::SetLinkAddress(FLabel, AAddress);
        WatchAccessibility();
        ShowToAssistiveTechnology();
    }

protected:
    GdkWindow* CursorWindow() const override {
        // The event box catches the pointer in an input-only window of its own.
        return InputWindowOf(Widget());
    }

private:
    static GtkWidgetPtr NewBox() {
        GtkWidgetPtr Box = OwnWidget(gtk_event_box_new());
        // No window of its own: the window's background shows through the label.
        gtk_event_box_set_visible_window(GTK_EVENT_BOX(Box.get()), FALSE);
        gtk_widget_add_events(Box.get(), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
        return Box;
    }

    void ShowToAssistiveTechnology() override {
        TGtkControl::ShowToAssistiveTechnology();
        // A label has no role of a link: the description names the address
        // that a click opens, for a screen reader to read out.
        if (!Whole()) return;
        if (AtkObject* Label = Accessibility::AccessibleIfLoaded(FLabel))
            atk_object_set_description(Label, FLinkAddress.c_str());
    }

    int DoButtonPress(GtkWidget*, void* AEvent) {
        auto* Event = static_cast<GdkEventButton*>(AEvent);
        if (Event->button == 1 && Event->type == GDK_BUTTON_PRESS) FPressed = true;
        return TRUE;
    }

    int DoButtonRelease(GtkWidget* ABox, void* AEvent) {
        auto* Event = static_cast<GdkEventButton*>(AEvent);
        if (Event->button != 1 || !FPressed) return TRUE;
        FPressed = false;
        GtkAllocation Area;
        gtk_widget_get_allocation(ABox, &Area);
        // Event coordinates are relative to the box's own input window.
        if (Event->x >= 0 && Event->y >= 0 && Event->x < Area.width && Event->y < Area.height &&
            OnClick)
            OnClick();
        return TRUE;
    }

    int DoActivateLink(GtkWidget*, const char*) {
        if (OnClick) OnClick();
        return TRUE;  // followed here, not by GTK
    }

    GtkWidget* FLabel;                   // inside the box
    GtkWidget* FFocusControl = nullptr;  // the named control's widget
    std::string FLinkAddress;
    bool FPressed = false;
    PangoFontPtr FAskedFont;  // while its size is fitted
};

}  // namespace

std::unique_ptr<TButtonPeer> WidgetSet::NewButtonPeer() {
    return std::make_unique<TGtkButton>();
}

std::unique_ptr<TEditPeer> WidgetSet::NewEditPeer() {
    return std::make_unique<TGtkEdit>();
}

std::unique_ptr<TLabelPeer> WidgetSet::NewLabelPeer() {
    return std::make_unique<TGtkLabel>();
}
