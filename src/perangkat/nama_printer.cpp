#include "perangkat/nama_printer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "perangkat/utf16.h"

namespace pelanto {

Hasil<std::vector<std::string>> nama_printer_windows(PrinterOS& printer) {
    auto mentah = printer.baca_nama_printer();
    if (!mentah) return gagal("Gagal membaca daftar printer Windows.");
    std::vector<std::string> nama;
    nama.reserve(mentah->size());
    for (const auto& n : *mentah) {
        auto utf8 = utf16_ke_utf8(n);
        if (!utf8 || utf8->starts_with("\\\\")) continue;
        nama.push_back(std::move(*utf8));
    }
    // std::string compares as unsigned bytes, a prefix first: the order never depends on a
    // locale.
    std::stable_sort(nama.begin(), nama.end());
    return nama;
}

std::string tulis_daftar_printer(const std::vector<std::string>& nama) {
    auto daftar = nlohmann::ordered_json::array();
    for (const auto& n : nama) {
        nlohmann::ordered_json info;
        info["id"] = "usb:" + n;
        info["nama"] = n;
        info["jenis"] = "usb";
        daftar.push_back(std::move(info));
    }
    // Names come from valid UTF-16, so the replacement never happens; it keeps dump from throwing.
    return daftar.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace pelanto
