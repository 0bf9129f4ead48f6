// The program's resource bundle, as GLib keeps it.

#include "widgets/Resources.h"

#include <algorithm>
#include <memory>

#include "widgets/gtk/GtkHandles.h"

namespace {

struct TGBytesUnref {
    void operator()(GBytes* ABytes) const noexcept { g_bytes_unref(ABytes); }
};

}  // namespace

// A name the bundle lacks gives nullopt; GLib's error is not asked for, so the cause of a failed
// lookup is lost.
std::optional<std::string> FindResource(std::string_view AName) {
    std::unique_ptr<GBytes, TGBytesUnref> Bytes(g_resources_lookup_data(
        ResourcePath(AName).c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    if (!Bytes) return std::nullopt;
    gsize Size = 0;
    const auto* Data = static_cast<const char*>(g_bytes_get_data(Bytes.get(), &Size));
    // Copied while Bytes still holds its reference, and by Size, so zero bytes inside the data
    // survive.
    return std::string(Data, Size);
}

std::vector<std::string> ListResources(std::string_view AFolder) {
    std::vector<std::string> Names;
    GStrvPtr Children(g_resources_enumerate_children(ResourcePath(AFolder).c_str(),
                                                     G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    // An unknown folder gives a null array, hence an empty list.
    for (char** Name = Children.get(); Name && *Name; ++Name) Names.emplace_back(*Name);
    // GLib promises no order for the children; sorting makes it stable.
    std::sort(Names.begin(), Names.end());
    return Names;
}
