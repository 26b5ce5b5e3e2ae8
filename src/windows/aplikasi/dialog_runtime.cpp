#include "windows/aplikasi/dialog_runtime.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "windows/aplikasi/gagal_dijalankan.h"

namespace pelanto {
namespace {

HRESULT CALLBACK saat_dialog(HWND dialog, UINT pesan, WPARAM, LPARAM, LONG_PTR) noexcept {
    if (pesan == TDN_HYPERLINK_CLICKED) {
        // The content holds exactly one link, to this address; the dialog stays open, and
        // there is nothing to tell the cashier if no browser opens.
        static_cast<void>(
            ShellExecuteW(dialog, nullptr, ALAMAT_UNDUH_WEBVIEW2, nullptr, nullptr, SW_SHOWNORMAL));
    }
    return S_OK;
}

}  // namespace

bool tampilkan_dialog_runtime_hilang(HWND pemilik) noexcept {
    try {
        const std::wstring alamat = ALAMAT_UNDUH_WEBVIEW2;
        const std::wstring isi = L"Could not find the WebView2 Runtime.\n\n"
                                 L"Make sure it is installed or download it from <A href=\"" +
                                 alamat + L"\">" + alamat +
                                 L"</A>\n\n"
                                 L"You may have it installed on another user account, but it is not available "
                                 L"for this one.";
        TASKDIALOGCONFIG konfigurasi{};
        konfigurasi.cbSize = sizeof konfigurasi;
        konfigurasi.hwndParent = pemilik;
        konfigurasi.dwFlags = TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION;
        konfigurasi.dwCommonButtons = TDCBF_OK_BUTTON;
        konfigurasi.pszWindowTitle = L"Error";
        konfigurasi.pszMainIcon = TD_ERROR_ICON;
        konfigurasi.pszMainInstruction = nullptr;
        konfigurasi.pszContent = isi.c_str();
        konfigurasi.pfCallback = saat_dialog;
        int tombol = 0;
        if (FAILED(TaskDialogIndirect(&konfigurasi, &tombol, nullptr, nullptr))) return false;
        // The failure that follows is this one: the cashier has read why.
        kasir_sudah_diberi_tahu();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace pelanto
