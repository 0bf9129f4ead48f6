/*
 * Gives checked access to property values and supplies the last step in reading a component's
 * settings. Every accessor passes through Expect, so a value of the wrong kind throws before its
 * field is read. Component classes try their own names first; what reaches TLoadable's versions
 * was known to no class and is refused with EParserError.
 */
#include "widgets/Persistent.h"

#include "widgets/Errors.h"

namespace {

const char* KindName(TPropertyValue::TKind AKind) {
    switch (AKind) {
        case TPropertyValue::TKind::Integer:
            return "an integer";
        case TPropertyValue::TKind::String:
            return "a string";
        case TPropertyValue::TKind::Identifier:
            return "an identifier";
        case TPropertyValue::TKind::Set:
            return "a set";
        case TPropertyValue::TKind::List:
            return "a list";
    }
    // Reached only by a value outside the enumerators, as the switch returns for all five.
    return "a value";
}

void Expect(const TPropertyValue& AValue, TPropertyValue::TKind AKind) {
    if (AValue.Kind != AKind)
        throw EParserError("line " + std::to_string(AValue.Line) + ": " + KindName(AKind) +
                           " expected, found " + KindName(AValue.Kind));
}

}  // namespace

int TPropertyValue::AsInt() const {
    Expect(*this, TKind::Integer);
    return static_cast<int>(Integer);
}

const std::string& TPropertyValue::AsString() const {
    // Strings and identifiers share Text, so only Kind tells the string 'True' from the identifier
    // True.
    Expect(*this, TKind::String);
    return Text;
}

const std::string& TPropertyValue::AsIdentifier() const {
    Expect(*this, TKind::Identifier);
    return Text;
}

bool TPropertyValue::AsBool() const {
    // The names are case-sensitive: "true" is refused.
    const std::string& Name = AsIdentifier();
    if (Name == "True") return true;
    if (Name == "False") return false;
    throw EParserError("line " + std::to_string(Line) + ": True or False expected, found " + Name);
}

const std::vector<std::string>& TPropertyValue::AsSet() const {
    // The caller gets a reference into this value, valid only while the value lives and is
    // unchanged.
    Expect(*this, TKind::Set);
    return Items;
}

const std::vector<std::string>& TPropertyValue::AsList() const {
    Expect(*this, TKind::List);
    return Items;
}

void TLoadable::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    throw EParserError("line " + std::to_string(AValue.Line) + ": unknown property " + AName);
}

void TLoadable::ReadEvent(const std::string& AName, TNotifyEvent) {
    throw EParserError("unknown event " + AName);
}

// Refuses children by default; a class that can hold them overrides this, as TMainMenu does.
void TLoadable::InsertChild(TComponent* AChild) {
    throw EParserError(AChild->Name() + " can't be placed inside this component");
}
