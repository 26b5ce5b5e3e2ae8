#include "perangkat/penyimpanan.h"

#include <cstdint>
#include <span>

#include "perangkat/gembok_per_nama.h"
#include "perangkat/jalur_kunci.h"
#include "perangkat/utf8_sah.h"

namespace pelanto {
namespace {

// Never destroyed: a worker may still be saving when the process ends, and must not find
// the table gone.
GembokPerNama& gembok_sementara() {
    static auto* gembok = new GembokPerNama;
    return *gembok;
}

std::span<const std::uint8_t> sebagai_bita(std::string_view teks) {
    return {reinterpret_cast<const std::uint8_t*>(teks.data()), teks.size()};
}

}  // namespace

Hasil<Kosong> simpan(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci,
                     std::string_view nilai) {
    if (nilai.size() > BATAS_NILAI_BITA) return gagal("Nilai terlalu besar untuk disimpan.");
    auto jalur = jalur_kunci(os, id_aplikasi, kunci);
    if (!jalur) return jalur.galat();
    auto terlindung = os.lindungi(sebagai_bita(nilai));
    if (!terlindung) return gagal("Penyimpanan aman Windows gagal.");

    const JalurOS sementara = jalur_sementara(jalur.nilai());
    // Saves of one key take turns on its temporary file: the seam keeps other processes out
    // of it; the threads of this process queue here instead of spending the seam's bounded
    // wait on each other.
    auto giliran = gembok_sementara().kunci(sementara);
    if (!os.tulis_lalu_ganti_nama(sementara, jalur.nilai(), *terlindung))
        return gagal("Gagal menyimpan ke penyimpanan aman.");
    return Kosong{};
}

Hasil<std::optional<std::string>> ambil(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci) {
    auto jalur = jalur_kunci(os, id_aplikasi, kunci);
    if (!jalur) return jalur.galat();
    auto berkas = os.baca_berkas(jalur.nilai());
    if (berkas.status == StatusBerkas::tidak_ditemukan) return std::optional<std::string>();
    if (berkas.status != StatusBerkas::ok) return gagal("Gagal membaca penyimpanan aman.");
    auto terbuka = os.buka_lindungan(berkas.isi);
    if (!terbuka) return gagal("Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?).");
    if (!utf8_sah(*terbuka)) return gagal("Isi penyimpanan aman rusak.");
    return std::optional<std::string>(std::in_place, terbuka->begin(), terbuka->end());
}

Hasil<Kosong> hapus(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci) {
    auto jalur = jalur_kunci(os, id_aplikasi, kunci);
    if (!jalur) return jalur.galat();
    if (os.hapus_berkas(jalur.nilai()) == StatusBerkas::gagal) return gagal("Gagal menghapus dari penyimpanan aman.");
    return Kosong{};
}

}  // namespace pelanto
