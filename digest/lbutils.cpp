#include "digest/lbutils.h"

std::string BufferToHex(const void* Buf, std::uint32_t BufSize) {
    // Upper case is part of the digest text: the main window compares it exactly.
    static constexpr char Digits[] = "0123456789ABCDEF";
    const auto* Bytes = static_cast<const std::uint8_t*>(Buf);
    std::string Text(2 * static_cast<std::size_t>(BufSize), '\0');
    for (std::size_t I = 0; I < BufSize; ++I) {
        Text[2 * I] = Digits[Bytes[I] >> 4];
        Text[2 * I + 1] = Digits[Bytes[I] & 0x0F];
    }
    return Text;
}
