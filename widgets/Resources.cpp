#include "widgets/Resources.h"

#include <algorithm>

#include <gtk/gtk.h>

#include "widgets/Errors.h"

namespace {

struct TGBytesUnref {
    void operator()(GBytes* ABytes) const noexcept { g_bytes_unref(ABytes); }
};

struct TGErrorFree {
    void operator()(GError* AError) const noexcept { g_error_free(AError); }
};

}  // namespace

std::string ResourcePath(std::string_view AName) {
    return std::string(ResourceRoot) + std::string(AName);
}

std::optional<std::string> FindResource(std::string_view AName) {
    std::unique_ptr<GBytes, TGBytesUnref> Bytes(g_resources_lookup_data(
        ResourcePath(AName).c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    if (!Bytes) return std::nullopt;
    gsize Size = 0;
    const auto* Data = static_cast<const char*>(g_bytes_get_data(Bytes.get(), &Size));
    return std::string(Data, Size);
}

std::vector<std::string> ListResources(std::string_view AFolder) {
    std::vector<std::string> Names;
    GStrvPtr Children(g_resources_enumerate_children(ResourcePath(AFolder).c_str(),
                                                     G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
    for (char** Name = Children.get(); Name && *Name; ++Name) Names.emplace_back(*Name);
    std::sort(Names.begin(), Names.end());
    return Names;
}

GObjectPtr<GdkPixbuf> LoadResourcePixbuf(std::string_view AName) {
    GError* RawError = nullptr;
    GObjectPtr<GdkPixbuf> Picture(
        gdk_pixbuf_new_from_resource(ResourcePath(AName).c_str(), &RawError));
    std::unique_ptr<GError, TGErrorFree> Error(RawError);
    if (!Picture)
        throw EResNotFound("Picture resource " + std::string(AName) + " not found" +
                           (Error ? ": " + std::string(Error->message) : std::string()));
    return Picture;
}
