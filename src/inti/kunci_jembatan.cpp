/*
 * Makes the bridge key from random bytes, or none when the source fails, and compares a received
 * key with it.
 */
#include "inti/kunci_jembatan.h"

#include <array>

namespace pelanto {

std::optional<std::string> buat_kunci_jembatan(const SumberAcak& acak) {
    std::array<std::uint8_t, 16> bita{};
    if (!acak(bita)) return std::nullopt;
    constexpr char hex[] = "0123456789abcdef";
    std::string kunci;
    kunci.reserve(32);
    for (auto b : bita) {
        kunci.push_back(hex[b >> 4]);
        kunci.push_back(hex[b & 0x0f]);
    }
    return kunci;
}

bool kunci_sama(std::string_view diharapkan, std::string_view diterima) {
    unsigned beda = diharapkan.size() != diterima.size() ? 1u : 0u;
    // Runs over the whole expected length without an early exit; a shorter key is padded with
    // zeros, its size difference already noted.
    for (std::size_t i = 0; i < diharapkan.size(); ++i) {
        const char b = i < diterima.size() ? diterima[i] : 0;
        beda |= static_cast<unsigned char>(diharapkan[i] ^ b);
    }
    return beda == 0;
}

}  // namespace pelanto
