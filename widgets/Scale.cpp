/*
 * Works on unsigned magnitudes, so the remainder is never negative, and puts the sign back last.
 */
#include "widgets/Scale.h"

int MulDiv(int ANumber, int ANumerator, int ADenominator) noexcept {
    if (ADenominator == 0) return -1;
    const long long Product = static_cast<long long>(ANumber) * ANumerator;
    const long long Divisor = ADenominator;
    const bool Negative = (Product < 0) != (Divisor < 0);
    const unsigned long long Dividend = Product < 0
                                            ? 0ull - static_cast<unsigned long long>(Product)
                                            : static_cast<unsigned long long>(Product);
    const unsigned long long By = Divisor < 0 ? static_cast<unsigned long long>(-Divisor)
                                              : static_cast<unsigned long long>(Divisor);
    // A remainder of half the divisor or more rounds the magnitude up.
    unsigned long long Quotient = Dividend / By;
    // For 5 * 120 / 96, 600 leaves 6 remainder 24, and 48 < 96 keeps 6. For -3 * 1 / 2, the
    // magnitude 3 leaves 1 remainder 1, and 2 >= 2 makes it 2, so -2.
    if (2 * (Dividend % By) >= By) ++Quotient;
    const long long Magnitude = static_cast<long long>(Quotient);
    return static_cast<int>(Negative ? -Magnitude : Magnitude);
}
