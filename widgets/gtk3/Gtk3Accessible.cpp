/*
 * Registers a subclass of a GTK widget type together with its own accessible type, and supplies a
 * text interface for controls whose caption is a label inside them. WidgetWithAccessible registers
 * the accessible type first, because the widget's class init must be handed it. TellTextOfLabel
 * then fills the text interface with functions that look the label up afresh at each call and pass
 * the question on, so no state is kept here and a replaced caption is followed.
 */
#include "widgets/gtk3/Gtk3Accessible.h"

#include "widgets/gtk/GtkCallback.h"

#include <string>

namespace Accessibility {

namespace {

// A widget class's init: its widgets' accessibles are of the type given.
void UseAccessibleType(gpointer AClass, gpointer AAccessibleType) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(AClass),
                                         GPOINTER_TO_SIZE(AAccessibleType));
}

}  // namespace

// Call it once for each AName, as callers do through a static: GLib registers a type name only
// once in a process. "SumveroButton" also takes the name "SumveroButtonAccessible".
GType WidgetWithAccessible(GType AWidget, const char* AName, GType AAccessible,
                           std::initializer_list<TAccessibleInterface> AInterfaces) {
    // Class and instance sizes as the running GTK gives them.
    const auto Subclass = [](GType AParent, const std::string& ATypeName, GClassInitFunc AClassInit,
                             gconstpointer AClassData) {
        GTypeQuery Parent;
        g_type_query(AParent, &Parent);
        GTypeInfo Info{};
        Info.class_size = static_cast<guint16>(Parent.class_size);
        Info.class_init = AClassInit;
        Info.class_data = AClassData;
        Info.instance_size = static_cast<guint16>(Parent.instance_size);
        return g_type_register_static(AParent, ATypeName.c_str(), &Info, GTypeFlags(0));
    };
    const GType Accessible =
        Subclass(AAccessible, std::string(AName) + "Accessible", nullptr, nullptr);
    // Where the parent type already has the interface, GLib starts the new table as a copy of the
    // parent's, so Init replaces only the entries it sets.
    for (const TAccessibleInterface& Added : AInterfaces) {
        const GInterfaceInfo Info{Added.Init, nullptr, nullptr};
        g_type_add_interface_static(Accessible, Added.Interface, &Info);
    }
    return Subclass(AWidget, AName, AtEdge<UseAccessibleType>, GSIZE_TO_POINTER(Accessible));
}

namespace {

// The text interface of the label inside the control; nullptr when there is none.
AtkText* LabelText(AtkText* AControl) {
    // An accessible can outlive its widget, and then gives nullptr here. A control whose child is
    // a picture or a box also ends as having no label.
    GtkWidget* Control = gtk_accessible_get_widget(GTK_ACCESSIBLE(AControl));
    GtkWidget* Label =
        Control && GTK_IS_BIN(Control) ? gtk_bin_get_child(GTK_BIN(Control)) : nullptr;
    if (!Label || !GTK_IS_LABEL(Label)) return nullptr;
    AtkObject* Accessible = gtk_widget_get_accessible(Label);
    return ATK_IS_TEXT(Accessible) ? ATK_TEXT(Accessible) : nullptr;
}

gchar* Text(AtkText* AControl, gint AStart, gint AEnd) {
    AtkText* Label = LabelText(AControl);
    // The caller frees the text with g_free, so even the empty answer must be allocated.
    return Label ? atk_text_get_text(Label, AStart, AEnd) : g_strdup("");
}

gint CharacterCount(AtkText* AControl) {
    AtkText* Label = LabelText(AControl);
    return Label ? atk_text_get_character_count(Label) : 0;
}

gunichar CharacterAt(AtkText* AControl, gint AOffset) {
    AtkText* Label = LabelText(AControl);
    return Label ? atk_text_get_character_at_offset(Label, AOffset) : 0;
}

gchar* StringAt(AtkText* AControl, gint AOffset, AtkTextGranularity AGranularity, gint* AStart,
                gint* AEnd) {
    if (AtkText* Label = LabelText(AControl))
        return atk_text_get_string_at_offset(Label, AOffset, AGranularity, AStart, AEnd);
    *AStart = *AEnd = -1;
    // With no string to give, both offsets are set too, so the caller never reads them
    // uninitialised.
    return nullptr;
}

void CharacterExtents(AtkText* AControl, gint AOffset, gint* AX, gint* AY, gint* AWidth,
                      gint* AHeight, AtkCoordType ACoords) {
    *AX = *AY = *AWidth = *AHeight = 0;
    // The zeros set before stay as the answer when there is no label.
    if (AtkText* Label = LabelText(AControl))
        atk_text_get_character_extents(Label, AOffset, AX, AY, AWidth, AHeight, ACoords);
}

gint OffsetAtPoint(AtkText* AControl, gint AX, gint AY, AtkCoordType ACoords) {
    AtkText* Label = LabelText(AControl);
    return Label ? atk_text_get_offset_at_point(Label, AX, AY, ACoords) : -1;
}

AtkAttributeSet* RunAttributes(AtkText* AControl, gint AOffset, gint* AStart, gint* AEnd) {
    if (AtkText* Label = LabelText(AControl))
        return atk_text_get_run_attributes(Label, AOffset, AStart, AEnd);
    *AStart = *AEnd = -1;
    return nullptr;
}

AtkAttributeSet* DefaultAttributes(AtkText* AControl) {
    AtkText* Label = LabelText(AControl);
    return Label ? atk_text_get_default_attributes(Label) : nullptr;
}

// A caption has no caret; 0 would mean one before the first character.
gint NoCaret(AtkText*) {
    return -1;
}

}  // namespace

void TellTextOfLabel(gpointer AInterface, gpointer) {
    auto* Iface = static_cast<AtkTextIface*>(AInterface);
    Iface->get_text = AtEdge<Text>;
    Iface->get_character_count = AtEdge<CharacterCount>;
    Iface->get_character_at_offset = AtEdge<CharacterAt>;
    Iface->get_string_at_offset = AtEdge<StringAt>;
    Iface->get_character_extents = AtEdge<CharacterExtents>;
    // The -1 matches OffsetAtPoint's own answer without a label, as 0 would name the first
    // character.
    Iface->get_offset_at_point = AtEdge<OffsetAtPoint, -1>;
    Iface->get_run_attributes = AtEdge<RunAttributes>;
    Iface->get_default_attributes = AtEdge<DefaultAttributes>;
    Iface->get_caret_offset = AtEdge<NoCaret, -1>;
}

}  // namespace Accessibility
