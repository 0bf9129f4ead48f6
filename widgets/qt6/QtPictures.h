#pragma once
// The window library's pictures as Qt's.

#include <QImage>

#include "widgets/Pictures.h"

// An image of APicture's pixels, its own copy of them.
inline QImage ToQImage(const TPicture& APicture) {
    return QImage(APicture.Rgba.data(), APicture.Width, APicture.Height, APicture.Width * 4,
                  QImage::Format_RGBA8888)
        .copy();
}
