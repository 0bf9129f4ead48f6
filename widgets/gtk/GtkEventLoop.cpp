// The widget set's services over GTK: the display, the event loop, the
// windows' default icon.

#include <cstdlib>

#include "core/Exceptions.h"
#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkEventGate.h"
#include "widgets/gtk/GtkPixbufs.h"

// Opens the display through GTK, then runs, steps, wakes and ends GTK's main loop on the default
// main context. Initialize comes first: it throws if no display opens, and sets up the text scale
// and the event gate only once one has. Run blocks until Quit ends it, while HandleMessage does a
// single round for a caller with a loop of its own.
void WidgetSet::Initialize(const std::string& AProgramName) {
    if (!g_get_prgname()) g_set_prgname(AProgramName.c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* Display = std::getenv("DISPLAY");
        throw Exception(Display && *Display
                            ? "Unable to open the display \"" + std::string(Display) + "\""
                            : std::string("Unable to open the display: DISPLAY is not set"));
    }
    Desktop::ScaleTextOnce();
    GateEvents();
    // What the scale changed is the program's for as long as it runs.
    static const struct TEndTextScale {
        // Runs at program exit, and only if Initialize got this far: a static local is built when
        // control first reaches it.
        ~TEndTextScale() { Desktop::EndTextScale(); }
    } EndTextScale;
}

bool WidgetSet::Initialized() noexcept {
    return gdk_display_get_default() != nullptr;
}

void WidgetSet::SetDefaultIcon(const std::vector<TPicture>& APictures) {
    std::vector<GObjectPtr<GdkPixbuf>> Pictures;
    for (const TPicture& Picture : APictures) Pictures.push_back(ToPixbuf(Picture));
    GList* List = nullptr;
    // Prepending from the back keeps the order without walking the list: for A, B it adds B, then
    // A, giving A, B.
    for (auto It = Pictures.rbegin(); It != Pictures.rend(); ++It)
        List = g_list_prepend(List, It->get());
    GListPtr Holder(List);
    // GTK keeps its own references to the pictures.
    gtk_window_set_default_icon_list(Holder.get());
}

std::optional<int> WidgetSet::DesktopResolution() {
    const int PixelsPerInch = Desktop::DesktopPixelsPerInch();
    if (PixelsPerInch <= 0) return std::nullopt;
    return PixelsPerInch;
}

void WidgetSet::Run() {
    gtk_main();
}

void WidgetSet::Quit() {
    gtk_main_quit();
}

void WidgetSet::HandleMessage() {
    // TRUE makes it sleep until a source is ready.
    g_main_context_iteration(nullptr, TRUE);
}

void WidgetSet::WakeUp() noexcept {
    // Ends the sleep in HandleMessage, from another thread too.
    g_main_context_wakeup(nullptr);
}

void WidgetSet::Flush() {
    gdk_display_flush(gdk_display_get_default());
}
