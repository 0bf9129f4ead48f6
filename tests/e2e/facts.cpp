// What the end-to-end scripts expect, printed as bash assignments by the
// program's own code, so that no script keeps a copy of a number or a text:
//
//   sumvero_e2e_facts windows
//       builds both windows from their descriptions with the program's loader
//       (needs a display) and prints, for Form1 and Form2:
//         Form1_Caption='Sumvero'
//         Form1_Size=(438 185)          the window without the frame, menu bar included
//         Form1_ClientSize=(438 165)    below the menu bar
//         Form1_MenuBarHeight=20        0 without a menu
//         Form1_MinSize=(438 185)  Form1_MaxSize=(438 185)    0 is no limit
//         Form1_btnHashFile=(12 8 195 25)    each control: left top width height
//         Form1_Label1_Caption='MD5 hash'    each button's, label's, group's and
//                                       menu item's caption
//         Form1_Label1_FocusControl=edtHash  each label's: the control it names
//         Form1_Label3_ClickPoint=(12 130)   each link's: a point on its text
//         Form2_MainFormCentreOffset=(93 19) a window centred over the main
//                                       one: its corner from the main window's
//         Form1_Shown=(btnHashFile:TButton ...)    the visible controls and their classes
//         Form1_OpenDialog1_Title='...'
//         Form1_MenuItem1_Title=(0 0 40 20)  each menu title on the bar, as GTK
//                                       lays it out: left top width height
//         Form1_edtHash_TextArea=(4 4 409 13)   each edit's text area, from its
//                                       corner
//   sumvero_e2e_facts colours
//       the colours the main window paints its comparison edit with, as
//       "R,G,B" from the window library's constants:
//         Colour_White=255,255,255  Colour_Black=0,0,0  (reset)
//         Colour_Green=0,128,0  Colour_Red=255,0,0       (the verdicts)
//   sumvero_e2e_facts styles
//       the styles that the toolkit can draw its widgets in here, one a line,
//       as a desktop names them (Qt's; none for GTK, whose themes are files
//       that fonts_themes.sh reads)
//   sumvero_e2e_facts open-file-report PATH
//       the error report's text for the failure to open PATH as a file to hash
//   sumvero_e2e_facts open-url-report ADDRESS
//       the error report's text for the failure to start the browser found on
//       this PATH on ADDRESS
//
// The two reports fail (exit code 1) when the operation does not fail.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/HashCmp1.h"
#include "app/about.h"
#include "core/FileStream.h"
#include "tests/e2e/FactsPeer.h"
#include "tests/widgets/ExpectedPlaces.h"
#include "widgets/Application.h"
#include "widgets/ErrorReport.h"
#include "widgets/OpenURL.h"

namespace {

// A value as one single-quoted shell word: a quote inside it ends the
// word, is escaped, and starts another.
std::string ShellQuoted(const std::string& AValue) {
    std::string Quoted = "'";
    for (const char Character : AValue)
        Quoted += Character == '\'' ? "'\\''" : std::string(1, Character);
    return Quoted + "'";
}

std::string ClassOf(const TControl& AControl) {
    if (dynamic_cast<const TButton*>(&AControl)) return "TButton";
    if (dynamic_cast<const TEdit*>(&AControl)) return "TEdit";
    if (dynamic_cast<const TLabel*>(&AControl)) return "TLabel";
    if (dynamic_cast<const TRadioGroup*>(&AControl)) return "TRadioGroup";
    if (dynamic_cast<const TImage*>(&AControl)) return "TImage";
    return "TControl";
}

std::optional<std::string> CaptionOf(const TControl& AControl) {
    if (const auto* Button = dynamic_cast<const TButton*>(&AControl)) return Button->Caption();
    if (const auto* Label = dynamic_cast<const TLabel*>(&AControl)) return Label->Caption();
    if (const auto* Group = dynamic_cast<const TRadioGroup*>(&AControl)) return Group->Caption();
    return std::nullopt;
}

void PrintWindow(const TForm& AForm, const TForm& AMain) {
    const std::string Prefix = AForm.Name() + '_';
    std::cout << Prefix << "Caption=" << ShellQuoted(AForm.Caption()) << '\n'
              << Prefix << "Size=(" << AForm.Width() << ' ' << AForm.Height() << ")\n"
              << Prefix << "ClientSize=(" << AForm.ClientWidth() << ' ' << AForm.ClientHeight()
              << ")\n"
              << Prefix << "MenuBarHeight=" << (AForm.Menu() ? TForm::MenuBarHeight : 0) << '\n'
              << Prefix << "MinSize=(" << AForm.Constraints().MinWidth << ' '
              << AForm.Constraints().MinHeight << ")\n"
              << Prefix << "MaxSize=(" << AForm.Constraints().MaxWidth << ' '
              << AForm.Constraints().MaxHeight << ")\n";
    if (AForm.Position() == TPosition::poMainFormCenter && &AForm != &AMain) {
        const gtktest::TOffset Centre = gtktest::MainFormCentreOffset(AMain, AForm);
        std::cout << Prefix << "MainFormCentreOffset=(" << Centre.X << ' ' << Centre.Y << ")\n";
    }
    std::string Shown;
    for (int I = 0; I < AForm.ComponentCount(); ++I) {
        const TComponent* Component = AForm.Components(I);
        if (const auto* Control = dynamic_cast<const TControl*>(Component)) {
            std::cout << Prefix << Control->Name() << "=(" << Control->Left() << ' '
                      << Control->Top() << ' ' << Control->Width() << ' ' << Control->Height()
                      << ")\n";
            const std::string ControlPrefix = Prefix + Control->Name() + '_';
            if (const auto Caption = CaptionOf(*Control))
                std::cout << ControlPrefix << "Caption=" << ShellQuoted(*Caption) << '\n';
            const auto* Label = dynamic_cast<const TLabel*>(Control);
            if (Label && Label->FocusControl())
                std::cout << ControlPrefix << "FocusControl=" << Label->FocusControl()->Name()
                          << '\n';
            if (Label && !Label->LinkAddress().empty()) {
                const gtktest::TOffset Point = gtktest::LinkClickPoint(*Label);
                std::cout << ControlPrefix << "ClickPoint=(" << Label->Left() + Point.X << ' '
                          << Label->Top() + Point.Y << ")\n";
            }
            if (Control->Visible())
                Shown += (Shown.empty() ? "" : " ") + Control->Name() + ':' + ClassOf(*Control);
        } else if (const auto* Dialog = dynamic_cast<const TOpenDialog*>(Component)) {
            std::cout << Prefix << Dialog->Name() << "_Title=" << ShellQuoted(Dialog->Title())
                      << '\n';
        } else if (const auto* Item = dynamic_cast<const TMenuItem*>(Component)) {
            std::cout << Prefix << Item->Name() << "_Caption=" << ShellQuoted(Item->Caption())
                      << '\n';
        }
    }
    std::cout << Prefix << "Shown=(" << Shown << ")\n";
}

int PrintWindows() {
    RequireDerivedFormResource = true;
    Application->Initialize();
    // Owned here, not by the application: they go before the toolkit's end.
    const std::unique_ptr<TForm1> Main(new TForm1(nullptr));
    const std::unique_ptr<TForm2> About(new TForm2(nullptr));
    PrintWindow(*Main, *Main);
    PrintWindow(*About, *Main);
    PrintLaidOut(*Main, std::cout);
    return 0;
}

int PrintColours() {
    const std::pair<const char*, TColor> Colours[] = {
        {"White", clWhite}, {"Black", clBlack}, {"Green", clGreen}, {"Red", clRed}};
    for (const auto& [Name, Color] : Colours)
        std::cout << "Colour_" << Name << '=' << RgbAsGiven(Color) << '\n';
    return 0;
}

int PrintStyles() {
    Application->Initialize();
    for (const std::string& Style : ToolkitStyles()) std::cout << Style << '\n';
    return 0;
}

// AOperation must throw; the report's text for what it threw is printed.
template <class TOperation>
int PrintReport(TOperation AOperation) {
    try {
        AOperation();
    } catch (const std::exception& E) {
        std::cout << ErrorReportText(E.what()) << '\n';
        return 0;
    }
    std::cerr << "sumvero_e2e_facts: the operation did not fail\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::string_view Command = argc > 1 ? argv[1] : "";
    int Status = 2;
    if (Command == "windows" && argc == 2)
        Status = PrintWindows();
    else if (Command == "colours" && argc == 2)
        Status = PrintColours();
    else if (Command == "styles" && argc == 2)
        Status = PrintStyles();
    else if (Command == "open-file-report" && argc == 3)
        Status = PrintReport([&] { TFileStream Stream(argv[2], fmOpenRead); });
    else if (Command == "open-url-report" && argc == 3)
        Status = PrintReport([&] { OpenURL(argv[2]); });
    else
        std::cerr << "usage: sumvero_e2e_facts windows | colours | styles | open-file-report PATH "
                     "| open-url-report ADDRESS\n";
    return std::cout.flush() ? Status : 1;
} catch (const std::exception& E) {
    std::cerr << "sumvero_e2e_facts: " << E.what() << '\n';
    return 1;
}
