#pragma once
// The cash drawer's kick, as ESC/POS receipt printers take it on their drawer connector.

#include <array>
#include <cstdint>

namespace pelanto {

enum class PinLaci { dua, lima };  // connector pin 2 (the usual one) or pin 5

// ESC p m t1 t2: 50 ms on, 500 ms off. The printer acts on it in its turn, after the data
// before it in its buffer, so it does not open while it is out of paper.
constexpr std::array<std::uint8_t, 5> tendang_laci(PinLaci pin) {
    return {0x1B, 0x70, static_cast<std::uint8_t>(pin == PinLaci::dua ? 0 : 1), 25, 250};
}

// DLE DC4 1 m t: real-time, acted on as it arrives, also while the printer is out of paper
// or its buffer is full; on and off t × 100 ms. Not every printer knows it.
constexpr std::array<std::uint8_t, 5> tendang_laci_segera(PinLaci pin) {
    return {0x10, 0x14, 0x01, static_cast<std::uint8_t>(pin == PinLaci::dua ? 0 : 1), 1};
}

}  // namespace pelanto
