#pragma once
// The program's own data, compiled into it as a resource bundle so that it
// runs from any folder. Every name here is relative to ResourceRoot:
//   forms/<ClassName>.txt   the stored description of each window class
//   MAINICON/<size>.png     the application icon, one picture per size
//   any other picture that a description names (Picture = "logo/logo.png")
// The widget set reads the bundle (GLib's resources under GTK).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view ResourceRoot = "/sumvero/";

inline std::string ResourcePath(std::string_view AName) {
    return std::string(ResourceRoot) + std::string(AName);
}

// The resource's bytes, or nothing when the program doesn't carry it.
std::optional<std::string> FindResource(std::string_view AName);

// The names in a resource folder ("MAINICON/"), sorted; empty if it is missing.
std::vector<std::string> ListResources(std::string_view AFolder);
