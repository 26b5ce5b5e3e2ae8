#pragma once
// The support log's folder on Windows. The lock is a named mutex of the user's session whose
// name comes from the folder's path, so every process of the program, and the headless host,
// that writes the same folder takes the same lock (one user signed in to two sessions at once
// would have two locks for one folder; a cashier PC runs one). Files are opened by name for each batch,
// with reading, writing and deletion shared, and appended to (FILE_APPEND_DATA); a rotation
// renames each file by its handle (windows/ganti_nama_berkas.h), so that a reader holding an
// older file does not stop it where Windows has POSIX renames. The folder is found and
// created on the writing thread, on first use.

#include <functional>
#include <memory>
#include <optional>

#include "inti/putaran_catatan.h"
#include "perangkat/penyimpanan_os.h"

namespace pelanto {

struct CaraFolderCatatan {
    // The folder's path; none when it cannot be known (nothing is written then).
    std::function<std::optional<JalurOS>()> cari;
    // Creates the folder and any folder above it; true when it exists afterwards.
    std::function<bool(const JalurOS&)> buat;
};

std::unique_ptr<FolderCatatan> buat_folder_catatan_windows(CaraFolderCatatan cara);

}  // namespace pelanto
