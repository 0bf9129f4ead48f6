#pragma once
// The windows' layout rules, as plain functions of plain values: where a
// label may draw, the tab order, a window's height limits beside its menu
// bar, where a window opens over another and how a picture fills its box.
// The classes hand them their state and hand the results to their controls;
// nothing here needs a toolkit or a display.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

struct TSize {
    int Width = 0, Height = 0;
    bool operator==(const TSize&) const = default;
};

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A control's place and size in its parent's client area, and whether it shows.
struct TBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
};

// Size limits of a window; 0 is no limit.
struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    bool operator==(const TSizeConstraints&) const = default;
};

enum class TPosition { poDesigned, poDesktopCenter, poMainFormCenter };
enum class TFormBorderStyle { bsSizeable, bsDialog };

// A text drawn smaller to fit its room is drawn no smaller than this, in
// points or, for a font sized in pixels, in pixels.
inline constexpr int MinFitPoints = 6, MinFitPixels = 8;

// A font's size in points, or in pixels for a font sized in pixels.
struct TTextSize {
    double Size = 0;
    bool Pixels = false;
    bool operator==(const TTextSize&) const = default;
};

// The size a text is drawn in to fit its room, from the size its font asks
// for, AAsked: that size where the text fits at it; else the largest size
// below it, in steps of a tenth, at which it fits, no smaller than
// MinFitPoints or MinFitPixels; AAsked again where it fits at none (a text
// is drawn as asked rather than too small to read). AFitsAt tells whether the
// text fits at a size; a text is no wider nor taller at a smaller size, so a
// bisection asks it a handful of times.
TTextSize FittedTextSize(TTextSize AAsked, const std::function<bool(TTextSize)>& AFitsAt);

// Where the label AControls[ALabel] may draw its text, from its corner: its
// column ends at the nearest visible control to its right in its row (as
// designed: its Top and Height), else at the client area's right edge; below
// it, at the nearest visible control that reaches into that column, else at
// the client area's bottom (none when AClient has no height). A text's box
// holds the font's line gap under its letters: in the designed look a line
// reaches a pixel into the control below it.
TSize LabelRoom(std::span<const TBox> AControls, std::size_t ALabel, TSize AClient);

// A control as Tab sees it.
struct TTabStop {
    bool TabStop = false;
    bool Visible = true;
    int TabOrder = -1;
};
// The indices of the controls that Tab moves through, in its order: the
// visible ones that take the focus, by TabOrder, those of one TabOrder in
// creation order.
std::vector<std::size_t> TabChain(std::span<const TTabStop> AControls);

// A window's height limit in terms of its client area, from the whole
// window's with a menu bar of AMenuBarHeight on top; no limit stays none.
int ClientHeightLimit(int AWindowHeight, int AMenuBarHeight) noexcept;
// The whole window's limits from its client area's, with the menu bar as shown.
TSizeConstraints WindowConstraints(const TSizeConstraints& AClient, int AMenuBarHeight) noexcept;

// The corner of a window of size AWindow centred over one at AOwnerCorner of
// size AOwner: half the difference of the sizes, truncated toward zero, and
// not kept on any screen.
TPoint CenteredOver(TPoint AOwnerCorner, TSize AOwner, TSize AWindow) noexcept;

// The size a picture of APicture is drawn at in a box of ABox when it is
// stretched: the box's, or with AProportional the largest of the picture's
// shape inside it, at least a pixel either way.
TSize StretchedPicture(TSize APicture, TSize ABox, bool AProportional) noexcept;
