#pragma once
// Scaled windows: a window is described in pixels at its DesignTimePPI
// pixels per inch; built on a desktop of another resolution, each of its
// lengths is multiplied by the desktop's resolution over DesignTimePPI, so
// that it looks as designed, only larger or smaller.

// ANumber * ANumerator / ADenominator rounded to the nearest integer, halves
// away from zero, through 64 bits; -1 when ADenominator is 0.
int MulDiv(int ANumber, int ANumerator, int ADenominator) noexcept;

// The resolution a description is designed at unless it says otherwise, and
// the one the window library's own designed lengths (a menu bar's height)
// are given at.
inline constexpr int DefaultDesignTimePPI = 96;

// One window's scale: its description's DesignTimePPI against the desktop's
// resolution. A window that is not scaled shows its lengths as written.
struct TScale {
    bool Scaled = false;
    int DesignTimePPI = DefaultDesignTimePPI;
    int PixelsPerInch = DefaultDesignTimePPI;

    // A length of the description, as the window shows it.
    int Length(int ADesigned) const noexcept {
        return Scaled ? MulDiv(ADesigned, PixelsPerInch, DesignTimePPI) : ADesigned;
    }
    // A length that the window library designs at DefaultDesignTimePPI, in
    // the description's terms, where it stands beside the description's own.
    int Designed(int AAtDefaultPPI) const noexcept {
        return MulDiv(AAtDefaultPPI, DesignTimePPI, DefaultDesignTimePPI);
    }
    // Such a length as the window shows it (a peer's own padding, say).
    int ShownLength(int AAtDefaultPPI) const noexcept { return Length(Designed(AAtDefaultPPI)); }
    bool operator==(const TScale&) const = default;
};
