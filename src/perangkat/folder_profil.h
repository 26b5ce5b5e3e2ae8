#pragma once
// The web view's profile folder: the application data folder (the user's local application
// data folder plus the application identifier), which the secure store's folder lies in too.

#include <optional>
#include <string_view>

#include "perangkat/penyimpanan_os.h"

namespace pelanto {

struct FolderProfil {
    bool gagal = false;            // the folder is missing and could not be created
    std::optional<JalurOS> jalur;  // none: Windows reports no local application data folder,
                                   // and WebView2 keeps its default
};

// Creates the folder with its missing parents before the web view exists. A folder that
// cannot be created fails start-up; a missing known folder does not.
FolderProfil siapkan_folder_profil(PenyimpananOS& os, std::string_view id_aplikasi);

}  // namespace pelanto
