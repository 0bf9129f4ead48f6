#pragma once
// Helpers for in-process window tests: bounded waits on the event loop and
// the one answerer that deals with modal windows and dialogs while the code
// under test is blocked in their loops. Every wait has a bound; nothing waits
// on a person.

#include <gtk/gtk.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/widgets/ChildProcesses.h"
#include "tests/widgets/WidgetSetTestSupport.h"
#include "widgets/gtk/GtkCallback.h"
#include "widgets/gtk/GtkHandles.h"

namespace gtktest {

using namespace std::chrono_literals;

// Handles pending events until none is left (at most a bounded number).
inline void DrainEvents() {
    for (int I = 0; I < 100000 && gtk_events_pending(); ++I) gtk_main_iteration_do(FALSE);
}

// Runs the event loop until APredicate holds or ATimeout has passed; returns
// whether it held. The X server answers asynchronously, hence the polling.
inline bool WaitUntil(const std::function<bool()>& APredicate,
                      std::chrono::milliseconds ATimeout = 5000ms) {
    const auto Deadline = std::chrono::steady_clock::now() + ATimeout;
    while (true) {
        gdk_display_sync(gdk_display_get_default());
        DrainEvents();
        if (APredicate()) return true;
        if (std::chrono::steady_clock::now() >= Deadline) return false;
        g_usleep(5000);
    }
}

// Whether the window manager has put its frame around the toplevel and shown
// it. GTK counts a window as mapped once it has asked for it, and the window
// manager sets the frame's extents before it moves the frame to its place; it
// maps the frame last, so the X server calls the window viewable only once
// its place on the screen is final.
bool IsFramed(GtkWidget* AWindow);

// A window's size as the X server has it (XGetGeometry), not GDK's copy.
GdkRectangle ServerGeometry(GdkWindow* AWindow);

// Where a label draws its text, the box of its lines as a screen reader
// reads each character's, in the coordinates of AWidget (the label or a
// widget that holds it) from its corner.
GdkRectangle TextBoxIn(GtkWidget* ALabel, GtkWidget* AWidget);

// A key pressed and released with AModifiers held, to the window with the
// input focus, and a left click at (AX, AY) of AWindow: through the X server
// as a user's input (XTEST), which both toolkits read. GTK 3 listens for
// XInput 2 events and leaves out the core ones that gdk_test_simulate_key
// and gdk_test_simulate_button send to a window. False when no key of the
// keyboard gives AKey.
bool PressKeyAsUser(guint AKey, GdkModifierType AModifiers = GdkModifierType(0));
void ClickAsUser(GdkWindow* AWindow, int AX, int AY);
// The same at the middle of a widget.
void ClickAsUser(GtkWidget* AWidget);

// A left-button event (or another button's) at AX, AY of AWindow, made up
// and queued for the running loop as the X server's would be: GTK's grabs
// decide who gets it, and a dialog that the click opens runs in that loop,
// not inside the caller. (Events sent through the X server reach the
// windows without X windows of their own only now and then.) SendClick is a
// left press and release there.
void SendButton(GdkWindow* AWindow, GdkEventType AType, int AX, int AY, guint AButton = 1);
void SendClick(GdkWindow* AWindow, int AX, int AY);

// The size of the default screen: its root window's.
inline int ScreenWidth() {
    return gdk_window_get_width(gdk_get_default_root_window());
}
inline int ScreenHeight() {
    return gdk_window_get_height(gdk_get_default_root_window());
}

struct TGSListFree {
    void operator()(GSList* AList) const noexcept { g_slist_free(AList); }
};
using GSListPtr = std::unique_ptr<GSList, TGSListFree>;

inline std::vector<GtkWindow*> VisibleToplevels() {
    std::vector<GtkWindow*> Windows;
    GListPtr List(gtk_window_list_toplevels());
    for (GList* Item = List.get(); Item; Item = Item->next)
        if (gtk_widget_get_visible(GTK_WIDGET(Item->data)))
            Windows.push_back(GTK_WINDOW(Item->data));
    return Windows;
}

// What the window manager sends when the user closes a window by its frame.
inline void SendDeleteEvent(GtkWidget* AWindow) {
    struct TEventFree {
        void operator()(GdkEvent* AEvent) const noexcept { gdk_event_free(AEvent); }
    };
    std::unique_ptr<GdkEvent, TEventFree> Event(gdk_event_new(GDK_DELETE));
    Event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(AWindow)));
    Event->any.send_event = TRUE;
    gtk_main_do_event(Event.get());
}

// The widgets of a tree, depth first, including a frame's caption and the
// submenus of menu items.
inline void CollectWidgets(GtkWidget* AWidget, std::vector<GtkWidget*>& AWidgets) {
    AWidgets.push_back(AWidget);
    if (GTK_IS_MENU_ITEM(AWidget)) {
        if (GtkWidget* Submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(AWidget)))
            CollectWidgets(Submenu, AWidgets);
    }
    if (GTK_IS_FRAME(AWidget)) {
        if (GtkWidget* Caption = gtk_frame_get_label_widget(GTK_FRAME(AWidget)))
            CollectWidgets(Caption, AWidgets);
    }
    if (GTK_IS_CONTAINER(AWidget)) {
        GListPtr Children(gtk_container_get_children(GTK_CONTAINER(AWidget)));
        for (GList* Item = Children.get(); Item; Item = Item->next)
            CollectWidgets(GTK_WIDGET(Item->data), AWidgets);
    }
}

template <class TPredicate>
GtkWidget* FindWidget(GtkWidget* ARoot, TPredicate APredicate) {
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(ARoot, Widgets);
    for (GtkWidget* Widget : Widgets)
        if (APredicate(Widget)) return Widget;
    return nullptr;
}

inline std::string LabelsOf(GtkWidget* ARoot) {
    std::string Text;
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(ARoot, Widgets);
    for (GtkWidget* Widget : Widgets)
        if (GTK_IS_LABEL(Widget)) Text += std::string(gtk_label_get_text(GTK_LABEL(Widget))) + "|";
    return Text;
}

// The captions of the buttons in a dialog's button row, left to right as shown.
inline std::string ButtonsLeftToRight(GtkWindow* ADialog) {
    std::vector<std::pair<int, std::string>> Buttons;
    GListPtr Children(gtk_container_get_children(GTK_CONTAINER(ButtonRow(GTK_DIALOG(ADialog)))));
    for (GList* Item = Children.get(); Item; Item = Item->next) {
        GtkAllocation Area;
        gtk_widget_get_allocation(GTK_WIDGET(Item->data), &Area);
        Buttons.emplace_back(Area.x, LabelsOf(GTK_WIDGET(Item->data)));
    }
    std::sort(Buttons.begin(), Buttons.end());
    std::string Captions;
    for (const auto& Button : Buttons) Captions += Button.second;
    return Captions;
}

// Dismisses what is open: an error report with OK, another dialog with
// Cancel, a modal window by the frame's close. Whether anything was open.
inline bool DismissOpenDialogs() {
    bool Any = false;
    for (GtkWindow* Window : VisibleToplevels()) {
        if (GTK_IS_MESSAGE_DIALOG(Window))
            gtk_dialog_response(GTK_DIALOG(Window), GTK_RESPONSE_OK);
        else if (GTK_IS_DIALOG(Window))
            gtk_dialog_response(GTK_DIALOG(Window), GTK_RESPONSE_CANCEL);
        else if (gtk_window_get_modal(Window))
            SendDeleteEvent(GTK_WIDGET(Window));
        else
            continue;
        Any = true;
    }
    return Any;
}

// Runs a script from a timeout of the running loop, which is a modal
// window's or dialog's own while the code under test waits in it. Each step
// returns true when done, false to be called again on the next tick (to wait
// for a window to come up, or a file chooser to load its folder). A step
// must not run the loop itself while a dialog may open from it, since GLib
// calls no timeout again from inside itself. Past the deadline the script
// gives up: on every tick it dismisses what is open (Cancel, OK for an error
// report, the frame's close for a modal window), so that the test fails
// instead of hanging, and it ends the process if even that does not help.
class TDialogAnswerer {
public:
    using TStep = std::function<bool()>;
    using TMatch = std::function<bool(GtkWindow*)>;
    using TAnswer = std::function<bool(GtkWindow*)>;

    explicit TDialogAnswerer(std::vector<TStep> ASteps,
                             std::chrono::milliseconds ADeadline = 20000ms)
        : FSteps(std::move(ASteps)), FDeadline(std::chrono::steady_clock::now() + ADeadline) {
        FSource = g_timeout_add(10, TCallback<&TDialogAnswerer::Tick>::Invoke, this);
    }
    // A script of one step: hands the first visible toplevel that AMatch
    // accepts to AAnswer, which returns true when it has answered.
    TDialogAnswerer(TMatch AMatch, TAnswer AAnswer, std::chrono::milliseconds ADeadline = 20000ms)
        : TDialogAnswerer(
              std::vector<TStep>{[AMatch = std::move(AMatch), AAnswer = std::move(AAnswer)] {
                  for (GtkWindow* Window : VisibleToplevels())
                      if (AMatch(Window)) return AAnswer(Window);
                  return false;
              }},
              ADeadline) {}
    ~TDialogAnswerer() {
        if (FSource) g_source_remove(FSource);
    }
    TDialogAnswerer(const TDialogAnswerer&) = delete;
    TDialogAnswerer& operator=(const TDialogAnswerer&) = delete;

    bool Answered() const noexcept { return FNext == FSteps.size(); }
    std::size_t StepsDone() const noexcept { return FNext; }
    bool GaveUp() const noexcept { return FGaveUp; }

private:
    int Tick() {
        const auto Now = std::chrono::steady_clock::now();
        if (!FGaveUp && Now < FDeadline) {
            while (FNext < FSteps.size() && FSteps[FNext]()) ++FNext;
            if (FNext < FSteps.size()) return TRUE;
            FSource = 0;
            return FALSE;
        }
        FGaveUp = true;
        if (!DismissOpenDialogs()) {
            FSource = 0;
            return FALSE;
        }
        if (Now > FDeadline + 10s) {
            std::fprintf(stderr, "A modal window could not be closed; giving up.\n");
            std::_Exit(1);
        }
        return TRUE;
    }

    std::vector<TStep> FSteps;
    std::chrono::steady_clock::time_point FDeadline;
    std::size_t FNext = 0;
    guint FSource = 0;
    bool FGaveUp = false;
};

// A step that waits, within ATimeout from its first call, for ACondition,
// then goes on either way: the test checks afterwards what the step saw.
inline TDialogAnswerer::TStep Await(std::function<bool()> ACondition,
                                    std::chrono::milliseconds ATimeout = 5000ms) {
    auto Deadline = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    return [=] {
        if (!*Deadline) *Deadline = std::chrono::steady_clock::now() + ATimeout;
        return ACondition() || std::chrono::steady_clock::now() >= **Deadline;
    };
}

// Whether every event queued with gdk_event_put has been handled. GDK hands
// out one event per dispatch, so once the queue is empty each handler has
// returned, or runs a dialog of its own that is already shown.
inline bool QueuedEventsHandled() {
    GdkEvent* Next = gdk_event_peek();
    if (!Next) return true;
    gdk_event_free(Next);
    return false;
}

using windowtest::ChildProcesses;
using windowtest::NewChildren;

// Matches for the dialogs of the window library.
inline bool IsErrorReport(GtkWindow* AWindow) {
    return GTK_IS_MESSAGE_DIALOG(AWindow);
}
inline bool IsFileChooser(GtkWindow* AWindow) {
    return GTK_IS_FILE_CHOOSER_DIALOG(AWindow);
}
// An answerer's step: done once a file chooser shows, which it keeps in AChooser.
inline std::function<bool()> ChooserShown(GtkWindow*& AChooser) {
    return [&AChooser] {
        for (GtkWindow* Window : VisibleToplevels())
            if (IsFileChooser(Window)) AChooser = Window;
        return AChooser != nullptr;
    };
}
inline bool IsInputQuery(GtkWindow* AWindow) {
    return GTK_IS_DIALOG(AWindow) && !GTK_IS_MESSAGE_DIALOG(AWindow) &&
           !GTK_IS_FILE_CHOOSER_DIALOG(AWindow);
}

// A file chooser's list of files, told from the list of places beside it by
// the kind of its model (the recently used files have one of the same kind);
// none while the chooser has not yet shown a folder.
inline GtkTreeView* FileList(GtkWindow* AChooser) {
    GtkWidget* List = FindWidget(GTK_WIDGET(AChooser), [](GtkWidget* W) {
        if (!GTK_IS_TREE_VIEW(W) || !gtk_widget_get_visible(W)) return false;
        GtkTreeModel* Model = gtk_tree_view_get_model(GTK_TREE_VIEW(W));
        return Model && std::string(G_OBJECT_TYPE_NAME(Model)) == "GtkFileSystemModel";
    });
    return List ? GTK_TREE_VIEW(List) : nullptr;
}

// Whether a file chooser has done entering its current folder: it shows no
// busy pointer (which it shows while it reads a folder or asks about a
// file), its list shows the folder's files, and its bar of folder buttons
// shows the folder as the active button. (A chooser told its folder before
// it is shown has neither a busy pointer nor a current folder until it
// starts reading the folder, so the list comes first.) A test closes a
// chooser, or moves it, only then, for two faults of GTK+ 2's chooser:
// - The bar asks for each folder up to the root in turn, asynchronously, and
//   adds the buttons only when it has reached the root; the buttons made
//   so far leak when the chooser closes or moves before that.
// - A chooser destroyed while it reads a folder goes on with the folder's
//   files when they come in, on its destroyed list, if anything of its own
//   still holds it (a query it has not heard back from), and crashes there.
// Showing the recently used files, the chooser is in no folder and the bar
// is not in use.
inline bool ChooserSettled(GtkWindow* AChooser) {
    GdkWindow* Window = gtk_widget_get_window(GTK_WIDGET(AChooser));
    if (!Window || gdk_window_get_cursor(Window) || !FileList(AChooser)) return false;
    GCharPtr Current(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(AChooser)));
    if (!Current) return true;
    // A button of the bar itself: the chooser has other toggles (the one
    // that shows the location field). The root's button shows an icon alone.
    GCharPtr Name(g_filename_display_basename(Current.get()));
    const bool Root = std::string(Name.get()) == "/";
    return FindWidget(GTK_WIDGET(AChooser), [&](GtkWidget* W) {
               GtkWidget* Bar = gtk_widget_get_parent(W);
               if (!GTK_IS_TOGGLE_BUTTON(W) || !gtk_widget_get_visible(W) ||
                   !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(W)) || !Bar ||
                   std::string(G_OBJECT_TYPE_NAME(Bar)) != "GtkPathBar")
                   return false;
               if (!Root) return LabelsOf(W) == std::string(Name.get()) + "|";
               return LabelsOf(W).empty() && FindWidget(W, [](GtkWidget* Child) {
                                                 return GTK_IS_IMAGE(Child);
                                             }) != nullptr;
           }) != nullptr;
}

inline GtkEntry* EntryOf(GtkWindow* AWindow) {
    return GTK_ENTRY(FindWidget(GTK_WIDGET(AWindow), [](GtkWidget* W) { return GTK_IS_ENTRY(W); }));
}

// The text of an error report, as the user reads it.
inline std::string MessageText(GtkWindow* AWindow) {
    GCharPtr Text;
    char* Raw = nullptr;
    g_object_get(AWindow, "text", &Raw, nullptr);
    Text.reset(Raw);
    return Text ? Text.get() : "";
}

// Runs an action once, when a dialog gives its final ACCEPT response: after
// the file chooser's own checks, before the code that ran the dialog goes on.
struct TOnAccept {
    std::function<void()> Action;
    void Run(GtkDialog*, int AResponse) {
        if (AResponse != GTK_RESPONSE_ACCEPT || !Action) return;
        auto Once = std::move(Action);
        Action = nullptr;
        Once();
    }
};

// Answers a file chooser with APath: selects it, waits until the chooser
// reports it selected, then accepts; each once the chooser has settled.
// AOnAccept runs when the chooser has accepted (it may change the file
// behind the chooser's back).
inline TDialogAnswerer::TAnswer ChooseFile(std::string APath,
                                           std::function<void()> AOnAccept = {}) {
    auto Selected = std::make_shared<bool>(false);
    auto OnAccept = std::make_shared<TOnAccept>(TOnAccept{std::move(AOnAccept)});
    return [APath = std::move(APath), OnAccept, Selected](GtkWindow* AWindow) {
        GtkFileChooser* Chooser = GTK_FILE_CHOOSER(AWindow);
        if (!ChooserSettled(AWindow)) return false;
        if (!*Selected) {
            gtk_file_chooser_set_filename(Chooser, APath.c_str());
            g_signal_connect_after(AWindow, "response", SignalCallback<&TOnAccept::Run>(),
                                   OnAccept.get());
            *Selected = true;
            return false;
        }
        GCharPtr Current(gtk_file_chooser_get_filename(Chooser));
        if (!Current || APath != Current.get()) return false;
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_ACCEPT);
        return true;
    };
}

// Gives a dialog AResponse; a file chooser, once it has settled.
inline TDialogAnswerer::TAnswer Respond(int AResponse) {
    return [AResponse](GtkWindow* AWindow) {
        if (GTK_IS_FILE_CHOOSER(AWindow) && !ChooserSettled(AWindow)) return false;
        gtk_dialog_response(GTK_DIALOG(AWindow), AResponse);
        return true;
    };
}

// Types AText into an input dialog's edit and confirms with Enter.
inline TDialogAnswerer::TAnswer TypeAndEnter(std::string AText,
                                             std::string* AInitialText = nullptr) {
    return [AText = std::move(AText), AInitialText](GtkWindow* AWindow) {
        GtkEntry* Entry = EntryOf(AWindow);
        if (AInitialText) *AInitialText = gtk_entry_get_text(Entry);
        gtk_entry_set_text(Entry, AText.c_str());
        gtk_widget_activate(GTK_WIDGET(Entry));
        return true;
    };
}

// Steps for an input dialog: AText put on the clipboard and pasted into its
// edit, as Ctrl+V does (done once the paste has come in), and Enter.
inline TDialogAnswerer::TStep PasteIntoQuery(std::string AText) {
    auto Pasted = std::make_shared<bool>(false);
    return [AText = std::move(AText), Pasted] {
        for (GtkWindow* Window : VisibleToplevels()) {
            if (!IsInputQuery(Window)) continue;
            GtkEntry* Edit = EntryOf(Window);
            if (!*Pasted) {
                gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), AText.data(),
                                       static_cast<gint>(AText.size()));
                g_signal_emit_by_name(Edit, "paste-clipboard");
                *Pasted = true;
            }
            return gtk_entry_buffer_get_bytes(gtk_entry_get_buffer(Edit)) > 0;
        }
        return false;
    };
}

inline TDialogAnswerer::TStep ConfirmQuery() {
    return [] {
        for (GtkWindow* Window : VisibleToplevels())
            if (IsInputQuery(Window)) {
                gtk_widget_activate(GTK_WIDGET(EntryOf(Window)));
                return true;
            }
        return false;
    };
}

}  // namespace gtktest
