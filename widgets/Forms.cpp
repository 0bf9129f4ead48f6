#include "widgets/Forms.h"

#include <algorithm>

#include "widgets/Errors.h"
#include "widgets/InputGate.h"
#include "widgets/Menus.h"

namespace {

TPosition PositionFromName(const std::string& AName) {
    if (AName == "poDesigned") return TPosition::poDesigned;
    if (AName == "poDesktopCenter") return TPosition::poDesktopCenter;
    if (AName == "poMainFormCenter") return TPosition::poMainFormCenter;
    throw EParserError("unknown position " + AName);
}

TFormBorderStyle BorderStyleFromName(const std::string& AName) {
    if (AName == "bsSizeable") return TFormBorderStyle::bsSizeable;
    if (AName == "bsDialog") return TFormBorderStyle::bsDialog;
    throw EParserError("unknown border style " + AName);
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetVisible(false);
    SetPeer(WidgetSet::NewFormPeer());
    // Closing by the frame is Close: the window is hidden or the program
    // ends, but the toolkit does not destroy it.
    FormPeer().OnCloseQuery = [this] { Close(); };
}

TForm::~TForm() {
    InputGate.FormDestroyed(this);
}

void TForm::SetCaption(const std::string& ACaption) {
    FCaption = ACaption;
    FormPeer().SetCaption(FCaption);
}

void TForm::SetClientSize(int AClientWidth, int AClientHeight) {
    FClientWidth = AClientWidth;
    FClientHeight = AClientHeight;
    UpdateSize();
    LayoutChanged();
}

void TForm::UpdateSize() {
    SetBounds(Left(), Top(), FClientWidth, FClientHeight + MenuBarShownHeight());
}

int TForm::MenuBarShownHeight() const {
    return FMenu ? FMenu->Peer().ShownHeight() : 0;
}

void TForm::HoldMenuBarHeight() {
    // A window that is not scaled keeps the bar at its designed height.
    if (FMenu) FMenu->Peer().HoldHeight(FScale.Length(DesignedMenuBarHeight()), FScale.Scaled);
}

void TForm::SetScale(const TScale& AScale) {
    FScale = AScale;
    HoldMenuBarHeight();
    ChildScaleChanged();
}

void TForm::SetScaler(TScaler AScaler) {
    FScaler = std::move(AScaler);
    // The toolkit has taken the new resolution or theme font, and shown the
    // fonts in it, when it tells of them.
    FormPeer().OnResolutionChanged = [this] { DesktopChanged(false); };
    FormPeer().OnThemeFontChanged = [this] { DesktopChanged(true); };
}

void TForm::DesktopChanged(bool AThemeFont) {
    // Texts and menu titles take another size; a hidden window follows when
    // it is next shown.
    if (AThemeFont) FTextsStale = true;
    if (Visible()) ScaleToScreen();
}

void TForm::ScaleToScreen() {
    if (!FScaler) return;
    const int PixelsPerInch = ScreenPixelsPerInch();
    if (PixelsPerInch == FScale.PixelsPerInch && !FTextsStale) return;
    FTextsStale = false;
    if (PixelsPerInch != FScale.PixelsPerInch) {
        HoldLayout(true);
        FScaler(PixelsPerInch);
        HoldLayout(false);
    }
    // The menu bar's titles ask for their new size before the window's is
    // decided from it.
    FormPeer().TakeStyleChanges();
    UpdateSize();
    UpdateSizeLimits();
    // Texts sized in points have grown or shrunk with the resolution or the
    // theme's font: each decides again how large it can be drawn.
    FitTextsAgain();
}

void TForm::BoundsChanged() {
    // The window takes the size of what it holds: the client area and the menu bar.
    FormPeer().SetClientSize({FClientWidth, FClientHeight});
}

std::optional<TSize> TForm::ClientRoom() const {
    if (FClientWidth <= 0) return std::nullopt;
    return TSize{FClientWidth, FClientHeight};
}

void TForm::SetClientConstraints(const TSizeConstraints& AConstraints) {
    FClientConstraints = AConstraints;
    UpdateSizeLimits();
}

TSizeConstraints TForm::Constraints() const {
    return WindowConstraints(FClientConstraints, MenuBarShownHeight());
}

void TForm::UpdateSizeLimits() {
    FormPeer().SetSizeLimits(Constraints());
}

void TForm::SetPosition(TPosition APosition) {
    FPosition = APosition;
    FormPeer().SetPosition(FPosition);
    UpdateSizeLimits();
}

void TForm::SetBorderStyle(TFormBorderStyle ABorderStyle) {
    FBorderStyle = ABorderStyle;
    FormPeer().SetBorderStyle(FBorderStyle);
}

void TForm::SetMenu(TMainMenu* AMenu) {
    FMenu = AMenu;
    FormPeer().SetMenu(FMenu ? &FMenu->Peer() : nullptr);
    HoldMenuBarHeight();
    UpdateSize();
}

void TForm::VisibleChanged() {
    if (!HasPeer()) return;
    // The resolution may have changed while the window was hidden.
    if (Visible()) ScaleToScreen();
    Peer().SetVisible(Visible());
}

void TForm::Close() {
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    Hide();
    if (InputGate.MainForm() == this) InputGate.Terminate();
}

void TForm::SetModalResult(TModalResult AResult) {
    FModalResult = AResult;
    // ShowModal's loop looks again.
    if (FModal && FModalResult != mrNone) WidgetSet::WakeUp();
}

void TForm::PlaceForModal() {
    TForm* MainForm = InputGate.MainForm();
    if (FPosition == TPosition::poMainFormCenter && MainForm && MainForm != this &&
        MainForm->Visible()) {
        // From the sizes this library keeps, not corrected to the screen.
        FormPeer().OpenAt(CenteredOver(MainForm->FormPeer().Place(),
                                       {MainForm->Width(), MainForm->Height()},
                                       {Width(), Height()}));
    } else if (FPosition != TPosition::poDesigned) {
        FormPeer().OpenCentred();
    }
}

TModalResult TForm::ShowModal() {
    if (Modal()) throw EInvalidOperation("Window " + Name() + " is already shown modally");
    TForm* MainForm = InputGate.MainForm();
    FormPeer().SetModal(true, MainForm && MainForm != this ? &MainForm->FormPeer() : nullptr);
    // Placed by its size at the desktop's resolution of now.
    ScaleToScreen();
    PlaceForModal();

    FModal = true;
    FModalResult = mrNone;
    InputGate.ModalStarted(this);
    struct TEndModal {
        TForm& Form;
        ~TEndModal() {
            InputGate.ModalEnded(&Form);
            Form.FModal = false;
            Form.Hide();
            Form.FormPeer().SetModal(false, nullptr);
        }
    } EndModal{*this};

    Show();
    FormPeer().Present();
    while (FModalResult == mrNone) WidgetSet::HandleMessage();
    return FModalResult;
}

void TForm::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else if (AName == "ClientWidth")
        SetClientSize(AValue.AsInt(), FClientHeight);
    else if (AName == "ClientHeight")
        SetClientSize(FClientWidth, AValue.AsInt());
    else if (AName == "Constraints.MinWidth")
        FClientConstraints.MinWidth = AValue.AsInt();
    else if (AName == "Constraints.MinClientHeight")
        FClientConstraints.MinHeight = AValue.AsInt();
    else if (AName == "Constraints.MaxWidth")
        FClientConstraints.MaxWidth = AValue.AsInt();
    else if (AName == "Constraints.MaxClientHeight")
        FClientConstraints.MaxHeight = AValue.AsInt();
    else if (AName == "Position")
        SetPosition(PositionFromName(AValue.AsIdentifier()));
    else if (AName == "BorderStyle")
        SetBorderStyle(BorderStyleFromName(AValue.AsIdentifier()));
    else if (AName == "Menu") {
        auto* Menu = dynamic_cast<TMainMenu*>(FindComponent(AValue.AsIdentifier()));
        if (!Menu)
            throw EParserError("line " + std::to_string(AValue.Line) + ": no menu " +
                               AValue.AsIdentifier());
        SetMenu(Menu);
    } else if (AName == "Left" || AName == "Top" || AName == "Width" || AName == "Height" ||
               AName == "Visible")
        // A window's size comes from its client size, its place from Position.
        TLoadable::ReadProperty(AName, AValue);
    else
        TWinControl::ReadProperty(AName, AValue);
}

void TForm::Loaded() {
    TWinControl::Loaded();
    UpdateSizeLimits();
}

int ScreenPixelsPerInch() {
    return WidgetSet::DesktopResolution().value_or(DefaultDesignTimePPI);
}
