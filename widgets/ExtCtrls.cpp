/*
 * Presents a GTK frame of radio buttons and a GTK image as controls that a form description can
 * fill through ReadProperty. The radio group stores no index: the selection lives in the GTK
 * buttons, so a change of items or columns reads it, rebuilds the buttons and sets it again. The
 * image stores a resource name and two flags, and a change of these or of the bounds shows the
 * picture anew.
 */
#include "widgets/ExtCtrls.h"

#include <algorithm>

#include <gtk/gtk.h>

#include "widgets/Resources.h"
#include "widgets/WidgetSet.h"

namespace {

// Spacing between the frame and the buttons, left and right.
constexpr int GroupPadding = 6;

}  // namespace

// The hidden button has to exist before BuildButtons, which activates it and puts the item buttons
// into its group. FPadding stays valid after SetHandle has taken the frame over, since the frame
// contains it.
TRadioGroup::TRadioGroup(TComponent* AOwner) : TControl(AOwner) {
    GtkWidgetPtr Frame = OwnWidget(gtk_frame_new(""));
    FPadding = WidgetSet::AddPaddedBox(Frame.get(), GroupPadding);
    if (GtkWidget* Caption = gtk_frame_get_label_widget(GTK_FRAME(Frame.get())))
        gtk_widget_show(Caption);
    FNoneButton = OwnWidget(gtk_radio_button_new(nullptr));
    SetHandle(std::move(Frame));
    SetTabStop(true);
    BuildButtons();
}

std::string TRadioGroup::Caption() const {
    const char* Text = gtk_frame_get_label(GTK_FRAME(Handle()));
    return Text ? Text : "";
}

void TRadioGroup::SetCaption(const std::string& ACaption) {
    gtk_frame_set_label(GTK_FRAME(Handle()), ACaption.c_str());
    FontChanged();
}

// The selection is kept by position, not by text: with item 2 selected, a new list of two items
// has no such index, and none is selected.
void TRadioGroup::SetItems(std::vector<std::string> AItems) {
    const int Selected = ItemIndex();
    FItems = std::move(AItems);
    BuildButtons();
    SetItemIndex(Selected);
}

void TRadioGroup::SetColumns(int AColumns) {
    const int Selected = ItemIndex();
    FColumns = std::max(1, AColumns);
    BuildButtons();
    SetItemIndex(Selected);
}

int TRadioGroup::ItemIndex() const {
    for (std::size_t I = 0; I < FButtons.size(); ++I)
        if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(FButtons[I])))
            return static_cast<int>(I);
    return -1;
}

void TRadioGroup::SetItemIndex(int AIndex) {
    // A GTK radio group always has one active button: the hidden one stands for "none".
    GtkWidget* Button = AIndex >= 0 && AIndex < static_cast<int>(FButtons.size())
                            ? FButtons[AIndex]
                            : FNoneButton.get();
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Button), TRUE);
}

void TRadioGroup::BuildButtons() {
    // The buttons go with the grid that contains them, so the pointers in FButtons are dropped at
    // once.
    if (FTable) gtk_widget_destroy(FTable);
    FButtons.clear();
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(FNoneButton.get()), TRUE);
    const int Count = static_cast<int>(FItems.size());
    // Rounded up: five items in two columns give (5 + 2 - 1) / 2 = 3 rows, so items 0 to 2 stand
    // in the first column, 3 and 4 in the second. An empty list still gets one row.
    const int Rows = std::max(1, (Count + FColumns - 1) / FColumns);
    FTable = WidgetSet::NewEqualGrid(Rows, FColumns);
    gtk_container_add(GTK_CONTAINER(FPadding), FTable);
    gtk_widget_show(FTable);
    for (int I = 0; I < Count; ++I) {
        GtkWidget* Button = gtk_radio_button_new_with_label_from_widget(
            GTK_RADIO_BUTTON(FNoneButton.get()), FItems[I].c_str());
        // Items fill the first column from the top, then the next.
        WidgetSet::AttachToGrid(FTable, Button, I / Rows, I % Rows);
        gtk_widget_show(Button);
        FButtons.push_back(Button);
    }
    FontChanged();
}

// ItemIndex picks among buttons that exist already, so a description has to give Items first; an
// index read before them selects none.
void TRadioGroup::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else if (AName == "Items")
        SetItems(AValue.AsList());
    else if (AName == "Columns")
        SetColumns(AValue.AsInt());
    else if (AName == "ItemIndex")
        SetItemIndex(AValue.AsInt());
    else
        TControl::ReadProperty(AName, AValue);
}

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    GtkWidgetPtr Image = OwnWidget(gtk_image_new());
    WidgetSet::AlignLeft(Image.get(), 0.0f);
    SetHandle(std::move(Image));
}

void TImage::SetPicture(std::string AResourceName) {
    FPicture = std::move(AResourceName);
    ShowPicture();
}

void TImage::SetStretch(bool AStretch) {
    FStretch = AStretch;
    ShowPicture();
}

void TImage::SetProportional(bool AProportional) {
    FProportional = AProportional;
    ShowPicture();
}

void TImage::BoundsChanged() {
    TControl::BoundsChanged();
    ShowPicture();
}

// Starts from the resource each time, so that repeated resizing doesn't scale a picture that was
// scaled before.
void TImage::ShowPicture() {
    if (FPicture.empty()) {
        gtk_image_clear(GTK_IMAGE(Handle()));
        return;
    }
    GObjectPtr<GdkPixbuf> Picture = LoadResourcePixbuf(FPicture);
    const int PictureWidth = gdk_pixbuf_get_width(Picture.get());
    const int PictureHeight = gdk_pixbuf_get_height(Picture.get());
    if (FStretch && Width() > 0 && Height() > 0) {
        int NewWidth = Width(), NewHeight = Height();
        // A 200 x 100 picture in a 100 x 100 control: 200 * 100 >= 100 * 100, so the width stays
        // 100 and the height becomes 100 * 100 / 200 = 50. Very flat or narrow pictures keep at
        // least one pixel.
        if (FProportional) {
            // The larger of the two ratios decides; the other side gets smaller.
            if (static_cast<long>(PictureWidth) * Height() >=
                static_cast<long>(PictureHeight) * Width())
                NewHeight = std::max(1, PictureHeight * Width() / PictureWidth);
            else
                NewWidth = std::max(1, PictureWidth * Height() / PictureHeight);
        }
        Picture.reset(
            gdk_pixbuf_scale_simple(Picture.get(), NewWidth, NewHeight, GDK_INTERP_BILINEAR));
    }
    gtk_image_set_from_pixbuf(GTK_IMAGE(Handle()), Picture.get());
}

void TImage::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Picture")
        SetPicture(AValue.AsString());
    else if (AName == "Stretch")
        SetStretch(AValue.AsBool());
    else if (AName == "Proportional")
        SetProportional(AValue.AsBool());
    else
        TControl::ReadProperty(AName, AValue);
}
