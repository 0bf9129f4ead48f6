#pragma once
// TForm: a top-level window. Its client area (below the menu bar, if any) is
// ClientWidth x ClientHeight; Width and Height are the whole window without
// the window manager's frame, the menu bar included.

#include <functional>
#include <string>

#include "widgets/Controls.h"

class TMainMenu;

enum class TPosition { poDesigned, poDesktopCenter, poMainFormCenter };
enum class TFormBorderStyle { bsSizeable, bsDialog };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// Size limits of a window; 0 is no limit.
struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

// The desktop's resolution in pixels per inch, as GTK has it (the XSETTINGS
// value Xft/DPI, else the Xft.dpi resource); TForm::DefaultDesignTimePPI when
// the desktop tells none.
int ScreenPixelsPerInch();

class TForm : public TWinControl {
public:
    // The menu bar's designed height, at DefaultDesignTimePPI: a length of
    // the design, scaled with the window's others. What the window shows is
    // MenuBarShownHeight().
    static constexpr int MenuBarHeight = 20;
    // The resolution a description is designed at unless it says otherwise.
    static constexpr int DefaultDesignTimePPI = 96;

    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    std::string Caption() const;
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
    bool Modal() const noexcept { return FModalLoop != nullptr; }

    // Scaled windows (see FormLoader.h): whether the description asks for
    // it, the resolution it was designed at, and the one its lengths are for.
    bool Scaled() const noexcept { return FScaled; }
    int DesignTimePPI() const noexcept { return FDesignTimePPI; }
    int PixelsPerInch() const noexcept { return FPixelsPerInch; }
    // The menu bar's height in the window: MenuBarHeight at the window's
    // scale, or more where its titles need more; 0 without a menu. Height()
    // and Constraints() are the client area's with this added.
    int MenuBarShownHeight() const;
    // Called by the loader: the resolution the lengths are for.
    void SetScale(int APixelsPerInch);
    // Called by the loader: sets every length for another resolution. From
    // then on the window follows the desktop's resolution and theme font: at
    // once while it is shown, else when it is next shown.
    using TScaler = std::function<void(int APixelsPerInch)>;
    void SetScaler(TScaler AScaler);
    // Scales the window to the desktop's resolution now, if it differs, and
    // fits its texts again after a change of the theme's font.
    void ScaleToScreen();

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void Loaded() override;

protected:
    void BoundsChanged() override;
    void VisibleChanged() override;

private:
    void UpdateSize();
    void DoResolutionChanged(void* ASettings, void* AProperty);
    void DoThemeFontChanged(void* ASettings, void* AProperty);
    void HoldMenuBarHeight();
    void UpdateGeometryHints();
    void PlaceForModal();
    void ApplyFrameFunctions();
    void DoRealize(GtkWidget* AWindow);
    int DoDeleteEvent(GtkWidget* AWindow, void* AEvent);

    GtkWidget* FBox = nullptr;  // inside Handle(): menu bar on top, client area below
    std::string FCaption;
    int FClientWidth = 0, FClientHeight = 0;
    TSizeConstraints FClientConstraints;
    TPosition FPosition = TPosition::poDesigned;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TMainMenu* FMenu = nullptr;
    TModalResult FModalResult = mrNone;
    GMainLoop* FModalLoop = nullptr;  // while ShowModal runs
    bool FScaled = false;
    int FDesignTimePPI = DefaultDesignTimePPI;
    int FPixelsPerInch = DefaultDesignTimePPI;
    TScaler FScaler;
    unsigned long FResolutionHandler = 0;  // on the screen's GtkSettings
    unsigned long FThemeFontHandler = 0;   // the same
    bool FTextsStale = false;              // the theme's font changed while hidden
};
