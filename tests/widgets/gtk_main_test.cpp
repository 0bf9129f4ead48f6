// The test program's entry: GTK and the application object start once.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "widgets/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Death tests run in a fresh process (fork and exec): a forked copy of
    // this one would share its X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gtk_init(&argc, &argv);
    Application->Initialize();
    return RUN_ALL_TESTS();
}
