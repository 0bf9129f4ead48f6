#pragma once
// A text as a window can show it. A message may carry a file name's bytes as
// the file system has them, which need not be UTF-8; toolkits draw only
// UTF-8, and a screen reader's bridge may abort the program on anything
// else. The rest of a message is ASCII, so only the name's bytes change.

#include <string>
#include <string_view>

// AText with every byte that does not belong to a well-formed UTF-8
// sequence (RFC 3629: no overlong form, no surrogate, nothing past
// U+10FFFF) shown as U+FFFD, one for each such byte; valid UTF-8 unchanged.
std::string DisplayText(std::string_view AText);
