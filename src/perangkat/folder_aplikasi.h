#pragma once
// The application data folder: the user's local application data folder plus the
// application identifier. The web view's profile and the secure store's folder both lie in
// it, so it is composed here only.

#include <optional>
#include <string_view>

#include "perangkat/penyimpanan_os.h"

namespace pelanto {

// Appends one component of ASCII text (a key, the application identifier, a folder name)
// after a backslash. A folder that Windows reports with its separator (a drive's root) gets
// no second one.
void tambah_komponen(JalurOS& jalur, std::string_view komponen);

// The folder's path; none when Windows reports no local application data folder. Creates
// nothing.
std::optional<JalurOS> folder_aplikasi(PenyimpananOS& os, std::string_view id_aplikasi);

}  // namespace pelanto
