#pragma once
// Strict Base64 for receipts (RFC 4648, section 4), and the trimming that comes before it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pelanto {

// `teks` without the characters of the Unicode White_Space property at either end: tab,
// line feed, vertical tab, form feed, carriage return, space, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, written in UTF-8. White space
// inside the text stays.
std::string_view buang_spasi_tepi(std::string_view teks);

// The bytes of `teks` in the standard alphabet, or none when it is anything but what a
// standard encoder writes: a length that is not a multiple of 4, a character outside
// A–Z a–z 0–9 + / (white space and the URL-safe - _ included), "=" anywhere but as the
// padding of the last group, a missing or extra "=", or non-zero leftover bits in the last
// symbol. The empty text is zero bytes. The output is one buffer sized from the length of
// `teks`, shrunk to the bytes decoded.
std::optional<std::vector<std::uint8_t>> dekode_base64_ketat(std::string_view teks);

}  // namespace pelanto
