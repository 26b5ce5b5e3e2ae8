#include "inti/satu_program.h"

namespace pelanto {

KeadaanAturan tentukan_aturan(JawabanObjek buat, const std::function<JawabanObjek()>& buka) {
    switch (buat) {
        case JawabanObjek::ada:
            return KeadaanAturan::dipakai;
        case JawabanObjek::ditolak:
            switch (buka ? buka() : JawabanObjek::gagal) {
                case JawabanObjek::ada:
                    return KeadaanAturan::dipakai;
                case JawabanObjek::ditolak:
                    return KeadaanAturan::dipegang_lain;
                case JawabanObjek::tidak_ada:
                case JawabanObjek::gagal:
                    return KeadaanAturan::tanpa_aturan;
            }
            return KeadaanAturan::tanpa_aturan;
        case JawabanObjek::tidak_ada:
        case JawabanObjek::gagal:
            return KeadaanAturan::tanpa_aturan;
    }
    return KeadaanAturan::tanpa_aturan;
}

Peluncuran tentukan_peluncuran(InstansOS& os) {
    if (os.jadi_pemilik()) return Peluncuran::pertama;
    const auto mulai = os.sekarang();
    for (;;) {
        if (const auto jendela = os.jendela_pertama()) {
            // Hung already: a hand-over would only wait, and come to the front much later.
            if (os.macet(*jendela)) return Peluncuran::tak_dijawab;
            switch (os.serahkan(*jendela, BATAS_JAWAB)) {
                case HasilSerah::dijawab:
                    return Peluncuran::diserahkan;
                case HasilSerah::tak_dijawab:
                    if (os.macet(*jendela)) return Peluncuran::tak_dijawab;
                    os.serahkan_nanti(*jendela);
                    return Peluncuran::diantrekan;
                case HasilSerah::ditolak:
                    // Nothing of this launch reaches the first: never a quiet end.
                    return Peluncuran::tak_dijawab;
                case HasilSerah::jendela_hilang:
                    break;  // the first is ending: it gives the rule up with its process
            }
        }
        if (os.jadi_pemilik()) return Peluncuran::pertama;
        if (os.sekarang() - mulai >= BATAS_JENDELA_MUNCUL) return Peluncuran::tak_dijawab;
        os.tidur(JEDA_CARI_JENDELA);
    }
}

}  // namespace pelanto
