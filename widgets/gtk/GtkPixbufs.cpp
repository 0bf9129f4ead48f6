/*
 * Copies a picture row by row into a new pixbuf with alpha, eight bits a channel.
 */
#include "widgets/gtk/GtkPixbufs.h"

#include <cstring>
#include <new>

GObjectPtr<GdkPixbuf> ToPixbuf(const TPicture& APicture) {
    GObjectPtr<GdkPixbuf> Pixbuf(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, APicture.Width, APicture.Height));
    // Null comes back for a width or height of zero too, not only when memory runs out.
    if (!Pixbuf) throw std::bad_alloc();
    // Rows may be padded in the pixbuf, never in the picture.
    const int Stride = gdk_pixbuf_get_rowstride(Pixbuf.get());
    // Four bytes a pixel: at width 3, row 2 starts at byte 24.
    const std::size_t Row = static_cast<std::size_t>(APicture.Width) * 4;
    guchar* Pixels = gdk_pixbuf_get_pixels(Pixbuf.get());
    for (int Y = 0; Y < APicture.Height; ++Y)
        std::memcpy(Pixels + static_cast<std::size_t>(Y) * static_cast<std::size_t>(Stride),
                    APicture.Rgba.data() + static_cast<std::size_t>(Y) * Row, Row);
    return Pixbuf;
}
