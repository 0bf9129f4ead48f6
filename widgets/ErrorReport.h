#pragma once
// The standard error report: a modal error box with OK and Cancel.

#include <string>

class TFormPeer;

// The report's text for an exception's message: the message with a full stop
// added when a non-empty one lacks it, an empty line, then the two choices.
std::string ErrorReportText(const std::string& AMessage);

// Shows the report over AParent (none: over no window) and returns when the
// user chose OK. Cancel, or closing the box, ends the program at once with
// exit code 0.
void RunErrorReport(const std::string& ATitle, const std::string& AMessage, TFormPeer* AParent);
