#pragma once
// The program's pictures (the icon, the logo), as the window library keeps
// them: 8-bit red, green, blue and alpha, not premultiplied, row by row.

#include <cstdint>
#include <string_view>
#include <vector>

struct TPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes
};

// A PNG picture of the program's resources (see Resources.h); throws
// EResNotFound when it is missing or not a PNG picture.
TPicture LoadResourcePicture(std::string_view AName);
