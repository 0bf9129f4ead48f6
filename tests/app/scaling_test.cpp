// The windows follow the desktop's resolution: a settings daemon
// (xsettingsd, as desktops run one) changes Xft/DPI while the main window is
// open; the main window takes the new scale at once, the hidden About window
// when it is next shown. Expected lengths are the description's times the
// scale, rounded as MulDiv rounds.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/rules/Printers.h"
#include "widgets/FormLoader.h"
#include "widgets/Resources.h"

namespace {

using namespace gtktest;
using namespace apptest;

// An XSETTINGS daemon serving a resolution; SetDpi changes it while it runs.
class TSettingsDaemon {
public:
    explicit TSettingsDaemon(int ADpi) {
        Write(ADpi);
        const std::string Config = (FFolder.Path() / "xsettingsd.conf").string();
        const char* Argv[] = {"xsettingsd", "-c", Config.c_str(), nullptr};
        GError* Error = nullptr;
        if (!g_spawn_async(
                nullptr, const_cast<char**>(Argv), nullptr,
                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                         G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                nullptr, nullptr, &FPid, &Error)) {
            const std::string Message = Error ? Error->message : "unknown";
            g_clear_error(&Error);
            throw std::runtime_error("xsettingsd did not start: " + Message);
        }
    }
    ~TSettingsDaemon() {
        kill(FPid, SIGTERM);
        int Status = 0;
        waitpid(FPid, &Status, 0);
        g_spawn_close_pid(FPid);
    }
    // The daemon reads its file again on SIGHUP and tells every client.
    void Set(int ADpi, const std::string& AFont = "") {
        Write(ADpi, AFont);
        kill(FPid, SIGHUP);
    }

private:
    void Write(int ADpi, const std::string& AFont = "") {
        std::ofstream Config((FFolder.Path() / "xsettingsd.conf").string());
        Config << "Xft/DPI " << ADpi * 1024 << '\n';
        if (!AFont.empty()) Config << "Gtk/FontName \"" << AFont << "\"\n";
    }

    testfiles::TempDir FFolder;
    GPid FPid = 0;
};

bool GtkHasDpi(int ADpi) {
    gint Dpi = 0;
    g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &Dpi, nullptr);
    return Dpi == ADpi * 1024;
}

struct TBounds {
    int Left, Top, Width, Height;
    bool operator==(const TBounds&) const = default;
};

std::ostream& operator<<(std::ostream& AStream, const TBounds& ABounds) {
    return AStream << ABounds.Left << ',' << ABounds.Top << ' ' << ABounds.Width << 'x'
                   << ABounds.Height;
}

TBounds BoundsOf(const TControl& AControl) {
    return {AControl.Left(), AControl.Top(), AControl.Width(), AControl.Height()};
}

TBounds Scaled(const TBounds& ABounds, int ADpi) {
    return {MulDiv(ABounds.Left, ADpi, 96), MulDiv(ABounds.Top, ADpi, 96),
            MulDiv(ABounds.Width, ADpi, 96), MulDiv(ABounds.Height, ADpi, 96)};
}

// Both windows built from their descriptions on a desktop whose settings
// daemon serves 96 dpi, which a case may change while they are open.
class ScalingWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WaitUntil([] { return GtkHasDpi(96); }, 20000ms)) << "no XSETTINGS at 96 dpi";
        RequireDerivedFormResource = true;
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
    }
    void TearDown() override {
        Application->DestroyForms();
        RequireDerivedFormResource = false;
    }

    TSettingsDaemon Settings{96};
};

TEST_F(ScalingWindows, AResolutionChangeScalesTheOpenMainWindowAtOnceAndTheAboutWindowWhenShown) {
    constexpr int NewDpi = 144;
    // What the descriptions say, as built at 96 dpi.
    ASSERT_EQ(Form1->PixelsPerInch(), 96);
    std::vector<std::pair<TControl*, TBounds>> Designed;
    for (TForm* Form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2)})
        for (int I = 0; I < Form->ControlCount(); ++I)
            Designed.emplace_back(Form->Controls(I), BoundsOf(*Form->Controls(I)));
    const int MainWidth = Form1->ClientWidth(), MainHeight = Form1->ClientHeight();
    const int AboutWidth = Form2->ClientWidth(), AboutHeight = Form2->ClientHeight();
    const int FontHeight = Form1->Font()->Height(),
              LinkFontHeight = Form1->Label3->Font()->Height();

    Form1->Show();
    ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
    Settings.Set(NewDpi);
    ASSERT_TRUE(WaitUntil([] { return Form1->PixelsPerInch() == NewDpi; }, 20000ms))
        << "the open main window did not follow the desktop";

    EXPECT_EQ(Form1->ClientWidth(), MulDiv(MainWidth, NewDpi, 96));
    EXPECT_EQ(Form1->ClientHeight(), MulDiv(MainHeight, NewDpi, 96));
    EXPECT_EQ(Form1->Font()->Height(), MulDiv(FontHeight, NewDpi, 96));
    EXPECT_EQ(Form1->Label3->Font()->Height(), MulDiv(LinkFontHeight, NewDpi, 96));
    const int MenuBar = Form1->MenuBarShownHeight();
    EXPECT_GE(MenuBar, MulDiv(TForm::MenuBarHeight, NewDpi, 96));
    EXPECT_EQ(Form1->Height(), Form1->ClientHeight() + MenuBar);
    // The window itself takes the new size.
    ASSERT_TRUE(WaitUntil([&] {
        GtkAllocation Window, Client;
        gtk_widget_get_allocation(WidgetOf(Form1), &Window);
        gtk_widget_get_allocation(ClientWidgetOf(Form1), &Client);
        return Window.width == Form1->ClientWidth() && Window.height == Form1->Height() &&
               Client.height == Form1->ClientHeight();
    })) << "the window does not have its new size";

    // The hidden About window keeps its scale until it is shown.
    EXPECT_EQ(Form2->PixelsPerInch(), 96);
    EXPECT_EQ(Form2->ClientWidth(), AboutWidth);
    Form2->Show();
    EXPECT_EQ(Form2->PixelsPerInch(), NewDpi);
    EXPECT_EQ(Form2->ClientWidth(), MulDiv(AboutWidth, NewDpi, 96));
    EXPECT_EQ(Form2->ClientHeight(), MulDiv(AboutHeight, NewDpi, 96));
    // The logo from its large picture, filling its scaled box.
    const GdkPixbuf* Logo = gtk_image_get_pixbuf(GTK_IMAGE(WidgetOf(Form2->Image1)));
    ASSERT_NE(Logo, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(Logo), MulDiv(64, NewDpi, 96));
    Form2->Hide();

    for (const auto& [Control, Bounds] : Designed)
        EXPECT_EQ(BoundsOf(*Control), Scaled(Bounds, NewDpi)) << Control->Name();
}

// At resolutions where the client area and the menu bar each round up or
// down on their own (108, 118, 141, 170 dpi), the window's height limits are
// still exactly the client area plus the menu bar, and the window manager
// gives the window that height.
TEST_F(ScalingWindows, HeightLimitsAreTheScaledClientAreaPlusTheMenuBarAtUnevenResolutions) {
    const int DesignedClientHeight = Form1->ClientHeight();
    Form1->Show();
    ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
    for (const int Dpi : {108, 118, 141, 170}) {
        Settings.Set(Dpi);
        ASSERT_TRUE(WaitUntil([&] { return Form1->PixelsPerInch() == Dpi; }, 20000ms)) << Dpi;
        const int Height = MulDiv(DesignedClientHeight, Dpi, 96) + Form1->MenuBarShownHeight();
        EXPECT_EQ(Form1->MenuBarShownHeight(), MulDiv(TForm::MenuBarHeight, Dpi, 96)) << Dpi;
        EXPECT_EQ(Form1->Height(), Height) << Dpi;
        EXPECT_EQ(Form1->Constraints().MinHeight, Height) << Dpi;
        EXPECT_EQ(Form1->Constraints().MaxHeight, Height) << Dpi;
        EXPECT_TRUE(WaitUntil([&] {
            GtkAllocation Window, Client;
            gtk_widget_get_allocation(WidgetOf(Form1), &Window);
            gtk_widget_get_allocation(ClientWidgetOf(Form1), &Client);
            return Window.height == Height && Client.height == Form1->ClientHeight();
        })) << Dpi
            << " dpi: the window is not " << Height << " high";
    }
}

// A larger theme font while the main window is open: the menu bar takes
// what its titles need, and the window grows by as much, so that the client
// area keeps its size.
TEST_F(ScalingWindows, ALargerThemeFontGrowsTheMenuBarAndTheWindowByAsMuch) {
    Form1->Show();
    ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
    const int ClientHeight = Form1->ClientHeight();
    EXPECT_EQ(Form1->MenuBarShownHeight(), TForm::MenuBarHeight);

    Settings.Set(96, "Sans 20");
    ASSERT_TRUE(
        WaitUntil([] { return Form1->MenuBarShownHeight() > TForm::MenuBarHeight; }, 20000ms))
        << "the menu bar did not grow for its titles";
    EXPECT_EQ(Form1->ClientHeight(), ClientHeight);
    EXPECT_EQ(Form1->Height(), ClientHeight + Form1->MenuBarShownHeight());
    EXPECT_TRUE(WaitUntil([&] {
        GtkAllocation Window, Menu, Client;
        gtk_widget_get_allocation(WidgetOf(Form1), &Window);
        gtk_widget_get_allocation(WidgetOf(Form1->MainMenu1), &Menu);
        gtk_widget_get_allocation(ClientWidgetOf(Form1), &Client);
        return Window.height == Form1->Height() && Menu.height == Form1->MenuBarShownHeight() &&
               Client.height == ClientHeight;
    })) << "the window did not grow by the menu bar's growth";
}

bool GtkHasFont(const std::string& AFont) {
    gchar* Name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &Name, nullptr);
    const GCharPtr Font(Name);
    return Font && AFont == Font.get();
}

bool Inside(const GdkRectangle& AInner, const GdkRectangle& AOuter) {
    return AInner.x >= AOuter.x && AInner.y >= AOuter.y &&
           AInner.x + AInner.width <= AOuter.x + AOuter.width &&
           AInner.y + AInner.height <= AOuter.y + AOuter.height;
}

std::string BoxText(const GdkRectangle& ABox) {
    return std::to_string(ABox.x) + ',' + std::to_string(ABox.y) + ' ' +
           std::to_string(ABox.width) + 'x' + std::to_string(ABox.height);
}

// What stands out of the menu bar: each title whose text is not inside its
// item, or inside the box of the label that draws it (where the toolkit
// cuts it off), or that is not inside the bar, as "caption: text BOX, label
// BOX, item BOX, bar BOX" in the bar's coordinates; the tallest title's
// text goes to ATextHeight.
std::vector<std::string> TitlesOutOfTheirRoom(GtkWidget* ABar, int& ATextHeight) {
    std::vector<std::string> Out;
    ATextHeight = 0;
    GtkAllocation Bar;
    gtk_widget_get_allocation(ABar, &Bar);
    const GdkRectangle BarBox{0, 0, Bar.width, Bar.height};
    GListPtr Items(gtk_container_get_children(GTK_CONTAINER(ABar)));
    for (GList* Item = Items.get(); Item; Item = Item->next) {
        GtkWidget* Title = GTK_WIDGET(Item->data);
        GtkAllocation Room;
        gtk_widget_get_allocation(Title, &Room);
        GdkRectangle ItemBox{0, 0, Room.width, Room.height};
        gtk_widget_translate_coordinates(Title, ABar, 0, 0, &ItemBox.x, &ItemBox.y);
        GtkWidget* Label = gtk_bin_get_child(GTK_BIN(Title));
        gtk_widget_get_allocation(Label, &Room);
        GdkRectangle LabelBox{0, 0, Room.width, Room.height};
        gtk_widget_translate_coordinates(Label, ABar, 0, 0, &LabelBox.x, &LabelBox.y);
        const GdkRectangle Text = TextBoxIn(Label, ABar);
        ATextHeight = std::max(ATextHeight, Text.height);
        if (!Inside(Text, ItemBox) || !Inside(Text, LabelBox) || !Inside(ItemBox, BarBox))
            Out.push_back(std::string(gtk_label_get_text(GTK_LABEL(Label))) + ": text " +
                          BoxText(Text) + ", label " + BoxText(LabelBox) + ", item " +
                          BoxText(ItemBox) + ", bar " + BoxText(BarBox));
    }
    return Out;
}

// Every menu title's text lies inside its item, and every item inside the
// bar: under the default font, whose titles fit the designed bar, and under
// a 16-point theme font, whose titles make the bar taller, as tall as their
// text. (GTK+ 2's frame and padding in the bar once left a title smaller
// than its text under both.)
TEST_F(ScalingWindows, EveryMenuTitleHoldsItsTextAndTheBarEveryTitle) {
    Form1->Show();
    ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
    GtkWidget* Bar = WidgetOf(Form1->MainMenu1);
    for (const std::string Font : {"", "Sans 16"}) {
        SCOPED_TRACE(Font.empty() ? "the default font" : Font);
        if (!Font.empty()) {
            Settings.Set(96, Font);
            ASSERT_TRUE(WaitUntil([&] { return GtkHasFont(Font); }, 20000ms));
        }
        int TextHeight = 0;
        std::vector<std::string> Out;
        // Laid out anew once the bar has the height its titles ask for.
        EXPECT_TRUE(WaitUntil(
            [&] {
                GtkAllocation Shown;
                gtk_widget_get_allocation(Bar, &Shown);
                Out = TitlesOutOfTheirRoom(Bar, TextHeight);
                return Out.empty() && Shown.height == Form1->MenuBarShownHeight() &&
                       Shown.height == std::max(+TForm::MenuBarHeight, TextHeight);
            },
            20000ms))
            << testing::PrintToString(Out) << ", the bar " << Form1->MenuBarShownHeight()
            << " high for titles " << TextHeight << " high";
        if (!Font.empty()) {
            EXPECT_GT(TextHeight, TForm::MenuBarHeight) << "the titles fit the designed bar";
        }
    }
}

// A description as a designer on a screen of twice the resolution stores
// it: every length doubled, DesignTimePPI 192.
std::string StoredAt192(const std::string& AText) {
    std::istringstream Lines(AText);
    std::string Stored, Line;
    while (std::getline(Lines, Line)) {
        const std::size_t Equals = Line.find(" = ");
        const std::size_t NameStart = Line.find_first_not_of(' ');
        if (Equals != std::string::npos && NameStart < Equals) {
            const std::string Name = Line.substr(NameStart, Equals - NameStart);
            const std::string Value = Line.substr(Equals + 3);
            if (Name == "DesignTimePPI") {
                EXPECT_EQ(Value, "96");
                Line = Line.substr(0, Equals + 3) + "192";
            } else if (IsLength(Name)) {
                Line = Line.substr(0, Equals + 3) + std::to_string(2 * std::stoi(Value));
            }
        }
        Stored += Line + '\n';
    }
    return Stored;
}

// A window built from the text of a description, its handlers doing nothing.
std::unique_ptr<TForm> WindowFrom(const std::string& AClassName, const std::string& AText) {
    auto Window = std::make_unique<TForm>(nullptr);
    ReadFormDescription(*Window, AClassName, AText,
                        [](std::string_view) { return [](TComponent*) {}; });
    return Window;
}

// What the window shows, widget by widget, once it is laid out.
std::vector<std::string> LaidOut(TForm& AWindow) {
    AWindow.Show();
    EXPECT_TRUE(WaitUntil([&] { return IsFramed(WidgetOf(AWindow)); }));
    DrainEvents();
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(WidgetOf(AWindow), Widgets);
    std::vector<std::string> Boxes;
    for (GtkWidget* Widget : Widgets) {
        GtkAllocation Box;
        gtk_widget_get_allocation(Widget, &Box);
        std::ostringstream Text;
        Text << G_OBJECT_TYPE_NAME(Widget) << ' ' << Box.x << ',' << Box.y << ' ' << Box.width
             << 'x' << Box.height;
        if (GTK_IS_LABEL(Widget)) {
            PangoFontPtr Font = ShownFont(Widget);
            Text << ' ' << PixelSize(Font.get()) << "px";
        }
        Boxes.push_back(Text.str());
    }
    const TSizeConstraints Limits = AWindow.Constraints();
    Boxes.push_back("limits " + std::to_string(Limits.MinWidth) + ' ' +
                    std::to_string(Limits.MinHeight) + ' ' + std::to_string(Limits.MaxWidth) + ' ' +
                    std::to_string(Limits.MaxHeight));
    AWindow.Hide();
    return Boxes;
}

// A description stored at 192 ppi gives the window that the shipped one,
// stored at 96, gives: the same lengths, limits and fonts, the same menu
// bar, every widget in the same place at every resolution.
TEST_F(ScalingWindows, ADescriptionStoredAt192PpiGivesTheShippedWindows) {
    for (const int Dpi : {96, 144, 192}) {
        SCOPED_TRACE(Dpi);
        Settings.Set(Dpi);
        ASSERT_TRUE(WaitUntil([&] { return GtkHasDpi(Dpi); }, 20000ms));
        for (const std::string ClassName : {"TForm1", "TForm2"}) {
            SCOPED_TRACE(ClassName);
            const std::optional<std::string> Shipped = FindResource("forms/" + ClassName + ".txt");
            ASSERT_TRUE(Shipped);
            const std::string Doubled = StoredAt192(*Shipped);
            ASSERT_NE(Doubled, *Shipped);
            const std::unique_ptr<TForm> AsShipped = WindowFrom(ClassName, *Shipped);
            const std::unique_ptr<TForm> AsDoubled = WindowFrom(ClassName, Doubled);
            EXPECT_EQ(AsDoubled->PixelsPerInch(), Dpi);
            EXPECT_EQ(AsDoubled->DesignTimePPI(), 192);
            EXPECT_EQ(AsDoubled->Width(), AsShipped->Width());
            EXPECT_EQ(AsDoubled->Height(), AsShipped->Height());
            EXPECT_EQ(AsDoubled->MenuBarShownHeight(), AsShipped->MenuBarShownHeight());
            EXPECT_EQ(AsDoubled->Constraints(), AsShipped->Constraints());
            ASSERT_EQ(AsDoubled->ControlCount(), AsShipped->ControlCount());
            for (int I = 0; I < AsShipped->ControlCount(); ++I) {
                TControl& Shown = *AsShipped->Controls(I);
                EXPECT_EQ(BoundsOf(*AsDoubled->Controls(I)), BoundsOf(Shown)) << Shown.Name();
                EXPECT_EQ(AsDoubled->Controls(I)->Font()->Height(), Shown.Font()->Height())
                    << Shown.Name();
            }
            EXPECT_EQ(LaidOut(*AsDoubled), LaidOut(*AsShipped));
        }
    }
}

}  // namespace
