#pragma once
// The window library's pictures as GDK's.

#include <gtk/gtk.h>

#include "widgets/Pictures.h"
#include "widgets/gtk/GtkHandles.h"

// A pixbuf of APicture's pixels, its own copy of them.
GObjectPtr<GdkPixbuf> ToPixbuf(const TPicture& APicture);
