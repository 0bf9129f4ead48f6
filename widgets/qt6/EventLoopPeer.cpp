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

#include "widgets/qt6/ControlPeer.h"
#include "widgets/qt6/Display.h"
#include "widgets/qt6/Pictures.h"
#include "widgets/qt6/Translations.h"

namespace {

// The loop of Run, while it runs.
QEventLoop* RunLoop = nullptr;

// The application object goes at the program's end, before the global state
// that Qt made while it ran, which static destruction would end first: the
// accessibility bridge ends its D-Bus connections as the application goes.
// An exit handler runs before every static object made before it was
// registered, so it is registered again at the end of each Run.
QApplication* TheApplication = nullptr;

void EndApplication() {
    delete std::exchange(TheApplication, nullptr);
}

void EndApplicationAtExit() {
    std::atexit(EndApplication);
}

}  // namespace

const char* WidgetSet::Name() noexcept {
    return "qt6";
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
    EndApplicationAtExit();
    // The windows' lives are the classes' to decide: the last one hidden
    // ends nothing.
    QApplication::setQuitOnLastWindowClosed(false);
    Translations::LoadForDesktopLanguage();
}

bool WidgetSet::Initialized() noexcept {
    return QApplication::instance() != nullptr;
}

void WidgetSet::SetDefaultIcon(const std::vector<TPicture>& APictures) {
    QIcon Icon;
    for (const TPicture& Picture : APictures) Icon.addPixmap(QPixmap::fromImage(ToQImage(Picture)));
    QApplication::setWindowIcon(Icon);
}

int WidgetSet::DesktopPixelsPerInch() {
    // Qt scales every window by its device-pixel ratio itself (Xft.dpi on
    // X11 past 96, a Wayland output's scale, QT_SCALE_FACTOR): the
    // resolution in Qt's own pixels is what is left for the classes to
    // scale by, so that no window is scaled twice.
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? static_cast<int>(std::lround(Screen->logicalDotsPerInch())) : 0;
}

void WidgetSet::Run() {
    QEventLoop Loop;
    RunLoop = &Loop;
    Loop.exec();
    RunLoop = nullptr;
    EndApplicationAtExit();
}

void WidgetSet::Quit() {
    if (RunLoop) RunLoop->exit();
}

bool WidgetSet::Running() noexcept {
    return RunLoop != nullptr;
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
