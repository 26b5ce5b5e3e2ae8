/*
 * Reduces a spooler's status flags and attributes to one printer state and passes the queue count
 * along unchanged.
 */
#include "perangkat/status_spooler.h"

namespace pelanto {
namespace {

KeadaanPrinter keadaan_dari(const InfoSpooler& info) {
    using namespace bendera_spooler;
    const auto s = info.status;
    // Several flags can be set at once and the first match wins: 0x12 (GALAT and KERTAS_HABIS)
    // gives kertas_habis, not galat.
    if (s & KERTAS_HABIS) return KeadaanPrinter::kertas_habis;
    if (s & PINTU_TERBUKA) return KeadaanPrinter::tutup_terbuka;
    if (s & (GALAT | KERTAS_MACET | MASALAH_KERTAS | BAKI_PENUH | TINTA_HABIS | PERLU_TINDAKAN))
        return KeadaanPrinter::galat;
    if ((s & (OFFLINE | TIDAK_TERSEDIA | SERVER_TAK_DIKENAL)) || (info.atribut & ATRIBUT_KERJA_OFFLINE))
        return KeadaanPrinter::offline;
    if (s & DIJEDA) return KeadaanPrinter::dijeda;
    return KeadaanPrinter::siap;
}

}  // namespace

StatusPrinter baca_status_spooler(const InfoSpooler& info) {
    return {keadaan_dari(info), SumberStatus::spooler, info.antrean};
}

}  // namespace pelanto
