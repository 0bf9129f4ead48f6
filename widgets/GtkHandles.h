#pragma once
// Tiny RAII holders for the toolkit's reference-counted objects and g_malloc'd
// memory, so that no unref or free sits on a path an exception can skip.
// GTK-free on purpose: the public headers of the window library forward-declare
// the few toolkit types they mention.

#include <memory>

struct _GtkWidget;
typedef struct _GtkWidget GtkWidget;
struct _GList;
typedef struct _GList GList;

// GdkWindow differs between the widget sets (widgets/gtk*/WidgetSetTypes.h).
#include "WidgetSetTypes.h"
struct _GdkCursor;
typedef struct _GdkCursor GdkCursor;
struct _PangoFontDescription;
typedef struct _PangoFontDescription PangoFontDescription;
struct _GMainLoop;
typedef struct _GMainLoop GMainLoop;

// One reference to a GObject (a pixbuf, a widget that is not ours to destroy).
struct TGObjectUnref {
    void operator()(void* AObject) const noexcept;
};
template <class T>
using GObjectPtr = std::unique_ptr<T, TGObjectUnref>;

// The types that are reference-counted or freed by functions of their own.
struct TGdkCursorUnref {
    void operator()(GdkCursor* ACursor) const noexcept;
};
using GdkCursorPtr = std::unique_ptr<GdkCursor, TGdkCursorUnref>;

struct TPangoFontFree {
    void operator()(PangoFontDescription* AFont) const noexcept;
};
using PangoFontPtr = std::unique_ptr<PangoFontDescription, TPangoFontFree>;

struct TGMainLoopUnref {
    void operator()(GMainLoop* ALoop) const noexcept;
};
using GMainLoopPtr = std::unique_ptr<GMainLoop, TGMainLoopUnref>;

struct TGFree {
    void operator()(void* AMemory) const noexcept;
};
using GCharPtr = std::unique_ptr<char, TGFree>;

// A string vector from g_strsplit or g_resources_enumerate_children.
struct TGStrfreev {
    void operator()(char** AVector) const noexcept;
};
using GStrvPtr = std::unique_ptr<char*, TGStrfreev>;

// The list cells only; the elements are not owned.
struct TGListFree {
    void operator()(GList* AList) const noexcept;
};
using GListPtr = std::unique_ptr<GList, TGListFree>;

// A widget that the holder created: destroyed (which also disconnects every
// signal handler) and then released.
struct TWidgetDestroy {
    void operator()(GtkWidget* AWidget) const noexcept;
};
using GtkWidgetPtr = std::unique_ptr<GtkWidget, TWidgetDestroy>;

// Takes ownership of a new widget: sinks its floating reference, or adds one
// for a toplevel that GTK already owns.
GtkWidgetPtr OwnWidget(GtkWidget* AWidget);
