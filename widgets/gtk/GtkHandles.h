#pragma once
// Tiny RAII holders for the toolkit's reference-counted objects and g_malloc'd
// memory, so that no unref or free sits on a path an exception can skip.

#include <gtk/gtk.h>

#include <memory>

// One reference to a GObject (a pixbuf, a widget that is not ours to destroy).
struct TGObjectUnref {
    void operator()(void* AObject) const noexcept { g_object_unref(AObject); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, TGObjectUnref>;

// The types that are reference-counted or freed by functions of their own.
struct TGdkCursorUnref {
    void operator()(GdkCursor* ACursor) const noexcept;  // per widget set
};
using GdkCursorPtr = std::unique_ptr<GdkCursor, TGdkCursorUnref>;

struct TPangoFontFree {
    void operator()(PangoFontDescription* AFont) const noexcept {
        pango_font_description_free(AFont);
    }
};
using PangoFontPtr = std::unique_ptr<PangoFontDescription, TPangoFontFree>;

struct TGFree {
    void operator()(void* AMemory) const noexcept { g_free(AMemory); }
};
using GCharPtr = std::unique_ptr<char, TGFree>;

// A string vector from g_strsplit or g_resources_enumerate_children.
struct TGStrfreev {
    void operator()(char** AVector) const noexcept { g_strfreev(AVector); }
};
using GStrvPtr = std::unique_ptr<char*, TGStrfreev>;

// The list cells only; the elements are not owned.
struct TGListFree {
    void operator()(GList* AList) const noexcept { g_list_free(AList); }
};
using GListPtr = std::unique_ptr<GList, TGListFree>;

// A widget that the holder created: destroyed (which also disconnects every
// signal handler) and then released.
struct TWidgetDestroy {
    void operator()(GtkWidget* AWidget) const noexcept {
        gtk_widget_destroy(AWidget);
        g_object_unref(AWidget);
    }
};
using GtkWidgetPtr = std::unique_ptr<GtkWidget, TWidgetDestroy>;

// Takes ownership of a new widget: sinks its floating reference, or adds one
// for a toplevel that GTK already owns.
inline GtkWidgetPtr OwnWidget(GtkWidget* AWidget) {
    g_object_ref_sink(AWidget);
    return GtkWidgetPtr(AWidget);
}
