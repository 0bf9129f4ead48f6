#include "widgets/Pictures.h"

#include <png.h>

#include <memory>
#include <optional>
#include <string>

#include "widgets/Errors.h"
#include "widgets/Resources.h"

namespace {

// Ends a read that libpng began, whether or not it finished.
struct TPngImageFree {
    void operator()(png_image* AImage) const noexcept { png_image_free(AImage); }
};

}  // namespace

// The pictures are PNG files, read here with libpng itself rather than with
// gdk-pixbuf's loaders: those are plug-ins of the system's, and newer
// releases run them in a sandbox of their own (glycin, through bwrap), which
// cannot start in every environment. A window must not fail to open for want
// of its icon. libpng gives the file's own RGBA bytes, not premultiplied, as
// gdk-pixbuf's PNG loader does.
TPicture LoadResourcePicture(std::string_view AName) {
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
    TPicture Picture;
    Picture.Width = static_cast<int>(Image.width);
    Picture.Height = static_cast<int>(Image.height);
    Picture.Rgba.resize(PNG_IMAGE_SIZE(Image));
    if (!png_image_finish_read(&Image, nullptr, Picture.Rgba.data(), 0, nullptr))
        throw NotFound(Image.message);
    return Picture;
}
