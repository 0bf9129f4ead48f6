#pragma once
// Helpers for the tests of the program's windows: the windows as start-up
// builds them, colours read back from the widgets' styles, and reference
// digests from the system's tools.

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/HashCmp1.h"
#include "app/about.h"
#include "tests/core/TestFiles.h"
#include "tests/widgets/GtkTestSupport.h"
#include "tests/widgets/WidgetSetTestSupport.h"
#include "widgets/Application.h"
#include "widgets/FormLoader.h"
#include "widgets/Resources.h"
#include "widgets/StdCtrls.h"

namespace apptest {

using gtktest::TRgb;
using gtktest::WidgetOf;

// The comparison edit's colours, from the window library's constants as it
// hands them to GTK (whose conversion the window library's tests pin).
inline const TRgb White = gtktest::GivenRgb(clWhite);
inline const TRgb Black = gtktest::GivenRgb(clBlack);
inline const TRgb Green = gtktest::GivenRgb(clGreen);
inline const TRgb Red = gtktest::GivenRgb(clRed);

// The colours the edit is drawn with.
inline TRgb BackgroundOf(TEdit* AEdit) {
    return gtktest::ShownBackground(WidgetOf(AEdit));
}
inline TRgb TextColorOf(TEdit* AEdit) {
    return gtktest::ShownTextColor(WidgetOf(AEdit));
}

// Whether the program set the edit's colours, or left the theme's.
inline bool HasOwnColors(TEdit* AEdit) {
    return gtktest::HasOwnColors(WidgetOf(AEdit));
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

// A window's description as the program's loader reads it (AClassName
// "TForm1", "TForm2"), into a plain window that is never shown: where each
// control must stand and what size the window must have.
inline std::unique_ptr<TForm> DescribedWindow(const std::string& AClassName) {
    auto Described = std::make_unique<TForm>(nullptr);
    const std::string Name = "forms/" + AClassName + ".txt";
    const std::optional<std::string> Text = FindResource(Name);
    if (!Text) throw std::runtime_error("the program carries no " + Name);
    ReadFormDescription(*Described, AClassName, *Text,
                        [](std::string_view) -> TNotifyEvent { return [](TComponent*) {}; });
    return Described;
}

// The program's windows as start-up builds them (app/main.cpp), up to the
// event loop: Form1 the main window, Form2 the About window, hidden. Each test
// gets its own and they are gone when it ends, so no test sees another's.
class ProgramWindows : public testing::Test {
protected:
    void SetUp() override {
        RequireDerivedFormResource = true;
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
    }
    void TearDown() override {
        Application->DestroyForms();
        RequireDerivedFormResource = FRequireSaved;
        EXPECT_EQ(Form1, nullptr);
        EXPECT_EQ(Form2, nullptr);
    }

private:
    bool FRequireSaved = RequireDerivedFormResource;
};

}  // namespace apptest
