#include "windows/aplikasi/peluncur.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

bool luncurkan_di_luar(std::string_view alamat) noexcept {
    try {
        const std::wstring berkas = ke_utf16(alamat);
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        // A refused address that no program can open is dropped without a word to the cashier.
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.hwnd = nullptr;
        info.lpVerb = nullptr;
        info.lpFile = berkas.c_str();
        info.lpParameters = nullptr;
        info.lpDirectory = nullptr;
        info.nShow = SW_SHOWNORMAL;
        return ShellExecuteExW(&info) != FALSE;
    } catch (...) {
        return false;
    }
}

}  // namespace pelanto
