#pragma once
// The standard controls: push button, one-line edit, label.

#include <string>

#include "widgets/Controls.h"

// A push button; its caption is plain text (no underline accelerator). A
// caption that would not fit the button is drawn smaller, as a label's, in
// windows that are scaled.
class TButton : public TControl {
public:
    explicit TButton(TComponent* AOwner);

    std::string Caption() const { return FButtonPeer->Caption(); }
    void SetCaption(const std::string& ACaption);
    TTextFit TextFit() const override { return TTextFit::OwnSize; }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

private:
    TButtonPeer* FButtonPeer;
};

// A one-line edit. Color is the background; Font.Color the text colour. The
// theme colours (clDefault, clWindowText) leave the theme's own colours.
class TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner);

    std::string Text() const { return FEditPeer->Text(); }  // UTF-8
    void SetText(const std::string& AText) { FEditPeer->SetText(AText); }
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool AReadOnly);
    TColor Color() const noexcept { return FColor; }
    void SetColor(TColor AColor);

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

protected:
    void FontChanged() override;

private:
    TEditPeer* FEditPeer;
    TColor FColor = clDefault;
    bool FReadOnly = false;
};

// A caption that draws no background of its own and sizes itself to its text.
// It is clicked when the left button is pressed and released over it. A text
// that would run past its column or into the control below it (the room its
// window hands it, Layout.h) is drawn in a smaller size of its font; Font()
// stays the font asked for.
//
// For assistive technology (when the toolkit's accessibility modules are
// loaded, at start or later) a label may name a control, FocusControl: the
// control is labelled by the label, the label is the label for it, and the
// caption of the control's first label (the first given that still names
// it) is its accessible name; once no label is left, its name is empty. A label that
// opens a web page is marked with its LinkAddress, which is then its
// accessible description. Neither changes what is drawn or what a click or a
// key does.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    std::string Caption() const { return FLabelPeer->Caption(); }
    void SetCaption(const std::string& ACaption);
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool AAutoSize);
    TControl* FocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TControl* AControl);
    const std::string& LinkAddress() const noexcept { return FLinkAddress; }
    void SetLinkAddress(const std::string& AAddress);
    TTextFit TextFit() const override { return FAutoSize ? TTextFit::Column : TTextFit::None; }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;

protected:
    bool AutoSizes() const override { return FAutoSize; }
    void Notification(TControl* AControl) override;

private:
    // AControl's accessible name from the labels that name it.
    static void NameFromLabels(TControl& AControl);

    TLabelPeer* FLabelPeer;
    bool FAutoSize = true;
    TControl* FFocusControl = nullptr;  // cleared through Notification
    std::string FLinkAddress;
};
