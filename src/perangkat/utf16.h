#pragma once
// Between the spooler's UTF-16 printer names and the UTF-8 of the page and of JSON.

#include <optional>
#include <string>
#include <string_view>

namespace pelanto {

// None when `teks` holds an unpaired surrogate.
std::optional<std::string> utf16_ke_utf8(std::u16string_view teks);

// For valid UTF-8 (every JSON string is): the same text in UTF-16. A byte that starts no
// valid sequence becomes U+FFFD, so a text that was not UTF-8 can never name a printer
// whose name was.
std::u16string utf8_ke_utf16(std::string_view teks);

}  // namespace pelanto
