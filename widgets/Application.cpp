/*
 * Puts the toolkit's start, the event loop and error reporting behind one static object that owns
 * the windows. Initialize has to come before Run; the main window, the modal windows and
 * termination are tracked by InputGate, which is asked here rather than copied. An exception
 * caught in a callback goes through ReportCallbackException to HandleException, which reduces it
 * to a message for ShowException.
 */
#include "widgets/Application.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/Exceptions.h"
#include "widgets/ErrorReport.h"
#include "widgets/Forms.h"
#include "widgets/Pictures.h"
#include "widgets/Resources.h"
#include "widgets/WidgetSet.h"

bool RequireDerivedFormResource = false;

namespace {

TApplication TheApplication;

// The running program's file name without folder and extension.
std::string ProgramName() {
    std::error_code Error;
    std::string Name = std::filesystem::read_symlink("/proc/self/exe", Error).filename();
    if (Error || Name.empty()) Name = program_invocation_short_name;
    // Only the last extension goes: "tool.v2.bin" becomes "tool.v2", while ".tool" keeps its
    // leading dot, since cutting at 0 would leave nothing.
    const std::size_t Dot = Name.rfind('.');
    if (Dot != std::string::npos && Dot > 0) Name.erase(Dot);
    return Name;
}

void LoadApplicationIcon() {
    std::vector<TPicture> Pictures;
    for (const std::string& Name : ListResources("MAINICON/"))
        Pictures.push_back(LoadResourcePicture("MAINICON/" + Name));
    if (!Pictures.empty()) WidgetSet::SetDefaultIcon(Pictures);
}

}  // namespace

TApplication* const Application = &TheApplication;

// Being noexcept, it ends the process through std::terminate if the report itself throws.
void ReportCallbackException(std::exception_ptr AException) noexcept {
    Application->HandleException(AException);
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    DestroyForms();
}

void TApplication::Initialize() {
    WidgetSet::Initialize(ProgramName());
    LoadApplicationIcon();
}

void TApplication::Run() {
    if (TForm* Main = MainForm()) Main->Show();
    // A termination that came before the loop, even while the main window was being shown, has no
    // loop to quit, so Run must not start one.
    if (Terminated()) return;
    // A guard object, so that the gate hears of the loop's end even when WidgetSet::Run leaves by
    // an exception.
    struct TLoop {
        TLoop() { InputGate.LoopStarted(WidgetSet::Quit); }
        ~TLoop() { InputGate.LoopEnded(); }
    } Loop;
    WidgetSet::Run();
}

void TApplication::DestroyForms() noexcept {
    // The windows go while this object is still whole: they report their end to it.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
    InputGate.StartOver();
}

std::string TApplication::Title() const {
    return FTitle.empty() ? ProgramName() : FTitle;
}

void TApplication::HandleException(std::exception_ptr AException) {
    std::string Message;
    try {
        // Rethrowing is the way to learn the type behind the pointer, which must not be null.
        std::rethrow_exception(AException);
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& E) {
        Message = E.what();
    } catch (...) {
        Message = "Unknown exception";
    }
    ShowException(Message);
}

void TApplication::ShowException(const std::string& AMessage) {
    if (!WidgetSet::Initialized()) {
        // No widget set yet: the report goes to the terminal.
        std::fprintf(stderr, "%s: %s\n", Title().c_str(), ErrorReportText(AMessage).c_str());
        return;
    }
    TForm* Parent = DialogParent();
    RunErrorReport(Title(), AMessage, Parent ? &Parent->FormPeer() : nullptr);
}

TForm* TApplication::DialogParent() const {
    if (TForm* Modal = InputGate.InnermostModal()) return Modal;
    TForm* Main = MainForm();
    return Main && Main->Visible() ? Main : nullptr;
}
