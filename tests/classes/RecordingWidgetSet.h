#pragma once
// A widget set with no toolkit behind it, for the tests of the window
// library's classes. Linked with the classes' own objects in place of a
// toolkit's peers, it
// - records what each class tells its peer (sizes, places, fonts, texts,
//   scales, names, the tab order, modality, what the dialogs were asked);
// - answers what a toolkit would: a text's size as its font asks it, whether
//   it fits a room (RecordedTextFits), an edit's text, the menu bar's height;
// - lets a test play the user. What the user does next waits in a queue
//   (UserDoes) that the event loop takes one action at a time, each as the
//   toolkit delivers an event: at the callback edge. A click reaches the
//   classes as the toolkit's click signal does, with no input gate in
//   between (as an assistive technology's click does), so that the classes'
//   own rule decides what a busy window does with it. Each dialog takes the
//   next answer queued for it.
// The event loop never hangs: with no action left and no wake-up coming it
// raises TNoEventComing.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/ExtCtrls.h"
#include "widgets/Forms.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"
#include "widgets/WidgetSet.h"

namespace recording {

// The event loop was asked to wait for an event that the test does not give.
class TNoEventComing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How long the event loop waits for a wake-up when the user has nothing
// left to do, and a test's work for the user's action: far longer than any
// of them takes, so that only a wait that nothing would end reaches it.
inline constexpr std::chrono::seconds NoEventBound{30};

// How the recording toolkit measures a text of ALength bytes drawn at
// ASize (the tests' texts are ASCII): each byte as wide as the size, the
// line twice as high.
bool RecordedTextFits(std::size_t ALength, TTextSize ASize, TSize ARoom);

// What a dialog was asked: its options and the window it stood over.
struct TOpenDialogCall {
    WidgetSet::TOpenDialogOptions Options;
    TFormPeer* Parent = nullptr;
};
struct TInputQueryCall {
    WidgetSet::TInputQueryOptions Options;
    TFormPeer* Parent = nullptr;
};
struct TErrorReportCall {
    std::string Title, Text;
    TFormPeer* Parent = nullptr;
};

class TRecordingFormPeer;

// The desktop as the recording widget set has it: what it tells, what it
// was told, and what the user does.
struct TRecordingDesktop {
    // What the desktop tells; the test sets it.
    std::optional<int> Resolution;  // none: the desktop asks for none
    double ThemeFontPoints = 9;
    int MenuTitlesHeight = 16;  // what the menu bar's titles need in the theme's font
    std::optional<TServerTime> BusyEndTime;
    // The input given during a busy wait arrives only when the test lets it
    // (HeldBusyInput, in turn), as a compositor answers in its own time.
    bool HoldBusyInput = false;
    std::deque<std::function<void()>> HeldBusyInput;

    // What the user does next, one action an event.
    std::deque<std::function<void()>> UserActions;
    // The dialogs' answers, taken in turn; an unanswered dialog fails the
    // test and is cancelled (an error report: OK, so that the test goes on).
    std::deque<std::optional<std::string>> OpenDialogAnswers;
    std::deque<std::optional<WidgetSet::TInputQueryAnswer>> InputQueryAnswers;
    std::deque<bool> ErrorReportAnswers;  // true: OK

    // What the widget set was told.
    bool Initialized = false;
    std::string ProgramName;
    std::vector<TOpenDialogCall> OpenDialogs;
    std::vector<TInputQueryCall> InputQueries;
    std::vector<TErrorReportCall> ErrorReports;
    int Flushes = 0;
    int BusyPeersMade = 0, BusyPeersEnded = 0, BusyPeersGone = 0;

    // The peers alive, of every kind; the windows' among them, oldest first.
    int LivePeers = 0;
    std::vector<TRecordingFormPeer*> Forms;
};

TRecordingDesktop& Desktop();

// The last of the calls recorded; raises when there was none.
template <class TCall>
const TCall& Last(const std::vector<TCall>& ACalls) {
    if (ACalls.empty()) throw std::logic_error("the widget set was never asked");
    return ACalls.back();
}

// The test plays the user: AAction runs at the event loop's next event.
void UserDoes(std::function<void()> AAction);
// The desktop's resolution or theme font changes: every window's peer tells
// its window, as a toolkit does once it has taken the change.
void ChangeResolution(std::optional<int> APixelsPerInch);
void ChangeThemeFont(double APoints, int AMenuTitlesHeight);
// After each test: what the test left for the widget set (actions, answers,
// peers) as messages, and the desktop as at the start.
std::vector<std::string> LeftBehind();
void StartOver();

// Counts itself among the live peers.
class TLivePeer {
public:
    TLivePeer() { ++Desktop().LivePeers; }
    ~TLivePeer() { --Desktop().LivePeers; }
    TLivePeer(const TLivePeer&) = delete;
    TLivePeer& operator=(const TLivePeer&) = delete;
};

// What every control's peer records.
template <class TPeer>
class TRecordingControlPeer : public TPeer, private TLivePeer {
public:
    // There is no toolkit control.
    THandle Handle() const noexcept override { return nullptr; }
    void SetSize(TSize ASize, bool AAutoSize) override {
        Size = ASize;
        AutoSize = AAutoSize;
    }
    void SetVisible(bool AVisible) override { Visible = AVisible; }
    void SetCursor(TCursor ACursor) override { Cursor = ACursor; }
    void ShowFont(const TFont& AFont) override {
        Font = AFont;
        Font->OnChange = nullptr;  // a copy: it tells the control nothing
    }
    std::optional<TTextSize> ShowAskedTextSize() override {
        const std::optional<std::string> Text = MeasuredText();
        if (!Text) return std::nullopt;
        ShownTextSize = AskedTextSize();
        return ShownTextSize;
    }
    bool TextFitsAt(TTextSize ASize, TSize ARoom) override {
        RoomsAsked.push_back(ARoom);
        return RecordedTextFits(MeasuredText().value_or("").size(), ASize, ARoom);
    }
    void ShowTextSize(TTextSize ASize) override { ShownTextSize = ASize; }
    void ShowScale(const TScale& AScale) override { Scale = AScale; }
    void SetAccessibleName(const std::string& AName) override { AccessibleName = AName; }

    // The size the font asks for: its own in pixels, else the theme's in points.
    TTextSize AskedTextSize() const {
        if (Font && Font->Height() > 0) return {static_cast<double>(Font->Height()), true};
        return {Desktop().ThemeFontPoints, false};
    }

    TSize Size;
    bool AutoSize = false;
    bool Visible = false;
    TCursor Cursor = crDefault;
    std::optional<TFont> Font;
    std::optional<TTextSize> ShownTextSize;  // as drawn now
    std::vector<TSize> RoomsAsked;           // by TextFitsAt, in turn
    std::optional<TScale> Scale;
    std::string AccessibleName;

protected:
    // The text that the control's font sizes, whose size its window fits;
    // none for a control whose text takes no room of its window's.
    virtual std::optional<std::string> MeasuredText() const { return std::nullopt; }
};

class TRecordingFormPeer : public TRecordingControlPeer<TFormPeer> {
public:
    TRecordingFormPeer();
    ~TRecordingFormPeer() override;

    void AddChild(TControlPeer& AChild, TPoint APlace) override;
    void MoveChild(TControlPeer& AChild, TPoint APlace) override;
    void RemoveChild(TControlPeer& AChild) noexcept override;
    void SetTabOrder(const std::vector<TControlPeer*>& AChain) override { TabOrder = AChain; }
    THandle ClientHandle() const noexcept override { return nullptr; }

    void SetCaption(const std::string& ACaption) override { Caption = ACaption; }
    void SetClientSize(TSize ASize) override { ClientSize = ASize; }
    void SetMenu(TMenuBarPeer* AMenu) override { Menu = AMenu; }
    void SetSizeLimits(const TSizeConstraints& ALimits) override { SizeLimits = ALimits; }
    void SetPosition(TPosition APosition) override { Position = APosition; }
    void SetBorderStyle(TFormBorderStyle ABorderStyle) override { BorderStyle = ABorderStyle; }
    void SetModal(bool AModal, TFormPeer* AOwner) override {
        Modal = AModal;
        ModalOwner = AOwner;
    }
    void Present() override {
        Visible = true;
        ++Presentations;
    }
    TPoint Place() const override { return ScreenPlace; }
    void OpenAt(TPoint APlace) override {
        OpenedAt = APlace;
        ScreenPlace = APlace;
    }
    void OpenCentred() override { ++CentredOpenings; }
    void TakeStyleChanges() override { ++StyleChangesTaken; }

    // The window manager's close (the frame's button), as the toolkit reports it.
    void UserCloses();
    // Where the window holds AChild; none when it holds no such child.
    std::optional<TPoint> PlaceOf(const TControlPeer& AChild) const;

    struct TChild {
        TControlPeer* Peer;
        TPoint Place;
    };
    std::vector<TChild> Children;
    std::vector<TControlPeer*> TabOrder;
    std::string Caption;
    TSize ClientSize;
    TMenuBarPeer* Menu = nullptr;
    TSizeConstraints SizeLimits;
    TPosition Position = TPosition::poDesigned;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    bool Modal = false;
    TFormPeer* ModalOwner = nullptr;
    int Presentations = 0;
    TPoint ScreenPlace;  // where the user or the window manager has it; the test may move it
    std::optional<TPoint> OpenedAt;
    int CentredOpenings = 0;
    int StyleChangesTaken = 0;
};

class TRecordingButtonPeer : public TRecordingControlPeer<TButtonPeer> {
public:
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override { FCaption = ACaption; }
    void UserClicks();

protected:
    std::optional<std::string> MeasuredText() const override { return FCaption; }

private:
    std::string FCaption;
};

class TRecordingEditPeer : public TRecordingControlPeer<TEditPeer> {
public:
    std::string Text() const override { return FText; }
    void SetText(const std::string& AText) override { FText = AText; }
    void SetReadOnly(bool AReadOnly) override { ReadOnly = AReadOnly; }
    void ShowColors(TColor ABackground, TColor AText) override {
        Background = ABackground;
        TextColor = AText;
    }

    bool ReadOnly = false;
    TColor Background = clDefault, TextColor = clDefault;

private:
    std::string FText;
};

class TRecordingLabelPeer : public TRecordingControlPeer<TLabelPeer> {
public:
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override { FCaption = ACaption; }
    void SetFocusControl(TControlPeer* AControl) override { FocusControl = AControl; }
    void SetLinkAddress(const std::string& AAddress) override { LinkAddress = AAddress; }
    void UserClicks();

    TControlPeer* FocusControl = nullptr;
    std::string LinkAddress;

protected:
    std::optional<std::string> MeasuredText() const override { return FCaption; }

private:
    std::string FCaption;
};

class TRecordingRadioGroupPeer : public TRecordingControlPeer<TRadioGroupPeer> {
public:
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override { FCaption = ACaption; }
    void SetItems(const std::vector<std::string>& AItems, int AColumns) override;
    int ItemIndex() const override { return FItemIndex; }
    void SetItemIndex(int AIndex) override;

    std::vector<std::string> Items;
    int Columns = 0;

protected:
    std::optional<std::string> MeasuredText() const override { return FCaption; }

private:
    std::string FCaption;
    int FItemIndex = -1;
};

class TRecordingImagePeer : public TRecordingControlPeer<TImagePeer> {
public:
    void ShowPicture(const TPicture* APicture, TSize ASize) override {
        Picture = APicture;
        PictureSize = ASize;
    }

    const TPicture* Picture = nullptr;
    TSize PictureSize;
};

class TRecordingMenuItemPeer : public TMenuItemPeer, private TLivePeer {
public:
    THandle Handle() const noexcept override { return nullptr; }
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override { FCaption = ACaption; }
    void Add(TMenuItemPeer& AItem) override { Items.push_back(&AItem); }
    void UserClicks();

    std::vector<TMenuItemPeer*> Items;

private:
    std::string FCaption;
};

class TRecordingMenuBarPeer : public TMenuBarPeer, private TLivePeer {
public:
    THandle Handle() const noexcept override { return nullptr; }
    void Add(TMenuItemPeer& AItem) override { Items.push_back(&AItem); }
    void HoldHeight(int AHeight, bool AGiveWayToTitles) override {
        HeldHeight = AHeight;
        GivesWayToTitles = AGiveWayToTitles;
    }
    // The held height, or what the titles need where the bar gives way to them.
    int ShownHeight() const override;

    std::vector<TMenuItemPeer*> Items;
    int HeldHeight = 0;
    bool GivesWayToTitles = false;
};

// The recording peer of a class's control.
inline TRecordingFormPeer& PeerOf(const TForm& AForm) {
    return dynamic_cast<TRecordingFormPeer&>(AForm.FormPeer());
}
inline TRecordingButtonPeer& PeerOf(const TButton& AButton) {
    return dynamic_cast<TRecordingButtonPeer&>(AButton.Peer());
}
inline TRecordingEditPeer& PeerOf(const TEdit& AEdit) {
    return dynamic_cast<TRecordingEditPeer&>(AEdit.Peer());
}
inline TRecordingLabelPeer& PeerOf(const TLabel& ALabel) {
    return dynamic_cast<TRecordingLabelPeer&>(ALabel.Peer());
}
inline TRecordingRadioGroupPeer& PeerOf(const TRadioGroup& AGroup) {
    return dynamic_cast<TRecordingRadioGroupPeer&>(AGroup.Peer());
}
inline TRecordingMenuItemPeer& PeerOf(const TMenuItem& AItem) {
    return dynamic_cast<TRecordingMenuItemPeer&>(AItem.Peer());
}
inline TRecordingMenuBarPeer& PeerOf(const TMainMenu& AMenu) {
    return dynamic_cast<TRecordingMenuBarPeer&>(AMenu.Peer());
}

}  // namespace recording
