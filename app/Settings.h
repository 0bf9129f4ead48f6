#pragma once
// The program's fixed settings: the web addresses it opens, and the About
// window's link captions and credit lines.

#include <string_view>

// Opened by the product name in the main window.
inline constexpr const char* ProductPageURL = "https://sumvero.org";

// The host part of an address written as scheme://host, with no path: what a
// link label shows of the address it opens.
constexpr std::string_view HostOfURL(std::string_view AURL) {
    const std::size_t Separator = AURL.find("://");
    return Separator == std::string_view::npos ? AURL : AURL.substr(Separator + 3);
}

// The About window: its left column is the maker's, its right column the
// author's; each credit line stands above its home-page link.
inline constexpr std::string_view MakerCredit = "Verolab 2026";
inline constexpr std::string_view MakerHomePageURL = "https://www.verolab.it";
inline constexpr std::string_view MakerLinkCaption = HostOfURL(MakerHomePageURL);
inline constexpr std::string_view AuthorCredit = "L. Rossi 2026";
inline constexpr std::string_view AuthorHomePageURL = "https://www.lrossi.it";
inline constexpr std::string_view AuthorLinkCaption = HostOfURL(AuthorHomePageURL);
