#include "widgets/ErrorReport.h"

#include "core/ProgramEnd.h"
#include "widgets/DisplayText.h"
#include "widgets/WidgetSet.h"

std::string ErrorReportText(const std::string& AMessage) {
    std::string Text = AMessage;
    if (!Text.empty() && Text.back() != '.') Text += '.';
    return Text +
           "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
}

void RunErrorReport(const std::string& ATitle, const std::string& AMessage, TFormPeer* AParent) {
    // A file name's bytes in a message need not be UTF-8.
    if (WidgetSet::RunErrorReport(DisplayText(ATitle), DisplayText(ErrorReportText(AMessage)),
                                  AParent))
        return;
    // Killing means now: no destructor runs, since the handler that failed is
    // still on the stack and the objects it uses may be in any state.
    EndProgramNow();
}
