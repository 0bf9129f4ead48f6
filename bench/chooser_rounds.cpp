// The toolkit's open-file dialog alone, with none of the program's code:
// made, pointed at a file, shown until it has read the file's folder,
// accepted and destroyed, round after round, as the program's file command
// does it; prints VmRSS and RssAnon (kB) after each round. What the program's
// own memory does beyond this, per file, is the program's.
//
//   chooser_rounds FILE ROUNDS
//
// Built with the build folder's toolkit as build/bench/chooser_rounds; run
// on a display (scripts/with-x).

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A line of /proc/self/status, in kB.
long StatusKb(const std::string& AName) {
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind(AName + ":", 0) == 0)
            return std::strtol(Line.c_str() + AName.size() + 1, nullptr, 10);
    return -1;
}

struct TRound {
    GtkWidget* Dialog;
    std::string File;
    int Ticks = 0;
};

// Accepts once the chooser reports the file selected, as a user's Enter after
// the path; gives up after ten seconds.
gboolean AcceptWhenSelected(gpointer AData) {
    auto* Round = static_cast<TRound*>(AData);
    gchar* Chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(Round->Dialog));
    const bool Selected = Chosen && Round->File == Chosen;
    g_free(Chosen);
    if (Selected || ++Round->Ticks > 200) {
        gtk_dialog_response(GTK_DIALOG(Round->Dialog),
                            Selected ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: chooser_rounds FILE ROUNDS\n");
        return 2;
    }
    const std::string File = argv[1];
    const int Rounds = std::atoi(argv[2]);
    for (int I = 1; I <= Rounds; ++I) {
        TRound Round{
            gtk_file_chooser_dialog_new("Apri", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                        GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr),
            File};
        gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(Round.Dialog), TRUE);
        gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(Round.Dialog), File.c_str());
        g_timeout_add(50, AcceptWhenSelected, &Round);
        const int Response = gtk_dialog_run(GTK_DIALOG(Round.Dialog));
        gtk_widget_destroy(Round.Dialog);
        while (gtk_events_pending()) gtk_main_iteration();
        if (Response != GTK_RESPONSE_ACCEPT) {
            std::fprintf(stderr, "round %d: the chooser never selected %s\n", I, File.c_str());
            return 1;
        }
        std::printf("round %d: rss anon: %ld %ld\n", I, StatusKb("VmRSS"), StatusKb("RssAnon"));
        std::fflush(stdout);
    }
    return 0;
}
