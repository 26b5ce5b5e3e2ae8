#pragma once
// The per-run bridge key: 16 random bytes written as 32 lower-case hex characters.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelanto {

// Fills the buffer from the system's random number generator; false on failure.
using SumberAcak = std::function<bool(std::span<std::uint8_t>)>;

std::optional<std::string> buat_kunci_jembatan(const SumberAcak& acak);

// Compares in time that depends only on the length of `diharapkan`.
bool kunci_sama(std::string_view diharapkan, std::string_view diterima);

}  // namespace pelanto
