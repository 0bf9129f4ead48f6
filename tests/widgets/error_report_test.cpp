// The standard error report: its text and buttons, EAbort's silence, the end
// of the program on Cancel, and exceptions caught at the GTK callback edge.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "core/Exceptions.h"
#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Application.h"
#include "widgets/ErrorReport.h"
#include "widgets/FormLoader.h"
#include "widgets/Forms.h"
#include "widgets/StdCtrls.h"
#include "widgets/gtk/GtkAccessibility.h"

namespace {

using namespace gtktest;

// One example in full pins the wording; every other test compares with
// ErrorReportText.
TEST(ErrorReportText, IsTheMessageWithAFullStopAnEmptyLineAndTheTwoChoices) {
    EXPECT_EQ(ErrorReportText("Unable to open file \"/no/such\""),
              "Unable to open file \"/no/such\".\n\n"
              "Press OK to ignore and risk data corruption.\n"
              "Press Cancel to kill the program.");
    // The report for "x" begins with "x.", so dropping two characters leaves the empty line and
    // the two choices. Each case below can then add its own message in front without repeating the
    // wording.
    const std::string Choices = ErrorReportText("x").substr(2);
    // A dot at the very end is what keeps a second one from being added. "a.b" shows that a dot
    // inside does not count, and "Stop!" that other closing punctuation still gets one, giving
    // "Stop!.".
    const std::vector<std::pair<std::string, std::string>> Cases{
        {"Boom", "Boom." + Choices},
        {"Done.", "Done." + Choices},
        {"", Choices},  // no full stop on its own
        {"a.b", "a.b." + Choices},
        {"Stop!", "Stop!." + Choices},
    };
    for (const auto& [Message, Text] : Cases) EXPECT_EQ(ErrorReportText(Message), Text) << Message;
}

// What a report showed, copied out while it is open, because the tests compare it after the report
// has closed. If no report comes, the fields keep these starting values.
struct TSeenReport {
    std::string Title;
    std::string Text;
    GtkMessageType Type = GTK_MESSAGE_OTHER;
    std::string Buttons;
    std::string DefaultButton;
    // Kept for comparing addresses; the window is not owned here.
    GtkWindow* Parent = nullptr;
    std::string SelectableText;  // of the labels that can be selected and copied
};

// Joins the selectable labels with nothing between them, so the result equals the full message
// when the whole text can be selected. A part that cannot be selected drops out and makes the
// comparison fail.
std::string SelectableText(GtkWindow* AReport) {
    std::string Text;
    // GTK hands over the list itself but not the widgets in it, which still belong to the message
    // area.
    GListPtr Parts(gtk_container_get_children(
        GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(AReport)))));
    for (GList* Part = Parts.get(); Part; Part = Part->next)
        if (GTK_IS_LABEL(Part->data) && gtk_label_get_selectable(GTK_LABEL(Part->data)))
            Text += gtk_label_get_text(GTK_LABEL(Part->data));
    return Text;
}

// Answers the next error report with OK and records what it showed.
TDialogAnswerer::TAnswer RecordAndOk(TSeenReport& ASeen) {
    // The answer keeps a reference to ASeen and runs later, from the answerer. The record must
    // therefore be declared before the answerer, so that it is destroyed after it.
    return [&ASeen](GtkWindow* AWindow) {
        ASeen.Title = gtk_window_get_title(AWindow);
        ASeen.Text = MessageText(AWindow);
        g_object_get(AWindow, "message-type", &ASeen.Type, nullptr);
        ASeen.Buttons = ButtonsLeftToRight(AWindow);
        // A report with no default button leaves the string empty, so the test fails on a
        // comparison instead of reading a null widget.
        if (GtkWidget* Default = gtk_window_get_default_widget(AWindow))
            ASeen.DefaultButton = LabelsOf(Default);
        ASeen.Parent = gtk_window_get_transient_for(AWindow);
        ASeen.SelectableText = SelectableText(AWindow);
        // Responding comes last because it ends the report; everything above needs its widgets
        // still there.
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_OK);
        return true;
    };
}

struct TReportCase {
    const char* Name;
    // An exception_ptr can hold any thrown value, so the library's exceptions, standard ones and a
    // plain int fit in one table.
    std::exception_ptr Raised;
    std::string Message;  // what the report is made from
};

class ShownErrorReport : public testing::TestWithParam<TReportCase> {};

TEST_P(ShownErrorReport, ShowsTheExceptionsMessageWithTheChoices) {
    TSeenReport Seen;
    // The answerer has to be waiting before HandleException is called, since that call returns
    // only once the report has been answered.
    TDialogAnswerer Answerer(IsErrorReport, RecordAndOk(Seen));
    Application->HandleException(GetParam().Raised);
    ASSERT_TRUE(Answerer.Answered());
    EXPECT_EQ(Seen.Text, ErrorReportText(GetParam().Message));
    // The program sets no title: the report takes the program file's name.
    EXPECT_EQ(Seen.Title, "widgets_tests");
    EXPECT_EQ(Seen.Type, GTK_MESSAGE_ERROR);
    EXPECT_EQ(Seen.Buttons, "OK|Cancel|");
    EXPECT_EQ(Seen.DefaultButton, "OK|");
    EXPECT_EQ(Seen.SelectableText, Seen.Text) << "the message cannot be selected and copied";
}

// The int 42 carries no message, so the report falls back to "Unknown exception". The lambda turns
// Name into part of the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Messages, ShownErrorReport,
    testing::Values(
        TReportCase{"NoFullStop", std::make_exception_ptr(Exception("Boom")), "Boom"},
        TReportCase{"FullStop", std::make_exception_ptr(Exception("Done.")), "Done."},
        TReportCase{"Empty", std::make_exception_ptr(Exception("")), ""},
        TReportCase{"FileOpen",
                    std::make_exception_ptr(EFOpenError("Unable to open file \"/no/such\"")),
                    "Unable to open file \"/no/such\""},
        TReportCase{"StdException", std::make_exception_ptr(std::runtime_error("disk full")),
                    "disk full"},
        TReportCase{"NotAnException", std::make_exception_ptr(42), "Unknown exception"}),
    [](const testing::TestParamInfo<TReportCase>& AInfo) { return std::string(AInfo.param.Name); });

// The text of every label in a window, and of its accessible object where
// one is loaded: what is drawn and what a screen reader is told.
std::vector<std::string> TextsTold(GtkWindow* AWindow) {
    std::vector<std::string> Texts;
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(GTK_WIDGET(AWindow), Widgets);
    for (GtkWidget* Widget : Widgets) {
        if (!GTK_IS_LABEL(Widget)) continue;
        Texts.emplace_back(gtk_label_get_text(GTK_LABEL(Widget)));
        AtkObject* Accessible = Accessibility::AccessibleIfLoaded(Widget);
        if (!Accessible) continue;
        if (const char* Name = atk_object_get_name(Accessible)) Texts.emplace_back(Name);
        if (ATK_IS_TEXT(Accessible)) {
            GCharPtr Text(atk_text_get_text(ATK_TEXT(Accessible), 0, -1));
            if (Text) Texts.emplace_back(Text.get());
        }
    }
    Texts.emplace_back(gtk_window_get_title(AWindow));
    return Texts;
}

// A file name need not be UTF-8. The report names it as GLib shows such a
// name, in UTF-8 throughout, to the eye and to a screen reader, whose bridge
// would abort the program on other bytes.
TEST(ErrorReport, NamesAFileWhoseNameIsNotUtf8InItsDisplayForm) {
    if (gtktest::AccessibilityLoadsAsModule() &&
        ATK_IS_NO_OP_OBJECT_FACTORY(
            atk_registry_get_factory(atk_get_default_registry(), GTK_TYPE_LABEL)))
        g_object_set(gtk_settings_get_default(), "gtk-modules", "gail", nullptr);
    const std::string Name = "/tmp/\xff\xfe.fifo";
    const GCharPtr DisplayName(g_filename_display_name(Name.c_str()));
    ASSERT_NE(Name, DisplayName.get());
    TSeenReport Seen;
    std::vector<std::string> Told;
    TDialogAnswerer Answerer(IsErrorReport, [&](GtkWindow* AWindow) {
        Told = TextsTold(AWindow);
        return RecordAndOk(Seen)(AWindow);
    });
    Application->HandleException(
        std::make_exception_ptr(EFOpenError("Unable to open file \"" + Name + "\"")));
    ASSERT_TRUE(Answerer.Answered());
    EXPECT_EQ(Seen.Text,
              ErrorReportText("Unable to open file \"" + std::string(DisplayName.get()) + "\""));
    EXPECT_THAT(Told, testing::Contains(Seen.Text));
    for (const std::string& Text : Told)
        EXPECT_TRUE(g_utf8_validate(Text.data(), static_cast<gssize>(Text.size()), nullptr))
            << Text;
}

TEST(ErrorReport, EAbortIsSilent) {
    TSeenReport Seen;
    // This answerer expects to find nothing. Should a report appear after all, it is recorded and
    // closed, so the test fails with the report's text instead of waiting for a user.
    TDialogAnswerer Answerer(IsErrorReport, RecordAndOk(Seen), 2000ms);
    Application->HandleException(std::make_exception_ptr(EAbort("silent")));
    DrainEvents();
    EXPECT_FALSE(Answerer.Answered()) << "a report appeared: " << Seen.Text;
}

// Cancel, and closing the box by its frame, end the program at once with exit code 0.
TEST(ErrorReportDeathTest, CancelOrCloseEndsTheProgramWithExitCodeZero) {
    const std::vector<std::pair<const char*, TDialogAnswerer::TAnswer>> Answers{
        {"Cancel", Respond(GTK_RESPONSE_CANCEL)}, {"close", [](GtkWindow* AWindow) {
                                                       SendDeleteEvent(GTK_WIDGET(AWindow));
                                                       return true;
                                                   }}};
    for (const auto& [Name, Answer] : Answers) {
        SCOPED_TRACE(Name);
        // EXPECT_EXIT runs the block in a child process and checks how that process ended. The
        // answerer is made inside the block so that it works in the child, where the report opens.
        // Exit code 3 marks a return from HandleException and so cannot be mistaken for the
        // expected 0.
        EXPECT_EXIT(
            {
                TDialogAnswerer Answerer(IsErrorReport, Answer);
                Application->HandleException(std::make_exception_ptr(Exception("Boom")));
                std::exit(3);  // OK would come back here
            },
            testing::ExitedWithCode(0), "");
    }
}

// A window whose first button's handler throws while Fails is set, and whose
// second button's handler aborts.
class TThrowingForm : public TForm {
public:
    explicit TThrowingForm(TComponent* AOwner) : TForm(AOwner) {
        // The tables turn names in the text into members: "OnClick = Button1Click" finds the
        // handler, and "object Button1" fills the Button1 pointer. Being static, they are built
        // once and shared by all windows of this class.
        static const THandlerTable<TThrowingForm> Handlers{
            {"Button1Click", &TThrowingForm::Button1Click},
            {"Button2Click", &TThrowingForm::Button2Click}};
        static const TFieldTable<TThrowingForm> Fields{{"Button1", &TThrowingForm::Button1},
                                                       {"Button2", &TThrowingForm::Button2}};
        InitComponentFromText(*this, "TThrowingForm", R"(
            object ThrowingForm: TThrowingForm
              Caption = "Throwing"
              ClientWidth = 200
              ClientHeight = 100
              object Button1: TButton
                Caption = "Fail"
                Width = 80
                Height = 25
                OnClick = Button1Click
              end
              object Button2: TButton
                Caption = "Abort"
                Top = 40
                Width = 80
                Height = 25
                OnClick = Button2Click
              end
            end)",
                              Handlers, Fields);
    }

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    bool Fails = true;
    // Clicks counts the handler's starts and Completed its normal ends, so the difference is the
    // number of throws. Two failing clicks and one good one give 3 and 1.
    int Clicks = 0;
    int Completed = 0;

    void Button1Click(TComponent*) {
        ++Clicks;
        if (Fails) throw Exception("Handler failed");
        ++Completed;
    }
    void Button2Click(TComponent*) { throw EAbort("stop quietly"); }
};

TEST(CallbackEdge, HandlerExceptionReachesTheReportAndTheProgramGoesOn) {
    TThrowingForm Form(nullptr);
    for (int Round = 1; Round <= 2; ++Round) {
        SCOPED_TRACE(Round);
        TSeenReport Seen;
        TDialogAnswerer Answerer(IsErrorReport, RecordAndOk(Seen));
        gtk_button_clicked(GTK_BUTTON(WidgetOf(Form.Button1)));
        ASSERT_TRUE(Answerer.Answered());
        EXPECT_EQ(Seen.Text, ErrorReportText("Handler failed"));
        EXPECT_EQ(Form.Clicks, Round);
    }
    EXPECT_EQ(Form.Completed, 0);

    // The button still works, and a click that does not fail reports nothing.
    Form.Fails = false;
    {
        TSeenReport Seen;
        TDialogAnswerer Quiet(IsErrorReport, RecordAndOk(Seen), 2000ms);
        gtk_button_clicked(GTK_BUTTON(WidgetOf(Form.Button1)));
        EXPECT_FALSE(Quiet.Answered()) << "reported: " << Seen.Text;
    }
    EXPECT_EQ(Form.Clicks, 3);
    EXPECT_EQ(Form.Completed, 1);
    EXPECT_FALSE(Application->Terminated());

    TSeenReport Seen;
    TDialogAnswerer Silent(IsErrorReport, RecordAndOk(Seen), 2000ms);
    gtk_button_clicked(GTK_BUTTON(WidgetOf(Form.Button2)));
    EXPECT_FALSE(Silent.Answered()) << "EAbort from a handler was reported: " << Seen.Text;
}

// A timeout that throws is reported once and then removed (the callback
// gives GTK FALSE after an exception).
class TThrowingTimer {
public:
    int Fire() {
        ++Fires;
        throw std::runtime_error("timer failed");
    }
    int Fires = 0;
};

TEST(CallbackEdge, TimeoutExceptionIsReportedOnceAndStopsTheTimeout) {
    TThrowingTimer Timer;
    TSeenReport Seen;
    {
        // The inner scope ends this answerer before Guard below starts to watch for a second
        // report.
        TDialogAnswerer Answerer(IsErrorReport, RecordAndOk(Seen));
        g_timeout_add(1, TCallback<&TThrowingTimer::Fire>::Invoke, &Timer);
        ASSERT_TRUE(WaitUntil([&] { return Answerer.Answered(); }, 20000ms));
    }
    EXPECT_EQ(Seen.Text, ErrorReportText("timer failed"));

    // A timeout of 1 ms still in place would fall due, and fire, many times
    // before one of 50 ms added now: GLib dispatches what is due first.
    TSeenReport Later;
    TDialogAnswerer Guard(IsErrorReport, RecordAndOk(Later), 10000ms);
    bool LaterFired = false;
    // GLib takes a plain function here, so the lambda captures nothing and gets the flag's address
    // as user data.
    g_timeout_add(
        50,
        [](gpointer AFired) -> gboolean {
            *static_cast<bool*>(AFired) = true;
            return FALSE;
        },
        &LaterFired);
    ASSERT_TRUE(WaitUntil([&] { return LaterFired; }));
    EXPECT_EQ(Timer.Fires, 1);
    EXPECT_FALSE(Guard.Answered()) << "reported again: " << Later.Text;
    // Timer lives on the stack, so no source may keep its address after the test. When the timeout
    // has already been removed, as expected, this finds nothing and does nothing.
    g_source_remove_by_user_data(&Timer);
}

TEST(CallbackEdge, ReportFromInsideAModalWindowStandsOverIt) {
    TThrowingForm Form(nullptr);
    TSeenReport Seen;
    TDialogAnswerer ReportAnswerer(IsErrorReport, RecordAndOk(Seen));
    TDialogAnswerer ModalAnswerer(
        [&](GtkWindow* AWindow) { return GTK_WIDGET(AWindow) == WidgetOf(Form); },
        [&](GtkWindow* AWindow) {
            gtk_button_clicked(GTK_BUTTON(WidgetOf(Form.Button1)));  // runs the report's own loop
            SendDeleteEvent(GTK_WIDGET(AWindow));
            return true;
        });
    EXPECT_EQ(Form.ShowModal(), mrCancel);
    ASSERT_TRUE(ReportAnswerer.Answered());
    ASSERT_TRUE(ModalAnswerer.Answered());
    EXPECT_EQ(Seen.Text, ErrorReportText("Handler failed"));
    EXPECT_EQ(Seen.Parent, GTK_WINDOW(WidgetOf(Form)));
}

}  // namespace
