#pragma once
// Storage keys and where their value files lie: the one step that each storage command
// takes before it touches a file.

#include <string_view>

#include "inti/hasil.h"
#include "perangkat/penyimpanan_os.h"

namespace pelanto {

// 1 to 40 bytes, each one of a-z, 0-9 and the underscore. Such a key holds no full stop, no
// path separator and no upper-case letter, so each key names exactly one file of the storage
// folder on a case-insensitive file system and none outside it.
bool kunci_penyimpanan_sah(std::string_view kunci);

// The path of the key's value file: the local application data folder, the application
// identifier, "aman", then the key with ".bin". Creates the storage folder and the folders
// above it when missing; that is its only effect on disk, and a refused key has none.
// Messages, in test order: "Kunci penyimpanan tidak sah.", "Folder data aplikasi tidak
// tersedia.", "Folder penyimpanan aman tidak bisa dibuat.".
Hasil<JalurOS> jalur_kunci(PenyimpananOS& os, std::string_view id_aplikasi, std::string_view kunci);

// The key's temporary file, beside its value file: the same path ending in ".tmp".
JalurOS jalur_sementara(const JalurOS& jalur_nilai);

}  // namespace pelanto
