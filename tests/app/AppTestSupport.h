#pragma once
// Helpers for the main window's tests: colours read back from the widgets'
// styles, reference digests from the system's tools, and temporary files.

#include <gtk/gtk.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/widgets/GtkTestSupport.h"
#include "widgets/StdCtrls.h"

namespace apptest {

struct TRgb {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& AStream, const TRgb& AColor) {
    return AStream << "rgb(" << AColor.Red << ", " << AColor.Green << ", " << AColor.Blue << ")";
}

inline constexpr TRgb White{255, 255, 255};
inline constexpr TRgb Black{0, 0, 0};
inline constexpr TRgb Green{0, 128, 0};
inline constexpr TRgb Red{255, 0, 0};

inline TRgb ToRgb(const GdkColor& AColor) {
    return {AColor.red >> 8, AColor.green >> 8, AColor.blue >> 8};
}

// The colours the edit is drawn with.
inline TRgb BackgroundOf(TEdit* AEdit) {
    return ToRgb(gtk_widget_get_style(AEdit->Handle())->base[GTK_STATE_NORMAL]);
}
inline TRgb TextColorOf(TEdit* AEdit) {
    return ToRgb(gtk_widget_get_style(AEdit->Handle())->text[GTK_STATE_NORMAL]);
}

// Whether the program set the edit's colours, or left the theme's.
inline bool HasOwnColors(TEdit* AEdit) {
    const GtkRcFlags Flags =
        gtk_widget_get_modifier_style(AEdit->Handle())->color_flags[GTK_STATE_NORMAL];
    return (Flags & (GTK_RC_BASE | GTK_RC_TEXT)) != 0;
}

// What md5sum or sha1sum says of a file, in upper case like the window.
inline std::string ToolDigest(const char* ATool, const std::string& APath) {
    const char* Argv[] = {ATool, APath.c_str(), nullptr};
    char* RawOut = nullptr;
    gint Status = -1;
    g_spawn_sync(nullptr, const_cast<char**>(Argv), nullptr,
                 static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                 nullptr, nullptr, &RawOut, nullptr, &Status, nullptr);
    GCharPtr Out(RawOut);
    std::string Digest =
        Out ? std::string(Out.get()).substr(0, std::string(Out.get()).find(' ')) : "";
    for (char& C : Digest) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Status == 0 ? Digest : "(" + std::string(ATool) + " failed)";
}

// A folder of its own for each test, removed afterwards.
class TTempFolder {
public:
    TTempFolder() {
        GCharPtr Made(g_dir_make_tmp("sumvero-test-XXXXXX", nullptr));
        FPath = Made ? Made.get() : "";
    }
    ~TTempFolder() {
        std::error_code Ignored;
        std::filesystem::remove_all(FPath, Ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const noexcept { return FPath; }

    std::string Write(const std::string& AName, const std::string& ABytes) const {
        const std::string FilePath = FPath + "/" + AName;
        std::ofstream(FilePath, std::ios::binary) << ABytes;
        return FilePath;
    }

private:
    std::string FPath;
};

}  // namespace apptest
