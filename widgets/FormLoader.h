#pragma once
// Builds a window from its stored description: the window's layout is data,
// one text resource per window class (forms/<ClassName>.txt, see Resources.h).
//
// The description format:
//
//   # a comment runs to the end of the line
//   object Form1: TForm1              the window: its name and class
//     Caption = "Sumvero"             string: double quotes; \" \\ \n escapes
//     ClientWidth = 438               integer
//     Position = poDesktopCenter      identifier: a named value, True/False,
//     Menu = MainMenu1                  a colour (clRed), a component's name
//     Font.Style = [fsBold]           set of identifiers, commas between
//     object Button1: TButton         a component owned by the window, written
//       Left = 8                        inside the block of what holds it: a
//       OnClick = Button1Click          control inside its window, a menu item
//     end                               inside its menu or parent item
//     object rgHashMethod: TRadioGroup
//       Items = ("MD5" "SHA-1")       list of strings
//     end
//   end
//
// Dotted names set a part of a property (Font.Height, Constraints.MinWidth).
//
// A window whose description says Scaled = True was designed at DesignTimePPI
// pixels per inch (96 when it says none). The loader reads the two first and
// sets the window's scale (Scale.h) before any other property; built on a
// desktop of another resolution (ScreenPixelsPerInch), every length of it
// (client size, size limits, control places and sizes, pixel font heights)
// goes through that scale here, before any component sees it, and so does
// the menu bar's designed height in the window. The window keeps the
// designed lengths to be scaled again when the desktop's resolution
// changes. The window's height limits (Constraints.MinHeight, MaxHeight) are
// the whole window's, its menu bar at its designed height included; they are
// taken to client terms before they are scaled, so that they round as the
// client height does.
// An On... property names an event handler of the window class, bound through
// the class's THandlerTable; component members are bound by name through its
// TFieldTable. Components are created in the order written, which is also
// their stacking order; then every property is set in that order; then each
// component's Loaded runs, children before their parents.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "widgets/Application.h"
#include "widgets/Errors.h"
#include "widgets/Persistent.h"
#include "widgets/Scale.h"

class TForm;

// The classes that descriptions may name. The window library registers its
// own; a program adds its non-visual components (digest components) itself.
using TComponentFactory = TComponent* (*)(TComponent* AOwner);
void RegisterComponentClass(std::string_view AClassName, TComponentFactory AFactory);
template <class TComponentClass>
bool RegisterComponentClass(std::string_view AClassName) {
    RegisterComponentClass(
        AClassName, [](TComponent* AOwner) -> TComponent* { return new TComponentClass(AOwner); });
    return true;
}

// The click handlers of a window class, by the names its description uses:
//   static const THandlerTable<TForm1> Handlers{{"Button1Click", &TForm1::Button1Click}};
template <class TFormClass>
class THandlerTable {
public:
    using THandler = void (TFormClass::*)(TComponent* Sender);

    THandlerTable(std::initializer_list<std::pair<std::string_view, THandler>> AEntries)
        : FEntries(AEntries) {}

    // The named handler bound to AForm; an empty event when there is none.
    TNotifyEvent Bind(TFormClass& AForm, std::string_view AName) const {
        for (const auto& [Name, Handler] : FEntries)
            if (Name == AName)
                return [&AForm, Handler](TComponent* Sender) { (AForm.*Handler)(Sender); };
        return nullptr;
    }

private:
    std::vector<std::pair<std::string_view, THandler>> FEntries;
};

// The component members of a window class, by name:
//   static const TFieldTable<TForm1> Fields{{"Button1", &TForm1::Button1}};
template <class TFormClass>
class TFieldTable {
public:
    struct TEntry {
        template <class TComponentClass>
        TEntry(std::string_view AName, TComponentClass* TFormClass::* AMember)
            : Name(AName), Assign([AMember](TFormClass& AForm, TComponent* AComponent) {
                  auto* Typed = dynamic_cast<TComponentClass*>(AComponent);
                  if (Typed) AForm.*AMember = Typed;
                  return Typed != nullptr;
              }) {}

        std::string_view Name;
        // False when the component is of another class.
        std::function<bool(TFormClass&, TComponent*)> Assign;
    };

    TFieldTable(std::initializer_list<TEntry> AEntries) : FEntries(AEntries) {}

    // Throws EResNotFound for a member that the window doesn't have.
    void BindAll(TFormClass& AForm, std::string_view AClassName) const {
        for (const TEntry& Entry : FEntries) {
            TComponent* Component = AForm.FindComponent(std::string(Entry.Name));
            if (!Component || !Entry.Assign(AForm, Component))
                throw EResNotFound("Component " + std::string(Entry.Name) + " of " +
                                   std::string(AClassName) +
                                   " missing from its description or of another class");
        }
    }

private:
    std::vector<TEntry> FEntries;
};

// Whether a property of a description is a length in pixels: what scaling
// multiplies (Left, Width, ClientHeight, Constraints.MinWidth, Font.Height...).
bool IsLength(std::string_view AName);

using THandlerFinder = std::function<TNotifyEvent(std::string_view AName)>;

// Builds AForm from a description text; throws EParserError for any fault.
void ReadFormDescription(TForm& AForm, std::string_view AClassName, std::string_view AText,
                         const THandlerFinder& AFindHandler);

// Builds AForm from its class's description resource. Without one: false
// (an empty window), or EResNotFound when RequireDerivedFormResource is on.
bool ReadFormResource(TForm& AForm, std::string_view AClassName,
                      const THandlerFinder& AFindHandler);

// What a window class's constructor calls to build itself from its description.
template <class TFormClass>
void InitInheritedComponent(TFormClass& AForm, std::string_view AClassName,
                            const THandlerTable<TFormClass>& AHandlers,
                            const TFieldTable<TFormClass>& AFields) {
    if (ReadFormResource(AForm, AClassName,
                         [&](std::string_view AName) { return AHandlers.Bind(AForm, AName); }))
        AFields.BindAll(AForm, AClassName);
}

// The same from a description given as text (windows built by tests).
template <class TFormClass>
void InitComponentFromText(TFormClass& AForm, std::string_view AClassName, std::string_view AText,
                           const THandlerTable<TFormClass>& AHandlers,
                           const TFieldTable<TFormClass>& AFields) {
    ReadFormDescription(AForm, AClassName, AText,
                        [&](std::string_view AName) { return AHandlers.Bind(AForm, AName); });
    AFields.BindAll(AForm, AClassName);
}
