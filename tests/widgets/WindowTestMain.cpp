// The entry of the in-process window tests. GTK and the application object
// start once per process; CTest runs each case in a process of its own on an
// X server of its own (scripts/with-x). Every case builds the windows it needs
// and leaves none behind, which the listener below checks after each one, so
// the cases also pass together, in any order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/core/TestFiles.h"
#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Application.h"

namespace {

class TNothingLeftBehind : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        gtktest::DrainEvents();
        EXPECT_EQ(Application->ComponentCount(), 0) << "windows of the application left behind";
        Application->DestroyForms();
        std::vector<std::string> Left;
        std::vector<GtkWidget*> Windows;
        GListPtr List(gtk_window_list_toplevels());
        for (GList* Item = List.get(); Item; Item = Item->next) {
            if (gtktest::IsTooltipWindow(GTK_WIDGET(Item->data))) continue;
            const char* Title = gtk_window_get_title(GTK_WINDOW(Item->data));
            GtkWidget* Child = gtk_bin_get_child(GTK_BIN(Item->data));
            Left.push_back(std::string(G_OBJECT_TYPE_NAME(Item->data)) + " \"" +
                           (Title ? Title : "") + "\" holding " +
                           (Child ? G_OBJECT_TYPE_NAME(Child) : "nothing"));
            Windows.push_back(GTK_WIDGET(Item->data));
        }
        EXPECT_THAT(Left, testing::IsEmpty()) << "windows left behind";
        // The next case in this process starts clean all the same.
        for (GtkWidget* Window : Windows) gtk_widget_destroy(Window);
        gtktest::DrainEvents();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest's discovery) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // Death tests run in a fresh process (fork and exec): a forked copy of
    // this one would share its X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The file chooser notes each file it opens in the user's recently used
    // files, and keeps its modes in the user's settings (GTK+ 2 in a file,
    // GTK 3 in GSettings): here in folders of the run's own, removed at the
    // end, so that the user's choices neither change the tests nor are
    // changed by them.
    // A death test's child is this program run again, and ends without
    // unwinding main: it takes its parent's folders from the environment
    // and leaves them to the parent to remove.
    std::optional<testfiles::TempDir> UserData, UserConfig;
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
        g_setenv("XDG_DATA_HOME", UserData.emplace().Path().c_str(), TRUE);
        g_setenv("XDG_CONFIG_HOME", UserConfig.emplace().Path().c_str(), TRUE);
    }
    g_setenv("GSETTINGS_BACKEND", "keyfile", TRUE);
    // Run from a desktop, the chooser would reach the user's virtual file
    // system daemons on the session bus; the local file system is all the
    // tests use.
    g_setenv("GIO_USE_VFS", "local", TRUE);
    gtk_init(&argc, &argv);
    Application->Initialize();
    testing::UnitTest::GetInstance()->listeners().Append(new TNothingLeftBehind);
    return RUN_ALL_TESTS();
}
