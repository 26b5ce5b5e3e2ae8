/*
 * Checks the document and the options of an HTML print and turns them into typed values, or into
 * the message for the first fault. The two parsers are independent and keep no state. Options
 * start from the defaults of OpsiCetakHtml, and each member present overwrites its field; a fault
 * returns at once, so a half-filled result never gets out.
 */
#include "perangkat/opsi_cetak_html.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace pelanto {
namespace {

using nlohmann::json;

// Must name every member read in urai_opsi_cetak_html: one left out is refused as unknown before
// its own check is reached.
constexpr std::array<std::string_view, 9> ANGGOTA_DIKENAL = {
    "cara", "lebarMm", "titik", "potong", "bukaLaci", "kertas", "salinan", "lanskap", "marginMm"};

// A whole number in [bawah, atas], whether JSON wrote it as 80 or 80.0 (a page cannot tell
// them apart); anything else, including a boolean or a numeric string, is none.
std::optional<std::int64_t> bulat_dalam(const json& nilai, std::int64_t bawah, std::int64_t atas) {
    if (!nilai.is_number()) return std::nullopt;
    const double d = nilai.get<double>();
    // The range is tested before the cast, since converting a double that does not fit the integer
    // is undefined. 80.5 fails because its floor is 80.
    if (!(d >= static_cast<double>(bawah) && d <= static_cast<double>(atas)) || std::floor(d) != d) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

}  // namespace

Hasil<std::string> urai_html_cetak(const json& argumen) {
    const json* html = nullptr;
    if (argumen.is_object()) {
        auto it = argumen.find("html");
        if (it != argumen.end()) html = &*it;
    }
    if (html == nullptr || !html->is_string()) return gagal("HTML struk harus berupa teks.");
    // size() counts bytes, not characters, and is read by reference, so an oversized document is
    // refused before it is copied.
    if (html->get_ref<const std::string&>().size() > BATAS_HTML_CETAK)
        return gagal("HTML struk terlalu besar (lebih dari 2 MiB).");
    return html->get<std::string>();
}

Hasil<OpsiCetakHtml> urai_opsi_cetak_html(const json& argumen) {
    OpsiCetakHtml opsi;
    // Has to precede the lookup below, as operator[] on a const object requires the key to exist.
    // An "opsi" of null does exist and is refused as not an object.
    if (!argumen.is_object() || !argumen.contains("opsi")) return opsi;
    const json& o = argumen["opsi"];
    if (!o.is_object()) return gagal("Opsi cetak harus berupa objek.");

    for (const auto& [nama, nilai] : o.items()) {
        bool dikenal = false;
        for (auto n : ANGGOTA_DIKENAL) dikenal = dikenal || n == nama;
        if (!dikenal) return gagal("Opsi cetak \"" + nama + "\" tidak dikenal.");
    }

    if (auto it = o.find("cara"); it != o.end()) {
        if (*it == "raster")
            opsi.cara = CaraCetakHtml::raster;
        else if (*it == "driver")
            opsi.cara = CaraCetakHtml::driver;
        else
            return gagal("Opsi cara harus \"raster\" atau \"driver\".");
    }
    if (auto it = o.find("lebarMm"); it != o.end()) {
        // The range alone would let 72 through; the two comparisons refuse it, and an empty result
        // equals neither.
        const auto mm = bulat_dalam(*it, 58, 80);
        if (mm == 80)
            opsi.lebar_titik = TITIK_KERTAS_80;
        else if (mm == 58)
            opsi.lebar_titik = TITIK_KERTAS_58;
        else
            return gagal("Opsi lebarMm harus 80 atau 58.");
    }
    if (auto it = o.find("titik"); it != o.end()) {
        // Runs after lebarMm and so overwrites its width, yet a bad lebarMm has already been
        // refused. 576 passes; 580 leaves 4 over and does not.
        const auto titik = bulat_dalam(*it, 256, 832);
        if (!titik || *titik % 8 != 0) return gagal("Opsi titik harus kelipatan 8 dari 256 sampai 832.");
        opsi.lebar_titik = static_cast<std::uint32_t>(*titik);
    }
    // Each row ties a member to the field it sets, so a new switch needs a row here and its name
    // in ANGGOTA_DIKENAL.
    const std::pair<const char*, bool*> saklar[] = {
        {"potong", &opsi.potong}, {"bukaLaci", &opsi.buka_laci}, {"lanskap", &opsi.lanskap}};
    for (const auto& [nama, tujuan] : saklar) {
        auto it = o.find(nama);
        if (it == o.end()) continue;
        if (!it->is_boolean()) return gagal(std::string("Opsi ") + nama + " harus true atau false.");
        *tujuan = it->get<bool>();
    }
    if (auto it = o.find("kertas"); it != o.end()) {
        if (*it == "A4")
            opsi.kertas = KertasDriver::a4;
        else if (*it == "A5")
            opsi.kertas = KertasDriver::a5;
        else if (*it == "Letter")
            opsi.kertas = KertasDriver::letter;
        else
            return gagal("Opsi kertas harus \"A4\", \"A5\", atau \"Letter\".");
    }
    if (auto it = o.find("salinan"); it != o.end()) {
        const auto salinan = bulat_dalam(*it, 1, 99);
        if (!salinan) return gagal("Opsi salinan harus bilangan bulat 1 sampai 99.");
        opsi.salinan = static_cast<std::uint32_t>(*salinan);
    }
    if (auto it = o.find("marginMm"); it != o.end()) {
        // Fractions are allowed here, so 12.5 passes, as do both 0 and 50.
        if (!it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= 50.0))
            return gagal("Opsi marginMm harus angka 0 sampai 50.");
        opsi.margin_mm = it->get<double>();
    }
    return opsi;
}

}  // namespace pelanto
