// The peer contract's questions answered by Qt 6, from Qt's own widgets, on
// X11 (xcb): the user's clicks and the frame's close go through the X server,
// as a user's and a window manager's do (XServerInput.h).

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "tests/core/TestFiles.h"
#include "tests/peers/PeerProbe.h"
#include "tests/peers/qt6/XServerInput.h"

namespace probe {

namespace {

QObject* O(THandle AHandle) {
    return reinterpret_cast<QObject*>(AHandle);
}
QWidget* W(THandle AHandle) {
    return qobject_cast<QWidget*>(O(AHandle));
}
THandle H(QObject* AObject) {
    return reinterpret_cast<THandle>(AObject);
}

// The client area of a window of the window library: the plain widget
// below its menu bar.
QWidget* ClientOf(QWidget* AWindow) {
    for (QWidget* Child : AWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Child->metaObject() == &QWidget::staticMetaObject) return Child;
    return nullptr;
}

// The control of AClient that holds AWidget: a radio button stands for its group.
QWidget* ControlOf(QWidget* AWidget, const QWidget* AClient) {
    while (AWidget && AWidget->parentWidget() != AClient) AWidget = AWidget->parentWidget();
    return AWidget;
}

// A text as Qt draws it: "&&" is one ampersand, a lone "&" marks a mnemonic.
QString Drawn(const QString& AText, bool AMnemonics) {
    if (!AMnemonics) return AText;
    QString Text;
    for (qsizetype I = 0; I < AText.size(); ++I) {
        if (AText[I] == '&' && I + 1 < AText.size()) ++I;
        Text += AText[I];
    }
    return Text;
}

std::string TextOf(QObject* AObject) {
    QString Text;
    if (auto* Button = qobject_cast<QAbstractButton*>(AObject))
        Text = Drawn(Button->text(), true);
    else if (auto* Edit = qobject_cast<QLineEdit*>(AObject))
        Text = Edit->text();
    else if (auto* Label = qobject_cast<QLabel*>(AObject))
        Text = Drawn(Label->text(), Label->buddy() != nullptr);
    else if (auto* Group = qobject_cast<QGroupBox*>(AObject))
        Text = Drawn(Group->title(), true);
    else if (auto* Action = qobject_cast<QAction*>(AObject))
        Text = Drawn(Action->text(), true);
    return Text.toStdString();
}

TShownFont FontFrom(const QFont& AFont, const QPaintDevice& ADevice) {
    const QFontInfo Info(AFont);
    const double Pixels = AFont.pixelSize() > 0 ? AFont.pixelSize()
                                                : AFont.pointSizeF() * ADevice.logicalDpiY() / 72.0;
    return {Info.family().toStdString(), Pixels, Info.bold(), Info.italic()};
}

TRgb FromQt(QColor AColor) {
    return {AColor.red(), AColor.green(), AColor.blue()};
}

// The colour of the text that AArea of the drawn widget holds: the pixel
// farthest from the background, which a glyph's stem covers whole.
QColor TextColorIn(const QImage& ADrawn, const QRect& AArea, QColor ABackground) {
    QColor Farthest = ABackground;
    int Distance = -1;
    for (int Y = AArea.top(); Y <= AArea.bottom(); ++Y)
        for (int X = AArea.left(); X <= AArea.right(); ++X) {
            const QColor Pixel = ADrawn.pixelColor(X, Y);
            const int Here = std::abs(Pixel.red() - ABackground.red()) +
                             std::abs(Pixel.green() - ABackground.green()) +
                             std::abs(Pixel.blue() - ABackground.blue());
            if (Here > Distance) std::tie(Farthest, Distance) = std::pair(Pixel, Here);
        }
    return Farthest;
}

// Where an edit draws its text: inside its frame.
QRect EditTextArea(QLineEdit& AEdit) {
    QStyleOptionFrame Panel;
    Panel.initFrom(&AEdit);
    Panel.lineWidth = AEdit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Panel, &AEdit);
    return AEdit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &Panel, &AEdit)
        .marginsRemoved(AEdit.textMargins());
}

QWidget* WindowFor(const QWindow* AWindow) {
    if (!AWindow) return nullptr;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->windowHandle() == AWindow) return Window;
    return nullptr;
}

std::optional<THandle> TransientParentOf(QWidget* AWindow) {
    const QWindow* Handle = AWindow->windowHandle();
    if (QWidget* Over = Handle ? WindowFor(Handle->transientParent()) : nullptr) return H(Over);
    return std::nullopt;
}

bool IsKind(QWidget* AWindow, TDialogKind AKind) {
    switch (AKind) {
        case TDialogKind::OpenFile:
            return qobject_cast<QFileDialog*>(AWindow) != nullptr;
        case TDialogKind::InputQuery:
            // A plain dialog with an edit.
            return AWindow->metaObject() == &QDialog::staticMetaObject &&
                   AWindow->findChild<QLineEdit*>() != nullptr;
        case TDialogKind::ErrorReport:
            return qobject_cast<QMessageBox*>(AWindow) != nullptr;
    }
    return false;
}

QDialog* Shown(TDialogKind AKind) {
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible() && IsKind(Window, AKind)) return qobject_cast<QDialog*>(Window);
    return nullptr;
}

std::vector<QPushButton*> ButtonsOf(QDialog* ADialog) {
    std::vector<QPushButton*> Buttons;
    for (QDialogButtonBox* Box : ADialog->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* Button : Box->buttons())
            if (auto* Push = qobject_cast<QPushButton*>(Button); Push && Push->isVisible())
                Buttons.push_back(Push);
    std::sort(Buttons.begin(), Buttons.end(), [](QWidget* A, QWidget* B) {
        return A->mapToGlobal(QPoint()).x() < B->mapToGlobal(QPoint()).x();
    });
    return Buttons;
}

QAbstractButton* ButtonOfRole(QDialog* ADialog, QDialogButtonBox::ButtonRole ARole) {
    for (QDialogButtonBox* Box : ADialog->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* Button : Box->buttons())
            if (Box->buttonRole(Button) == ARole) return Button;
    return nullptr;
}

// Every text of a dialog but its buttons'.
std::vector<std::string> TextsOf(QDialog* ADialog) {
    std::vector<std::string> Texts;
    for (QLabel* Label : ADialog->findChildren<QLabel*>())
        if (Label->isVisible() && !Label->text().isEmpty()) Texts.push_back(TextOf(Label));
    return Texts;
}

// Enter, as the user presses it in the dialog.
void PressEnter(QDialog* ADialog) {
    QWidget* Focus = QApplication::focusWidget();
    QWidget* Target = Focus && Focus->window() == ADialog ? Focus : ADialog;
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(Target, &Press);
    if (ADialog->isVisible()) QCoreApplication::sendEvent(Target, &Release);
}

// A timer of the loop that runs its tick until the tick says it is done,
// and then goes; StopTimer ends one that still runs.
struct TTimer {
    QTimer Timer;
    std::function<bool()> Tick;
};

}  // namespace

void StartToolkit(int&, char**) {
    // Qt's file dialog keeps the folders it visited in the user's settings:
    // here in a folder of the run's own, removed at its end.
    static testfiles::TempDir UserConfig;
    setenv("XDG_CONFIG_HOME", UserConfig.Path().c_str(), 1);
    // The contract is asked on X11, where the clicks and closes come from
    // the X server.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    WidgetSet::Initialize("peer_contract_tests");
}

void Settle() {
    QCoreApplication::sendPostedEvents();
    // A round trip to the X server: what it was asked is done, and what it
    // told is handled.
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& APredicate, std::chrono::milliseconds ATimeout) {
    const auto Deadline = std::chrono::steady_clock::now() + ATimeout;
    for (;;) {
        Settle();
        if (APredicate()) return true;
        if (std::chrono::steady_clock::now() >= Deadline) return false;
        QEventLoop Pause;
        QTimer::singleShot(5, &Pause, &QEventLoop::quit);
        Pause.exec();
    }
}

TBox PlaceOf(THandle AControl) {
    Settle();
    QWidget* Control = W(AControl);
    const QPoint Corner = Control->mapTo(Control->window(), QPoint()) -
                          ClientOf(Control->window())->mapTo(Control->window(), QPoint());
    return {Corner.x(), Corner.y(), Control->width(), Control->height(), !Control->isHidden()};
}

TSize WindowSizeOf(THandle AWindow) {
    Settle();
    return {W(AWindow)->width(), W(AWindow)->height()};
}

TSize ClientSizeOf(THandle AWindow) {
    Settle();
    const QWidget* Client = ClientOf(W(AWindow));
    return {Client->width(), Client->height()};
}

bool ShownWithItsWindow(THandle AControl) {
    Settle();
    return W(AControl)->isVisible();
}

bool WindowShown(THandle AWindow) {
    Settle();
    const QWidget* Window = W(AWindow);
    return Window->isVisible() && Window->windowHandle() && Window->windowHandle()->isExposed();
}

std::string TextOf(THandle AControl) {
    return TextOf(O(AControl));
}

std::string TitleOf(THandle AWindow) {
    return W(AWindow)->windowTitle().toStdString();
}

std::vector<std::string> ItemsOf(THandle ARadioGroup) {
    Settle();
    // The items fill the first column from the top, then the next: in that
    // order as laid out, whatever order the group keeps them in.
    std::vector<std::tuple<int, int, std::string>> Placed;
    for (QRadioButton* Button : W(ARadioGroup)->findChildren<QRadioButton*>())
        if (!Button->isHidden()) Placed.emplace_back(Button->x(), Button->y(), TextOf(Button));
    std::sort(Placed.begin(), Placed.end());
    std::vector<std::string> Items;
    for (const auto& Item : Placed) Items.push_back(std::get<2>(Item));
    return Items;
}

TShownFont FontOf(THandle AControl) {
    const QWidget* Control = W(AControl);
    return FontFrom(Control->font(), *Control);
}

TShownFont ThemeFont() {
    QWidget Unstyled;
    return FontFrom(QApplication::font(), Unstyled);
}

TRgb FieldColorOf(THandle AEdit) {
    Settle();
    auto* Edit = qobject_cast<QLineEdit*>(W(AEdit));
    // A pixel inside the frame, right of the text.
    const QRect Area = EditTextArea(*Edit);
    return FromQt(Edit->grab().toImage().pixelColor(Area.right() - 1, Area.center().y()));
}

TRgb TextColorOf(THandle AEdit) {
    Settle();
    auto* Edit = qobject_cast<QLineEdit*>(W(AEdit));
    const QImage Drawn = Edit->grab().toImage();
    const QRect Area = EditTextArea(*Edit);
    const QColor Field = Drawn.pixelColor(Area.right() - 1, Area.center().y());
    // The text, short of its end, where the text cursor stands, drawn in the
    // field's colour inverted.
    QRect Text = Area;
    Text.setWidth(std::min(Area.width(), Edit->fontMetrics().horizontalAdvance(Edit->text())));
    return FromQt(TextColorIn(Drawn, Text, Field));
}

TRgb LabelColorOf(THandle ALabel) {
    Settle();
    QWidget* Label = W(ALabel);
    const QImage Drawn = Label->grab().toImage();
    const QColor Background = Label->palette().color(Label->backgroundRole());
    return FromQt(TextColorIn(Drawn, Drawn.rect(), Background));
}

std::vector<THandle> TabChainOf(THandle AWindow) {
    Settle();
    QWidget* Window = W(AWindow);
    const QWidget* Client = ClientOf(Window);
    // Tab follows the window's focus chain through the widgets that take the
    // focus from it; a control's own widgets (a group's radio buttons) stand
    // for the control.
    std::vector<THandle> Chain;
    for (QWidget* Next = Window->nextInFocusChain(); Next != Window;
         Next = Next->nextInFocusChain()) {
        if (!(Next->focusPolicy() & Qt::TabFocus) || !Next->isVisibleTo(Window) ||
            !Next->isEnabled())
            continue;
        QWidget* Control = ControlOf(Next, Client);
        if (Control && (Chain.empty() || Chain.back() != H(Control))) Chain.push_back(H(Control));
    }
    return Chain;
}

std::optional<THandle> FocusIn(THandle AWindow) {
    QWidget* Focus = QApplication::focusWidget();
    if (!Focus || Focus->window() != W(AWindow)) return std::nullopt;
    if (QWidget* Control = ControlOf(Focus, ClientOf(W(AWindow)))) return H(Control);
    return std::nullopt;
}

bool IsModal(THandle AWindow) {
    return W(AWindow)->isModal();
}

std::optional<THandle> ModalOver(THandle AWindow) {
    return TransientParentOf(W(AWindow));
}

bool ShowsBusyPointer(THandle) {
    // The busy wait shows its pointer over every window of the program.
    const QCursor* Override = QGuiApplication::overrideCursor();
    return Override && Override->shape() == Qt::WaitCursor;
}

bool ClickAsUser(THandle AControl) {
    QWidget* Control = W(AControl);
    if (!Control->isVisible()) return false;
    const QPoint Centre = Control->mapToGlobal(Control->rect().center());
    const qreal Ratio = Control->devicePixelRatioF();
    xserver::Click(static_cast<int>(Centre.x() * Ratio), static_cast<int>(Centre.y() * Ratio));
    return true;
}

void* StartTimer(std::function<bool()> ATick) {
    auto* Timer = new TTimer;
    Timer->Tick = std::move(ATick);
    QObject::connect(&Timer->Timer, &QTimer::timeout, &Timer->Timer, [Timer] {
        if (AtCallbackEdge(Timer->Tick, false)) return;
        Timer->Timer.stop();
        // Gone once this handler has returned.
        QTimer::singleShot(0, [Timer] { delete Timer; });
    });
    Timer->Timer.start(10);
    return Timer;
}

void StopTimer(void* ATimer) noexcept {
    delete static_cast<TTimer*>(ATimer);
}

std::optional<TShownDialog> ShownDialog(TDialogKind AKind) {
    QDialog* Dialog = Shown(AKind);
    if (!Dialog || !Dialog->windowHandle() || !Dialog->windowHandle()->isExposed())
        return std::nullopt;
    TShownDialog View;
    View.Title = Dialog->windowTitle().toStdString();
    View.Texts = TextsOf(Dialog);
    for (QPushButton* Button : ButtonsOf(Dialog)) {
        View.Buttons.push_back(TextOf(Button));
        if (Button->isDefault()) View.DefaultButton = TextOf(Button);
    }
    View.Over = TransientParentOf(Dialog);
    if (AKind == TDialogKind::InputQuery)
        View.EditText = Dialog->findChild<QLineEdit*>()->text().toStdString();
    if (auto* Files = qobject_cast<QFileDialog*>(Dialog)) {
        // The filters' labels as the dialog's list of them shows them.
        if (auto* Types = Files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int I = 0; I < Types->count(); ++I)
                View.Filters.push_back(Types->itemText(I).toStdString());
        const QStringList Selected = Files->selectedFiles();
        if (!Selected.isEmpty())
            View.SelectedFile = QFile::encodeName(Selected.front()).toStdString();
    }
    return View;
}

bool AnswerDialog(TDialogKind AKind, TAnswer AAnswer, const std::optional<std::string>& ATyped) {
    QDialog* Dialog = Shown(AKind);
    if (!Dialog) return false;
    if (ATyped && AKind == TDialogKind::InputQuery)
        Dialog->findChild<QLineEdit*>()->setText(QString::fromStdString(*ATyped));
    if (ATyped && AKind == TDialogKind::OpenFile) {
        auto* Files = qobject_cast<QFileDialog*>(Dialog);
        const QString Typed = QFile::decodeName(QByteArray::fromStdString(*ATyped));
        // Typed into the file name's field, as a user types a full path;
        // answered once the dialog has taken it.
        if (Files->selectedFiles().value(0) != Typed) {
            if (auto* Name = Files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                Name->setText(Typed);
            return false;
        }
    }
    switch (AAnswer) {
        case TAnswer::Default:
            PressEnter(Dialog);
            break;
        case TAnswer::Cancel:
            if (QAbstractButton* Cancel = ButtonOfRole(Dialog, QDialogButtonBox::RejectRole))
                Cancel->click();
            break;
        case TAnswer::Close:
            xserver::SendClose(Dialog->winId());
            break;
    }
    return true;
}

bool DismissDialogs() {
    bool Any = false;
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (!Window->isVisible()) continue;
        if (auto* Box = qobject_cast<QMessageBox*>(Window)) {
            if (QAbstractButton* Ok = ButtonOfRole(Box, QDialogButtonBox::AcceptRole)) Ok->click();
        } else if (auto* Dialog = qobject_cast<QDialog*>(Window)) {
            Dialog->reject();
        } else if (Window->isModal()) {
            Window->close();
        } else {
            continue;
        }
        Any = true;
    }
    return Any;
}

}  // namespace probe
