#pragma once
// How much an edit holds: 64 KiB of UTF-8 text, as GTK's entries hold, on
// every widget set. Qt counts an edit's length in UTF-16 units, of which a
// text has no more than it has bytes of UTF-8: an edit that holds one unit
// more than the limit cuts no text within it, and a text it had to cut is
// longer than the limit.

namespace InputLimit {

inline constexpr int Bytes = 65535;
inline constexpr int Characters = Bytes + 1;

}  // namespace InputLimit
