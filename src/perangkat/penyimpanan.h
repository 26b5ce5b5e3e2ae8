#pragma once
// The secure store's three operations: per-user encrypted text, one value file per key.
// Every call goes to disk; nothing is cached.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "inti/hasil.h"
#include "perangkat/penyimpanan_os.h"

namespace pelanto {

// The largest value, in bytes of its UTF-8 text.
inline constexpr std::size_t BATAS_NILAI_BITA = 65536;

// Stores the value under the key, replacing what was stored. The value file is replaced only
// by one rename, so a reader meanwhile gets the old value or the new one, and a save that
// fails leaves the old value readable. Saves of one key take turns, in this process and
// across processes, since they share the key's one temporary file; one that does not get its
// turn within about two seconds fails.
// Messages, in test order: "Nilai terlalu besar untuk disimpan." (before the key is looked
// at), those of `jalur_kunci`, "Penyimpanan aman Windows gagal.", "Gagal menyimpan ke
// penyimpanan aman.".
Hasil<Kosong> simpan(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci,
                     std::string_view nilai);

// The stored text; none when nothing is stored under the key (the empty text is a value).
// Messages: those of `jalur_kunci`, "Gagal membaca penyimpanan aman.", "Isi penyimpanan aman
// tidak bisa dibuka (akun Windows berbeda?).", "Isi penyimpanan aman rusak.".
Hasil<std::optional<std::string>> ambil(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci);

// Removes the key's value; success also when nothing was stored. A leftover temporary file
// is left alone. Messages: those of `jalur_kunci`, "Gagal menghapus dari penyimpanan aman.".
Hasil<Kosong> hapus(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci);

}  // namespace pelanto
