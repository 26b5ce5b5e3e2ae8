/*
 * Translates printer states, sources and drawer readings into the fixed texts the page receives.
 * tulis_status_printer joins them into one JSON object, taking its readiness flag from
 * bisa_mencetak and its words from the name and sentence functions. laci_dari_balasan and
 * baca_kutub_laci work on the input side, giving the drawer's state and the pin level that counts
 * as open.
 */
#include "perangkat/keadaan_printer.h"

#include <nlohmann/json.hpp>

namespace pelanto {

bool bisa_mencetak(KeadaanPrinter keadaan) {
    return keadaan == KeadaanPrinter::siap || keadaan == KeadaanPrinter::kertas_hampir_habis;
}

std::string_view nama_keadaan(KeadaanPrinter keadaan) {
    // No default case, so a compiler that checks enum switches can point out a new state left
    // without a name. The last enumerator shares the return after the switch, which also covers a
    // value outside the enum.
    switch (keadaan) {
        case KeadaanPrinter::siap: return "siap";
        case KeadaanPrinter::kertas_hampir_habis: return "kertas_hampir_habis";
        case KeadaanPrinter::kertas_habis: return "kertas_habis";
        case KeadaanPrinter::tutup_terbuka: return "tutup_terbuka";
        case KeadaanPrinter::offline: return "offline";
        case KeadaanPrinter::dijeda: return "dijeda";
        case KeadaanPrinter::galat: return "galat";
        case KeadaanPrinter::tidak_diketahui: break;
    }
    return "tidak_diketahui";
}

std::string_view nama_sumber(SumberStatus sumber) {
    switch (sumber) {
        case SumberStatus::printer: return "printer";
        case SumberStatus::spooler: return "spooler";
        case SumberStatus::port: return "port";
        case SumberStatus::jaringan: break;
    }
    return "jaringan";
}

LaciPrinter laci_dari_balasan(std::optional<std::uint8_t> balasan_printer, KutubLaci terbuka_saat) {
    if (!balasan_printer) return LaciPrinter::tidak_diketahui;
    const bool tinggi = (*balasan_printer & 0x04) != 0;
    // With `rendah` as the open level, a reply of 0x16 has bit 0x04 set, so the pin is high and
    // the drawer reads closed; 0x12 has it clear and reads open. With `tinggi` both answers swap.
    return tinggi == (terbuka_saat == KutubLaci::tinggi) ? LaciPrinter::terbuka : LaciPrinter::tertutup;
}

Hasil<KutubLaci> baca_kutub_laci(const nlohmann::json& argumen) {
    // Arguments that are not an object count as the option being absent. A member that is present
    // but null matches neither word and is refused.
    if (!argumen.is_object()) return KUTUB_LACI_BAWAAN;
    const auto kutub = argumen.find("laci_terbuka_saat");
    if (kutub == argumen.end()) return KUTUB_LACI_BAWAAN;
    if (*kutub == "tinggi") return KutubLaci::tinggi;
    if (*kutub == "rendah") return KutubLaci::rendah;
    return gagal("Opsi laciTerbukaSaat harus \"tinggi\" atau \"rendah\".");
}

std::string_view nama_laci(LaciPrinter laci) {
    switch (laci) {
        case LaciPrinter::terbuka: return "terbuka";
        case LaciPrinter::tertutup: return "tertutup";
        case LaciPrinter::tidak_diketahui: break;
    }
    return "tidak_diketahui";
}

std::string_view pesan_keadaan(KeadaanPrinter keadaan) {
    switch (keadaan) {
        case KeadaanPrinter::siap: return "Printer siap mencetak.";
        case KeadaanPrinter::kertas_hampir_habis: return "Kertas struk hampir habis, siapkan gulungan baru.";
        case KeadaanPrinter::kertas_habis: return "Kertas struk habis, pasang gulungan baru.";
        case KeadaanPrinter::tutup_terbuka: return "Tutup printer terbuka, tutup kembali dengan rapat.";
        case KeadaanPrinter::offline: return "Printer mati atau tidak tersambung, periksa daya dan kabelnya.";
        case KeadaanPrinter::dijeda: return "Antrean printer sedang dijeda di Windows, lanjutkan dulu.";
        case KeadaanPrinter::galat: return "Printer mengalami galat, periksa printer lalu nyalakan ulang.";
        case KeadaanPrinter::tidak_diketahui: break;
    }
    return "Keadaan printer tidak diketahui, coba cetak struk uji.";
}

std::string tulis_status_printer(const StatusPrinter& status) {
    // Built by hand because nlohmann::json's default object sorts its members by name, which would
    // lose this order; dump() is used for the quoting and escaping of each string.
    std::string teks = R"({"siap":)";
    teks += bisa_mencetak(status.keadaan) ? "true" : "false";
    teks += R"(,"keadaan":)" + nlohmann::json(nama_keadaan(status.keadaan)).dump();
    teks += R"(,"pesan":)" + nlohmann::json(pesan_keadaan(status.keadaan)).dump();
    teks += R"(,"sumber":)" + nlohmann::json(nama_sumber(status.sumber)).dump();
    teks += R"(,"antrean":)";
    // A queue with no jobs is written as 0 and a missing count as null, so the page can tell them
    // apart.
    teks += status.antrean ? std::to_string(*status.antrean) : "null";
    teks += R"(,"laci":)" + nlohmann::json(nama_laci(status.laci)).dump();
    teks += '}';
    return teks;
}

}  // namespace pelanto
