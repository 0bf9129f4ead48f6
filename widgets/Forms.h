#pragma once
// TForm: a top-level window. Its client area (below the menu bar, if any) is
// ClientWidth x ClientHeight; Width and Height are the whole window without
// the window manager's frame, the menu bar included.

#include <functional>
#include <string>

#include "widgets/Controls.h"
#include "widgets/Scale.h"

class TMainMenu;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// The desktop's resolution in pixels per inch, as the widget set has it;
// DefaultDesignTimePPI when the desktop asks for none.
int ScreenPixelsPerInch();

class TForm : public TWinControl {
public:
    // The menu bar's height as the window library designs it, at
    // DefaultDesignTimePPI: a designed length of the window, scaled with the
    // window's others. What the window shows is MenuBarShownHeight().
    static constexpr int MenuBarHeight = 20;

    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& ACaption);
    int ClientWidth() const noexcept { return FClientWidth; }
    int ClientHeight() const noexcept { return FClientHeight; }
    void SetClientSize(int AClientWidth, int AClientHeight);
    // The limits of the whole window, as the window manager is told them:
    // those of the client area with the menu bar as shown added.
    TSizeConstraints Constraints() const;
    // The limits of the client area, the window's own. A description gives
    // the whole window's (Constraints.MinHeight, the designed menu bar
    // included); the loader takes them to client terms before it scales, so
    // that they round as the client height does.
    const TSizeConstraints& ClientConstraints() const noexcept { return FClientConstraints; }
    void SetClientConstraints(const TSizeConstraints& AConstraints);
    TPosition Position() const noexcept { return FPosition; }
    void SetPosition(TPosition APosition);
    TFormBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle ABorderStyle);
    TMainMenu* Menu() const noexcept { return FMenu; }
    void SetMenu(TMainMenu* AMenu);

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Closing the main window terminates the application; closing a modal
    // window ends ShowModal with mrCancel; any other window is hidden.
    void Close();
    // Shows the window modally: the other windows take no input until it
    // closes. Returns the modal result (mrCancel when closed by the frame).
    TModalResult ShowModal();
    TModalResult ModalResult() const noexcept { return FModalResult; }
    // A modal window closes as soon as its result is set.
    void SetModalResult(TModalResult AResult);
    bool Modal() const noexcept { return FModal; }

    // The window's scale (Scale.h): whether its description asks for it,
    // the resolution that is designed at, and the one its lengths are for.
    // Set by the loader before it reads any length, and when the desktop's
    // resolution changes.
    const TScale& Scale() const noexcept { return FScale; }
    void SetScale(const TScale& AScale);
    bool Scaled() const noexcept { return FScale.Scaled; }
    int DesignTimePPI() const noexcept { return FScale.DesignTimePPI; }
    int PixelsPerInch() const noexcept { return FScale.PixelsPerInch; }
    // The menu bar's designed height, in the description's terms.
    int DesignedMenuBarHeight() const noexcept { return FScale.Designed(MenuBarHeight); }
    // The menu bar's height in the window: its designed height at the
    // window's scale, or more where its titles need more; 0 without a menu.
    // Height() and Constraints() are the client area's with this added.
    int MenuBarShownHeight() const;
    // Called by the loader: sets every length for another resolution. From
    // then on the window follows the desktop's resolution and theme font: at
    // once while it is shown, else when it is next shown.
    using TScaler = std::function<void(int APixelsPerInch)>;
    void SetScaler(TScaler AScaler);
    // Scales the window to the desktop's resolution now, if it differs, and
    // fits its texts again after a change of the theme's font.
    void ScaleToScreen();

    TFormPeer& FormPeer() const noexcept { return static_cast<TFormPeer&>(Peer()); }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void Loaded() override;

protected:
    void BoundsChanged() override;
    void VisibleChanged() override;
    std::optional<TSize> ClientRoom() const override;
    TScale ChildScale() const override { return FScale; }
    bool FitsOwnSizes() const override { return FScale.Scaled; }

private:
    void UpdateSize();
    void DesktopChanged(bool AThemeFont);
    void HoldMenuBarHeight();
    void UpdateSizeLimits();
    void PlaceForModal();

    std::string FCaption;
    int FClientWidth = 0, FClientHeight = 0;
    TSizeConstraints FClientConstraints;
    TPosition FPosition = TPosition::poDesigned;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TMainMenu* FMenu = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;  // while ShowModal runs
    TScale FScale;
    TScaler FScaler;
    bool FTextsStale = false;  // the theme's font changed while hidden
};
