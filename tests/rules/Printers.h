#pragma once
// How the tests print the layout's plain values when a check fails.

#include <ostream>

#include "widgets/Layout.h"

inline void PrintTo(const TSize& ASize, std::ostream* AStream) {
    *AStream << ASize.Width << 'x' << ASize.Height;
}
inline void PrintTo(const TPoint& APoint, std::ostream* AStream) {
    *AStream << '(' << APoint.X << ", " << APoint.Y << ')';
}
inline void PrintTo(const TSizeConstraints& ALimits, std::ostream* AStream) {
    *AStream << "min " << ALimits.MinWidth << 'x' << ALimits.MinHeight << ", max "
             << ALimits.MaxWidth << 'x' << ALimits.MaxHeight;
}
inline void PrintTo(const TTextSize& ASize, std::ostream* AStream) {
    *AStream << ASize.Size << (ASize.Pixels ? " px" : " pt");
}
