#pragma once
// Decoding a command's arguments from the request's argument object, with the bridge's
// exact refusal texts.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"

namespace pelanto {

// "invalid args `{anggota}` for command `{perintah}`: command {perintah} missing required key {anggota}"
GalatPerintah galat_anggota_hilang(std::string_view perintah, std::string_view anggota);

// "invalid type: integer `5`, expected a string" and the like.
std::string alasan_tipe_salah(const nlohmann::json& nilai, std::string_view diharapkan);

Hasil<std::string> ambil_teks(const nlohmann::json& argumen, std::string_view perintah, std::string_view anggota);
// A JSON number without a fraction (2, 2.0 and 2e0 alike), within ±2^53; none for anything
// else. A page's numbers all travel as doubles.
std::optional<long long> bilangan_bulat(const nlohmann::json& nilai);

Hasil<bool> ambil_boolean(const nlohmann::json& argumen, std::string_view perintah, std::string_view anggota);

}  // namespace pelanto
