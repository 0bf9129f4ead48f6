#include "widgets/FormLoader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "widgets/Dialogs.h"
#include "widgets/ExtCtrls.h"
#include "widgets/Forms.h"
#include "widgets/Menus.h"
#include "widgets/Resources.h"
#include "widgets/StdCtrls.h"

namespace {

// Built on the first call, so that a class can be registered even while other static objects are
// still being initialized.
std::map<std::string, TComponentFactory, std::less<>>& ClassRegistry() {
    static std::map<std::string, TComponentFactory, std::less<>> Registry = [] {
        std::map<std::string, TComponentFactory, std::less<>> Standard;
        // The pointer argument is null and never followed; it only tells the lambda which class T
        // to create.
        auto Add = [&]<class T>(const char* AName, T*) {
            Standard[AName] = [](TComponent* AOwner) -> TComponent* { return new T(AOwner); };
        };
        Add("TButton", static_cast<TButton*>(nullptr));
        Add("TEdit", static_cast<TEdit*>(nullptr));
        Add("TLabel", static_cast<TLabel*>(nullptr));
        Add("TRadioGroup", static_cast<TRadioGroup*>(nullptr));
        Add("TImage", static_cast<TImage*>(nullptr));
        Add("TMainMenu", static_cast<TMainMenu*>(nullptr));
        Add("TMenuItem", static_cast<TMenuItem*>(nullptr));
        Add("TOpenDialog", static_cast<TOpenDialog*>(nullptr));
        return Standard;
    }();
    return Registry;
}

// One "object NAME: CLASS ... end" block.
struct TObjectNode {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<std::pair<std::string, TPropertyValue>> Properties;
    std::vector<TObjectNode> Children;
};

// A recursive descent parser over one position and one line counter. The text is only viewed, so
// it has to outlive the parser.
class TParser {
public:
    explicit TParser(std::string_view AText) : FText(AText) {}

    TObjectNode ReadDescription() {
        TObjectNode Root = ReadObject();
        SkipBlanks();
        if (FPos < FText.size()) Fail("text after the final end");
        return Root;
    }

private:
    // The window class isn't known here; ReadFormDescription puts it in front of the message.
    [[noreturn]] void Fail(const std::string& AWhat) const {
        throw EParserError("line " + std::to_string(FLine) + ": " + AWhat);
    }

    // Skips white space and comments, which run from # to the end of the line. The line break
    // itself is left to the next round, so that it is counted like any other.
    void SkipBlanks() {
        while (FPos < FText.size()) {
            const char C = FText[FPos];
            if (C == '#') {
                while (FPos < FText.size() && FText[FPos] != '\n') ++FPos;
            } else if (std::isspace(static_cast<unsigned char>(C))) {
                if (C == '\n') ++FLine;
                ++FPos;
            } else {
                return;
            }
        }
    }

    bool AtEnd() {
        SkipBlanks();
        return FPos >= FText.size();
    }

    // Moves past blanks before it looks. At the end of the text it gives a null character, which
    // matches none of the characters the callers wait for, so their loops end in an error and
    // don't run on.
    char Peek() { return AtEnd() ? '\0' : FText[FPos]; }

    void Expect(char AChar) {
        if (Peek() != AChar) Fail(std::string("'") + AChar + "' expected");
        ++FPos;
    }

    static bool IsIdentifierChar(char AChar) {
        return std::isalnum(static_cast<unsigned char>(AChar)) || AChar == '_';
    }

    std::string ReadIdentifier() {
        SkipBlanks();
        const std::size_t Start = FPos;
        // A leading digit is refused here, since the loop below would accept it; any other wrong
        // character leaves the position at Start and fails after the loop.
        if (FPos >= FText.size() || std::isdigit(static_cast<unsigned char>(FText[FPos])))
            Fail("name expected");
        while (FPos < FText.size() && IsIdentifierChar(FText[FPos])) ++FPos;
        if (FPos == Start) Fail("name expected");
        return std::string(FText.substr(Start, FPos - Start));
    }

    // A name with dotted parts: Font.Height.
    std::string ReadPropertyName() {
        std::string Name = ReadIdentifier();
        // A dot counts only directly after a part: in "Font .Height" the name ends at Font, and
        // the caller then fails because it expects an equals sign.
        while (FPos < FText.size() && FText[FPos] == '.') {
            ++FPos;
            Name += '.' + ReadIdentifier();
        }
        return Name;
    }

    // Reads the characters directly and not through Peek, which would drop blanks inside the
    // string and take # for a comment. A string has to end on its own line; a line break in it is
    // written as \n.
    std::string ReadString() {
        Expect('"');
        std::string Text;
        while (true) {
            if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
            const char C = FText[FPos++];
            if (C == '"') return Text;
            if (C != '\\') {
                Text += C;
                continue;
            }
            if (FPos >= FText.size()) Fail("unterminated string");
            const char Escaped = FText[FPos++];
            if (Escaped == 'n')
                Text += '\n';
            else if (Escaped == '"' || Escaped == '\\')
                Text += Escaped;
            else
                Fail(std::string("unknown escape \\") + Escaped);
        }
    }

    TPropertyValue ReadValue() {
        TPropertyValue Value;
        const char First = Peek();
        // Taken after Peek, which may have crossed lines to reach the value: the line is the one
        // where the value starts.
        Value.Line = FLine;
        if (First == '"') {
            Value.Kind = TPropertyValue::TKind::String;
            Value.Text = ReadString();
        } else if (First == '-' || std::isdigit(static_cast<unsigned char>(First))) {
            const std::size_t Start = FPos;
            if (First == '-') ++FPos;
            while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos])))
                ++FPos;
            const std::string Digits(FText.substr(Start, FPos - Start));
            // A minus sign with no digit after it leaves just "-", which std::stoll can't convert.
            if (Digits == "-") Fail("number expected");
            Value.Kind = TPropertyValue::TKind::Integer;
            Value.Integer = std::stoll(Digits);
        } else if (First == '[') {
            ++FPos;
            Value.Kind = TPropertyValue::TKind::Set;
            // Items of a set need a comma between them, and none may follow the last: after the
            // comma in "[a,]" a name is expected and the bracket fails.
            while (Peek() != ']') {
                if (!Value.Items.empty()) Expect(',');
                Value.Items.push_back(ReadIdentifier());
            }
            ++FPos;
        } else if (First == '(') {
            ++FPos;
            Value.Kind = TPropertyValue::TKind::List;
            // In a list the commas are optional, so strings can simply stand one below the other.
            // A comma before the closing parenthesis fails, since a string has to follow it.
            while (Peek() != ')') {
                if (Peek() == ',') ++FPos;
                Value.Items.push_back(ReadString());
            }
            ++FPos;
        } else {
            Value.Kind = TPropertyValue::TKind::Identifier;
            Value.Text = ReadIdentifier();
        }
        return Value;
    }

    // Reads one block up to its own end, with nested blocks by recursion. Properties and children
    // may alternate in the text but are collected separately. The words end and object can't be
    // property names.
    TObjectNode ReadObject() {
        SkipBlanks();
        TObjectNode Node;
        Node.Line = FLine;
        if (ReadIdentifier() != "object") Fail("object expected");
        Node.Name = ReadIdentifier();
        Expect(':');
        Node.ClassName = ReadIdentifier();
        while (true) {
            if (AtEnd()) Fail("end of " + Node.Name + " missing");
            // The nested call reads the word object itself, so position and line go back to where
            // that word starts.
            const std::size_t Mark = FPos;
            const int MarkLine = FLine;
            const std::string Word = ReadPropertyName();
            if (Word == "end") return Node;
            if (Word == "object") {
                FPos = Mark;
                FLine = MarkLine;
                Node.Children.push_back(ReadObject());
                continue;
            }
            Expect('=');
            Node.Properties.emplace_back(Word, ReadValue());
        }
    }

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
};

}  // namespace

bool IsLength(std::string_view AName) {
    // The window's height limits as a description writes them, and as the
    // loader takes them to client terms.
    static constexpr std::array<std::string_view, 13> Lengths{
        "Left",
        "Top",
        "Width",
        "Height",
        "ClientWidth",
        "ClientHeight",
        "Constraints.MinWidth",
        "Constraints.MinHeight",
        "Constraints.MinClientHeight",
        "Constraints.MaxWidth",
        "Constraints.MaxHeight",
        "Constraints.MaxClientHeight",
        "Font.Height",
    };
    return std::find(Lengths.begin(), Lengths.end(), AName) != Lengths.end();
}

namespace {

// A length of the design as the window shows it: the one multiplication of scaling.
TPropertyValue ScaledLength(const TPropertyValue& ADesigned, const TScale& AScale) {
    TPropertyValue Scaled = ADesigned;
    Scaled.Integer = AScale.Length(ADesigned.AsInt());
    return Scaled;
}

// A length as the description gives it, kept to scale the window again.
struct TDesignedLength {
    std::string Component;  // empty for the window itself
    std::string Name;
    TPropertyValue Value;
};

class TFormReader {
public:
    TFormReader(TForm& AForm, std::string_view AClassName, const THandlerFinder& AFindHandler)
        : FForm(AForm), FClassName(AClassName), FFindHandler(AFindHandler) {}

    void Read(const TObjectNode& ARoot) {
        if (ARoot.ClassName != FClassName)
            Fail(ARoot.Line, "the description is of " + ARoot.ClassName + ", not of " +
                                 std::string(FClassName));
        FForm.SetName(ARoot.Name);
        FHasMenu = HasMenu(ARoot);
        ReadScaling(ARoot);
        CreateChildren(ARoot, FForm);
        SetProperties(ARoot, FForm);
        if (FForm.Scaled()) {
            // The window scales itself again through this when the desktop's
            // resolution changes; it keeps the lengths as designed, so that
            // every scaling starts from them and no rounding adds up.
            FForm.SetScaler([&Form = FForm, Lengths = std::move(FLengths)](int APixelsPerInch) {
                TScale Scale = Form.Scale();
                Scale.PixelsPerInch = APixelsPerInch;
                Form.SetScale(Scale);
                for (const TDesignedLength& Length : Lengths) {
                    TComponent* Component =
                        Length.Component.empty() ? &Form : Form.FindComponent(Length.Component);
                    if (auto* Loadable = dynamic_cast<TLoadable*>(Component))  // else gone since
                        Loadable->ReadProperty(Length.Name, ScaledLength(Length.Value, Scale));
                }
            });
        }
        CallLoaded(ARoot, FForm);
    }

private:
    [[noreturn]] void Fail(int ALine, const std::string& AWhat) const {
        throw EParserError(std::string(FClassName) + ", line " + std::to_string(ALine) + ": " +
                           AWhat);
    }

    // Whether the window is scaled, and from which resolution: read before
    // any other property, since every length depends on it. The window's
    // scale is set once, here; the window reads neither property itself.
    void ReadScaling(const TObjectNode& ARoot) {
        TScale Scale;
        for (const auto& [Name, Value] : ARoot.Properties) {
            if (Name == "Scaled")
                Scale.Scaled = WithLine(Value.Line, [&] { return Value.AsBool(); });
            if (Name == "DesignTimePPI") {
                Scale.DesignTimePPI = WithLine(Value.Line, [&] { return Value.AsInt(); });
                if (Scale.DesignTimePPI <= 0) Fail(Value.Line, "DesignTimePPI must be positive");
            }
        }
        Scale.PixelsPerInch = Scale.Scaled ? ScreenPixelsPerInch() : Scale.DesignTimePPI;
        FForm.SetScale(Scale);
    }
    static bool IsScaling(const std::string& AName) {
        return AName == "Scaled" || AName == "DesignTimePPI";
    }

    // The window keeps its height limits in client terms. A description
    // gives the whole window's, with the menu bar at its designed height.
    static bool HasMenu(const TObjectNode& ARoot) {
        return std::any_of(ARoot.Properties.begin(), ARoot.Properties.end(),
                           [](const auto& AProperty) { return AProperty.first == "Menu"; });
    }
    std::pair<std::string, TPropertyValue> InClientTerms(const std::string& AName,
                                                         const TPropertyValue& AValue) const {
        if (AName != "Constraints.MinHeight" && AName != "Constraints.MaxHeight")
            return {AName, AValue};
        TPropertyValue Client = AValue;
        const int Height = WithLine(AValue.Line, [&] { return AValue.AsInt(); });
        Client.Integer = ClientHeightLimit(Height, FHasMenu ? FForm.DesignedMenuBarHeight() : 0);
        return {AName == "Constraints.MinHeight" ? "Constraints.MinClientHeight"
                                                 : "Constraints.MaxClientHeight",
                Client};
    }

    // Each component gets the form as its owner, however deep it is nested; the nesting itself is
    // made by InsertChild. Names therefore have to be unique in the whole window, not just within
    // one parent, because the later passes find components by name alone.
    void CreateChildren(const TObjectNode& ANode, TComponent& AParent) {
        auto* Parent = dynamic_cast<TLoadable*>(&AParent);
        for (const TObjectNode& Child : ANode.Children) {
            if (Child.Name == FForm.Name() || FForm.FindComponent(Child.Name))
                Fail(Child.Line, "a second component named " + Child.Name);
            const auto Found = ClassRegistry().find(Child.ClassName);
            if (Found == ClassRegistry().end())
                Fail(Child.Line, "unknown class " + Child.ClassName);
            TComponent* Component = Found->second(&FForm);
            Component->SetName(Child.Name);
            // A class that isn't TLoadable may stand in a description, but without children.
            if (!Parent) Fail(Child.Line, AParent.Name() + " can't hold " + Child.Name);
            WithLine(Child.Line, [&] { Parent->InsertChild(Component); });
            CreateChildren(Child, *Component);
        }
    }

    void SetProperties(const TObjectNode& ANode, TComponent& AComponent) {
        auto* Loadable = dynamic_cast<TLoadable*>(&AComponent);
        const bool IsForm = &AComponent == &FForm;
        for (const auto& [Written, WrittenValue] : ANode.Properties) {
            if (IsForm && IsScaling(Written)) continue;  // read first, by ReadScaling
            const auto [Name, Value] =
                IsForm ? InClientTerms(Written, WrittenValue) : std::pair(Written, WrittenValue);
            if (!Loadable) Fail(Value.Line, ANode.ClassName + " has no property " + Name);
            if (Name.starts_with("On")) {
                const std::string HandlerName =
                    WithLine(Value.Line, [&] { return Value.AsIdentifier(); });
                TNotifyEvent Handler = FFindHandler(HandlerName);
                if (!Handler)
                    Fail(Value.Line, std::string(FClassName) + " has no handler " + HandlerName);
                WithLine(Value.Line, [&] { Loadable->ReadEvent(Name, std::move(Handler)); });
            } else if (FForm.Scaled() && IsLength(Name)) {
                FLengths.push_back({IsForm ? std::string() : AComponent.Name(), Name, Value});
                WithLine(Value.Line,
                         [&] { Loadable->ReadProperty(Name, ScaledLength(Value, FForm.Scale())); });
            } else {
                WithLine(Value.Line, [&] { Loadable->ReadProperty(Name, Value); });
            }
        }
        for (const TObjectNode& Child : ANode.Children)
            SetProperties(Child, *FForm.FindComponent(Child.Name));
    }

    // Children come before their parent, so a component's Loaded runs when those of everything
    // inside it have finished. All properties are set by then.
    void CallLoaded(const TObjectNode& ANode, TComponent& AComponent) {
        for (const TObjectNode& Child : ANode.Children)
            CallLoaded(Child, *FForm.FindComponent(Child.Name));
        if (auto* Loadable = dynamic_cast<TLoadable*>(&AComponent))
            WithLine(ANode.Line, [&] { Loadable->Loaded(); });
    }

    // Runs a component's own reading code; its errors get the window class
    // and the line in front, so that the message says where the fault is.
    template <class TAction>
    auto WithLine(int ALine, TAction&& AAction) const -> decltype(AAction()) {
        try {
            return AAction();
        } catch (const Exception& E) {
            const std::string& What = E.Message();
            throw EParserError(
                std::string(FClassName) + ", " +
                (What.starts_with("line ") ? What : "line " + std::to_string(ALine) + ": " + What));
        }
    }

    TForm& FForm;
    std::string_view FClassName;
    const THandlerFinder& FFindHandler;
    bool FHasMenu = false;
    std::vector<TDesignedLength> FLengths;
};

}  // namespace

// A name that is already registered gets the new factory, the standard classes included.
void RegisterComponentClass(std::string_view AClassName, TComponentFactory AFactory) {
    ClassRegistry()[std::string(AClassName)] = AFactory;
}

void ReadFormDescription(TForm& AForm, std::string_view AClassName, std::string_view AText,
                         const THandlerFinder& AFindHandler) {
    TObjectNode Root;
    try {
        // The whole text is parsed before the form is touched, so a syntax error leaves the form
        // as it was. An error found by TFormReader can come when part of the window has been
        // built.
        Root = TParser(AText).ReadDescription();
    } catch (const EParserError& E) {
        throw EParserError(std::string(AClassName) + ", " + E.Message());
    }
    TFormReader(AForm, AClassName, AFindHandler).Read(Root);
}

bool ReadFormResource(TForm& AForm, std::string_view AClassName,
                      const THandlerFinder& AFindHandler) {
    // For the class TForm1 the resource is forms/TForm1.txt.
    const std::optional<std::string> Text =
        FindResource("forms/" + std::string(AClassName) + ".txt");
    // Without a description, RequireDerivedFormResource decides between an exception and a plain
    // false, which leaves the form untouched. An error inside a description that exists is thrown
    // in either case.
    if (!Text) {
        if (RequireDerivedFormResource)
            throw EResNotFound("Form resource " + std::string(AClassName) + " not found");
        return false;
    }
    ReadFormDescription(AForm, AClassName, *Text, AFindHandler);
    return true;
}
