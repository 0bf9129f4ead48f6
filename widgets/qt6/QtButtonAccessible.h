#pragma once
// The push button as assistive technology meets it: as Qt's own buttons
// tell themselves (role, name, state, Press), and its caption by character,
// as GTK's buttons tell theirs, so that a screen reader can read it and a
// check can see that no character of it is cut off.

#include <QPushButton>
#include <QRect>

// The window library's push button.
class TPeerButton : public QPushButton {
public:
    // Where the style draws the caption, from the button's corner.
    QRect CaptionBox() const;
};

namespace ButtonAccessible {

// Makes every TPeerButton's accessible the window library's own; once is enough.
void Install();

}  // namespace ButtonAccessible
