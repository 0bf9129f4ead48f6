#pragma once
// The one-line edit as assistive technology meets it: its text, selection
// and editing as Qt's own edits tell them, and its colours. Qt's edits tell
// no text attributes, so a screen reader could not say that a verdict is
// green or red, nor a check see it where no screen can be read (a native
// Wayland window): the edit tells its field's and its text's colours as the
// attributes of its whole text.

#include <QLineEdit>

// The window library's edit.
class TPeerEdit : public QLineEdit {};

namespace EditAccessible {

// Makes every TPeerEdit's accessible the window library's own; once is enough.
void Install();

}  // namespace EditAccessible
