#pragma once
// Colours, fonts and cursors as the window library keeps them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A colour is kept as blue, green and red bytes from high to low (0x00BBGGRR).
// Values with a bit set in the top byte are not fixed colours but the theme's
// own: a control given one of them shows the theme's colour.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);

constexpr bool IsThemeColor(TColor AColor) {
    return (static_cast<std::uint32_t>(AColor) & 0xFF000000u) != 0;
}
constexpr int RedOf(TColor AColor) {
    return AColor & 0xFF;
}
constexpr int GreenOf(TColor AColor) {
    return (AColor >> 8) & 0xFF;
}
constexpr int BlueOf(TColor AColor) {
    return (AColor >> 16) & 0xFF;
}

// "clWhite" and the other names above; throws Exception for an unknown name.
TColor ColorFromName(std::string_view AName);

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHandPoint = -21;

// "crDefault" or "crHandPoint"; throws Exception for an unknown name.
TCursor CursorFromName(std::string_view AName);

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // a set of TFontStyle bits
constexpr bool HasStyle(TFontStyles AStyles, TFontStyle AStyle) {
    return (AStyles & static_cast<unsigned>(AStyle)) != 0;
}
// "fsBold" and the others; throws Exception for an unknown name.
TFontStyle FontStyleFromName(std::string_view AName);

// A control's font. The name "default" and the height 0 stand for the theme's
// font family and size; Height is the character height in pixels.
class TFont {
public:
    const std::string& Name() const noexcept { return FName; }
    void SetName(std::string AName);
    int Height() const noexcept { return FHeight; }
    void SetHeight(int AHeight);
    TFontStyles Style() const noexcept { return FStyle; }
    void SetStyle(TFontStyles AStyle);
    TColor Color() const noexcept { return FColor; }
    void SetColor(TColor AColor);

    // Takes every value of ASource; OnChange runs once.
    void Assign(const TFont& ASource);
    bool operator==(const TFont& AOther) const noexcept;

    // Runs after every change, so that the owning control can show it.
    std::function<void()> OnChange;

private:
    void Changed();

    std::string FName = "default";
    int FHeight = 0;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
};
