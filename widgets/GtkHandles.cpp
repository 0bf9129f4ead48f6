/*
 * Releases what the smart pointers hold, each type through the function that its library pairs
 * with it; unique_ptr calls these only for a non-null pointer.
 */
#include "widgets/GtkHandles.h"

#include <gtk/gtk.h>

void TGObjectUnref::operator()(void* AObject) const noexcept {
    g_object_unref(AObject);
}

void TPangoFontFree::operator()(PangoFontDescription* AFont) const noexcept {
    pango_font_description_free(AFont);
}

void TGMainLoopUnref::operator()(GMainLoop* ALoop) const noexcept {
    g_main_loop_unref(ALoop);
}

void TGFree::operator()(void* AMemory) const noexcept {
    g_free(AMemory);
}

void TGStrfreev::operator()(char** AVector) const noexcept {
    g_strfreev(AVector);
}

void TGListFree::operator()(GList* AList) const noexcept {
    g_list_free(AList);
}

void TWidgetDestroy::operator()(GtkWidget* AWidget) const noexcept {
    // The order matters: the holder's reference keeps the widget's memory valid during the
    // destroy, and is given up only afterwards.
    gtk_widget_destroy(AWidget);
    g_object_unref(AWidget);
}

GtkWidgetPtr OwnWidget(GtkWidget* AWidget) {
    g_object_ref_sink(AWidget);
    return GtkWidgetPtr(AWidget);
}
