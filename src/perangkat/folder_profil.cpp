/*
 * Creates the web view's profile folder and hands back its path only when the creation succeeded.
 */
#include "perangkat/folder_profil.h"

#include "perangkat/folder_aplikasi.h"

namespace pelanto {

FolderProfil siapkan_folder_profil(PenyimpananOS& os, std::string_view id_aplikasi) {
    auto jalur = folder_aplikasi(os, id_aplikasi);
    if (!jalur) return {};
    // Start-up tells this from the unknown folder above by `gagal`, since both lack a path.
    if (!os.buat_folder(*jalur)) return {true, std::nullopt};
    return {false, std::move(jalur)};
}

}  // namespace pelanto
