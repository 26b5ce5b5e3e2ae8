#pragma once
// UTF-8 (the core's text) to UTF-16 (Windows' and WebView2's) and back.

#include <string>
#include <string_view>

namespace pelanto {

// Invalid input becomes U+FFFD; a text longer than Windows can convert throws
// std::length_error.
std::wstring ke_utf16(std::string_view utf8);
std::string ke_utf8(std::wstring_view utf16);
// nullptr gives "".
std::string ke_utf8(const wchar_t* utf16);

}  // namespace pelanto
