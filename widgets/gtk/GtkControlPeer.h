#pragma once
// What every GTK peer shares: the handle the window library sees, and the
// control's outer widget with its size, visibility, cursor and font.

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "widgets/WidgetSet.h"
#include "widgets/gtk/GtkAccessibility.h"
#include "widgets/gtk/GtkCallback.h"
#include "widgets/gtk/GtkDesktop.h"
#include "widgets/gtk/GtkHandles.h"
#include "widgets/gtk/GtkStyle.h"

inline THandle ToHandle(GtkWidget* AWidget) noexcept {
    return reinterpret_cast<THandle>(AWidget);
}
inline GtkWidget* ToWidget(THandle AHandle) noexcept {
    return reinterpret_cast<GtkWidget*>(AHandle);
}
inline GtkWindow* WindowOf(TFormPeer* APeer) noexcept {
    return APeer ? GTK_WINDOW(ToWidget(APeer->Handle())) : nullptr;
}

// The input-only window in which a widget without a window of its own (an
// event box, GTK 3's entry) catches the pointer: GTK keeps it private, as
// the child of its parent's window whose user data is the widget. None
// before the widget is realized.
inline GdkWindow* InputWindowOf(GtkWidget* AWidget) {
    GdkWindow* Parent = gtk_widget_get_realized(AWidget) ? gtk_widget_get_window(AWidget) : nullptr;
    if (!Parent) return nullptr;
    for (GList* Item = gdk_window_peek_children(Parent); Item; Item = Item->next) {
        gpointer Owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(Item->data), &Owner);
        if (Owner == AWidget) return GDK_WINDOW(Item->data);
    }
    return nullptr;
}

// The part of a peer of interface TInterface that every control has.
template <class TInterface>
class TGtkControl : public TInterface {
public:
    explicit TGtkControl(GtkWidgetPtr AWidget) : FWidget(std::move(AWidget)) {
        Style::PrepareControl(FWidget.get(), TScale{});
        // The cursor needs the widget's GdkWindow, which exists once realized.
        g_signal_connect_after(FWidget.get(), "realize", SignalCallback<&TGtkControl::DoRealized>(),
                               this);
        // A control's window may destroy its widget first: nothing more is
        // told of it then.
        g_signal_connect(FWidget.get(), "destroy", SignalCallback<&TGtkControl::DoDestroyed>(),
                         this);
    }
    ~TGtkControl() override {
        if (FModulesHandler)
            g_signal_handler_disconnect(gtk_settings_get_default(), FModulesHandler);
    }
    TGtkControl(const TGtkControl&) = delete;
    TGtkControl& operator=(const TGtkControl&) = delete;

    THandle Handle() const noexcept override { return ToHandle(FWidget.get()); }
    GtkWidget* Widget() const noexcept { return FWidget.get(); }

    void SetSize(TSize ASize, bool AAutoSize) override {
        if (AAutoSize)
            gtk_widget_set_size_request(Widget(), -1, -1);
        else
            gtk_widget_set_size_request(Widget(), ASize.Width, ASize.Height);
    }

    void SetVisible(bool AVisible) override {
        // A hidden control stays hidden even when its window is shown as a whole.
        gtk_widget_set_no_show_all(Widget(), !AVisible);
        if (AVisible)
            gtk_widget_show(Widget());
        else
            gtk_widget_hide(Widget());
    }

    void SetCursor(TCursor ACursor) override {
        FCursor = ACursor;
        ApplyCursor();
    }

    void ShowFont(const TFont& AFont) override { Style::ShowFont(Widget(), AFont); }
    // A control's text takes no room of its window's unless its peer says so.
    std::optional<TTextSize> ShowAskedTextSize() override { return std::nullopt; }
    bool TextFitsAt(TTextSize, TSize) override { return true; }
    void ShowTextSize(TTextSize) override {}

    void ShowScale(const TScale& AScale) override { Style::PrepareControl(Widget(), AScale); }

    void SetAccessibleName(const std::string& AName) override {
        FAccessibleName = AName;
        WatchAccessibility();
        ShowToAssistiveTechnology();
    }

protected:
    // Whether the widget is still whole: not destroyed with its window.
    bool Whole() const noexcept { return !FDestroyed; }

    // Tells assistive technology what the control has for it, now and
    // whenever the desktop loads the toolkit's accessibility modules while
    // the program runs (GTK+ 2's Gtk/Modules XSETTING; GTK loads them
    // before this runs).
    void WatchAccessibility() {
        if (FModulesHandler) return;
        if (GtkSettings* Settings = gtk_settings_get_default())
            FModulesHandler =
                g_signal_connect(Settings, "notify::gtk-modules",
                                 SignalCallback<&TGtkControl::DoModulesChanged>(), this);
    }
    virtual void ShowToAssistiveTechnology() {
        if (!FAccessibleName || FDestroyed) return;
        if (AtkObject* Accessible = Accessibility::AccessibleIfLoaded(Widget()))
            atk_object_set_name(Accessible, FAccessibleName->c_str());
    }

    // The window that shows the control's cursor, or nullptr before it exists.
    virtual GdkWindow* CursorWindow() const {
        return gtk_widget_get_has_window(Widget()) ? gtk_widget_get_window(Widget()) : nullptr;
    }

private:
    void ApplyCursor() {
        GdkWindow* Window = CursorWindow();
        if (!Window) return;  // DoRealized comes back to it
        GdkCursorPtr Cursor = Desktop::NewCursor(FCursor);
        gdk_window_set_cursor(Window, Cursor.get());
    }
    void DoRealized(GtkWidget*) { ApplyCursor(); }
    void DoDestroyed(GtkWidget*) { FDestroyed = true; }
    void DoModulesChanged(void*, void*) { ShowToAssistiveTechnology(); }

    GtkWidgetPtr FWidget;
    TCursor FCursor = crDefault;
    std::optional<std::string> FAccessibleName;  // none: the toolkit's own
    bool FDestroyed = false;
    gulong FModulesHandler = 0;  // on the settings' gtk-modules
};
