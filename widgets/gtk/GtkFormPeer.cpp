// The window's peer: a GtkWindow holding a box, the menu bar on top and the
// client area (a GtkFixed) below it.

#include "widgets/gtk/GtkContainers.h"
#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkMeasure.h"

namespace {

class TGtkForm : public TGtkControl<TFormPeer> {
public:
    TGtkForm() : TGtkControl(OwnWidget(gtk_window_new(GTK_WINDOW_TOPLEVEL))) {
        FBox = Containers::NewVerticalBox(0);
        gtk_container_add(GTK_CONTAINER(Widget()), FBox);
        gtk_widget_show(FBox);
        FClient = gtk_fixed_new();
        gtk_box_pack_end(GTK_BOX(FBox), FClient, TRUE, TRUE, 0);
        gtk_widget_show(FClient);
        // Closing by the frame: the window decides; GTK must not destroy it.
        g_signal_connect(Widget(), "delete-event",
                         (SignalCallback<&TGtkForm::DoDeleteEvent, TRUE>()), this);
        // The frame's functions go to the window manager with the X window.
        g_signal_connect_after(Widget(), "realize", SignalCallback<&TGtkForm::DoRealize>(), this);
        // GTK updates the screen's resolution and the fonts before these run.
        GtkSettings* Settings = gtk_widget_get_settings(Widget());
        FResolutionHandler =
            g_signal_connect(Settings, "notify::gtk-xft-dpi",
                             SignalCallback<&TGtkForm::DoResolutionChanged>(), this);
        FThemeFontHandler = g_signal_connect(Settings, "notify::gtk-font-name",
                                             SignalCallback<&TGtkForm::DoThemeFontChanged>(), this);
    }

    ~TGtkForm() override {
        GtkSettings* Settings = gtk_widget_get_settings(Widget());
        g_signal_handler_disconnect(Settings, FResolutionHandler);
        g_signal_handler_disconnect(Settings, FThemeFontHandler);
    }

    // A window is shown or hidden as a whole.
    void SetVisible(bool AVisible) override {
        if (AVisible)
            gtk_widget_show(Widget());
        else
            gtk_widget_hide(Widget());
    }

    void AddChild(TControlPeer& AChild, TPoint APlace) override {
        gtk_fixed_put(GTK_FIXED(FClient), ToWidget(AChild.Handle()), APlace.X, APlace.Y);
    }
    void MoveChild(TControlPeer& AChild, TPoint APlace) override {
        gtk_fixed_move(GTK_FIXED(FClient), ToWidget(AChild.Handle()), APlace.X, APlace.Y);
    }
    void RemoveChild(TControlPeer& AChild) noexcept override {
        // Unless the child went with the window already.
        GtkWidget* Child = ToWidget(AChild.Handle());
        if (gtk_widget_get_parent(Child) == FClient)
            gtk_container_remove(GTK_CONTAINER(FClient), Child);
    }
    void SetTabOrder(const std::vector<TControlPeer*>& AChain) override {
        std::vector<GtkWidget*> Widgets;
        for (const TControlPeer* Control : AChain) Widgets.push_back(ToWidget(Control->Handle()));
        Containers::SetFocusChain(FClient, Widgets);
    }
    THandle ClientHandle() const noexcept override { return ToHandle(FClient); }

    void SetCaption(const std::string& ACaption) override {
        gtk_window_set_title(GTK_WINDOW(Widget()), ACaption.c_str());
    }
    void SetClientSize(TSize ASize) override {
        // The window takes the size of what it holds: the client area and the menu bar.
        gtk_widget_set_size_request(FClient, ASize.Width, ASize.Height);
    }
    void SetMenu(TMenuBarPeer* AMenu) override {
        if (FMenu) gtk_container_remove(GTK_CONTAINER(FBox), FMenu);
        FMenu = AMenu ? ToWidget(AMenu->Handle()) : nullptr;
        if (!FMenu) return;
        gtk_box_pack_start(GTK_BOX(FBox), FMenu, FALSE, FALSE, 0);
        gtk_box_reorder_child(GTK_BOX(FBox), FMenu, 0);
    }

    void SetSizeLimits(const TSizeConstraints& ALimits) override {
        FLimits = ALimits;
        ApplyGeometryHints();
    }

    void SetPosition(TPosition APosition) override {
        gtk_window_set_position(GTK_WINDOW(Widget()), APosition == TPosition::poDesigned
                                                          ? GTK_WIN_POS_NONE
                                                          : GTK_WIN_POS_CENTER);
    }

    void SetBorderStyle(TFormBorderStyle ABorderStyle) override {
        FBorderStyle = ABorderStyle;
        // A dialog frame has a fixed size: no resizing, no maximising.
        gtk_window_set_resizable(GTK_WINDOW(Widget()),
                                 FBorderStyle == TFormBorderStyle::bsSizeable);
        ApplyFrameFunctions();
    }

    void SetModal(bool AModal, TFormPeer* AOwner) override {
        if (AModal && AOwner) gtk_window_set_transient_for(GTK_WINDOW(Widget()), WindowOf(AOwner));
        gtk_window_set_modal(GTK_WINDOW(Widget()), AModal);
    }

    void Present() override { gtk_window_present(GTK_WINDOW(Widget())); }

    TPoint Place() const override {
        gint Left = 0, Top = 0;
        gtk_window_get_position(GTK_WINDOW(Widget()), &Left, &Top);
        return {Left, Top};
    }

    void OpenAt(TPoint APlace) override {
        // X11's hint of a place that the user chose.
        FUserPlaced = true;
        ApplyGeometryHints();
        GtkWindow* Window = GTK_WINDOW(Widget());
        // Undoes the screen centring of an opening without a main window.
        gtk_window_set_position(Window, GTK_WIN_POS_NONE);
        gtk_window_move(Window, APlace.X, APlace.Y);
        // GTK asks for a place only when it differs from the last one it
        // asked for, but the user may have moved the window since: the
        // hidden X window is put there too, where the window manager finds it.
        if (gtk_widget_get_realized(Widget()) && !gtk_widget_get_mapped(Widget()))
            gdk_window_move(gtk_widget_get_window(Widget()), APlace.X, APlace.Y);
    }

    void OpenCentred() override {
        FUserPlaced = false;
        ApplyGeometryHints();
        gtk_window_set_position(GTK_WINDOW(Widget()), GTK_WIN_POS_CENTER_ALWAYS);
    }

    void TakeStyleChanges() override { Style::TakeStyleChanges(Widget()); }

private:
    // The size limits, and whether the place is the user's, as one set of
    // hints: GTK takes them all at once.
    void ApplyGeometryHints() {
        GdkGeometry Geometry{};
        int Flags = 0;
        if (FLimits.MinWidth > 0 || FLimits.MinHeight > 0) {
            Geometry.min_width = FLimits.MinWidth;
            Geometry.min_height = FLimits.MinHeight;
            Flags |= GDK_HINT_MIN_SIZE;
        }
        if (FLimits.MaxWidth > 0 || FLimits.MaxHeight > 0) {
            Geometry.max_width = FLimits.MaxWidth > 0 ? FLimits.MaxWidth : G_MAXSHORT;
            Geometry.max_height = FLimits.MaxHeight > 0 ? FLimits.MaxHeight : G_MAXSHORT;
            Flags |= GDK_HINT_MAX_SIZE;
        }
        if (FUserPlaced) Flags |= GDK_HINT_USER_POS;
        gtk_window_set_geometry_hints(GTK_WINDOW(Widget()), nullptr, &Geometry,
                                      static_cast<GdkWindowHints>(Flags));
    }

    void ApplyFrameFunctions() {
        GdkWindow* Frame = gtk_widget_get_window(Widget());
        if (!Frame) return;  // DoRealize comes back here
        if (FBorderStyle == TFormBorderStyle::bsDialog) {
            // Fixed size as well as min = max size hints: the window manager
            // may move, minimise and close the window, and shows only those
            // buttons. The type stays normal, since window managers keep
            // dialogs wholly on the screen and the window must open where it
            // is placed.
            gdk_window_set_functions(
                Frame,
                static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_CLOSE));
            gdk_window_set_decorations(
                Frame, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE |
                                                    GDK_DECOR_MENU | GDK_DECOR_MINIMIZE));
        } else {
            gdk_window_set_functions(Frame, GDK_FUNC_ALL);
            gdk_window_set_decorations(Frame, GDK_DECOR_ALL);
        }
    }

    void DoRealize(GtkWidget*) {
        // A sizeable frame needs no hints: the window manager's defaults are it.
        if (FBorderStyle != TFormBorderStyle::bsSizeable) ApplyFrameFunctions();
    }

    int DoDeleteEvent(GtkWidget*, void*) {
        if (OnCloseQuery) OnCloseQuery();
        return TRUE;
    }

    void DoResolutionChanged(void*, void*) {
        if (OnResolutionChanged) OnResolutionChanged();
    }

    void DoThemeFontChanged(void*, void*) {
        if (OnThemeFontChanged) OnThemeFontChanged();
    }

    GtkWidget* FBox = nullptr;     // inside the window: menu bar on top, client area below
    GtkWidget* FClient = nullptr;  // inside FBox
    GtkWidget* FMenu = nullptr;    // the menu bar's, inside FBox while set
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TSizeConstraints FLimits;
    bool FUserPlaced = false;
    gulong FResolutionHandler = 0, FThemeFontHandler = 0;  // on the screen's GtkSettings
};

}  // namespace

std::unique_ptr<TFormPeer> WidgetSet::NewFormPeer() {
    return std::make_unique<TGtkForm>();
}
