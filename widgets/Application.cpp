/*
 * Starts GTK, runs its event loop and turns exceptions from event handlers into a report for the
 * user, all through one global object. That object owns the windows as components and also holds
 * plain pointers to the main and the modal ones. Forms report the start and end of their modal
 * state and their destruction, which keeps those pointers valid. Initialize must come before Run,
 * since the loop needs an open display.
 */
#include "widgets/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <gtk/gtk.h>

#include "core/Exceptions.h"
#include "widgets/ErrorReport.h"
#include "widgets/Forms.h"
#include "widgets/Resources.h"
#include "widgets/WidgetSet.h"

bool RequireDerivedFormResource = false;

namespace {

TApplication TheApplication;

// The running program's file name without folder and extension.
std::string ProgramName() {
    // Reading the link gives null on failure; GLib's program name is used then, and an empty name
    // if that is missing too.
    GCharPtr Path(g_file_read_link("/proc/self/exe", nullptr));
    std::string Name;
    if (Path) {
        GCharPtr Base(g_path_get_basename(Path.get()));
        Name = Base.get();
    } else if (const char* PrgName = g_get_prgname()) {
        Name = PrgName;
    }
    const std::size_t Dot = Name.rfind('.');
    // Only the last extension goes: "tool.v2.bin" becomes "tool.v2". A dot in first place stays,
    // so ".tool" doesn't end up empty.
    if (Dot != std::string::npos && Dot > 0) Name.erase(Dot);
    return Name;
}

void LoadApplicationIcon() {
    std::vector<GObjectPtr<GdkPixbuf>> Pictures;
    for (const std::string& Name : ListResources("MAINICON/"))
        Pictures.push_back(LoadResourcePixbuf("MAINICON/" + Name));
    // Prepending in reverse keeps the order of ListResources without walking the list for each
    // picture.
    GList* List = nullptr;
    for (auto It = Pictures.rbegin(); It != Pictures.rend(); ++It)
        List = g_list_prepend(List, It->get());
    GListPtr Holder(List);
    // GTK keeps its own references to the pictures.
    if (Holder) gtk_window_set_default_icon_list(Holder.get());
}

}  // namespace

// The address is a constant, so this pointer is set before constructors of static objects run,
// although the object itself is built later.
TApplication* const Application = &TheApplication;

// Being noexcept, it ends the program through std::terminate if the report itself throws.
void ReportCallbackException(std::exception_ptr AException) noexcept {
    Application->HandleException(AException);
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    DestroyForms();
}

void TApplication::Initialize() {
    if (!g_get_prgname()) g_set_prgname(ProgramName().c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* Display = std::getenv("DISPLAY");
        throw Exception(Display && *Display
                            ? "Unable to open the display \"" + std::string(Display) + "\""
                            : std::string("Unable to open the display: DISPLAY is not set"));
    }
    WidgetSet::ScaleTextOnce();
    LoadApplicationIcon();
}

void TApplication::Run() {
    if (FMainForm) FMainForm->Show();
    // A handler run by Show may already have called Terminate. No loop was there to quit then, so
    // entering one now would leave it running.
    if (!FTerminated) gtk_main();
}

void TApplication::DestroyForms() noexcept {
    // The windows go while this object is still whole: they report their end to it.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
    FTerminated = false;
}

void TApplication::Terminate() {
    // The flag is set even without a running loop, for Run and RunBusy to see. gtk_main_quit ends
    // only the innermost gtk_main, and needs one to be running.
    FTerminated = true;
    if (gtk_main_level() > 0) gtk_main_quit();
}

std::string TApplication::Title() const {
    return FTitle.empty() ? ProgramName() : FTitle;
}

void TApplication::HandleException(std::exception_ptr AException) {
    std::string Message;
    try {
        // Rethrowing brings back the exception's type for the handlers below. AException must not
        // be null.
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
    if (!gdk_display_get_default()) {
        // No toolkit yet: the report goes to the terminal.
        std::fprintf(stderr, "%s: %s\n", Title().c_str(), ErrorReportText(AMessage).c_str());
        return;
    }
    RunErrorReport(Title(), AMessage, DialogParent());
}

GtkWidget* TApplication::DialogParent() const {
    if (!FModalForms.empty()) return FModalForms.back()->Handle();
    if (FMainForm && FMainForm->Visible()) return FMainForm->Handle();
    return nullptr;
}

void TApplication::ModalStarted(TForm* AForm) {
    FModalForms.push_back(AForm);
}

void TApplication::ModalEnded(TForm* AForm) noexcept {
    std::erase(FModalForms, AForm);
}

void TApplication::FormDestroyed(TForm* AForm) noexcept {
    // A form destroyed while still modal leaves the list here, so DialogParent can't return the
    // widget of a dead window.
    std::erase(FModalForms, AForm);
    if (FMainForm == AForm) FMainForm = nullptr;
}
