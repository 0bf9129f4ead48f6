// The peers of the radio group (a framed grid of radio buttons) and the
// image (a GtkImage).

#include "widgets/gtk/GtkContainers.h"
#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkPixbufs.h"

namespace {

// Spacing between the frame and the buttons, left and right, at
// DefaultDesignTimePPI.
constexpr int GroupPadding = 6;

class TGtkRadioGroup : public TGtkControl<TRadioGroupPeer> {
public:
    TGtkRadioGroup()
        : TGtkControl(OwnWidget(gtk_frame_new(""))),
          FNoneButton(OwnWidget(gtk_radio_button_new(nullptr))) {
        FPadding = Containers::AddPaddedBox(Widget());
        Containers::SetHorizontalPadding(FPadding, GroupPadding);
        if (GtkWidget* Caption = gtk_frame_get_label_widget(GTK_FRAME(Widget())))
            gtk_widget_show(Caption);
    }

    void ShowScale(const TScale& AScale) override {
        TGtkControl::ShowScale(AScale);
        Containers::SetHorizontalPadding(FPadding, AScale.ShownLength(GroupPadding));
    }

    std::string Caption() const override {
        const char* Text = gtk_frame_get_label(GTK_FRAME(Widget()));
        return Text ? Text : "";
    }
    void SetCaption(const std::string& ACaption) override {
        gtk_frame_set_label(GTK_FRAME(Widget()), ACaption.c_str());
    }

    void SetItems(const std::vector<std::string>& AItems, int AColumns) override {
        if (FTable) gtk_widget_destroy(FTable);
        FButtons.clear();
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(FNoneButton.get()), TRUE);
        const int Count = static_cast<int>(AItems.size());
        const int Rows = std::max(1, (Count + AColumns - 1) / AColumns);
        FTable = Containers::NewEqualGrid(Rows, AColumns);
        gtk_container_add(GTK_CONTAINER(FPadding), FTable);
        gtk_widget_show(FTable);
        for (int I = 0; I < Count; ++I) {
            GtkWidget* Button = gtk_radio_button_new_with_label_from_widget(
                GTK_RADIO_BUTTON(FNoneButton.get()), AItems[static_cast<std::size_t>(I)].c_str());
            // Items fill the first column from the top, then the next.
            Containers::AttachToGrid(FTable, Button, I / Rows, I % Rows);
            gtk_widget_show(Button);
            FButtons.push_back(Button);
        }
    }

    int ItemIndex() const override {
        for (std::size_t I = 0; I < FButtons.size(); ++I)
            if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(FButtons[I])))
                return static_cast<int>(I);
        return -1;
    }

    void SetItemIndex(int AIndex) override {
        // A GTK radio group always has one active button: the hidden one stands for "none".
        GtkWidget* Button = AIndex >= 0 && AIndex < static_cast<int>(FButtons.size())
                                ? FButtons[static_cast<std::size_t>(AIndex)]
                                : FNoneButton.get();
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Button), TRUE);
    }

private:
    GtkWidget* FPadding = nullptr;     // inside the frame
    GtkWidget* FTable = nullptr;       // inside FPadding
    GtkWidgetPtr FNoneButton;          // never shown: active when no item is selected
    std::vector<GtkWidget*> FButtons;  // inside FTable, one per item
};

class TGtkImage : public TGtkControl<TImagePeer> {
public:
    TGtkImage() : TGtkControl(OwnWidget(gtk_image_new())) { Style::AlignLeft(Widget(), 0.0f); }

    void ShowPicture(const TPicture* APicture, TSize ASize) override {
        if (!APicture) {
            gtk_image_clear(GTK_IMAGE(Widget()));
            return;
        }
        GObjectPtr<GdkPixbuf> Picture = ToPixbuf(*APicture);
        if (ASize.Width != APicture->Width || ASize.Height != APicture->Height)
            Picture.reset(gdk_pixbuf_scale_simple(Picture.get(), ASize.Width, ASize.Height,
                                                  GDK_INTERP_BILINEAR));
        gtk_image_set_from_pixbuf(GTK_IMAGE(Widget()), Picture.get());
    }
};

}  // namespace

std::unique_ptr<TRadioGroupPeer> WidgetSet::NewRadioGroupPeer() {
    return std::make_unique<TGtkRadioGroup>();
}

std::unique_ptr<TImagePeer> WidgetSet::NewImagePeer() {
    return std::make_unique<TGtkImage>();
}
