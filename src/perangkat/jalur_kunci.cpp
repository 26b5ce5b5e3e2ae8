/*
 * Turns a storage key into file paths: the key is checked first, then the folder is made, and only
 * then is the file name added.
 */
#include "perangkat/jalur_kunci.h"

#include "perangkat/folder_aplikasi.h"

namespace pelanto {
namespace {

constexpr std::size_t PANJANG_KUNCI_MAKS = 40;

}  // namespace

bool kunci_penyimpanan_sah(std::string_view kunci) {
    if (kunci.empty() || kunci.size() > PANJANG_KUNCI_MAKS) return false;
    for (char c : kunci) {
        const bool sah = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!sah) return false;
    }
    return true;
}

Hasil<JalurOS> jalur_kunci(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci) {
    // Checked before the folder is looked up, so a refused key leaves the disk untouched.
    if (!kunci_penyimpanan_sah(kunci)) return gagal("Kunci penyimpanan tidak sah.");
    auto jalur = folder_aplikasi(os, id_aplikasi);
    if (!jalur) return gagal("Folder data aplikasi tidak tersedia.");
    tambah_komponen(*jalur, "aman");
    // Called while the path still ends at the folder; the key joins it afterwards.
    if (!os.buat_folder(*jalur)) return gagal("Folder penyimpanan aman tidak bisa dibuat.");
    tambah_komponen(*jalur, kunci);
    *jalur += u".bin";
    return std::move(*jalur);
}

JalurOS jalur_sementara(const JalurOS& jalur_nilai) {
    constexpr std::u16string_view bin = u".bin";
    JalurOS jalur = jalur_nilai;
    // A path ending in "kas.bin" becomes "kas.tmp"; one without that ending just gains ".tmp".
    if (jalur.ends_with(bin)) jalur.resize(jalur.size() - bin.size());
    jalur += u".tmp";
    return jalur;
}

}  // namespace pelanto
