// The About window as start-up builds it (Form2, over the main window Form1):
// its description, its labels as GTK draws them, its modal life, and its two
// links against a recording stand-in for the browser.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HashCmp1.h"
#include "app/Settings.h"
#include "app/about.h"
#include "tests/app/AppTestSupport.h"
#include "tests/widgets/Placement.h"
#include "widgets/Application.h"
#include "widgets/ErrorReport.h"
#include "widgets/FormLoader.h"
#include "widgets/OpenURL.h"
#include "widgets/Resources.h"

namespace {

namespace fs = std::filesystem;
using namespace gtktest;
using namespace apptest;
using testing::HasSubstr;

constexpr int LinkRed = 0, LinkGreen = 128, LinkBlue = 192;

// ---- What the window is made of ------------------------------------------

// What each label is. Its place comes from the description (Designed).
struct TControlRow {
    const char* Name;
    bool Bold, Link;
};

const std::array<TControlRow, 6> LabelRows{{
    {"Label1", true, false},
    {"Label2", false, true},
    {"Label3", false, false},
    {"Label4", false, false},
    {"Label5", false, true},
    {"Label6", false, false},
}};

// The About window's description as the program's loader reads it, for
// each test and gone with it.
class TAboutDesign {
protected:
    const TForm& Design() const { return *FDesign; }

    const TControl& Designed(const char* AName) const {
        const auto* Control = dynamic_cast<const TControl*>(FDesign->FindComponent(AName));
        if (!Control) throw std::runtime_error(std::string("no ") + AName + " in the description");
        return *Control;
    }

    // Where a label's text may draw, as the layout rules give it for the
    // designed window, and where its column ends.
    TSize Room(const TControl& ALabel) const {
        std::vector<TBox> Boxes;
        std::size_t Index = 0;
        for (int I = 0; I < FDesign->ControlCount(); ++I) {
            if (FDesign->Controls(I) == &ALabel) Index = Boxes.size();
            Boxes.push_back(FDesign->Controls(I)->Box());
        }
        return LabelRoom(Boxes, Index, {FDesign->ClientWidth(), FDesign->ClientHeight()});
    }
    int ColumnRight(const TControl& ALabel) const { return ALabel.Left() + Room(ALabel).Width; }

private:
    std::unique_ptr<TForm> FDesign = DescribedWindow("TForm2");
};

TLabel* LabelNamed(const char* AName) {
    return dynamic_cast<TLabel*>(Form2->FindComponent(AName));
}

// The GtkLabel inside a TLabel's event box.
GtkLabel* TextOf(TLabel* ALabel) {
    return GTK_LABEL(gtk_bin_get_child(GTK_BIN(WidgetOf(ALabel))));
}

std::string ScreenPlace(int AX, int AY) {
    return std::to_string(AX) + "," + std::to_string(AY);
}

// Where the window's client area stands on the screen.
std::string ClientOrigin(TForm* AForm) {
    gint X = 0, Y = 0;
    gdk_window_get_origin(gtk_widget_get_window(WidgetOf(AForm)), &X, &Y);
    return ScreenPlace(X, Y);
}

std::string Offset(int ADx, int ADy) {
    gint MainX = 0, MainY = 0;
    gdk_window_get_origin(gtk_widget_get_window(WidgetOf(Form1)), &MainX, &MainY);
    return ScreenPlace(MainX + ADx, MainY + ADy);
}

void ClickLabel(TLabel* ALabel) {
    const TOffset Point = LinkClickPoint(*ALabel);
    GdkWindow* Input = InputWindowOf(WidgetOf(ALabel));
    SendClick(Input, Point.X, Point.Y);
}

// The host of an address, as GLib's URI parser reads it; the path separately.
struct TParsedURL {
    std::string Scheme, Host, Path;
};
TParsedURL ParseURL(std::string_view AURL) {
    std::unique_ptr<GUri, decltype(&g_uri_unref)> Uri(
        g_uri_parse(std::string(AURL).c_str(), G_URI_FLAGS_NONE, nullptr), g_uri_unref);
    if (!Uri) return {"(unparsable)", "", ""};
    return {g_uri_get_scheme(Uri.get()), g_uri_get_host(Uri.get()) ? g_uri_get_host(Uri.get()) : "",
            g_uri_get_path(Uri.get())};
}

// ---- The description -----------------------------------------------------

class AboutWindowDescription : public ProgramWindows, protected TAboutDesign {};

TEST_F(AboutWindowDescription, WindowIsAFixedDialogOfTheDesignedSizeWithTheApplicationIcon) {
    ASSERT_NE(Form2, nullptr);
    EXPECT_EQ(Form2->Name(), "Form2");
    EXPECT_EQ(Form2->Caption(), ProductName);
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(WidgetOf(Form2))), std::string(ProductName));
    EXPECT_EQ(Form2->ClientWidth(), Design().ClientWidth());
    EXPECT_EQ(Form2->ClientHeight(), Design().ClientHeight());
    // One literal from the description (app/forms/TForm2.txt), at the tests'
    // 96 dpi: a property that the loader misreads would otherwise be misread
    // in the expectation too.
    ASSERT_EQ(Form2->PixelsPerInch(), 96);
    EXPECT_EQ(ScreenPlace(Form2->ClientWidth(), Form2->ClientHeight()), "252,146");
    EXPECT_EQ(Form2->Width(), Design().ClientWidth());
    EXPECT_EQ(Form2->Height(), Design().ClientHeight());
    EXPECT_EQ(Form2->Menu(), nullptr);
    EXPECT_EQ(Form2->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(Form2->Position(), TPosition::poMainFormCenter);
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(WidgetOf(Form2))));
    EXPECT_FALSE(Form2->Visible()) << "start-up leaves the window hidden";
    // Not a GtkDialog: that class closes on Escape.
    EXPECT_FALSE(GTK_IS_DIALOG(WidgetOf(Form2)));
    // No background or icon of its own: the theme's colour, the program's icon.
    EXPECT_FALSE(HasOwnColors(WidgetOf(Form2)));
    GListPtr OwnIcons(gtk_window_get_icon_list(GTK_WINDOW(WidgetOf(Form2))));
    EXPECT_EQ(OwnIcons, nullptr);
    GListPtr DefaultIcons(gtk_window_get_default_icon_list());
    EXPECT_EQ(g_list_length(DefaultIcons.get()), 6u);
}

TEST_F(AboutWindowDescription, ControlsAreCreatedInOrderAndBoundToTheirMembers) {
    const std::vector<std::pair<std::string, TControl*>> Expected{
        {"Image1", Form2->Image1}, {"Label1", Form2->Label1}, {"Label2", Form2->Label2},
        {"Label3", Form2->Label3}, {"Label4", Form2->Label4}, {"Label5", Form2->Label5},
        {"Label6", Form2->Label6},
    };
    ASSERT_EQ(Form2->ControlCount(), static_cast<int>(Expected.size()));
    for (int I = 0; I < Form2->ControlCount(); ++I) {
        SCOPED_TRACE(Expected[I].first);
        EXPECT_EQ(Form2->Controls(I)->Name(), Expected[I].first);
        EXPECT_EQ(Form2->Controls(I), Expected[I].second);
        EXPECT_EQ(Form2->Controls(I)->Owner(), Form2);
    }
}

TEST_F(AboutWindowDescription, LogoIsTheStoredPictureScaledIntoItsBox) {
    const TImage* Image = Form2->Image1;
    const TControl& Box = Designed("Image1");
    // As written in the description, at the tests' 96 dpi.
    ASSERT_EQ(Form2->PixelsPerInch(), 96);
    EXPECT_EQ(ScreenPlace(Box.Left(), Box.Top()) + " " + ScreenPlace(Box.Width(), Box.Height()),
              "8,8 64,64");
    EXPECT_EQ(Image->Left(), Box.Left());
    EXPECT_EQ(Image->Top(), Box.Top());
    EXPECT_EQ(Image->Width(), Box.Width());
    EXPECT_EQ(Image->Height(), Box.Height());
    EXPECT_EQ(Box.Width(), Box.Height()) << "a square box";
    EXPECT_TRUE(Image->Stretch());
    EXPECT_TRUE(Image->Proportional());
    EXPECT_EQ(Image->Cursor(), crDefault);

    // Stored as 128 x 128 pixels, 8 bits a channel with an alpha channel:
    // the PNG header's bit depth and colour type (6, RGBA) say so.
    const TPicture Stored = LoadResourcePicture(Image->Picture());
    EXPECT_EQ(Stored.Width, 128);
    EXPECT_EQ(Stored.Height, 128);
    const std::optional<std::string> File = FindResource(Image->Picture());
    ASSERT_TRUE(File && File->size() > 25);
    EXPECT_EQ(File->substr(12, 4), "IHDR");
    EXPECT_EQ((*File)[24], 8) << "bits a channel";
    EXPECT_EQ((*File)[25], 6) << "colour type";

    GdkPixbuf* Shown = gtk_image_get_pixbuf(GTK_IMAGE(WidgetOf(Image)));
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(Shown), Box.Width());
    EXPECT_EQ(gdk_pixbuf_get_height(Shown), Box.Height());
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(Shown));
    const TAlignment Alignment = AlignmentOf(WidgetOf(Image));
    EXPECT_EQ(Alignment.X, 0.0f);
    EXPECT_EQ(Alignment.Y, 0.0f);
}

TEST_F(AboutWindowDescription, LabelsHaveTheirPlaceFontColourCursorAndHandler) {
    for (const TControlRow& Row : LabelRows) {
        SCOPED_TRACE(Row.Name);
        TLabel* Label = LabelNamed(Row.Name);
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->Left(), Designed(Row.Name).Left());
        EXPECT_EQ(Label->Top(), Designed(Row.Name).Top());
        EXPECT_TRUE(Label->AutoSize());
        EXPECT_FALSE(Label->ParentFont());
        EXPECT_EQ(Label->Font()->Name(), "default");
        EXPECT_EQ(Label->Font()->Height(), 0);
        EXPECT_EQ(Label->Font()->Style(),
                  Row.Bold ? static_cast<TFontStyles>(TFontStyle::fsBold) : 0u);
        if (Row.Link) {
            EXPECT_EQ(Label->Font()->Color(), 12615680);
            EXPECT_EQ(Label->Cursor(), crHandPoint);
            EXPECT_TRUE(Label->OnClick) << "a link without a click handler";
        } else {
            EXPECT_EQ(Label->Font()->Color(), clWindowText);
            EXPECT_EQ(Label->Cursor(), crDefault);
            EXPECT_FALSE(Label->OnClick);
        }
        EXPECT_FALSE(Label->TabStop());
    }
}

TEST_F(AboutWindowDescription, TextsAreTheFixedOnesAndTheSettings) {
    EXPECT_EQ(Form2->Label1->Caption(), std::string(ProductName) + " - Hashing tool");
    // The project's version, which the build writes into the description.
    EXPECT_EQ(Form2->Label4->Caption(), std::string("Vers. ") + ProductVersion);
    EXPECT_THAT(std::string(ProductVersion), testing::MatchesRegex("[0-9]+\\.[0-9]+(\\.[0-9]+)*"));
    EXPECT_EQ(Form2->Label6->Caption(), MakerCredit);
    EXPECT_EQ(Form2->Label5->Caption(), MakerLinkCaption);
    EXPECT_EQ(Form2->Label3->Caption(), AuthorCredit);
    EXPECT_EQ(Form2->Label2->Caption(), AuthorLinkCaption);
    // A credit line is a name and a year.
    const auto Credit = testing::MatchesRegex("[^ ].* (19|20)[0-9][0-9]");
    EXPECT_THAT(std::string(MakerCredit), Credit);
    EXPECT_THAT(std::string(AuthorCredit), Credit);
}

// Each address is a scheme and a host and nothing more; its link shows the
// host as GLib's parser reads it.
TEST_F(AboutWindowDescription, EachLinkShowsTheHostOfTheAddressItOpens) {
    const std::vector<std::pair<TLabel*, std::string_view>> Links{
        {Form2->Label5, MakerHomePageURL}, {Form2->Label2, AuthorHomePageURL}};
    for (const auto& [Label, Address] : Links) {
        SCOPED_TRACE(std::string(Address));
        const TParsedURL Parsed = ParseURL(Address);
        EXPECT_THAT(Parsed.Scheme, testing::AnyOf("http", "https"));
        EXPECT_THAT(Parsed.Host, testing::Not(testing::IsEmpty()));
        EXPECT_EQ(Parsed.Path, "") << "the address has a path";
        EXPECT_EQ(Label->Caption(), Parsed.Host);
    }
    EXPECT_NE(MakerHomePageURL, AuthorHomePageURL);
}

// The window library's link-caption rule on addresses of other shapes.
TEST(LinkCaption, HostOfURLDropsTheSchemeOnly) {
    const std::vector<std::pair<std::string_view, std::string_view>> Cases{
        {"https://www.example.it", "www.example.it"},
        {"http://example.it", "example.it"},
        {"example.it", "example.it"},
    };
    for (const auto& [Address, Host] : Cases) EXPECT_EQ(HostOfURL(Address), Host) << Address;
}

// ---- The window as GTK shows it --------------------------------------------

class AboutWindowShown : public ProgramWindows, protected TAboutDesign {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        Form2->Show();
        ASSERT_TRUE(WaitUntil([] { return gtk_widget_get_mapped(WidgetOf(Form2)); }));
    }

    // The size of a label's text in the default font, bold or not: the
    // font the label asks for, before any fitting.
    static TSize AskedTextSize(GtkLabel* AText, const PangoFontDescription* ADefault, bool ABold) {
        PangoFontPtr Font(pango_font_description_copy(ADefault));
        pango_font_description_set_weight(Font.get(),
                                          ABold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        GObjectPtr<PangoLayout> Layout(
            gtk_widget_create_pango_layout(GTK_WIDGET(AText), gtk_label_get_text(AText)));
        pango_layout_set_font_description(Layout.get(), Font.get());
        TSize Size;
        pango_layout_get_pixel_size(Layout.get(), &Size.Width, &Size.Height);
        return Size;
    }
};

TEST_F(AboutWindowShown, LabelsAreTransparentSingleLinesInTheDefaultFont) {
    const PangoFontPtr Default = DefaultFont();
    for (const TControlRow& Row : LabelRows) {
        SCOPED_TRACE(Row.Name);
        TLabel* Label = LabelNamed(Row.Name);
        GtkLabel* Text = TextOf(Label);
        // The event box draws nothing of its own.
        EXPECT_FALSE(gtk_event_box_get_visible_window(GTK_EVENT_BOX(WidgetOf(Label))));
        EXPECT_FALSE(gtk_widget_get_has_window(WidgetOf(Label)));
        EXPECT_FALSE(gtk_label_get_line_wrap(Text));
        EXPECT_FALSE(gtk_label_get_use_underline(Text));
        EXPECT_FALSE(gtk_label_get_use_markup(Text));
        EXPECT_EQ(gtk_label_get_justify(Text), GTK_JUSTIFY_LEFT);
        EXPECT_EQ(AlignmentOf(GTK_WIDGET(Text)).X, 0.0f);
        EXPECT_EQ(pango_layout_get_line_count(gtk_label_get_layout(Text)), 1);

        const PangoFontPtr Font = ShownFont(GTK_WIDGET(Text));
        EXPECT_STREQ(pango_font_description_get_family(Font.get()),
                     pango_font_description_get_family(Default.get()));
        // In pixels, which both toolkits' fonts can be read back in. A text
        // that in its own font would not fit the room the layout rules give
        // it is drawn smaller, and only such a text.
        const double Size = PixelSize(Font.get()), DefaultSize = PixelSize(Default.get());
        const TSize Asked = AskedTextSize(Text, Default.get(), Row.Bold);
        const TSize LabelRoom = Room(Designed(Row.Name));
        const bool Shrinks = Asked.Width > LabelRoom.Width || Asked.Height > LabelRoom.Height;
        SCOPED_TRACE("in its own font " + std::to_string(Asked.Width) + " x " +
                     std::to_string(Asked.Height) + " in a room of " +
                     std::to_string(LabelRoom.Width) + " x " + std::to_string(LabelRoom.Height));
        if (Shrinks) {
            EXPECT_LT(Size, DefaultSize - 0.01);
            const double PixelsPerPoint = gdk_screen_get_resolution(gdk_screen_get_default()) / 72;
            EXPECT_GE(Size, MinFitPoints * PixelsPerPoint - 0.01);
        } else {
            EXPECT_NEAR(Size, DefaultSize, 0.01);
        }
        if (const auto Absolute = SizeIsAbsolute(Font.get())) {
            EXPECT_FALSE(*Absolute);
        }
        EXPECT_EQ(pango_font_description_get_weight(Font.get()),
                  Row.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        EXPECT_EQ(pango_font_description_get_style(Font.get()), PANGO_STYLE_NORMAL);
        // Underline and strike-out would be attributes of the text.
        EXPECT_FALSE(HasTextAttributes(Text));

        const bool OwnColor = HasOwnTextColor(GTK_WIDGET(Text));
        if (Row.Link) {
            EXPECT_TRUE(OwnColor);
            EXPECT_EQ(ShownTextColor(GTK_WIDGET(Text)), (TRgb{LinkRed, LinkGreen, LinkBlue}));
        } else {
            EXPECT_FALSE(OwnColor) << "the theme's text colour is replaced";
        }
        // Hovering changes nothing: the label stays in its normal state.
        EXPECT_TRUE(InNormalState(GTK_WIDGET(Text)));
    }
}

TEST_F(AboutWindowShown, LinksShowTheHandOverThemAndOtherLabelsTheDefaultPointer) {
    for (const TControlRow& Row : LabelRows) {
        SCOPED_TRACE(Row.Name);
        GdkWindow* Input = InputWindowOf(WidgetOf(LabelNamed(Row.Name)));
        ASSERT_NE(Input, nullptr);
        GdkCursor* Cursor = gdk_window_get_cursor(Input);
        if (Row.Link) {
            ASSERT_NE(Cursor, nullptr);
            EXPECT_EQ(ShapeOf(Cursor), GDK_HAND2);
        } else {
            EXPECT_EQ(Cursor, nullptr);
        }
    }
}

// Where GTK put each control, and how far each text reaches: every text, the
// title's too, ends before the next column or the window's edge, drawn
// glyphs included.
TEST_F(AboutWindowShown, ControlsStandAtTheirPlacesAndTextsFitTheirColumns) {
    GtkAllocation Area;
    gtk_widget_get_allocation(WidgetOf(Form2->Image1), &Area);
    const TControl& Box = Designed("Image1");
    EXPECT_EQ(ScreenPlace(Area.x, Area.y), ScreenPlace(Box.Left(), Box.Top()));
    EXPECT_EQ(ScreenPlace(Area.width, Area.height), ScreenPlace(Box.Width(), Box.Height()));
    for (const TControlRow& Row : LabelRows) {
        TLabel* Label = LabelNamed(Row.Name);
        const TControl& Place = Designed(Row.Name);
        const int Right = ColumnRight(Place);
        gtk_widget_get_allocation(WidgetOf(Label), &Area);
        SCOPED_TRACE(std::string(Row.Name) + " \"" + Label->Caption() + "\" is " +
                     std::to_string(Area.width) + " x " + std::to_string(Area.height) +
                     ", its column ends at " + std::to_string(Right));
        EXPECT_EQ(ScreenPlace(Area.x, Area.y), ScreenPlace(Place.Left(), Place.Top()));
        PangoRectangle Ink, Logical;
        pango_layout_get_pixel_extents(gtk_label_get_layout(TextOf(Label)), &Ink, &Logical);
        EXPECT_GE(Area.width, Logical.width) << "the label is narrower than its text";
        EXPECT_LE(Area.x + Area.width, Right);
        EXPECT_LE(Area.x + Logical.x + Logical.width, Right);
        EXPECT_LE(Area.x + Ink.x + Ink.width, Right);
    }
    gtk_widget_get_allocation(WidgetOf(Form2), &Area);
    EXPECT_EQ(ScreenPlace(Area.width, Area.height),
              ScreenPlace(Design().ClientWidth(), Design().ClientHeight()));
}

TEST_F(AboutWindowShown, NoControlTakesTheKeyboardFocus) {
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(ClientWidgetOf(Form2), Widgets);
    for (GtkWidget* Widget : Widgets)
        EXPECT_FALSE(gtk_widget_get_can_focus(Widget)) << G_OBJECT_TYPE_NAME(Widget);
    EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(WidgetOf(Form2))), nullptr);
}

// ---- The modal window and its links -----------------------------------------

// Shown modally, and mapped by the X server: clicks can reach it.
bool AboutIsUp() {
    return IsShownModally(*Form2);
}

// The user closes the window by its frame; again on the next tick while a
// dialog over it still holds the input and GTK drops the request.
bool CloseByFrame() {
    SendDeleteEvent(WidgetOf(Form2));
    return Form2->ModalResult() != mrNone;
}

// The main window shown at a place of the test's choice, as the About
// window's reference.
class AboutWindowModal : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        Form1->Show();
        ASSERT_TRUE(WaitUntil([] { return IsFramed(WidgetOf(Form1)); }));
        MoveMainWindow(200, 150);
    }

    static void MoveMainWindow(int AX, int AY) {
        gtk_window_move(GTK_WINDOW(WidgetOf(Form1)), AX, AY);
        ASSERT_TRUE(WaitUntil([&] {
            gint X = 0, Y = 0;
            gtk_window_get_position(GTK_WINDOW(WidgetOf(Form1)), &X, &Y);
            return X == AX && Y == AY;
        })) << "the main window did not move to "
            << ScreenPlace(AX, AY);
    }

    // Opens the About window, runs ASteps in it and expects ShowModal to
    // have returned mrCancel after the script closed it.
    void RunAbout(std::vector<TDialogAnswerer::TStep> ASteps) {
        TDialogAnswerer Script(std::move(ASteps));
        const TModalResult Result = Form2->ShowModal();
        EXPECT_TRUE(Script.Answered()) << "stopped before step " << Script.StepsDone() + 1;
        EXPECT_EQ(Result, mrCancel);
        EXPECT_FALSE(Form2->Visible());
        EXPECT_FALSE(gtk_widget_get_visible(WidgetOf(Form2)));
    }
};

TEST_F(AboutWindowModal, OnlyTheFrameClosesItAndTheMainWindowTakesNoInputMeanwhile) {
    // A click in an edit of the main window would move its focus there.
    GtkWindow* Main = GTK_WINDOW(WidgetOf(Form1));
    GdkWindow* EditText = EditTextWindow(WidgetOf(Form1->edtHash1));
    ASSERT_NE(EditText, nullptr);
    gtk_widget_grab_focus(WidgetOf(Form1->btnHashFile));
    ASSERT_EQ(gtk_window_get_focus(Main), WidgetOf(Form1->btnHashFile));
    bool Grabbed = false, TransientForMain = false, StillUpAfterEscape = false, WasActive = false;
    GtkWidget* FocusDuringModal = nullptr;
    RunAbout({
        AboutIsUp,
        // Keys go to the window with the input focus.
        Await([&] { return WasActive = gtk_window_is_active(GTK_WINDOW(WidgetOf(Form2))); }),
        [&] {
            Grabbed = gtk_grab_get_current() == WidgetOf(Form2);
            TransientForMain = gtk_window_get_transient_for(GTK_WINDOW(WidgetOf(Form2))) == Main;
            SendClick(EditText, 2, 2);
            EXPECT_TRUE(PressKeyAsUser(GDK_KEY_Escape));
            return true;
        },
        [&] {
            // A round trip to the X server: the key is back, and the click
            // has been handled.
            gdk_display_sync(gdk_display_get_default());
            DrainEvents();
            StillUpAfterEscape = AboutIsUp();
            FocusDuringModal = gtk_window_get_focus(Main);
            return true;
        },
        CloseByFrame,
    });
    EXPECT_TRUE(Grabbed) << "the other windows are not blocked";
    EXPECT_TRUE(TransientForMain);
    EXPECT_TRUE(WasActive) << "the About window never had the input focus";
    EXPECT_TRUE(StillUpAfterEscape) << "Escape closed the window";
    EXPECT_EQ(FocusDuringModal, WidgetOf(Form1->btnHashFile))
        << "the main window took a click while the About window was open";

    // Closed, the main window takes input again.
    EXPECT_EQ(gtk_grab_get_current(), nullptr);
    SendClick(EditText, 2, 2);
    EXPECT_TRUE(WaitUntil([&] { return gtk_window_get_focus(Main) == WidgetOf(Form1->edtHash1); }))
        << "the main window takes no click after the About window closed";
}

TEST_F(AboutWindowModal, EveryOpeningIsCentredOverTheMainWindowEvenAfterAMoveOrPastTheScreenEdge) {
    // From the main window's client corner, like the About window's own, with
    // the sizes the window library keeps.
    const auto Centred = [] {
        const TOffset Centre = MainFormCentreOffset(*Form1, *Form2);
        return Offset(Centre.X, Centre.Y);
    };
    ASSERT_NE(Centred(), Offset(0, 0));
    GtkWidget* FirstHandle = WidgetOf(Form2);
    std::string First, Moved, Reopened, PastEdge;

    RunAbout({AboutIsUp, Await([&] { return (First = ClientOrigin(Form2)) == Centred(); }),
              [] {
                  gtk_window_move(GTK_WINDOW(WidgetOf(Form2)), 20, 30);
                  return true;
              },
              Await([&] { return (Moved = ClientOrigin(Form2)) != Centred(); }), CloseByFrame});
    EXPECT_EQ(First, Centred());
    EXPECT_NE(Moved, Centred()) << "the window could not be moved away";

    RunAbout({AboutIsUp, Await([&] { return (Reopened = ClientOrigin(Form2)) == Centred(); }),
              CloseByFrame});
    EXPECT_EQ(Reopened, Centred()) << "the moved window opened where it was left";
    EXPECT_EQ(WidgetOf(Form2), FirstHandle) << "a new window was made";

    // Near the right edge: the About window reaches past it.
    const int Width = ScreenWidth();
    MoveMainWindow(Width - 300, 300);
    RunAbout({AboutIsUp, Await([&] { return (PastEdge = ClientOrigin(Form2)) == Centred(); }),
              CloseByFrame});
    EXPECT_EQ(PastEdge, Centred()) << "the place was corrected to the screen";
    gint X = 0, Y = 0;
    gdk_window_get_origin(gtk_widget_get_window(WidgetOf(Form2)), &X, &Y);
    EXPECT_GT(X + Form2->Width(), Width);
}

// ---- Links against a recording browser ---------------------------------------

// PATH holding only a folder of stand-ins for the browser, restored after.
class AboutLinks : public AboutWindowModal {
protected:
    void SetUp() override {
        AboutWindowModal::SetUp();
        fs::create_directory(FFolder.Path() / "bin");
        FOldPath = g_getenv("PATH") ? g_getenv("PATH") : "";
        g_setenv("PATH", (FFolder.Path() / "bin").c_str(), TRUE);
        FBefore = ChildProcesses();
    }
    void TearDown() override {
        g_setenv("PATH", FOldPath.c_str(), TRUE);
        // The browsers started are reaped from the main loop.
        EXPECT_TRUE(WaitUntil([&] { return BrowsersGone(); })) << "a browser is left running";
        AboutWindowModal::TearDown();
    }

    // Every browser started has ended and been reaped: what it was to write
    // is written.
    bool BrowsersGone() const { return NewChildren(FBefore).empty(); }

    // An xdg-open that appends its argument count and arguments to the log.
    void RecordingBrowser() {
        WriteBrowser("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + Log().string() + "'\n",
                     fs::perms::owner_all);
    }
    void WriteBrowser(const std::string& AText, fs::perms AMode) {
        const fs::path Path = BrowserPath();
        std::ofstream(Path) << AText;
        fs::permissions(Path, AMode);
    }
    fs::path Log() const { return FFolder.Path() / "browser.log"; }
    std::string Logged() const {
        std::ifstream In(Log());
        std::stringstream Text;
        Text << In.rdbuf();
        return Text.str();
    }
    std::string BrowserPath() const { return (FFolder.Path() / "bin" / "xdg-open").string(); }

    // No window but the main one and the About window is up.
    static bool OnlyTheTwoWindows() {
        for (GtkWindow* Window : VisibleToplevels())
            if (GTK_WIDGET(Window) != WidgetOf(Form1) && GTK_WIDGET(Window) != WidgetOf(Form2))
                return false;
        return true;
    }

    testfiles::TempDir FFolder;
    std::string FOldPath;
    std::set<pid_t> FBefore;
};

TEST_F(AboutLinks, EachClickStartsTheBrowserOnTheLinksAddressAndTheWindowStays) {
    const std::vector<std::pair<TLabel*, std::string_view>> Links{
        {Form2->Label5, MakerHomePageURL}, {Form2->Label2, AuthorHomePageURL}};
    for (const auto& [Label, Address] : Links) {
        SCOPED_TRACE(Label->Name());
        RecordingBrowser();
        fs::remove(Log());
        const std::string Once = "1\n" + std::string(Address) + "\n";
        bool UpAfterClicks = false;
        RunAbout({AboutIsUp,
                  [&, Label = Label] {
                      ClickLabel(Label);
                      return true;
                  },
                  [&] { return Logged() == Once; },
                  [&, Label = Label] {
                      ClickLabel(Label);
                      return true;
                  },
                  [&] { return Logged() == Once + Once; },
                  [&] {
                      UpAfterClicks = AboutIsUp() && OnlyTheTwoWindows();
                      return true;
                  },
                  CloseByFrame});
        EXPECT_EQ(Logged(), Once + Once);
        EXPECT_TRUE(UpAfterClicks);
    }
}

// A press on a link with the release outside it is no click. A browser is
// started, if at all, while the release is handled; once the events are
// handled and every browser started has ended, nothing more can come.
TEST_F(AboutLinks, ReleaseOutsideTheLinkStartsNothing) {
    RecordingBrowser();
    bool Settled = false;
    RunAbout({AboutIsUp,
              [] {
                  GdkWindow* Input = InputWindowOf(WidgetOf(Form2->Label5));
                  SendButton(Input, GDK_BUTTON_PRESS, 2, 2);
                  SendButton(Input, GDK_BUTTON_RELEASE, 2, 40);
                  return true;
              },
              [&] { return Settled = QueuedEventsHandled() && BrowsersGone(); }, CloseByFrame});
    EXPECT_TRUE(Settled);
    EXPECT_EQ(Logged(), "");
}

TEST_F(AboutLinks, WithoutABrowserAClickShowsNothingAndTheWindowStays) {
    // Present but not executable: not a browser that can be found.
    WriteBrowser("#!/bin/sh\n", fs::perms::owner_read);
    bool Nothing = false;
    RunAbout({AboutIsUp,
              [] {
                  ClickLabel(Form2->Label5);
                  ClickLabel(Form2->Label2);
                  return true;
              },
              // A message box would be shown while its click is handled.
              [&] {
                  if (!QueuedEventsHandled()) return false;
                  Nothing = OnlyTheTwoWindows() && AboutIsUp();
                  return true;
              },
              CloseByFrame});
    EXPECT_TRUE(Nothing);
}

TEST_F(AboutLinks, ABrowserThatCannotStartBringsTheErrorReportOverTheOpenWindow) {
    WriteBrowser("#!/nonexistent/interpreter\n", fs::perms::owner_all);
    // What the report must say: the failure of OpenURL on the author's page.
    std::string Failure = "(OpenURL did not fail)";
    try {
        OpenURL(std::string(AuthorHomePageURL));
    } catch (const std::exception& E) {
        Failure = E.what();
    }
    EXPECT_THAT(Failure, HasSubstr(BrowserPath()));
    std::string Text, Title;
    bool OverAbout = false, UpDuringReport = false, UpAfterReport = false;
    RunAbout({AboutIsUp,
              [] {
                  ClickLabel(Form2->Label2);
                  return true;
              },
              [&] {
                  for (GtkWindow* Window : VisibleToplevels()) {
                      if (!IsErrorReport(Window) || !gtk_widget_get_mapped(GTK_WIDGET(Window)))
                          continue;
                      Text = MessageText(Window);
                      Title = gtk_window_get_title(Window);
                      OverAbout =
                          gtk_window_get_transient_for(Window) == GTK_WINDOW(WidgetOf(Form2));
                      UpDuringReport = gtk_widget_get_visible(WidgetOf(Form2)) && Form2->Modal();
                      gtk_dialog_response(GTK_DIALOG(Window), GTK_RESPONSE_OK);
                      return true;
                  }
                  return false;
              },
              [&] {
                  // Back in the About window once the report has gone.
                  if (gtk_grab_get_current() != WidgetOf(Form2)) return false;
                  UpAfterReport = AboutIsUp();
                  return true;
              },
              CloseByFrame});
    EXPECT_EQ(Text, ErrorReportText(Failure));
    EXPECT_EQ(Title, Application->Title());
    EXPECT_TRUE(OverAbout) << "the report does not stand over the About window";
    EXPECT_TRUE(UpDuringReport);
    EXPECT_TRUE(UpAfterReport) << "the About window closed after the report";
}

}  // namespace
