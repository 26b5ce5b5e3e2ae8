#include "perangkat/folder_profil.h"

namespace pelanto {

FolderProfil siapkan_folder_profil(PenyimpananOS& os, std::string_view id_aplikasi) {
    auto jalur = os.folder_data_lokal();
    if (!jalur) return {};
    // A drive's root comes with its separator; nothing else does.
    if (!jalur->empty() && jalur->back() != u'\\') *jalur += u'\\';
    for (char c : id_aplikasi) *jalur += static_cast<char16_t>(static_cast<unsigned char>(c));
    if (!os.buat_folder(*jalur)) return {true, std::nullopt};
    return {false, std::move(jalur)};
}

}  // namespace pelanto
