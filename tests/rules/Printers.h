/*
 * Each overload writes one value as short text to the stream GoogleTest hands it, and is picked by
 * the argument's type, so a test must see these declarations before it compares such values.
 */
#pragma once
// How the tests print the rules' plain values when a check fails.

#include <ostream>

#include "widgets/FileFilters.h"
#include "widgets/Layout.h"
#include "widgets/Scale.h"

inline void PrintTo(const TSize& ASize, std::ostream* AStream) {
    *AStream << ASize.Width << 'x' << ASize.Height;
}
inline void PrintTo(const TPoint& APoint, std::ostream* AStream) {
    *AStream << '(' << APoint.X << ", " << APoint.Y << ')';
}
// Zeros are printed as they stand: MinWidth 100 and MaxHeight 79 with the rest 0 give "min 100x0,
// max 0x79".
inline void PrintTo(const TSizeConstraints& ALimits, std::ostream* AStream) {
    *AStream << "min " << ALimits.MinWidth << 'x' << ALimits.MinHeight << ", max "
             << ALimits.MaxWidth << 'x' << ALimits.MaxHeight;
}
inline void PrintTo(const TTextSize& ASize, std::ostream* AStream) {
    *AStream << ASize.Size << (ASize.Pixels ? " px" : " pt");
}
inline void PrintTo(const TScale& AScale, std::ostream* AStream) {
    *AStream << (AScale.Scaled ? "scaled " : "not scaled ") << AScale.DesignTimePPI << " to "
             << AScale.PixelsPerInch << " ppi";
}
inline void PrintTo(const TFileFilter& AFilter, std::ostream* AStream) {
    *AStream << '"' << AFilter.Label << '"';
    // Patterns stand unquoted after the label, so an empty one shows only as a trailing space.
    for (const std::string& Pattern : AFilter.Patterns) *AStream << ' ' << Pattern;
}
inline void PrintTo(const TOpenDialogStart& AStart, std::ostream* AStream) {
    *AStream << "on \"" << AStart.SelectedFile << "\" in \"" << AStart.Folder << '"';
}
