/*
 * Looks up colour, cursor and font style names in fixed tables and applies changes to a font. The
 * three lookups share one search, which throws when nothing matches. Font changes store their
 * values before notifying, so a handler reading the font back sees the new state.
 */
#include "widgets/Graphics.h"

#include <array>
#include <utility>

#include "core/Exceptions.h"

namespace {

// Matching is exact, case included: "clred" throws "Unknown colour clred".
template <class T, std::size_t N>
T FindNamed(const std::array<std::pair<std::string_view, T>, N>& ATable, std::string_view AName,
            const char* AKind) {
    for (const auto& [Name, Value] : ATable)
        if (Name == AName) return Value;
    throw Exception("Unknown " + std::string(AKind) + " " + std::string(AName));
}

// The count must follow the rows: too small fails to compile, too large adds nameless entries.
constexpr std::array<std::pair<std::string_view, TColor>, 11> ColorNames{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clNavy", clNavy},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clBlue", clBlue},
    {"clWhite", clWhite},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clWindowText", clWindowText},
}};

constexpr std::array<std::pair<std::string_view, TCursor>, 2> CursorNames{{
    {"crDefault", crDefault},
    {"crHandPoint", crHandPoint},
}};

constexpr std::array<std::pair<std::string_view, TFontStyle>, 4> FontStyleNames{{
    {"fsBold", TFontStyle::fsBold},
    {"fsItalic", TFontStyle::fsItalic},
    {"fsUnderline", TFontStyle::fsUnderline},
    {"fsStrikeOut", TFontStyle::fsStrikeOut},
}};

}  // namespace

TColor ColorFromName(std::string_view AName) {
    return FindNamed(ColorNames, AName, "colour");
}

TCursor CursorFromName(std::string_view AName) {
    return FindNamed(CursorNames, AName, "cursor");
}

TFontStyle FontStyleFromName(std::string_view AName) {
    return FindNamed(FontStyleNames, AName, "font style");
}

void TFont::SetName(std::string AName) {
    FName = std::move(AName);
    Changed();
}

// Setting the height it already has still notifies.
void TFont::SetHeight(int AHeight) {
    FHeight = AHeight;
    Changed();
}

void TFont::SetStyle(TFontStyles AStyle) {
    FStyle = AStyle;
    Changed();
}

void TFont::SetColor(TColor AColor) {
    FColor = AColor;
    Changed();
}

// OnChange is not copied, so this font keeps its own handler. Going through the setters would
// notify four times, at first with half-copied values.
void TFont::Assign(const TFont& ASource) {
    FName = ASource.FName;
    FHeight = ASource.FHeight;
    FStyle = ASource.FStyle;
    FColor = ASource.FColor;
    Changed();
}

bool TFont::operator==(const TFont& AOther) const noexcept {
    return FName == AOther.FName && FHeight == AOther.FHeight && FStyle == AOther.FStyle &&
           FColor == AOther.FColor;
}

// Calling an empty std::function throws, hence the test for fonts without a handler.
void TFont::Changed() {
    if (OnChange) OnChange();
}
