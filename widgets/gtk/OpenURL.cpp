// Opening a web address: the browser found on PATH, started with GLib.

#include "widgets/OpenURL.h"

#include "widgets/gtk/GtkHandles.h"

#include <glib.h>

#include <array>
#include <memory>

namespace {

struct GErrorDeleter {
    void operator()(GError* AError) const noexcept { g_error_free(AError); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

// Asked in this order when xdg-open is missing: the Debian alternatives
// first, then the common browsers by their usual program names.
constexpr std::array FallbackBrowsers{
    "x-www-browser",    "sensible-browser", "firefox",          "firefox-esr", "chromium",
    "chromium-browser", "google-chrome",    "epiphany-browser", "konqueror",   "opera",
};

GCharPtr FindBrowser() {
    if (GCharPtr Path{g_find_program_in_path("xdg-open")}) return Path;
    for (const char* Name : FallbackBrowsers)
        if (GCharPtr Path{g_find_program_in_path(Name)}) return Path;
    return nullptr;
}

// The browser is not waited for; this only collects its exit status so that
// no zombie is left behind.
void ReapBrowser(GPid APid, gint /*AStatus*/, gpointer /*AData*/) {
    g_spawn_close_pid(APid);
}

}  // namespace

bool OpenURL(const std::string& AURL) {
    const GCharPtr Program = FindBrowser();
    if (!Program) return false;

    // The full path and the address are the whole argument vector: no shell
    // and no PATH search take part, so the address cannot change the command.
    std::string Address = AURL;
    std::array<gchar*, 3> Argv{Program.get(), Address.data(), nullptr};
    GPid Pid{};
    GError* RawError = nullptr;
    const gboolean Started = g_spawn_async(nullptr, Argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                                           nullptr, nullptr, &Pid, &RawError);
    const GErrorPtr Error{RawError};
    if (!Started)
        throw EProcessError("Unable to start \"" + std::string(Program.get()) +
                            "\": " + (Error ? Error->message : "unknown error"));
    g_child_watch_add(Pid, ReapBrowser, nullptr);
    return true;
}
