#include "widgets/Forms.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "widgets/Application.h"
#include "widgets/Callback.h"
#include "widgets/Errors.h"
#include "widgets/FormLoader.h"
#include "widgets/Menus.h"
#include "widgets/WidgetSet.h"

namespace {

TPosition PositionFromName(const std::string& AName) {
    if (AName == "poDesigned") return TPosition::poDesigned;
    if (AName == "poDesktopCenter") return TPosition::poDesktopCenter;
    if (AName == "poMainFormCenter") return TPosition::poMainFormCenter;
    throw EParserError("unknown position " + AName);
}

TFormBorderStyle BorderStyleFromName(const std::string& AName) {
    if (AName == "bsSizeable") return TFormBorderStyle::bsSizeable;
    if (AName == "bsDialog") return TFormBorderStyle::bsDialog;
    throw EParserError("unknown border style " + AName);
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetVisible(false);
    GtkWidgetPtr Window = OwnWidget(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    FBox = WidgetSet::NewVerticalBox(0);
    gtk_container_add(GTK_CONTAINER(Window.get()), FBox);
    gtk_widget_show(FBox);
    GtkWidget* Fixed = gtk_fixed_new();
    gtk_box_pack_end(GTK_BOX(FBox), Fixed, TRUE, TRUE, 0);
    gtk_widget_show(Fixed);
    SetClientArea(Fixed);
    // Closing by the frame is Close: the window is hidden or the program ends,
    // but GTK must not destroy it.
    g_signal_connect(Window.get(), "delete-event", (SignalCallback<&TForm::DoDeleteEvent, TRUE>()),
                     this);
    // The frame's functions go to the window manager with the X window.
    g_signal_connect_after(Window.get(), "realize", SignalCallback<&TForm::DoRealize>(), this);
    SetHandle(std::move(Window));
}

TForm::~TForm() {
    for (const unsigned long Handler : {FResolutionHandler, FThemeFontHandler})
        if (Handler) g_signal_handler_disconnect(gtk_widget_get_settings(Handle()), Handler);
    Application->FormDestroyed(this);
}

std::string TForm::Caption() const {
    return FCaption;
}

void TForm::SetCaption(const std::string& ACaption) {
    FCaption = ACaption;
    gtk_window_set_title(GTK_WINDOW(Handle()), FCaption.c_str());
}

void TForm::SetClientSize(int AClientWidth, int AClientHeight) {
    FClientWidth = AClientWidth;
    FClientHeight = AClientHeight;
    UpdateSize();
}

void TForm::UpdateSize() {
    SetBounds(Left(), Top(), FClientWidth, FClientHeight + MenuBarShownHeight());
}

int TForm::MenuBarShownHeight() const {
    return FMenu ? WidgetSet::RequestedSize(FMenu->Handle()).Height : 0;
}

void TForm::HoldMenuBarHeight() {
    // A window that is not scaled keeps the bar at its designed height.
    if (FMenu)
        WidgetSet::HoldMenuBarHeight(
            FMenu->Handle(),
            FScaled ? MulDiv(MenuBarHeight, FPixelsPerInch, FDesignTimePPI) : MenuBarHeight,
            FScaled);
}

void TForm::SetScale(int APixelsPerInch) {
    FScaled = true;
    FPixelsPerInch = APixelsPerInch;
    HoldMenuBarHeight();
}

void TForm::SetScaler(TScaler AScaler) {
    FScaler = std::move(AScaler);
    if (FResolutionHandler) return;
    // GTK updates the screen's resolution and the fonts before this runs.
    FResolutionHandler = g_signal_connect(gtk_widget_get_settings(Handle()), "notify::gtk-xft-dpi",
                                          SignalCallback<&TForm::DoResolutionChanged>(), this);
    // So does the theme's font: texts and menu titles take another size.
    FThemeFontHandler = g_signal_connect(gtk_widget_get_settings(Handle()), "notify::gtk-font-name",
                                         SignalCallback<&TForm::DoThemeFontChanged>(), this);
}

void TForm::DoResolutionChanged(void*, void*) {
    // A hidden window follows when it is next shown.
    if (Visible()) ScaleToScreen();
}

void TForm::DoThemeFontChanged(void*, void*) {
    FTextsStale = true;
    if (Visible()) ScaleToScreen();
}

void TForm::ScaleToScreen() {
    if (!FScaler) return;
    const int PixelsPerInch = ScreenPixelsPerInch();
    if (PixelsPerInch == FPixelsPerInch && !FTextsStale) return;
    FTextsStale = false;
    if (PixelsPerInch != FPixelsPerInch) FScaler(PixelsPerInch);
    // The menu bar's titles ask for their new size before the window's is
    // decided from it.
    WidgetSet::TakeStyleChanges(Handle());
    UpdateSize();
    UpdateGeometryHints();
    // Texts sized in points have grown or shrunk with the resolution or the
    // theme's font: each decides again how large it can be drawn.
    FitTextsAgain();
}

void TForm::BoundsChanged() {
    // The window takes the size of what it holds: the client area and the menu bar.
    gtk_widget_set_size_request(ClientArea(), FClientWidth, FClientHeight);
}

void TForm::SetClientConstraints(const TSizeConstraints& AConstraints) {
    FClientConstraints = AConstraints;
    UpdateGeometryHints();
}

TSizeConstraints TForm::Constraints() const {
    // The menu bar, as shown, stands on top of the client area.
    TSizeConstraints Window = FClientConstraints;
    const int MenuBar = MenuBarShownHeight();
    if (Window.MinHeight > 0) Window.MinHeight += MenuBar;
    if (Window.MaxHeight > 0) Window.MaxHeight += MenuBar;
    return Window;
}

void TForm::UpdateGeometryHints() {
    GdkGeometry Geometry{};
    int Flags = 0;
    const TSizeConstraints Limits = Constraints();
    if (Limits.MinWidth > 0 || Limits.MinHeight > 0) {
        Geometry.min_width = Limits.MinWidth;
        Geometry.min_height = Limits.MinHeight;
        Flags |= GDK_HINT_MIN_SIZE;
    }
    if (Limits.MaxWidth > 0 || Limits.MaxHeight > 0) {
        Geometry.max_width = Limits.MaxWidth > 0 ? Limits.MaxWidth : G_MAXSHORT;
        Geometry.max_height = Limits.MaxHeight > 0 ? Limits.MaxHeight : G_MAXSHORT;
        Flags |= GDK_HINT_MAX_SIZE;
    }
    // Window managers move a window placed by its program to keep it on the
    // screen, but leave one placed by the user where it is asked to open.
    if (FPosition == TPosition::poMainFormCenter) Flags |= GDK_HINT_USER_POS;
    gtk_window_set_geometry_hints(GTK_WINDOW(Handle()), nullptr, &Geometry,
                                  static_cast<GdkWindowHints>(Flags));
}

void TForm::SetPosition(TPosition APosition) {
    FPosition = APosition;
    gtk_window_set_position(GTK_WINDOW(Handle()), FPosition == TPosition::poDesigned
                                                      ? GTK_WIN_POS_NONE
                                                      : GTK_WIN_POS_CENTER);
    UpdateGeometryHints();
}

void TForm::SetBorderStyle(TFormBorderStyle ABorderStyle) {
    FBorderStyle = ABorderStyle;
    // A dialog frame has a fixed size: no resizing, no maximising.
    gtk_window_set_resizable(GTK_WINDOW(Handle()), FBorderStyle == TFormBorderStyle::bsSizeable);
    ApplyFrameFunctions();
}

void TForm::ApplyFrameFunctions() {
    GdkWindow* Frame = gtk_widget_get_window(Handle());
    if (!Frame) return;  // DoRealize comes back here
    if (FBorderStyle == TFormBorderStyle::bsDialog) {
        // Fixed size as well as min = max size hints: the window manager may
        // move, minimise and close the window, and shows only those buttons.
        // The type stays normal, since window managers keep dialogs wholly on
        // the screen and the window must open where it is placed.
        gdk_window_set_functions(
            Frame, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_CLOSE));
        gdk_window_set_decorations(
            Frame, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE |
                                                GDK_DECOR_MENU | GDK_DECOR_MINIMIZE));
    } else {
        gdk_window_set_functions(Frame, GDK_FUNC_ALL);
        gdk_window_set_decorations(Frame, GDK_DECOR_ALL);
    }
}

void TForm::DoRealize(GtkWidget*) {
    // A sizeable frame needs no hints: the window manager's defaults are it.
    if (FBorderStyle != TFormBorderStyle::bsSizeable) ApplyFrameFunctions();
}

void TForm::SetMenu(TMainMenu* AMenu) {
    if (FMenu) {
        gtk_container_remove(GTK_CONTAINER(FBox), FMenu->Handle());
    }
    FMenu = AMenu;
    if (FMenu) {
        gtk_box_pack_start(GTK_BOX(FBox), FMenu->Handle(), FALSE, FALSE, 0);
        gtk_box_reorder_child(GTK_BOX(FBox), FMenu->Handle(), 0);
        HoldMenuBarHeight();
    }
    UpdateSize();
}

void TForm::VisibleChanged() {
    if (!Handle()) return;
    if (Visible()) {
        // The resolution may have changed while the window was hidden.
        ScaleToScreen();
        gtk_widget_show(Handle());
    } else {
        gtk_widget_hide(Handle());
    }
}

void TForm::Close() {
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    Hide();
    if (Application->MainForm() == this) Application->Terminate();
}

int TForm::DoDeleteEvent(GtkWidget*, void*) {
    Close();
    return TRUE;
}

void TForm::SetModalResult(TModalResult AResult) {
    FModalResult = AResult;
    if (FModalLoop && FModalResult != mrNone) g_main_loop_quit(FModalLoop);
}

void TForm::PlaceForModal() {
    GtkWindow* Window = GTK_WINDOW(Handle());
    TForm* MainForm = Application->MainForm();
    if (FPosition == TPosition::poMainFormCenter && MainForm && MainForm != this &&
        MainForm->Visible()) {
        // From the sizes this library keeps, not corrected to the screen.
        gint MainLeft = 0, MainTop = 0;
        gtk_window_get_position(GTK_WINDOW(MainForm->Handle()), &MainLeft, &MainTop);
        // Undoes the screen centring of an opening without a main window.
        gtk_window_set_position(Window, GTK_WIN_POS_NONE);
        const int Left = MainLeft + (MainForm->Width() - Width()) / 2;
        const int Top = MainTop + (MainForm->Height() - Height()) / 2;
        gtk_window_move(Window, Left, Top);
        // GTK asks for a place only when it differs from the last one it
        // asked for, but the user may have moved the window since: the
        // hidden X window is put there too, where the window manager finds it.
        if (gtk_widget_get_realized(Handle()) && !gtk_widget_get_mapped(Handle()))
            gdk_window_move(gtk_widget_get_window(Handle()), Left, Top);
    } else if (FPosition != TPosition::poDesigned) {
        gtk_window_set_position(Window, GTK_WIN_POS_CENTER_ALWAYS);
    }
}

TModalResult TForm::ShowModal() {
    if (Modal()) throw EInvalidOperation("Window " + Name() + " is already shown modally");
    GtkWindow* Window = GTK_WINDOW(Handle());
    TForm* MainForm = Application->MainForm();
    if (MainForm && MainForm != this)
        gtk_window_set_transient_for(Window, GTK_WINDOW(MainForm->Handle()));
    gtk_window_set_modal(Window, TRUE);
    // Placed by its size at the desktop's resolution of now.
    ScaleToScreen();
    PlaceForModal();

    GMainLoopPtr Loop(g_main_loop_new(nullptr, FALSE));
    FModalLoop = Loop.get();
    FModalResult = mrNone;
    Application->ModalStarted(this);
    struct TEndModal {
        TForm& Form;
        ~TEndModal() {
            Application->ModalEnded(&Form);
            Form.FModalLoop = nullptr;
            Form.Hide();
            gtk_window_set_modal(GTK_WINDOW(Form.Handle()), FALSE);
        }
    } EndModal{*this};

    Show();
    gtk_window_present(Window);
    while (FModalResult == mrNone) g_main_loop_run(FModalLoop);
    return FModalResult;
}

void TForm::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else if (AName == "ClientWidth")
        SetClientSize(AValue.AsInt(), FClientHeight);
    else if (AName == "ClientHeight")
        SetClientSize(FClientWidth, AValue.AsInt());
    else if (AName == "Constraints.MinWidth")
        FClientConstraints.MinWidth = AValue.AsInt();
    else if (AName == "Constraints.MinClientHeight")
        FClientConstraints.MinHeight = AValue.AsInt();
    else if (AName == "Constraints.MaxWidth")
        FClientConstraints.MaxWidth = AValue.AsInt();
    else if (AName == "Constraints.MaxClientHeight")
        FClientConstraints.MaxHeight = AValue.AsInt();
    else if (AName == "Scaled") {
        FScaled = AValue.AsBool();  // the loader has read it already
        HoldMenuBarHeight();
    } else if (AName == "DesignTimePPI") {
        FDesignTimePPI = AValue.AsInt();
        HoldMenuBarHeight();
    } else if (AName == "Position")
        SetPosition(PositionFromName(AValue.AsIdentifier()));
    else if (AName == "BorderStyle")
        SetBorderStyle(BorderStyleFromName(AValue.AsIdentifier()));
    else if (AName == "Menu") {
        auto* Menu = dynamic_cast<TMainMenu*>(FindComponent(AValue.AsIdentifier()));
        if (!Menu)
            throw EParserError("line " + std::to_string(AValue.Line) + ": no menu " +
                               AValue.AsIdentifier());
        SetMenu(Menu);
    } else if (AName == "Left" || AName == "Top" || AName == "Width" || AName == "Height" ||
               AName == "Visible")
        // A window's size comes from its client size, its place from Position.
        TLoadable::ReadProperty(AName, AValue);
    else
        TWinControl::ReadProperty(AName, AValue);
}

void TForm::Loaded() {
    TWinControl::Loaded();
    UpdateGeometryHints();
}

int ScreenPixelsPerInch() {
    const int PixelsPerInch = WidgetSet::DesktopPixelsPerInch();
    return PixelsPerInch > 0 ? PixelsPerInch : TForm::DefaultDesignTimePPI;
}
