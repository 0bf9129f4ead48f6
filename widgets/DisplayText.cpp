#include "widgets/DisplayText.h"

namespace {

// The length of the well-formed sequence that starts AText, or 0.
std::size_t SequenceLength(std::string_view AText) {
    const auto Byte = [&AText](std::size_t AIndex) {
        return static_cast<unsigned char>(AText[AIndex]);
    };
    const unsigned char Lead = Byte(0);
    if (Lead < 0x80) return 1;
    // The second byte's range narrows where a form would be overlong, a
    // surrogate or past U+10FFFF (RFC 3629, section 4).
    std::size_t Length = 0;
    unsigned char Low = 0x80, High = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        if (Lead == 0xE0) Low = 0xA0;
        if (Lead == 0xED) High = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        if (Lead == 0xF0) Low = 0x90;
        if (Lead == 0xF4) High = 0x8F;
    } else {
        return 0;
    }
    if (AText.size() < Length || Byte(1) < Low || Byte(1) > High) return 0;
    for (std::size_t I = 2; I < Length; ++I)
        if (Byte(I) < 0x80 || Byte(I) > 0xBF) return 0;
    return Length;
}

}  // namespace

std::string DisplayText(std::string_view AText) {
    std::string Shown;
    Shown.reserve(AText.size());
    while (!AText.empty()) {
        const std::size_t Length = SequenceLength(AText);
        if (Length == 0) {
            Shown += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            AText.remove_prefix(1);
        } else {
            Shown += AText.substr(0, Length);
            AText.remove_prefix(Length);
        }
    }
    return Shown;
}
