// The recording widget set: the services of WidgetSet.h and the peers' own
// work, with no toolkit (RecordingWidgetSet.h).

#include "tests/classes/RecordingWidgetSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace recording {

namespace {

// The event loop's wake-up, which any thread may give. Wake-ups given
// before the loop looks count once, as a toolkit's do.
std::mutex WakeUpMutex;
std::condition_variable WakeUpGiven;
bool WakeUpPending = false;
bool QuitAsked = false;

// One event: the user's next action, else a wake-up.
void HandleEvent() {
    TRecordingDesktop& Shown = Desktop();
    if (!Shown.UserActions.empty()) {
        const std::function<void()> Action = std::move(Shown.UserActions.front());
        Shown.UserActions.pop_front();
        AtCallbackEdge(Action);
        return;
    }
    std::unique_lock Lock(WakeUpMutex);
    if (!WakeUpGiven.wait_for(Lock, NoEventBound, [] { return WakeUpPending; }))
        throw TNoEventComing("the event loop waits, and the user has nothing left to do");
    WakeUpPending = false;
}

template <class TAnswer>
std::optional<TAnswer> NextAnswer(std::deque<TAnswer>& AAnswers) {
    if (AAnswers.empty()) return std::nullopt;
    TAnswer Answer = std::move(AAnswers.front());
    AAnswers.pop_front();
    return Answer;
}

}  // namespace

bool RecordedTextFits(std::size_t ALength, TTextSize ASize, TSize ARoom) {
    return ASize.Size * static_cast<double>(ALength) <= ARoom.Width &&
           ASize.Size * 2 <= ARoom.Height;
}

TRecordingDesktop& Desktop() {
    static TRecordingDesktop TheDesktop;
    return TheDesktop;
}

void UserDoes(std::function<void()> AAction) {
    Desktop().UserActions.push_back(std::move(AAction));
}

void ChangeResolution(std::optional<int> APixelsPerInch) {
    Desktop().Resolution = APixelsPerInch;
    // A copy: a window may go meanwhile.
    for (TRecordingFormPeer* Form : std::vector(Desktop().Forms))
        if (Form->OnResolutionChanged) AtCallbackEdge(Form->OnResolutionChanged);
}

void ChangeThemeFont(double APoints, int AMenuTitlesHeight) {
    Desktop().ThemeFontPoints = APoints;
    Desktop().MenuTitlesHeight = AMenuTitlesHeight;
    for (TRecordingFormPeer* Form : std::vector(Desktop().Forms))
        if (Form->OnThemeFontChanged) AtCallbackEdge(Form->OnThemeFontChanged);
}

std::vector<std::string> LeftBehind() {
    const TRecordingDesktop& Shown = Desktop();
    std::vector<std::string> Left;
    const auto Note = [&Left](std::size_t ACount, const char* AWhat) {
        if (ACount) Left.push_back(std::to_string(ACount) + " " + AWhat);
    };
    Note(Shown.UserActions.size(), "user actions never taken");
    Note(Shown.OpenDialogAnswers.size(), "open dialog answers never asked for");
    Note(Shown.InputQueryAnswers.size(), "input dialog answers never asked for");
    Note(Shown.ErrorReportAnswers.size(), "error report answers never asked for");
    Note(static_cast<std::size_t>(Shown.LivePeers), "peers alive");
    Note(Shown.HeldBusyInput.size(), "busy waits whose input never arrived");
    return Left;
}

void StartOver() {
    TRecordingDesktop& Shown = Desktop();
    TRecordingDesktop Fresh;
    Fresh.Initialized = Shown.Initialized;
    Fresh.ProgramName = Shown.ProgramName;
    // Peers that a failed test left stay counted, so that the next test
    // does not count them as its own.
    Fresh.LivePeers = Shown.LivePeers;
    Fresh.Forms = Shown.Forms;
    Shown = std::move(Fresh);
    const std::lock_guard Lock(WakeUpMutex);
    WakeUpPending = false;
    QuitAsked = false;
}

TRecordingFormPeer::TRecordingFormPeer() {
    Desktop().Forms.push_back(this);
}

TRecordingFormPeer::~TRecordingFormPeer() {
    std::erase(Desktop().Forms, this);
}

void TRecordingFormPeer::AddChild(TControlPeer& AChild, TPoint APlace) {
    if (PlaceOf(AChild)) ADD_FAILURE() << "a child added twice";
    Children.push_back({&AChild, APlace});
}

void TRecordingFormPeer::MoveChild(TControlPeer& AChild, TPoint APlace) {
    const auto Child = std::find_if(Children.begin(), Children.end(),
                                    [&](const TChild& AHeld) { return AHeld.Peer == &AChild; });
    if (Child == Children.end()) {
        ADD_FAILURE() << "a child moved that the window does not hold";
        return;
    }
    Child->Place = APlace;
}

void TRecordingFormPeer::RemoveChild(TControlPeer& AChild) noexcept {
    const std::size_t Removed =
        std::erase_if(Children, [&](const TChild& AHeld) { return AHeld.Peer == &AChild; });
    if (Removed == 0) ADD_FAILURE() << "a child removed that the window does not hold";
}

std::optional<TPoint> TRecordingFormPeer::PlaceOf(const TControlPeer& AChild) const {
    for (const TChild& Child : Children)
        if (Child.Peer == &AChild) return Child.Place;
    return std::nullopt;
}

void TRecordingFormPeer::UserCloses() {
    AtCallbackEdge([this] {
        if (OnCloseQuery) OnCloseQuery();
    });
}

void TRecordingButtonPeer::UserClicks() {
    AtCallbackEdge([this] {
        if (OnClick) OnClick();
    });
}

void TRecordingLabelPeer::UserClicks() {
    AtCallbackEdge([this] {
        if (OnClick) OnClick();
    });
}

void TRecordingMenuItemPeer::UserClicks() {
    AtCallbackEdge([this] {
        if (OnClick) OnClick();
    });
}

void TRecordingRadioGroupPeer::SetItems(const std::vector<std::string>& AItems, int AColumns) {
    Items = AItems;
    Columns = AColumns;
    FItemIndex = -1;
}

void TRecordingRadioGroupPeer::SetItemIndex(int AIndex) {
    FItemIndex = AIndex >= 0 && static_cast<std::size_t>(AIndex) < Items.size() ? AIndex : -1;
}

int TRecordingMenuBarPeer::ShownHeight() const {
    if (GivesWayToTitles) return std::max(HeldHeight, Desktop().MenuTitlesHeight);
    return HeldHeight;
}

namespace {

class TRecordingBusyPeer : public TBusyPeer, private TLivePeer {
public:
    TRecordingBusyPeer() { ++Desktop().BusyPeersMade; }
    ~TRecordingBusyPeer() override { ++Desktop().BusyPeersGone; }
    void End(std::function<void(std::optional<TServerTime>)> AArrived) noexcept override {
        ++Desktop().BusyPeersEnded;
        // As a compositor answers: later, when the test lets the input arrive.
        if (Desktop().HoldBusyInput)
            Desktop().HeldBusyInput.push_back(
                [AArrived, Time = Desktop().BusyEndTime] { AArrived(Time); });
        else
            AArrived(Desktop().BusyEndTime);
    }
};

}  // namespace

}  // namespace recording

using recording::Desktop;

void WidgetSet::Initialize(const std::string& AProgramName) {
    Desktop().Initialized = true;
    Desktop().ProgramName = AProgramName;
}

bool WidgetSet::Initialized() noexcept {
    return Desktop().Initialized;
}

// The tests' program carries no icon (no MAINICON resource): never asked.
void WidgetSet::SetDefaultIcon(const std::vector<TPicture>& /*APictures*/) {}

std::optional<int> WidgetSet::DesktopResolution() {
    return Desktop().Resolution;
}

void WidgetSet::Run() {
    recording::QuitAsked = false;
    while (!recording::QuitAsked) recording::HandleEvent();
}

void WidgetSet::Quit() {
    recording::QuitAsked = true;
}

void WidgetSet::HandleMessage() {
    recording::HandleEvent();
}

void WidgetSet::WakeUp() noexcept {
    {
        const std::lock_guard Lock(recording::WakeUpMutex);
        recording::WakeUpPending = true;
    }
    recording::WakeUpGiven.notify_all();
}

void WidgetSet::Flush() {
    ++Desktop().Flushes;
}

std::unique_ptr<TFormPeer> WidgetSet::NewFormPeer() {
    return std::make_unique<recording::TRecordingFormPeer>();
}

std::unique_ptr<TButtonPeer> WidgetSet::NewButtonPeer() {
    return std::make_unique<recording::TRecordingButtonPeer>();
}

std::unique_ptr<TEditPeer> WidgetSet::NewEditPeer() {
    return std::make_unique<recording::TRecordingEditPeer>();
}

std::unique_ptr<TLabelPeer> WidgetSet::NewLabelPeer() {
    return std::make_unique<recording::TRecordingLabelPeer>();
}

std::unique_ptr<TRadioGroupPeer> WidgetSet::NewRadioGroupPeer() {
    return std::make_unique<recording::TRecordingRadioGroupPeer>();
}

std::unique_ptr<TImagePeer> WidgetSet::NewImagePeer() {
    return std::make_unique<recording::TRecordingImagePeer>();
}

std::unique_ptr<TMenuItemPeer> WidgetSet::NewMenuItemPeer() {
    return std::make_unique<recording::TRecordingMenuItemPeer>();
}

std::unique_ptr<TMenuBarPeer> WidgetSet::NewMenuBarPeer() {
    return std::make_unique<recording::TRecordingMenuBarPeer>();
}

std::unique_ptr<TBusyPeer> WidgetSet::NewBusyPeer() {
    return std::make_unique<recording::TRecordingBusyPeer>();
}

std::optional<std::string> WidgetSet::RunOpenDialog(const TOpenDialogOptions& AOptions,
                                                    TFormPeer* AParent) {
    Desktop().OpenDialogs.push_back({AOptions, AParent});
    std::optional<std::optional<std::string>> Answer =
        recording::NextAnswer(Desktop().OpenDialogAnswers);
    if (!Answer) {
        ADD_FAILURE() << "an open dialog that the test does not answer: " << AOptions.Title;
        return std::nullopt;
    }
    return *Answer;
}

std::optional<WidgetSet::TInputQueryAnswer> WidgetSet::RunInputQuery(
    const TInputQueryOptions& AOptions, TFormPeer* AParent) {
    Desktop().InputQueries.push_back({AOptions, AParent});
    std::optional<std::optional<TInputQueryAnswer>> Answer =
        recording::NextAnswer(Desktop().InputQueryAnswers);
    if (!Answer) {
        ADD_FAILURE() << "an input dialog that the test does not answer: " << AOptions.Caption;
        return std::nullopt;
    }
    return *Answer;
}

bool WidgetSet::RunErrorReport(const std::string& ATitle, const std::string& AText,
                               TFormPeer* AParent) {
    Desktop().ErrorReports.push_back({ATitle, AText, AParent});
    const std::optional<bool> Ok = recording::NextAnswer(Desktop().ErrorReportAnswers);
    if (!Ok) {
        // OK: the test goes on, and fails.
        ADD_FAILURE() << "an error report that the test does not answer: " << AText;
        return true;
    }
    return *Ok;
}
