/*
 * Reads typed command arguments out of JSON and builds the error texts for missing or mistyped
 * ones. The ambil functions look the member up, then check its type, and convert only after both
 * succeed. bilangan_bulat answers nullopt instead, leaving the wording to its caller.
 */
#include "inti/argumen.h"

namespace pelanto {
namespace {

std::string awalan(std::string_view perintah, std::string_view anggota) {
    std::string teks = "invalid args `";
    teks += anggota;
    teks += "` for command `";
    teks += perintah;
    teks += "`: ";
    return teks;
}

// The pointer refers into argumen and is valid only while that value lives unchanged. A non-object
// counts as having no members, so callers report a missing key.
const nlohmann::json* cari(const nlohmann::json& argumen, std::string_view anggota) {
    if (!argumen.is_object()) return nullptr;
    auto it = argumen.find(anggota);
    return it == argumen.end() ? nullptr : &*it;
}

}  // namespace

GalatPerintah galat_anggota_hilang(std::string_view perintah, std::string_view anggota) {
    std::string teks = awalan(perintah, anggota);
    teks += "command ";
    teks += perintah;
    teks += " missing required key ";
    teks += anggota;
    return gagal(std::move(teks));
}

std::string alasan_tipe_salah(const nlohmann::json& nilai, std::string_view diharapkan) {
    std::string teks = "invalid type: ";
    switch (nilai.type()) {
        case nlohmann::json::value_t::null: teks += "null"; break;
        case nlohmann::json::value_t::boolean: teks += "boolean `" + nilai.dump() + "`"; break;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: teks += "integer `" + nilai.dump() + "`"; break;
        case nlohmann::json::value_t::number_float: teks += "floating point `" + nilai.dump() + "`"; break;
        case nlohmann::json::value_t::string:
            // Invalid UTF-8 is replaced, because the default handler would throw while the error
            // text is being built.
            teks += "string " + nilai.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
        case nlohmann::json::value_t::array: teks += "sequence"; break;
        case nlohmann::json::value_t::object: teks += "map"; break;
        default: teks += "value"; break;
    }
    teks += ", expected ";
    teks += diharapkan;
    return teks;
}

Hasil<std::string> ambil_teks(const nlohmann::json& argumen, std::string_view perintah, std::string_view anggota) {
    const auto* nilai = cari(argumen, anggota);
    if (!nilai) return galat_anggota_hilang(perintah, anggota);
    if (!nilai->is_string()) return gagal(awalan(perintah, anggota) + alasan_tipe_salah(*nilai, "a string"));
    return nilai->get<std::string>();
}

// Accepts whole numbers within ±2^53, the range where a double holds every integer exactly. A
// float with no fraction counts: 3.0 gives 3.
std::optional<long long> bilangan_bulat(const nlohmann::json& nilai) {
    constexpr long long BATAS = 1LL << 53;
    if (nilai.is_number_integer()) {
        // Must come before the signed read, where a huge unsigned value would wrap: 2^64 - 1 would
        // become -1 and pass the range check.
        if (nilai.is_number_unsigned() && nilai.get<unsigned long long>() > static_cast<unsigned long long>(BATAS))
            return std::nullopt;
        const auto n = nilai.get<long long>();
        if (n < -BATAS || n > BATAS) return std::nullopt;
        return n;
    }
    if (!nilai.is_number_float()) return std::nullopt;
    const double d = nilai.get<double>();
    // The range is checked before the cast, since converting a double that long long cannot hold
    // is undefined.
    if (!(d >= -static_cast<double>(BATAS) && d <= static_cast<double>(BATAS))) return std::nullopt;  // NaN too
    const auto n = static_cast<long long>(d);
    // The cast drops the fraction, so 2.5 becomes 2, differs from d and is refused.
    if (static_cast<double>(n) != d) return std::nullopt;
    return n;
}

Hasil<bool> ambil_boolean(const nlohmann::json& argumen, std::string_view perintah, std::string_view anggota) {
    const auto* nilai = cari(argumen, anggota);
    if (!nilai) return galat_anggota_hilang(perintah, anggota);
    if (!nilai->is_boolean()) return gagal(awalan(perintah, anggota) + alasan_tipe_salah(*nilai, "a boolean"));
    return nilai->get<bool>();
}

}  // namespace pelanto
