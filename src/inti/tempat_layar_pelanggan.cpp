/*
 * Picks the customer's monitor in one pass, dropping empty rectangles and those that overlap the
 * cashier's.
 */
#include "inti/tempat_layar_pelanggan.h"

namespace pelanto {
namespace {

bool berisi(const Persegi& p) { return p.lebar() > 0 && p.tinggi() > 0; }

bool bersinggungan(const Persegi& a, const Persegi& b) {
    // Strict comparisons, as right and bottom are exclusive: a monitor ending at 1920 and one
    // starting at 1920 do not overlap.
    return a.kiri < b.kanan && b.kiri < a.kanan && a.atas < b.bawah && b.atas < a.bawah;
}

}  // namespace

std::optional<Persegi> tempat_layar_pelanggan(std::span<const Persegi> monitor, Persegi monitor_kasir) {
    std::optional<Persegi> pilihan;
    for (const Persegi& m : monitor) {
        if (!berisi(m) || bersinggungan(m, monitor_kasir)) continue;
        if (!pilihan || m.kiri < pilihan->kiri || (m.kiri == pilihan->kiri && m.atas < pilihan->atas)) pilihan = m;
    }
    return pilihan;
}

}  // namespace pelanto
