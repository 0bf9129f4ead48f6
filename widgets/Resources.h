#pragma once
// The program's own data, compiled into it as a table of resources so that
// it runs from any folder with no data files (cmake/EmbedResources.cmake
// writes the table; app/CMakeLists.txt names the files):
//   forms/<ClassName>.txt   the stored description of each window class
//   MAINICON/<size>.png     the application icon, one picture per size
//   any other picture that a description names (Picture = "logo/logo.png")

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TResource {
    std::string_view Name;
    std::string_view Bytes;
};

// Adds a table, which must live as long as the program; a table registers
// itself while the program starts. Always true.
bool RegisterResources(std::span<const TResource> ATable);

// The resource's bytes, or nothing when the program doesn't carry it.
std::optional<std::string> FindResource(std::string_view AName);

// The names in a resource folder ("MAINICON/"), sorted; empty if it is missing.
std::vector<std::string> ListResources(std::string_view AFolder);
