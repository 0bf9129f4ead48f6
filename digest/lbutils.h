#pragma once

#include <cstdint>
#include <string>

// The digest text of BufSize bytes: two upper-case hexadecimal digits per
// byte, high four bits first, no separator.
std::string BufferToHex(const void* Buf, std::uint32_t BufSize);
