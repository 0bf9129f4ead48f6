#pragma once
// Qt's own dialogs in the desktop's language.

namespace Translations {

// Qt's translations of its own texts (qtbase_LANG) for the desktop's
// language, as the locale tells it, for as long as the program runs; none
// where the language has none.
void LoadForDesktopLanguage();

}  // namespace Translations
