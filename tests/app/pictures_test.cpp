// The pictures compiled into the program (the icon in each size, the About
// window's logo) as the window library reads them without gdk-pixbuf's
// loaders: pixel for pixel what gdk-pixbuf's own PNG loader makes of the same
// bytes, so that the screen does not change; and a name that is no picture is
// reported as the window library reports a missing resource.

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "widgets/Errors.h"
#include "widgets/Pictures.h"
#include "widgets/Resources.h"
#include "widgets/gtk/GtkHandles.h"
#include "widgets/gtk/GtkPixbufs.h"

namespace {

struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;  // row after row, alpha 255 where the picture has none
};

TPixels PixelsOf(GdkPixbuf* APicture) {
    TPixels Result{gdk_pixbuf_get_width(APicture), gdk_pixbuf_get_height(APicture), {}};
    const int Channels = gdk_pixbuf_get_n_channels(APicture);
    const int Stride = gdk_pixbuf_get_rowstride(APicture);
    const guchar* Rows = gdk_pixbuf_get_pixels(APicture);
    for (int Y = 0; Y < Result.Height; ++Y)
        for (int X = 0; X < Result.Width; ++X) {
            const guchar* Pixel = Rows + Y * Stride + X * Channels;
            Result.Rgba.insert(Result.Rgba.end(), Pixel, Pixel + 3);
            Result.Rgba.push_back(Channels == 4 ? Pixel[3] : 255);
        }
    return Result;
}

// The picture as gdk-pixbuf's own PNG loader reads the same bytes.
GObjectPtr<GdkPixbuf> ReadByGdkPixbuf(const std::string& ABytes) {
    GObjectPtr<GdkPixbufLoader> Loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!Loader) return nullptr;
    const bool Written = gdk_pixbuf_loader_write(
        Loader.get(), reinterpret_cast<const guchar*>(ABytes.data()), ABytes.size(), nullptr);
    // Closed whatever the write gave: a loader must be closed before it goes.
    const bool Read = gdk_pixbuf_loader_close(Loader.get(), nullptr) && Written;
    GdkPixbuf* Picture = Read ? gdk_pixbuf_loader_get_pixbuf(Loader.get()) : nullptr;
    return GObjectPtr<GdkPixbuf>(Picture ? GDK_PIXBUF(g_object_ref(Picture)) : nullptr);
}

std::vector<std::string> StoredPictures() {
    std::vector<std::string> Names;
    for (const std::string& Size : ListResources("MAINICON/")) Names.push_back("MAINICON/" + Size);
    Names.push_back("logo/logo.png");
    return Names;
}

// Read by the window library, and as the widget set hands it to GTK.
TEST(StoredPictures, ReadAsGdkPixbufsOwnLoaderReadsThem) {
    const std::vector<std::string> Names = StoredPictures();
    ASSERT_GT(Names.size(), 1u) << "the program carries no icon";
    for (const std::string& Name : Names) {
        SCOPED_TRACE(Name);
        const TPicture Picture = LoadResourcePicture(Name);
        ASSERT_EQ(Picture.Rgba.size(), static_cast<std::size_t>(Picture.Width) *
                                           static_cast<std::size_t>(Picture.Height) * 4);
        GObjectPtr<GdkPixbuf> Ours = ToPixbuf(Picture);
        ASSERT_TRUE(Ours);
        EXPECT_TRUE(gdk_pixbuf_get_has_alpha(Ours.get()));
        EXPECT_EQ(gdk_pixbuf_get_bits_per_sample(Ours.get()), 8);

        const std::optional<std::string> Bytes = FindResource(Name);
        ASSERT_TRUE(Bytes);
        GObjectPtr<GdkPixbuf> Loaders = ReadByGdkPixbuf(*Bytes);
        ASSERT_TRUE(Loaders) << "gdk-pixbuf read nothing";

        const TPixels Read = PixelsOf(Ours.get());
        const TPixels Expected = PixelsOf(Loaders.get());
        ASSERT_EQ(Read.Width, Expected.Width);
        ASSERT_EQ(Read.Height, Expected.Height);
        ASSERT_EQ(Picture.Width, Expected.Width);
        int Differing = 0, DifferingInPicture = 0;
        for (std::size_t I = 0; I < Read.Rgba.size(); I += 4) {
            Differing += !std::equal(&Read.Rgba[I], &Read.Rgba[I] + 4, &Expected.Rgba[I]);
            DifferingInPicture +=
                !std::equal(&Picture.Rgba[I], &Picture.Rgba[I] + 4, &Expected.Rgba[I]);
        }
        EXPECT_EQ(Differing, 0) << "pixels differ of " << Read.Width * Read.Height;
        EXPECT_EQ(DifferingInPicture, 0) << "pixels differ of " << Read.Width * Read.Height;
    }
}

TEST(StoredPictures, ANameThatIsNoPictureIsReportedMissing) {
    const struct {
        const char* Name;
        const char* Reason;
    } Cases[] = {
        {"logo/nothing.png", ""},
        // A resource the program does carry, but a text.
        {"forms/TForm1.txt", ": "},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            LoadResourcePicture(Case.Name);
            ADD_FAILURE() << "no exception";
        } catch (const EResNotFound& E) {
            const std::string Expected =
                std::string("Picture resource ") + Case.Name + " not found" + Case.Reason;
            EXPECT_EQ(std::string(E.what()).substr(0, Expected.size()), Expected);
            if (*Case.Reason == '\0') {
                EXPECT_EQ(E.what(), Expected);
            }
        }
    }
}

}  // namespace
