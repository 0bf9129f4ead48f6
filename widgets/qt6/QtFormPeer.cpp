// The window's peer: a top-level QWidget holding the menu bar on top and the
// client area (a plain QWidget whose controls stand at fixed places) below it.

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <algorithm>

#include "widgets/qt6/QtApplicationEnd.h"
#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtFormWindow.h"
#include "widgets/qt6/QtPlacement.h"
#include "widgets/qt6/QtWindowAccessible.h"

namespace {

// The frame of a dialog: moved, minimised and closed, never resized or
// maximised. The window stays a normal one: window managers keep dialogs
// wholly on the screen, and the window must open where it is placed.
constexpr Qt::WindowFlags DialogFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

class TQtForm : public TQtControl<TFormPeer, TFormWindow> {
public:
    TQtForm() : TQtControl(new TFormWindow), FClient(new QWidget(Widget())) {
        WindowAccessible::Install();
        Widget()->CloseQuery = [this] {
            if (OnCloseQuery) OnCloseQuery();
        };
        // Qt has taken the new resolution, and drawn the fonts in it, when
        // it tells of it.
        if (QScreen* Screen = QGuiApplication::primaryScreen())
            QObject::connect(Screen, &QScreen::logicalDotsPerInchChanged, Widget(), [this] {
                AtCallbackEdge([this] {
                    if (OnResolutionChanged) OnResolutionChanged();
                });
            });
        Widget()->ThemeFontChanged = [this] {
            if (OnThemeFontChanged) OnThemeFontChanged();
        };
    }

    // The controls' and the menu bar's widgets are their peers', which the
    // classes may end after the window: they leave it before it goes.
    ~TQtForm() override {
        for (QWidget* Child : FClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            Child->setParent(nullptr);
        for (QMenuBar* Bar : Widget()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
            Bar->setParent(nullptr);
        EndApplicationFirstAtExit();
    }
    TQtForm(const TQtForm&) = delete;
    TQtForm& operator=(const TQtForm&) = delete;

    // A window is shown or hidden as a whole, placed as asked when shown.
    void SetVisible(bool AVisible) override {
        if (AVisible && !Widget()->isVisible()) PlaceForShowing();
        Widget()->setVisible(AVisible);
    }

    void AddChild(TControlPeer& AChild, TPoint APlace) override {
        QWidget* Child = ToWidget(AChild.Handle());
        Child->setParent(FClient);
        Child->move(APlace.X, APlace.Y);
        // Qt hides a widget that changes its parent.
        Placement::ShowAsAsked(Child);
    }
    void MoveChild(TControlPeer& AChild, TPoint APlace) override {
        ToWidget(AChild.Handle())->move(APlace.X, APlace.Y);
    }
    void RemoveChild(TControlPeer& AChild) noexcept override {
        // Unless the child has left the window already, as it does when
        // the window goes.
        QWidget* Child = ToWidget(AChild.Handle());
        if (Child && Child->parentWidget() == FClient) Child->setParent(nullptr);
    }
    void SetTabOrder(const std::vector<TControlPeer*>& AChain) override {
        std::vector<QWidget*> Chain;
        for (TControlPeer* Control : AChain) Chain.push_back(ToWidget(Control->Handle()));
        // Qt keeps one ring of the window's widgets, and Tab goes to every
        // one that takes the focus from it: the controls outside the chain,
        // and their widgets (a group's buttons), keep only the focus that a
        // click gives.
        for (QWidget* Child : FClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool InChain = std::find(Chain.begin(), Chain.end(), Child) != Chain.end();
            KeepTab(Child, InChain);
            for (QWidget* Part : Child->findChildren<QWidget*>()) KeepTab(Part, InChain);
        }
        if (Chain.empty()) return;
        // The window opens with the focus on the first widget after it in
        // the ring that takes it: the chain starts right after the client
        // area, which takes none (Qt orders no widget that takes none).
        FClient->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(FClient, Chain.front());
        FClient->setFocusPolicy(Qt::NoFocus);
        for (std::size_t I = 1; I < Chain.size(); ++I) QWidget::setTabOrder(Chain[I - 1], Chain[I]);
    }
    THandle ClientHandle() const noexcept override { return ToHandle(FClient); }

    void SetCaption(const std::string& ACaption) override {
        Widget()->setWindowTitle(QString::fromStdString(ACaption));
    }
    void SetClientSize(TSize ASize) override {
        FClientSize = ASize;
        LayOut();
    }
    void SetMenu(TMenuBarPeer* AMenu) override {
        if (FMenu) ToWidget(FMenu->Handle())->setParent(nullptr);
        FMenu = AMenu;
        if (FMenu) {
            QWidget* Bar = ToWidget(FMenu->Handle());
            Bar->setParent(Widget());
            Bar->show();
        }
        LayOut();
    }

    void SetSizeLimits(const TSizeConstraints& ALimits) override {
        FLimits = ALimits;
        LayOut();
    }

    void SetPosition(TPosition APosition) override {
        FCentred = APosition != TPosition::poDesigned;
    }

    void SetBorderStyle(TFormBorderStyle ABorderStyle) override {
        FDialog = ABorderStyle == TFormBorderStyle::bsDialog;
        Widget()->setWindowFlags(FDialog ? DialogFrame : Qt::WindowFlags(Qt::Window));
        LayOut();
    }

    void SetModal(bool AModal, TFormPeer* AOwner) override {
        Widget()->setWindowModality(AModal ? Qt::ApplicationModal : Qt::NonModal);
        QWidget* Owner = AModal ? WindowOf(AOwner) : nullptr;
        if (!Owner || !Owner->windowHandle()) return;
        // Transient for its owner, as a dialog is, with the frame of a window.
        Widget()->winId();
        Widget()->windowHandle()->setTransientParent(Owner->windowHandle());
    }

    void Present() override {
        Widget()->show();
        Widget()->raise();
        Widget()->activateWindow();
    }

    TPoint Place() const override {
        const QPoint Corner = Widget()->geometry().topLeft();
        return {Corner.x(), Corner.y()};
    }

    void OpenAt(TPoint APlace) override {
        // Qt tells the window manager every place that the program gives as
        // placed by the user (X11's USPosition).
        FCentred = false;
        // The client's corner, inside the frame, as Place tells it.
        Widget()->setGeometry(QRect(QPoint(APlace.X, APlace.Y), Widget()->size()));
    }

    void OpenCentred() override { FCentred = true; }

    void TakeStyleChanges() override { Widget()->ensurePolished(); }

private:
    // A control's own focus policy while it is out of the chain.
    static constexpr const char* OwnFocusKey = "sumvero-own-focus";

    static void KeepTab(QWidget* AControl, bool AKeep) {
        const QVariant Own = AControl->property(OwnFocusKey);
        if (AKeep && Own.isValid()) {
            AControl->setFocusPolicy(static_cast<Qt::FocusPolicy>(Own.toInt()));
            AControl->setProperty(OwnFocusKey, QVariant());
        } else if (!AKeep && !Own.isValid() && (AControl->focusPolicy() & Qt::TabFocus)) {
            AControl->setProperty(OwnFocusKey, static_cast<int>(AControl->focusPolicy()));
            AControl->setFocusPolicy(
                static_cast<Qt::FocusPolicy>(AControl->focusPolicy() & ~Qt::TabFocus));
        }
    }

    void LayOut() {
        const int BarHeight = FMenu ? FMenu->ShownHeight() : 0;
        if (FMenu) ToWidget(FMenu->Handle())->setGeometry(0, 0, FClientSize.Width, BarHeight);
        FClient->setGeometry(0, BarHeight, FClientSize.Width, FClientSize.Height);
        const QSize Size(FClientSize.Width, FClientSize.Height + BarHeight);
        if (FDialog) {
            // A dialog frame has a fixed size.
            Widget()->setFixedSize(Size);
            return;
        }
        Widget()->setMinimumSize(FLimits.MinWidth, FLimits.MinHeight);
        Widget()->setMaximumSize(FLimits.MaxWidth > 0 ? FLimits.MaxWidth : QWIDGETSIZE_MAX,
                                 FLimits.MaxHeight > 0 ? FLimits.MaxHeight : QWIDGETSIZE_MAX);
        Widget()->resize(Size);
    }

    void PlaceForShowing() {
        if (!FCentred) return;
        const QScreen* Screen = QGuiApplication::primaryScreen();
        if (!Screen) return;
        QRect Box(QPoint(), Widget()->size());
        Box.moveCenter(Screen->availableGeometry().center());
        Widget()->setGeometry(Box);
    }

    QWidget* FClient;  // inside the window, below the menu bar
    TMenuBarPeer* FMenu = nullptr;
    TSize FClientSize;
    TSizeConstraints FLimits;
    bool FDialog = false;
    bool FCentred = false;  // centred on the screen when next shown
};

}  // namespace

std::unique_ptr<TFormPeer> WidgetSet::NewFormPeer() {
    return std::make_unique<TQtForm>();
}
