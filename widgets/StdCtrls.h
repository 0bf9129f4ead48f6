#pragma once
// The standard controls: push button, one-line edit, label.

#include <string>

#include "widgets/Controls.h"

// A push button; its caption is plain text (no underline accelerator).
class TButton : public TControl {
public:
    explicit TButton(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& ACaption);

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

protected:
    // A caption that would not fit the button is drawn smaller, as a label's.
    void FontChanged() override;

private:
    void FitCaption();
    void DoClicked(GtkWidget* AButton);
};

// A one-line edit. Color is the background; Font.Color the text colour. The
// theme colours (clDefault, clWindowText) leave the theme's own colours.
class TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner);

    std::string Text() const;  // UTF-8
    void SetText(const std::string& AText);
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool AReadOnly);
    TColor Color() const noexcept { return FColor; }
    void SetColor(TColor AColor);

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

protected:
    void FontChanged() override;

private:
    TColor FColor = clDefault;
    bool FReadOnly = false;
};

// A caption that draws no background of its own and sizes itself to its text.
// It is clicked when the left button is pressed and released over it. A text
// that would run past its column or into the control below it is drawn in a
// smaller size of its font (no smaller than MinFitPoints or MinFitPixels);
// Font() stays the font asked for. Its column ends at the nearest visible
// control to its right in its row (Top to Top + Height), else at the window's
// right edge; below it, the nearest visible control that reaches into the
// column (which its box may overlap by a pixel, as in the designed look),
// else the window's bottom edge.
//
// For assistive technology (when the toolkit's accessibility modules are
// loaded, at start or later) a label may name a control, FocusControl: the
// control is labelled by the label, the label is the label for it, and the
// caption of the control's first label is its accessible name. A label that
// opens a web page is marked with its LinkAddress, which is then its
// accessible description. Neither changes what is drawn or what a click or a
// key does.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    std::string Caption() const;
    void SetCaption(const std::string& ACaption);
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool AAutoSize);
    TControl* FocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TControl* AControl);
    const std::string& LinkAddress() const noexcept { return FLinkAddress; }
    void SetLinkAddress(const std::string& AAddress);

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void Loaded() override;

    static constexpr int MinFitPoints = 6, MinFitPixels = 8;

protected:
    bool AutoSizes() const override { return FAutoSize; }
    GdkWindow* CursorWindow() const override;
    void FontChanged() override;
    void Notification(TControl* AControl) override;

private:
    void FitToRoom();
    void ShowFocusControlName();
    void ShowLinkAddress();
    void DoModulesChanged(void* ASettings, void* AProperty);
    int DoButtonPress(GtkWidget* ABox, void* AEvent);
    int DoButtonRelease(GtkWidget* ABox, void* AEvent);
    int DoActivateLink(GtkWidget* ALabel, const char* AAddress);

    GtkWidget* FLabel;  // inside Handle(), an event box without a window of its own
    // A label read from a window's description fits its text once, when the
    // whole window is read: the sizes, fonts and neighbours that each
    // property brings before then are passing states, and laying the text
    // out in each would load fonts that are never shown.
    enum class TReading { NotRead, Reading, Read } FReading = TReading::NotRead;
    bool FAutoSize = true;
    bool FPressed = false;
    TControl* FFocusControl = nullptr;  // cleared through Notification
    std::string FLinkAddress;
    unsigned long FModulesHandler = 0;  // on the settings' gtk-modules
};
