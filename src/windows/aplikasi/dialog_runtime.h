#pragma once
// The dialog a cashier sees when this Windows user has no WebView2 Runtime.

#include <windows.h>

#include "konfigurasi_terbangun.h"

namespace pelanto {

// The address of Microsoft's WebView2 download page, the dialog's one link.
inline constexpr const wchar_t* ALAMAT_UNDUH_WEBVIEW2 = terbangun::ALAMAT_UNDUH_WEBVIEW2;

// Shows the "Error" task dialog (error icon, one OK button, the download link, Escape
// closes it) owned by `pemilik`, and returns when it is closed. A click on the link opens
// the page in the default browser. False when the dialog could not be shown at all.
bool tampilkan_dialog_runtime_hilang(HWND pemilik) noexcept;

}  // namespace pelanto
