#include "widgets/Application.h"

#include <algorithm>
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
    if (FMainForm) FMainForm->Show();
    if (!FTerminated) WidgetSet::Run();
}

void TApplication::DestroyForms() noexcept {
    // The windows go while this object is still whole: they report their end to it.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
    FTerminated = false;
}

void TApplication::Terminate() {
    FTerminated = true;
    if (WidgetSet::Running()) WidgetSet::Quit();
}

std::string TApplication::Title() const {
    return FTitle.empty() ? ProgramName() : FTitle;
}

void TApplication::HandleException(std::exception_ptr AException) {
    std::string Message;
    try {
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
    RunErrorReport(Title(), AMessage, DialogParent());
}

TForm* TApplication::DialogParent() const {
    if (!FModalForms.empty()) return FModalForms.back();
    if (FMainForm && FMainForm->Visible()) return FMainForm;
    return nullptr;
}

void TApplication::ModalStarted(TForm* AForm) {
    FModalForms.push_back(AForm);
}

void TApplication::ModalEnded(TForm* AForm) noexcept {
    std::erase(FModalForms, AForm);
}

void TApplication::FormDestroyed(TForm* AForm) noexcept {
    std::erase(FModalForms, AForm);
    if (FMainForm == AForm) FMainForm = nullptr;
}
