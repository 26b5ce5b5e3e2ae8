#include "inti/tempat_jendela_cetak.h"

#include <algorithm>

namespace pelanto {
namespace {

// Beyond the last pixel of every monitor, whatever a window's shadow or border adds.
constexpr int JARAK = 100;

}  // namespace

Persegi tempat_jendela_cetak(std::span<const Persegi> monitor, Ukuran ukuran) {
    int kanan = 0;
    int bawah = 0;
    for (const Persegi& m : monitor) {
        kanan = std::max(kanan, m.kanan);
        bawah = std::max(bawah, m.bawah);
    }
    const int kiri = kanan + JARAK;
    const int atas = bawah + JARAK;
    return {kiri, atas, kiri + ukuran.lebar, atas + ukuran.tinggi};
}

}  // namespace pelanto
