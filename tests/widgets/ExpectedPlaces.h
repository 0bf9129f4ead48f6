#pragma once
// What the tests expect of a window's place over another and of where a
// click on a link lands, from what the window library keeps (a window's
// sizes as its description gives them, through the loader), with no
// toolkit: read by the window library's tests, the program's tests and,
// through sumvero_e2e_facts, the end-to-end scripts, on every widget set.

#include <ostream>

#include "widgets/Controls.h"
#include "widgets/Forms.h"

namespace gtktest {

struct TOffset {
    int X = 0, Y = 0;
    bool operator==(const TOffset&) const = default;
};

inline std::ostream& operator<<(std::ostream& AStream, const TOffset& AOffset) {
    return AStream << AOffset.X << "," << AOffset.Y;
}

// poMainFormCenter: the window's corner stands this far right of and below
// the main window's, each time it opens: half the difference of the sizes
// that the window library keeps for the two (the main window's menu bar
// included), the division truncating toward zero. Both corners are those of
// the windows inside the window manager's frames.
inline TOffset MainFormCentreOffset(const TForm& AMain, const TForm& AWindow) {
    return {(AMain.Width() - AWindow.Width()) / 2, (AMain.Height() - AWindow.Height()) / 2};
}

// A point on a link label's text, from the label's corner: a little in from
// its left end, where its text is whatever the caption's length, half-way
// down.
inline TOffset LinkClickPoint(const TControl& ALink) {
    return {ALink.Width() > 8 ? 4 : ALink.Width() / 2, ALink.Height() / 2};
}

}  // namespace gtktest
