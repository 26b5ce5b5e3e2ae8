#pragma once
// Strict UTF-8: what a JSON string may carry to the page.

#include <cstdint>
#include <span>

namespace pelanto {

// True when the bytes are well-formed UTF-8: no overlong form, no surrogate code point,
// nothing above U+10FFFF, no sequence cut short. The empty text is valid.
bool utf8_sah(std::span<const std::uint8_t> bita);

}  // namespace pelanto
