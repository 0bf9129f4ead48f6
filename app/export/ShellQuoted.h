#pragma once
// A value as one single-quoted shell word, for the programs that print facts
// as bash assignments.

#include <string>
#include <string_view>

// A quote inside becomes '\''.
inline std::string ShellQuoted(std::string_view AValue) {
    std::string Quoted = "'";
    for (const char Character : AValue) {
        if (Character == '\'')
            Quoted += "'\\''";
        else
            Quoted += Character;
    }
    return Quoted + "'";
}
