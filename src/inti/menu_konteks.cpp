/*
 * Decides item by item what stays in the context menu, and shows the menu only if something does.
 */
#include "inti/menu_konteks.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pelanto {
namespace {

constexpr std::array<std::string_view, 4> BUTIR_SUNTING{"cut", "copy", "paste", "selectAll"};

bool butir_sunting(const std::string& nama) {
    return std::find(BUTIR_SUNTING.begin(), BUTIR_SUNTING.end(), nama) != BUTIR_SUNTING.end();
}

}  // namespace

PilihanMenuKonteks pilih_menu_konteks(bool dapat_diedit, const std::vector<std::string>& nama) {
    PilihanMenuKonteks hasil;
    hasil.simpan.reserve(nama.size());
    for (const auto& n : nama) {
        // Where nothing is edited every flag is false, yet `simpan` still gets one entry per item.
        const bool simpan = dapat_diedit && butir_sunting(n);
        hasil.simpan.push_back(simpan);
        hasil.tampil = hasil.tampil || simpan;
    }
    return hasil;
}

}  // namespace pelanto
