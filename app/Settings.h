#pragma once
// The program's fixed settings: web addresses, and later the About window's
// link captions and credit lines.

// Opened by the product name in the main window.
inline constexpr const char* ProductPageURL = "https://sumvero.org";
