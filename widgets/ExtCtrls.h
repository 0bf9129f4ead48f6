#pragma once
// Radio group and image.

#include <string>
#include <vector>

#include "widgets/Controls.h"

// A framed group of radio buttons laid out in Columns columns of equal width.
// ItemIndex is the selected item from 0, or -1 when none is selected.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& ACaption);
    const std::vector<std::string>& Items() const noexcept { return FItems; }
    void SetItems(std::vector<std::string> AItems);
    int Columns() const noexcept { return FColumns; }
    void SetColumns(int AColumns);
    int ItemIndex() const;
    void SetItemIndex(int AIndex);

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

private:
    void BuildButtons();

    GtkWidget* FPadding = nullptr;     // inside Handle()
    GtkWidget* FTable = nullptr;       // inside FPadding
    GtkWidgetPtr FNoneButton;          // never shown: active when no item is selected
    std::vector<GtkWidget*> FButtons;  // inside FTable, one per item
    std::vector<std::string> FItems;
    int FColumns = 1;
};

// A picture from the program's resources (see Resources.h). With Stretch it is
// scaled to the control's size, with Proportional keeping its aspect ratio;
// it stands in the control's top-left corner.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);

    const std::string& Picture() const noexcept { return FPicture; }
    void SetPicture(std::string AResourceName);
    bool Stretch() const noexcept { return FStretch; }
    void SetStretch(bool AStretch);
    bool Proportional() const noexcept { return FProportional; }
    void SetProportional(bool AProportional);

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

protected:
    void BoundsChanged() override;

private:
    void ShowPicture();

    std::string FPicture;
    bool FStretch = false;
    bool FProportional = false;
};
