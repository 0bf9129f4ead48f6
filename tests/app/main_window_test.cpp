// The main window as start-up builds it from its description: controls,
// geometry, fonts, colours, menu, keyboard order, icon; and the commands
// that leave the window (exit, About, product page).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <typeindex>

#include "app/HashCmp1.h"
#include "app/Settings.h"
#include "app/about.h"
#include "tests/app/AppTestSupport.h"
#include "widgets/Application.h"
#include "widgets/FormLoader.h"
#include "widgets/Resources.h"

namespace {

using namespace gtktest;
using namespace apptest;

// The main window shown, as Run shows it.
class MainWindow : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        Form1->Show();
        ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
    }

    static GtkAllocation AllocationOf(GtkWidget* AWidget) {
        GtkAllocation Area;
        gtk_widget_get_allocation(AWidget, &Area);
        return Area;
    }

    // A control's place relative to the client area (widgets without a
    // window of their own are placed in their toplevel's coordinates).
    static GtkAllocation ClientPlaceOf(TControl* AControl) {
        GtkAllocation Area = AllocationOf(WidgetOf(AControl));
        const GtkAllocation Client = AllocationOf(ClientWidgetOf(Form1));
        Area.x -= Client.x;
        Area.y -= Client.y;
        return Area;
    }
};

// The main window's description as the product's loader reads it, into a
// plain window that is never shown: where each control must stand.
std::unique_ptr<TForm> DescribedMainWindow() {
    return DescribedWindow("TForm1");
}

// Tries the text-bearing classes in turn, since the caption or text is read through the concrete
// class. Another class gives "(no text)" rather than an empty string, because empty is the text
// expected of the two edits and would hide a missing branch.
std::string TextOf(TComponent* AComponent) {
    if (auto* Button = dynamic_cast<TButton*>(AComponent)) return Button->Caption();
    if (auto* Edit = dynamic_cast<TEdit*>(AComponent)) return Edit->Text();
    if (auto* Label = dynamic_cast<TLabel*>(AComponent)) return Label->Caption();
    if (auto* Group = dynamic_cast<TRadioGroup*>(AComponent)) return Group->Caption();
    return "(no text)";
}

// The class is kept as a type_index because a type_info cannot be copied into a table. Comparing
// it demands the exact class, where a dynamic_cast would also accept a derived one.
struct TControlCase {
    const char* Name;
    std::type_index Class;
    std::string Text;
};

// The controls in creation order, with the texts the user reads; their
// places, sizes and visibility come from the description.
TEST_F(MainWindow, EveryControlStandsWhereTheDescriptionPutsIt) {
    const std::vector<TControlCase> Cases{
        {"btnHashFile", typeid(TButton), "MD5 da un file"},
        {"edtHash", typeid(TEdit), ""},
        {"rgHashMethod", typeid(TRadioGroup), " Hash Algorithm "},
        {"btnHashString", typeid(TButton), "MD5 da una frase"},
        {"Label1", typeid(TLabel), "MD5 hash"},
        {"edtHash1", typeid(TEdit), ""},
        {"Label2", typeid(TLabel), "MD5 hash da comparare"},
        {"Button1", typeid(TButton), "Compara MD5"},
        {"Label3", typeid(TLabel), ProductName},
        {"Button2", typeid(TButton), "Esci"},
        {"Button3", typeid(TButton), "Info"},
    };
    const std::unique_ptr<TForm> Described = DescribedMainWindow();
    std::vector<std::string> Stacking, DescribedOrder;
    for (int I = 0; I < Form1->ControlCount(); ++I) Stacking.push_back(Form1->Controls(I)->Name());
    for (int I = 0; I < Described->ControlCount(); ++I)
        DescribedOrder.push_back(Described->Controls(I)->Name());
    std::vector<std::string> Expected;
    for (const TControlCase& Case : Cases) Expected.push_back(Case.Name);
    EXPECT_EQ(Stacking, Expected) << "creation order is stacking order";
    EXPECT_EQ(DescribedOrder, Expected);

    int Shown = 0;
    for (const TControlCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto* Control = dynamic_cast<TControl*>(Form1->FindComponent(Case.Name));
        auto* Design = dynamic_cast<TControl*>(Described->FindComponent(Case.Name));
        ASSERT_NE(Control, nullptr);
        ASSERT_NE(Design, nullptr);
        EXPECT_EQ(std::type_index(typeid(*Control)), Case.Class);
        EXPECT_EQ(std::type_index(typeid(*Design)), Case.Class);
        EXPECT_EQ(TextOf(Control), Case.Text);
        EXPECT_EQ(Control->Parent(), Form1);
        EXPECT_EQ(gtk_widget_get_visible(WidgetOf(Control)) != FALSE, Design->Visible());
        if (!Design->Visible()) continue;
        ++Shown;
        const GtkAllocation Place = ClientPlaceOf(Control);
        EXPECT_EQ(Place.x, Design->Left());
        EXPECT_EQ(Place.y, Design->Top());
        auto* Label = dynamic_cast<TLabel*>(Design);
        if (Label && Label->AutoSize()) {  // labels size themselves to their text
            EXPECT_GT(Place.width, 0);
            EXPECT_GT(Place.height, 0);
        } else {
            EXPECT_EQ(Place.width, Design->Width());
            EXPECT_EQ(Place.height, Design->Height());
        }
    }
    EXPECT_EQ(Shown, static_cast<int>(Cases.size()) - 1) << "only the method group is hidden";
}

TEST_F(MainWindow, NonVisualComponentsBelongToTheWindow) {
    const std::vector<std::pair<const char*, std::type_index>> Cases{
        {"LbMD51", typeid(TLbMD5)},           {"LbSHA11", typeid(TLbSHA1)},
        {"OpenDialog1", typeid(TOpenDialog)}, {"MainMenu1", typeid(TMainMenu)},
        {"MenuItem1", typeid(TMenuItem)},     {"MenuItem2", typeid(TMenuItem)},
        {"MenuItem3", typeid(TMenuItem)},     {"MenuItem4", typeid(TMenuItem)},
    };
    // Ownership is separate from nesting: the menu items sit inside menus, yet the form owns them
    // directly, which is why FindComponent on the form finds them by name.
    for (const auto& [Name, Class] : Cases) {
        SCOPED_TRACE(Name);
        TComponent* Component = Form1->FindComponent(Name);
        ASSERT_NE(Component, nullptr);
        EXPECT_EQ(std::type_index(typeid(*Component)), Class);
        EXPECT_EQ(Component->Owner(), Form1);
    }
    EXPECT_EQ(Form1->Owner(), Application);
    EXPECT_EQ(Form2->Owner(), Application);
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(MainWindow, HiddenMethodGroupHoldsMd5AndSha1InTwoColumnsOnTheFirst) {
    EXPECT_EQ(Form1->rgHashMethod->Items(), (std::vector<std::string>{"MD5", "SHA-1"}));
    EXPECT_EQ(Form1->rgHashMethod->Columns(), 2);
    EXPECT_EQ(Form1->rgHashMethod->ItemIndex(), 0);
    EXPECT_FALSE(Form1->rgHashMethod->Visible());
    EXPECT_FALSE(gtk_widget_get_mapped(WidgetOf(Form1->rgHashMethod)));
}

// The client area of the described size under a menu bar; the size limits
// of the description, the window's own size, keep it from being resized.
TEST_F(MainWindow, WindowHasTheDescribedSizeWithAMenuBarAndCannotBeResized) {
    const std::unique_ptr<TForm> Described = DescribedMainWindow();
    const int ClientWidth = Described->ClientWidth(), ClientHeight = Described->ClientHeight();
    const int Width = ClientWidth, Height = ClientHeight + TForm::MenuBarHeight;
    const TSizeConstraints& Limits = Described->Constraints();
    EXPECT_EQ(std::vector({Limits.MinWidth, Limits.MaxWidth, Limits.MinHeight, Limits.MaxHeight}),
              std::vector({Width, Width, Height, Height}));

    EXPECT_EQ(Form1->Caption(), ProductName);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(WidgetOf(Form1))), ProductName);
    const GtkAllocation Window = AllocationOf(WidgetOf(Form1));
    EXPECT_EQ(Window.width, Width);
    EXPECT_EQ(Window.height, Height);
    const GtkAllocation Menu = AllocationOf(WidgetOf(Form1->MainMenu1));
    EXPECT_EQ(Menu.y, 0);
    EXPECT_EQ(Menu.height, TForm::MenuBarHeight);
    const GtkAllocation Client = AllocationOf(ClientWidgetOf(Form1));
    EXPECT_EQ(Client.y, TForm::MenuBarHeight);
    EXPECT_EQ(Client.width, ClientWidth);
    EXPECT_EQ(Client.height, ClientHeight);
    EXPECT_TRUE(gtk_window_get_resizable(GTK_WINDOW(WidgetOf(Form1))))
        << "the ordinary sizeable frame";

    // What the window manager is told (WM_NORMAL_HINTS, ICCCM 4.1.2.3: flags,
    // four unused, then minimum and maximum width and height): the window's
    // size both.
    GdkWindow* Frame = gtk_widget_get_window(WidgetOf(Form1));
    GdkAtom Type = GDK_NONE;
    gint Format = 0, Length = 0;
    guchar* Raw = nullptr;
    ASSERT_TRUE(gdk_property_get(Frame, gdk_atom_intern("WM_NORMAL_HINTS", FALSE), GDK_NONE, 0,
                                 18 * 4, FALSE, &Type, &Format, &Length, &Raw));
    std::unique_ptr<guchar, TGFree> Holder(Raw);
    ASSERT_EQ(Format, 32);
    ASSERT_GE(Length, static_cast<gint>(9 * sizeof(long)));
    const long* Hints = reinterpret_cast<const long*>(Raw);
    constexpr long MinSizeFlag = 1 << 4, MaxSizeFlag = 1 << 5;
    EXPECT_TRUE(Hints[0] & MinSizeFlag);
    EXPECT_TRUE(Hints[0] & MaxSizeFlag);
    EXPECT_EQ(Hints[5], Width);
    EXPECT_EQ(Hints[6], Height);
    EXPECT_EQ(Hints[7], Width);
    EXPECT_EQ(Hints[8], Height);

    // Nothing is to happen, so there is no change to wait for: a move asked
    // after the resize is handled after it, by GTK, the X server and the
    // window manager alike, so once the window stands at its new place
    // whatever became of the resize has happened.
    gint StartX = 0, StartY = 0;
    gtk_window_get_position(GTK_WINDOW(WidgetOf(Form1)), &StartX, &StartY);
    const gint MovedX = StartX + 16, MovedY = StartY + 8;
    gtk_window_resize(GTK_WINDOW(WidgetOf(Form1)), 700, 400);
    // GTK asks the X server for the new size from an idle callback, but
    // moves a shown window at once: the move waits until the resize is sent.
    DrainEvents();
    gdk_display_sync(gdk_display_get_default());
    gtk_window_move(GTK_WINDOW(WidgetOf(Form1)), MovedX, MovedY);
    ASSERT_TRUE(WaitUntil([&] {
        gint X = 0, Y = 0;
        gtk_window_get_position(GTK_WINDOW(WidgetOf(Form1)), &X, &Y);
        return X == MovedX && Y == MovedY;
    })) << "the window did not move";
    const GdkRectangle Shown = ServerGeometry(Frame);
    EXPECT_EQ(Shown.width, Width);
    EXPECT_EQ(Shown.height, Height);
}

TEST_F(MainWindow, OpensCentredOnTheDesktop) {
    GdkRectangle Frame{};
    gdk_window_get_frame_extents(gtk_widget_get_window(WidgetOf(Form1)), &Frame);
    // Within the frame's border: the window manager adds it around the window.
    EXPECT_NEAR(Frame.x + Frame.width / 2, ScreenWidth() / 2, 8);
    EXPECT_NEAR(Frame.y + Frame.height / 2, ScreenHeight() / 2, 16);
}

// Widget is a plain function pointer, so the table's lambdas must not capture anything; they reach
// the controls through the global Form1.
struct TFontCase {
    const char* Name;
    GtkWidget* (*Widget)();
    const char* Family;
    int Pixels;
    bool Bold;
};

GtkWidget* ChildOf(TControl* AControl) {
    return gtk_bin_get_child(GTK_BIN(WidgetOf(AControl)));
}

TEST_F(MainWindow, ControlsUseTheWindowFontAndLabel3ItsOwn) {
    const std::vector<TFontCase> Cases{
        {"btnHashFile label", [] { return ChildOf(Form1->btnHashFile); }, "MS Sans Serif", 11,
         false},
        {"Button2 label", [] { return ChildOf(Form1->Button2); }, "MS Sans Serif", 11, false},
        {"edtHash", [] { return WidgetOf(Form1->edtHash); }, "MS Sans Serif", 11, false},
        {"edtHash1", [] { return WidgetOf(Form1->edtHash1); }, "MS Sans Serif", 11, false},
        {"Label1 text", [] { return ChildOf(Form1->Label1); }, "MS Sans Serif", 11, false},
        {"Label2 text", [] { return ChildOf(Form1->Label2); }, "MS Sans Serif", 11, false},
        {"Label3 text", [] { return ChildOf(Form1->Label3); }, "Sans", 16, true},
    };
    for (const TFontCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const PangoFontPtr Font = ShownFont(Case.Widget());
        EXPECT_STREQ(pango_font_description_get_family(Font.get()), Case.Family);
        if (const auto Absolute = SizeIsAbsolute(Font.get())) {
            EXPECT_TRUE(*Absolute);
        }
        EXPECT_NEAR(PixelSize(Font.get()), Case.Pixels, 0.01);
        EXPECT_EQ(pango_font_description_get_weight(Font.get()) == PANGO_WEIGHT_BOLD, Case.Bold);
    }
    EXPECT_FALSE(Form1->Label3->ParentFont());
    EXPECT_TRUE(Form1->Label1->ParentFont());
}

TEST_F(MainWindow, EditsStartWithTheThemeColours) {
    for (TEdit* Edit : {Form1->edtHash, Form1->edtHash1}) {
        SCOPED_TRACE(Edit->Name());
        EXPECT_FALSE(HasOwnColors(Edit));
        EXPECT_EQ(Edit->Text(), "");
    }
    EXPECT_TRUE(Form1->edtHash->ReadOnly());
    EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(WidgetOf(Form1->edtHash))));
    EXPECT_TRUE(gtk_editable_get_editable(GTK_EDITABLE(WidgetOf(Form1->edtHash1))));
}

TEST_F(MainWindow, LinkLabelShowsTheHandCursor) {
    ASSERT_TRUE(gtk_widget_get_realized(WidgetOf(Form1->Label3)));
    std::vector<GdkCursorType> Cursors;
    GdkWindow* Parent = gtk_widget_get_window(WidgetOf(Form1->Label3));
    for (GList* Item = gdk_window_peek_children(Parent); Item; Item = Item->next) {
        gpointer Owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(Item->data), &Owner);
        if (Owner != WidgetOf(Form1->Label3)) continue;
        GdkCursor* Cursor = gdk_window_get_cursor(GDK_WINDOW(Item->data));
        Cursors.push_back(Cursor ? ShapeOf(Cursor) : GDK_X_CURSOR);
    }
    EXPECT_THAT(Cursors, testing::ElementsAre(GDK_HAND2));
    EXPECT_FALSE(gtk_event_box_get_visible_window(GTK_EVENT_BOX(WidgetOf(Form1->Label3))))
        << "transparent";
}

TEST_F(MainWindow, MenuBarHasFileEsciAndAiutoInformazioni) {
    std::vector<std::string> Menus;
    GListPtr Items(gtk_container_get_children(GTK_CONTAINER(WidgetOf(Form1->MainMenu1))));
    for (GList* Item = Items.get(); Item; Item = Item->next) {
        GtkMenuItem* Menu = GTK_MENU_ITEM(Item->data);
        std::string Entry = gtk_menu_item_get_label(Menu);
        Entry += ":";
        GListPtr SubItems(
            gtk_container_get_children(GTK_CONTAINER(gtk_menu_item_get_submenu(Menu))));
        for (GList* Sub = SubItems.get(); Sub; Sub = Sub->next)
            Entry += std::string(" ") + gtk_menu_item_get_label(GTK_MENU_ITEM(Sub->data));
        Menus.push_back(Entry);
    }
    EXPECT_THAT(Menus, testing::ElementsAre("File: Esci", "Aiuto: Informazioni"));
    EXPECT_EQ(Form1->Menu(), Form1->MainMenu1);
}

TEST_F(MainWindow, NoMnemonicsNoAccelerators) {
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(WidgetOf(Form1), Widgets);
    int Labels = 0;
    for (GtkWidget* Widget : Widgets) {
        if (GTK_IS_LABEL(Widget)) {
            ++Labels;
            SCOPED_TRACE(gtk_label_get_text(GTK_LABEL(Widget)));
            EXPECT_FALSE(gtk_label_get_use_underline(GTK_LABEL(Widget)));
            EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(Widget)),
                      static_cast<guint>(GDK_KEY_VoidSymbol));
        }
        if (GTK_IS_BUTTON(Widget)) {
            EXPECT_FALSE(gtk_button_get_use_underline(GTK_BUTTON(Widget)));
        }
        if (GTK_IS_MENU_ITEM(Widget)) {
            EXPECT_FALSE(gtk_menu_item_get_use_underline(GTK_MENU_ITEM(Widget)));
        }
    }
    EXPECT_GE(Labels, 13) << "the walk must reach the captions of buttons, labels and menu items";
    EXPECT_EQ(gtk_accel_groups_from_object(G_OBJECT(WidgetOf(Form1))), nullptr);
}

TEST_F(MainWindow, TabMovesThroughTheControlsInTabOrderSkippingTheHiddenGroup) {
    std::vector<std::string> Chain;
    for (GtkWidget* Widget : TabOrder(ClientWidgetOf(Form1)))
        for (int I = 0; I < Form1->ControlCount(); ++I)
            if (WidgetOf(Form1->Controls(I)) == Widget) Chain.push_back(Form1->Controls(I)->Name());
    const std::vector<std::string> Order{"btnHashFile", "edtHash", "btnHashString", "edtHash1",
                                         "Button1",     "Button2", "Button3"};
    EXPECT_EQ(Chain, Order);

    // The keyboard's own walk: Tab from each control reaches the next.
    // The window manager gives the window the keyboard when it maps it;
    // focus moves made before that are undone by it.
    ASSERT_TRUE(WaitUntil([] { return gtk_window_is_active(GTK_WINDOW(WidgetOf(Form1))); }));
    gtk_widget_grab_focus(WidgetOf(Form1->btnHashFile));
    DrainEvents();
    ASSERT_EQ(gtk_window_get_focus(GTK_WINDOW(WidgetOf(Form1))), WidgetOf(Form1->btnHashFile));
    std::vector<std::string> Visited{"btnHashFile"};
    for (std::size_t Step = 1; Step < Order.size(); ++Step) {
        EXPECT_TRUE(gtk_widget_child_focus(WidgetOf(Form1), GTK_DIR_TAB_FORWARD));
        GtkWidget* Focus = gtk_window_get_focus(GTK_WINDOW(WidgetOf(Form1)));
        std::string Name = "(other)";
        for (int I = 0; I < Form1->ControlCount(); ++I)
            if (WidgetOf(Form1->Controls(I)) == Focus) Name = Form1->Controls(I)->Name();
        Visited.push_back(Name);
    }
    EXPECT_EQ(Visited, Order);
}

TEST_F(MainWindow, ApplicationIconIsMainIconInSixSizes) {
    GListPtr Icons(gtk_window_get_default_icon_list());
    std::vector<int> Sizes;
    for (GList* Item = Icons.get(); Item; Item = Item->next) {
        GdkPixbuf* Icon = GDK_PIXBUF(Item->data);
        EXPECT_EQ(gdk_pixbuf_get_width(Icon), gdk_pixbuf_get_height(Icon));
        EXPECT_TRUE(gdk_pixbuf_get_has_alpha(Icon));
        Sizes.push_back(gdk_pixbuf_get_width(Icon));
    }
    EXPECT_THAT(Sizes, testing::UnorderedElementsAre(16, 22, 32, 48, 64, 128));
    EXPECT_EQ(gtk_window_get_icon(GTK_WINDOW(WidgetOf(Form1))), nullptr) << "no icon of its own";
}

// Clicks on the product name start the browser on the product page: a
// stand-in xdg-open on PATH writes down the address it was given.
TEST_F(MainWindow, ProductNameOpensTheProductPage) {
    testfiles::TempDir Bin;
    const std::string Record = Bin / "opened";
    const std::string Script =
        Bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Record + "'\n");
    chmod(Script.c_str(), 0755);
    const std::set<pid_t> Before = ChildProcesses();
    const std::string OldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    g_setenv("PATH", Bin.Path().c_str(), TRUE);

    // Press and release the left button over the label.
    SendClick(InputWindowOf(WidgetOf(Form1->Label3)), 5, 5);
    // The stand-in has written its line, ended and been reaped: a second
    // start would have been made before.
    const bool Opened = WaitUntil(
        [&] { return std::ifstream(Record).good() && NewChildren(Before).empty(); }, 10000ms);
    g_setenv("PATH", OldPath.c_str(), TRUE);
    ASSERT_TRUE(Opened) << "no browser was started, or it did not end";
    std::string Line, All;
    std::ifstream In(Record);
    while (std::getline(In, Line)) All += Line + "|";
    EXPECT_EQ(All, std::string(ProductPageURL) + "|");
}

// Info and Informazioni open the About window modally over the main window.
TEST_F(MainWindow, InfoOpensTheAboutWindowModally) {
    const std::vector<std::pair<const char*, std::function<void()>>> Commands{
        {"Info button", [] { gtk_button_clicked(GTK_BUTTON(WidgetOf(Form1->Button3))); }},
        {"Informazioni", [] { gtk_menu_item_activate(GTK_MENU_ITEM(WidgetOf(Form1->MenuItem3))); }},
    };
    for (const auto& [Name, Command] : Commands) {
        SCOPED_TRACE(Name);
        bool Modal = false, Grabbed = false;
        GtkWindow* Over = nullptr;
        TDialogAnswerer Closer(
            [](GtkWindow* AWindow) { return GTK_WIDGET(AWindow) == WidgetOf(Form2); },
            [&](GtkWindow* AWindow) {
                Modal = gtk_window_get_modal(AWindow);
                Over = gtk_window_get_transient_for(AWindow);
                GtkWidget* Grab = gtk_grab_get_current();
                Grabbed = Grab && gtk_widget_get_toplevel(Grab) == GTK_WIDGET(AWindow);
                SendDeleteEvent(GTK_WIDGET(AWindow));
                return true;
            });
        Command();
        ASSERT_TRUE(Closer.Answered()) << "the About window did not open";
        EXPECT_TRUE(Modal);
        EXPECT_TRUE(Grabbed) << "the main window would still take input";
        EXPECT_EQ(Over, GTK_WINDOW(WidgetOf(Form1)));
        EXPECT_FALSE(Form2->Visible());
        EXPECT_TRUE(GTK_IS_WINDOW(WidgetOf(Form2))) << "hidden, not destroyed";
    }
}

// Esci, File > Esci and the frame's close button end the program at once with
// exit code 0, also right after a digest. Each runs the event loop in a
// process of its own; an alarm bounds it.
struct TExitCase {
    // Becomes part of the test's name, so it has to be unique and hold only letters, digits or
    // underscores, as GoogleTest requires.
    const char* Name;
    void (*Close)();
};

// Derives from ProgramWindows and not from MainWindow, so the window is not shown in advance;
// Application->Run has to do that in the child process.
class ProgramEnd : public ProgramWindows, public testing::WithParamInterface<TExitCase> {};

TEST_P(ProgramEnd, EndsTheEventLoopAndTheProgramWithExitCodeZero) {
    EXPECT_EXIT(
        {
            alarm(60);
            TDialogAnswerer Phrase(IsInputQuery, TypeAndEnter("abc"));
            TDialogAnswerer Closer(
                [](GtkWindow* AWindow) { return GTK_WIDGET(AWindow) == WidgetOf(Form1); },
                [](GtkWindow*) {
                    gtk_button_clicked(GTK_BUTTON(WidgetOf(Form1->btnHashString)));
                    GetParam().Close();
                    return true;
                });
            Application->Run();
            const bool Done = Application->Terminated() && !Form1->Visible() &&
                              Form1->edtHash->Text().size() == 32;
            std::exit(Done ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ProgramEnd,
    testing::Values(
        TExitCase{"EsciButton", [] { gtk_button_clicked(GTK_BUTTON(WidgetOf(Form1->Button2))); }},
        TExitCase{"EsciMenuItem",
                  [] { gtk_menu_item_activate(GTK_MENU_ITEM(WidgetOf(Form1->MenuItem4))); }},
        TExitCase{"FrameClose", [] { SendDeleteEvent(WidgetOf(Form1)); }}),
    [](const testing::TestParamInfo<TExitCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
