/*
 * Compares the display window's current rectangle with the wanted one to choose a single step,
 * then passes that step on to the message state once it is done.
 */
#include "inti/perubahan_layar_pelanggan.h"

#include "inti/tempat_layar_pelanggan.h"

namespace pelanto {

PerubahanLayar perubahan_layar_pelanggan(std::optional<Persegi> layar, std::span<const Persegi> monitor,
                                         Persegi monitor_kasir, bool diminta) {
    // Not being asked for and having no monitor end alike: no place, so an open display closes.
    const auto tempat = diminta ? tempat_layar_pelanggan(monitor, monitor_kasir) : std::nullopt;
    if (!tempat) return {layar ? LangkahLayar::tutup : LangkahLayar::tetap, {}};
    if (!layar) return {LangkahLayar::buka, *tempat};
    if (*layar == *tempat) return {};
    return {LangkahLayar::sesuaikan, *tempat};
}

void sesudah_perubahan_layar(PesanLayarPelanggan& pesan, LangkahLayar langkah) {
    switch (langkah) {
        case LangkahLayar::buka:
            pesan.layar_ada();
            break;
        case LangkahLayar::tutup:
            pesan.layar_hilang();
            break;
        case LangkahLayar::tetap:
        case LangkahLayar::sesuaikan:
            break;
    }
}

}  // namespace pelanto
