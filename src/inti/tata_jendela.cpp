#include "inti/tata_jendela.h"

namespace pelanto {

int skala_dpi(int logis, unsigned dpi) {
    if (dpi == 0) dpi = DPI_BAKU;
    const long long skala = static_cast<long long>(logis) * dpi;
    const long long setengah = DPI_BAKU / 2;
    // Halves away from zero, like MulDiv; the sizes here are never negative.
    return static_cast<int>(skala >= 0 ? (skala + setengah) / DPI_BAKU : (skala - setengah) / DPI_BAKU);
}

Ukuran skala_dpi(Ukuran logis, unsigned dpi) { return {skala_dpi(logis.lebar, dpi), skala_dpi(logis.tinggi, dpi)}; }

int ukuran_ikon_besar(int metrik) { return metrik < 1 ? 32 : metrik; }

LangkahLayarPenuh langkah_layar_penuh(bool sedang_penuh, bool nyala) {
    if (nyala == sedang_penuh) return LangkahLayarPenuh::tetap;
    return nyala ? LangkahLayarPenuh::masuk : LangkahLayarPenuh::keluar;
}

}  // namespace pelanto
