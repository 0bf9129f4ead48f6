// The widget set's services over Qt: the application object, the event
// loop, the desktop's resolution and the windows' default icon.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QOpenGLContext>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "widgets/qt6/QtApplicationEnd.h"
#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtDisplay.h"
#include "widgets/qt6/QtEventGate.h"
#include "widgets/qt6/QtPictures.h"
#include "widgets/qt6/QtTranslations.h"

namespace {

// The loop of Run, while it runs.
QEventLoop* RunLoop = nullptr;

// The accessibility bridge, among others, ends its D-Bus connections as the
// application goes (QtApplicationEnd.h).
QApplication* TheApplication = nullptr;

void EndApplication() {
    delete std::exchange(TheApplication, nullptr);
}

}  // namespace

void EndApplicationFirstAtExit() {
    if (TheApplication) std::atexit(EndApplication);
}

void WidgetSet::Initialize(const std::string& AProgramName) {
    if (QApplication::instance()) return;
    DisplayServer::RequireDisplay();
    // Qt keeps the arguments for the application's life; the program takes
    // none of its own. The name is the program's to the desktop and to
    // assistive technology.
    static std::string Name = AProgramName;
    static char* Arguments[] = {Name.data(), nullptr};
    static int Count = 1;
    QApplication::setApplicationName(QString::fromStdString(AProgramName));
    TheApplication = new QApplication(Count, Arguments);
    // Qt makes the store of each thread's current OpenGL context on first
    // use, which the end of every window is; made now, it outlives the
    // application object, whose end ends Qt's last windows.
    QOpenGLContext::currentContext();
    EndApplicationFirstAtExit();
    // The windows' lives are the classes' to decide: the last one hidden
    // ends nothing.
    QApplication::setQuitOnLastWindowClosed(false);
    Translations::LoadForDesktopLanguage();
    GateEvents();
}

bool WidgetSet::Initialized() noexcept {
    return QApplication::instance() != nullptr;
}

void WidgetSet::SetDefaultIcon(const std::vector<TPicture>& APictures) {
    QIcon Icon;
    for (const TPicture& Picture : APictures) Icon.addPixmap(QPixmap::fromImage(ToQImage(Picture)));
    QApplication::setWindowIcon(Icon);
}

std::optional<int> WidgetSet::DesktopResolution() {
    // Qt scales every window by its device-pixel ratio itself (Xft.dpi on
    // X11 past 96, a Wayland output's scale, QT_SCALE_FACTOR): the
    // resolution in Qt's own pixels is what is left for the classes to
    // scale by, so that no window is scaled twice.
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (!Screen) return std::nullopt;
    return static_cast<int>(std::lround(Screen->logicalDotsPerInch()));
}

void WidgetSet::Run() {
    QEventLoop Loop;
    RunLoop = &Loop;
    Loop.exec();
    RunLoop = nullptr;
    EndApplicationFirstAtExit();
}

void WidgetSet::Quit() {
    if (RunLoop) RunLoop->exit();
}

void WidgetSet::HandleMessage() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WidgetSet::WakeUp() noexcept {
    // Thread-safe in Qt: the event dispatcher's wait returns.
    if (QCoreApplication* Instance = QCoreApplication::instance())
        if (QAbstractEventDispatcher* Dispatcher = Instance->eventDispatcher())
            Dispatcher->wakeUp();
}

void WidgetSet::Flush() {
    // The requests go to the display server, and Qt takes its answers.
    QGuiApplication::sync();
}
