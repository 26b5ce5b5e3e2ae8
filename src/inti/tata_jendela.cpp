/*
 * Does the window arithmetic on plain integers, without calling the system. Sizes are scaled by
 * DPI, and a placement is solved as two independent axes that are joined again into one rectangle.
 */
#include "inti/tata_jendela.h"

namespace pelanto {

int skala_dpi(int logis, unsigned dpi) {
    if (dpi == 0) dpi = DPI_BAKU;
    // Widened before multiplying, so the product cannot overflow an int. For 15 at 120 dpi: 1800 +
    // 48 = 1848, and 1848 / 96 gives 19 (18.75 rounded).
    const long long skala = static_cast<long long>(logis) * dpi;
    const long long setengah = DPI_BAKU / 2;
    // Halves away from zero, like MulDiv; the sizes here are never negative.
    return static_cast<int>(skala >= 0 ? (skala + setengah) / DPI_BAKU : (skala - setengah) / DPI_BAKU);
}

Ukuran skala_dpi(Ukuran logis, unsigned dpi) { return {skala_dpi(logis.lebar, dpi), skala_dpi(logis.tinggi, dpi)}; }

int ukuran_ikon_besar(int metrik) { return metrik < 1 ? 32 : metrik; }

namespace {

// One axis of tempatkan_jendela: the start and length of the window along it.
struct Ruas {
    int awal;
    int panjang;
};

Ruas tempatkan_ruas(int awal, int panjang, int terkecil, int area_awal, int area_panjang) {
    if (panjang > area_panjang) panjang = area_panjang > terkecil ? area_panjang : terkecil;
    // The far edge is corrected before the near one, so the near edge wins when both cannot fit.
    // On an area 0 to 1000, a length of 600 at 700 moves to 400; a minimum of 1200 gives -200
    // here, then 0 below.
    if (awal + panjang > area_awal + area_panjang) awal = area_awal + area_panjang - panjang;
    if (awal < area_awal) awal = area_awal;
    return {awal, panjang};
}

}  // namespace

Persegi tempatkan_jendela(Persegi usulan, Ukuran ukuran, Ukuran minimum, Persegi area_kerja) {
    const Ruas x = tempatkan_ruas(usulan.kiri, ukuran.lebar, minimum.lebar, area_kerja.kiri, area_kerja.lebar());
    const Ruas y = tempatkan_ruas(usulan.atas, ukuran.tinggi, minimum.tinggi, area_kerja.atas, area_kerja.tinggi());
    return {x.awal, y.awal, x.awal + x.panjang, y.awal + y.panjang};
}

LangkahLayarPenuh langkah_layar_penuh(bool sedang_penuh, bool nyala) {
    if (nyala == sedang_penuh) return LangkahLayarPenuh::tetap;
    return nyala ? LangkahLayarPenuh::masuk : LangkahLayarPenuh::keluar;
}

}  // namespace pelanto
