#include "perangkat/pengikut_pekerjaan.h"

#include <algorithm>

namespace pelanto {

AkhirIkuti ikuti_pekerjaan(PrinterOS& printer, const std::u16string& nama, std::uint32_t id, JamTunggu::Waktu batas,
                           JamTunggu& jam) {
    using namespace bendera_pekerjaan;
    bool sedang_dihapus = false;  // the last look saw it being deleted
    std::chrono::milliseconds jeda = JEDA_AWAL;
    for (;;) {
        const auto bacaan = printer.baca_pekerjaan(nama, id);
        if (bacaan.akhir == AkhirBacaPekerjaan::tidak_ada)
            return sedang_dihapus ? AkhirIkuti::dibatalkan : AkhirIkuti::tercetak;
        if (bacaan.akhir == AkhirBacaPekerjaan::terbaca) {
            const auto status = bacaan.pekerjaan.status;
            if (status & (TERCETAK | SELESAI)) return AkhirIkuti::tercetak;
            sedang_dihapus = (status & (DIHAPUS_SEDANG | DIHAPUS)) != 0;
        }
        const auto sekarang = jam.sekarang();
        if (sekarang >= batas) break;
        jam.tunggu_sampai(std::min(sekarang + jeda, batas));
        jeda = std::min(jeda * 2, JEDA_MAKS);
    }
    switch (printer.hapus_pekerjaan(nama, id)) {
        case AkhirHapusPekerjaan::terhapus: return AkhirIkuti::dibatalkan;
        case AkhirHapusPekerjaan::tidak_ada: return sedang_dihapus ? AkhirIkuti::dibatalkan : AkhirIkuti::tercetak;
        case AkhirHapusPekerjaan::ditolak: break;
    }
    return AkhirIkuti::mungkin_tercetak;
}

}  // namespace pelanto
