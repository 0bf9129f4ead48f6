#pragma once
// What a component needs to be built from a stored window description
// (see FormLoader.h): a property value as the description wrote it, and the
// interface through which the loader sets properties and events.

#include <functional>
#include <string>
#include <vector>

#include "core/Component.h"

// A click or other notification; the argument is the component that raised it.
using TNotifyEvent = std::function<void(TComponent* Sender)>;

class TPropertyValue {
public:
    enum class TKind { Integer, String, Identifier, Set, List };

    TKind Kind = TKind::Integer;
    long long Integer = 0;
    std::string Text;                // a string's bytes, or an identifier
    std::vector<std::string> Items;  // a set's identifiers, or a list's strings
    int Line = 0;                    // where the value stands in the description

    // Each checks the kind and throws EParserError naming the line if it differs.
    int AsInt() const;
    const std::string& AsString() const;
    const std::string& AsIdentifier() const;
    bool AsBool() const;  // the identifiers True and False
    const std::vector<std::string>& AsSet() const;
    const std::vector<std::string>& AsList() const;
};

// Implemented by every component class that the loader may create with
// settings. A class handles its own names and passes the others to its base.
class TLoadable {
public:
    virtual ~TLoadable() = default;
    // Dotted names reach sub-objects: "Font.Height", "Constraints.MinWidth".
    virtual void ReadProperty(const std::string& AName, const TPropertyValue& AValue);
    virtual void ReadEvent(const std::string& AName, TNotifyEvent AHandler);
    // A component written inside this one's block in the description.
    virtual void InsertChild(TComponent* AChild);
    // After every property of the whole window is set, children first.
    virtual void Loaded() {}
};
