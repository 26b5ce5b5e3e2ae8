#pragma once
// The message the cashier page sends to the customer's display: the page object hands it
// over already written as JSON text (member "json"), so the size judged is the size of the
// text the page wrote, in UTF-8 bytes, and the display page gets exactly that value.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"

namespace pelanto {

inline constexpr std::size_t BATAS_PESAN_LAYAR = 64 * 1024;  // bytes of JSON text; exactly this is accepted
inline constexpr std::string_view PESAN_LAYAR_BUKAN_JSON = "Pesan layar pelanggan tidak bisa dijadikan JSON.";
inline constexpr std::string_view PESAN_LAYAR_TERLALU_BESAR = "Pesan layar pelanggan lebih dari 64 KiB.";

// The JSON text to post, from the command's arguments: refused with PESAN_LAYAR_BUKAN_JSON
// when "json" is missing, not a string or not one JSON value, and with
// PESAN_LAYAR_TERLALU_BESAR when it is longer than BATAS_PESAN_LAYAR bytes (judged first:
// nothing that large is parsed).
Hasil<std::string> pesan_layar_pelanggan(const nlohmann::json& argumen);

}  // namespace pelanto
