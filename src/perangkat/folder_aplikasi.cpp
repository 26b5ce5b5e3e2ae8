/*
 * Builds Windows paths as UTF-16 text, without touching the disk.
 */
#include "perangkat/folder_aplikasi.h"

namespace pelanto {

void tambah_komponen(JalurOS& jalur, std::string_view komponen) {
    if (!jalur.empty() && jalur.back() != u'\\') jalur += u'\\';
    // Through unsigned char, byte 0xE9 becomes U+00E9; a signed char would give U+FFE9.
    for (char c : komponen) jalur += static_cast<char16_t>(static_cast<unsigned char>(c));
}

std::optional<JalurOS> folder_aplikasi(PenyimpananOS& os, std::string_view id_aplikasi) {
    auto jalur = os.folder_data_lokal();
    if (jalur) tambah_komponen(*jalur, id_aplikasi);
    return jalur;
}

}  // namespace pelanto
