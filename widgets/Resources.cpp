#include "widgets/Resources.h"

#include <algorithm>
#include <memory>

#include <gtk/gtk.h>
#include <png.h>

#include "widgets/Errors.h"

namespace {

struct TGBytesUnref {
    void operator()(GBytes* ABytes) const noexcept { g_bytes_unref(ABytes); }
};

// Ends a read that libpng began, whether or not it finished.
struct TPngImageFree {
    void operator()(png_image* AImage) const noexcept { png_image_free(AImage); }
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

// The pictures are PNG files, read here with libpng itself rather than with
// gdk-pixbuf's loaders: those are plug-ins of the system's, and newer
// releases run them in a sandbox of their own (glycin, through bwrap), which
// cannot start in every environment. A window must not fail to open for want
// of its icon. libpng gives the file's own RGBA bytes, not premultiplied, as
// gdk-pixbuf's PNG loader does.
GObjectPtr<GdkPixbuf> LoadResourcePixbuf(std::string_view AName) {
    const auto NotFound = [AName](std::string_view AReason) {
        return EResNotFound("Picture resource " + std::string(AName) + " not found" +
                            (AReason.empty() ? std::string() : ": " + std::string(AReason)));
    };
    const std::optional<std::string> Bytes = FindResource(AName);
    if (!Bytes) throw NotFound({});

    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    std::unique_ptr<png_image, TPngImageFree> Reading(&Image);
    if (!png_image_begin_read_from_memory(&Image, Bytes->data(), Bytes->size()))
        throw NotFound(Image.message);
    Image.format = PNG_FORMAT_RGBA;
    GObjectPtr<GdkPixbuf> Picture(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8,
                                                 static_cast<int>(Image.width),
                                                 static_cast<int>(Image.height)));
    if (!Picture) throw NotFound("no memory for its pixels");
    // Four one-byte components a pixel: the pixbuf's row length in bytes is
    // libpng's in components, and it has no padding, so the two buffers agree.
    if (!png_image_finish_read(&Image, nullptr, gdk_pixbuf_get_pixels(Picture.get()),
                               gdk_pixbuf_get_rowstride(Picture.get()), nullptr))
        throw NotFound(Image.message);
    return Picture;
}
