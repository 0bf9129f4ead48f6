// The application's error report: the exception's message in the report's
// text, shown as UTF-8, under the program's name; EAbort silent; OK goes
// on, Cancel ends the program with exit code 0; every exception that
// leaves a handler at the callback edge reaches it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Exceptions.h"
#include "tests/classes/DescribedForm.h"
#include "tests/classes/RecordingWidgetSet.h"
#include "widgets/Application.h"
#include "widgets/ErrorReport.h"
#include "widgets/StdCtrls.h"

namespace {

using recording::Desktop;
using recording::PeerOf;

// The program sets no title: the reports take the program file's name.
constexpr const char* ProgramName = "classes_tests";

TEST(ErrorReport, ShowsTheMessageWithTheChoicesUnderTheProgramsName) {
    const struct {
        const char* What;
        std::exception_ptr Raised;
        std::string Message;
    } Cases[] = {
        {"an exception", std::make_exception_ptr(Exception("Boom")), "Boom"},
        {"a file that cannot be opened",
         std::make_exception_ptr(EFOpenError("Unable to open file \"/no/such\"")),
         "Unable to open file \"/no/such\""},
        {"a standard exception", std::make_exception_ptr(std::runtime_error("disk full")),
         "disk full"},
        {"no exception class at all", std::make_exception_ptr(42), "Unknown exception"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Desktop().ErrorReportAnswers.push_back(true);
        Application->HandleException(Case.Raised);
        ASSERT_FALSE(Desktop().ErrorReports.empty());
        EXPECT_EQ(recording::Last(Desktop().ErrorReports).Title, ProgramName);
        EXPECT_EQ(recording::Last(Desktop().ErrorReports).Text, ErrorReportText(Case.Message));
    }
}

TEST(ErrorReport, TakesTheTitleThatTheProgramSets) {
    Application->SetTitle("Sumvero");
    Desktop().ErrorReportAnswers.push_back(true);
    Application->HandleException(std::make_exception_ptr(Exception("Boom")));
    Application->SetTitle("");
    ASSERT_EQ(Desktop().ErrorReports.size(), 1u);
    EXPECT_EQ(Desktop().ErrorReports[0].Title, "Sumvero");
}

// A file name's bytes need not be UTF-8; what the report shows is, each
// stray byte a U+FFFD, so that no toolkit or screen reader is handed
// anything else. UTF-8 stays as it is.
TEST(ErrorReport, ShowsBytesThatAreNotUtf8AsReplacementCharacters) {
    const std::string Replacement = "\xEF\xBF\xBD";
    Application->SetTitle("Sumvero \xFF");
    Desktop().ErrorReportAnswers.push_back(true);
    Application->HandleException(
        std::make_exception_ptr(EFOpenError("Unable to open file \"/tmp/\xFF\xFE\xC3\xA8.fifo\"")));
    Application->SetTitle("");
    ASSERT_EQ(Desktop().ErrorReports.size(), 1u);
    EXPECT_EQ(Desktop().ErrorReports[0].Title, "Sumvero " + Replacement);
    EXPECT_EQ(Desktop().ErrorReports[0].Text,
              ErrorReportText("Unable to open file \"/tmp/" + Replacement + Replacement +
                              "\xC3\xA8.fifo\""));
}

TEST(ErrorReport, EAbortIsSilent) {
    Application->HandleException(std::make_exception_ptr(EAbort("Operation aborted")));
    EXPECT_TRUE(Desktop().ErrorReports.empty());
}

struct MainWindow {
    static constexpr char Description[] = R"(
object Main: TDescribedForm
  ClientWidth = 200
  ClientHeight = 100
  object Hash: TButton
    Width = 75
    Height = 25
    Caption = "Calcola"
  end
end)";
};

// What a handler throws goes from the callback edge to the report, and the
// program goes on: the next click runs the handler again.
TEST(ErrorReport, AHandlersExceptionReachesItFromTheCallbackEdge) {
    TFormOf<MainWindow>* Main = nullptr;
    Application->CreateForm(Main);
    Main->Show();
    TButton& Hash = Main->Find<TButton>("Hash");
    int Runs = 0;
    const struct {
        const char* What;
        std::exception_ptr Raised;
        std::size_t Reports;
    } Cases[] = {
        {"an exception", std::make_exception_ptr(EReadError("Unable to read file \"x\"")), 1},
        {"EAbort", std::make_exception_ptr(EAbort("Operation aborted")), 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Desktop().ErrorReports.clear();
        Hash.OnClick = [&](TComponent*) {
            ++Runs;
            std::rethrow_exception(Case.Raised);
        };
        if (Case.Reports) Desktop().ErrorReportAnswers.push_back(true);
        PeerOf(Hash).UserClicks();
        ASSERT_EQ(Desktop().ErrorReports.size(), Case.Reports);
        if (Case.Reports) {
            EXPECT_EQ(Desktop().ErrorReports[0].Text, ErrorReportText("Unable to read file \"x\""));
        }
    }
    EXPECT_EQ(Runs, 2);
}

// Before the widget set has started there is no window to show it in.
TEST(ErrorReport, GoesToTheTerminalBeforeTheWidgetSetStarts) {
    Desktop().Initialized = false;
    testing::internal::CaptureStderr();
    Application->HandleException(std::make_exception_ptr(Exception("No display")));
    const std::string Told = testing::internal::GetCapturedStderr();
    Desktop().Initialized = true;
    EXPECT_EQ(Told, std::string(ProgramName) + ": " + ErrorReportText("No display") + "\n");
    EXPECT_TRUE(Desktop().ErrorReports.empty());
}

// The report's answer decides: OK comes back to the program, which goes on
// to its own exit (3 here); Cancel or closing the box ends it there with
// exit code 0.
TEST(ErrorReportDeathTest, OkGoesOnAndCancelEndsTheProgramWithExitCodeZero) {
    const struct {
        const char* What;
        bool Ok;
        int ExitCode;
    } Cases[] = {{"OK", true, 3}, {"Cancel or close", false, 0}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        EXPECT_EXIT(
            {
                Desktop().ErrorReportAnswers.push_back(Case.Ok);
                Application->HandleException(std::make_exception_ptr(Exception("Boom")));
                std::exit(3);
            },
            testing::ExitedWithCode(Case.ExitCode), "");
    }
}

}  // namespace
