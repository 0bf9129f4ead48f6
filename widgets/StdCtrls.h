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

private:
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
// that would run past its window's right edge is drawn in a smaller size of
// its font (no smaller than MinFitPoints or MinFitPixels); Font() stays the
// font asked for.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& ACaption);
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool AAutoSize);

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void Loaded() override;

    static constexpr int MinFitPoints = 6, MinFitPixels = 8;

protected:
    bool AutoSizes() const override { return FAutoSize; }
    GdkWindow* CursorWindow() const override;
    void FontChanged() override;

private:
    void FitToWindow();
    int DoButtonPress(GtkWidget* ABox, void* AEvent);
    int DoButtonRelease(GtkWidget* ABox, void* AEvent);

    GtkWidget* FLabel;  // inside Handle(), an event box without a window of its own
    bool FAutoSize = true;
    bool FPressed = false;
};
