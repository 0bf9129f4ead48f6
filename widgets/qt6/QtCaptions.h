#pragma once
// Captions as plain text: Qt takes an ampersand in a button's, a menu
// item's or a named label's caption for a mnemonic; the window library's
// captions have none.

#include <QString>
#include <string>

namespace Captions {

inline QString WithoutMnemonic(const std::string& ACaption) {
    return QString::fromStdString(ACaption).replace('&', QStringLiteral("&&"));
}

}  // namespace Captions
