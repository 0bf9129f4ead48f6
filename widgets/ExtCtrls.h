#pragma once
// Radio group and image.

#include <optional>
#include <string>
#include <vector>

#include "widgets/Controls.h"

// A framed group of radio buttons laid out in Columns columns of equal width.
// ItemIndex is the selected item from 0, or -1 when none is selected.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TComponent* AOwner);

    std::string Caption() const { return FGroupPeer->Caption(); }
    void SetCaption(const std::string& ACaption);
    const std::vector<std::string>& Items() const noexcept { return FItems; }
    void SetItems(std::vector<std::string> AItems);
    int Columns() const noexcept { return FColumns; }
    void SetColumns(int AColumns);
    int ItemIndex() const { return FGroupPeer->ItemIndex(); }
    void SetItemIndex(int AIndex) { FGroupPeer->SetItemIndex(AIndex); }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

private:
    void BuildButtons();

    TRadioGroupPeer* FGroupPeer;
    std::vector<std::string> FItems;
    int FColumns = 1;
};

// A picture from the program's resources (see Resources.h). With Stretch it is
// scaled to the control's size, with Proportional keeping its aspect ratio;
// it stands in the control's top-left corner.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);

    const std::string& Picture() const noexcept { return FPictureName; }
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

    TImagePeer* FImagePeer;
    std::string FPictureName;
    std::optional<TPicture> FPicture;  // as stored
    bool FStretch = false;
    bool FProportional = false;
};
