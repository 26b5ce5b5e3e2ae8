/*
 * Turns a failure into one modal task dialog. Its kind picks the headline and the content: a stop
 * has a fixed text, while a start-up failure has its reason made into a sentence. An exception or
 * a failed dialog call comes back as false.
 */
#include "windows/aplikasi/dialog_gagal.h"

#include <commctrl.h>

#include "konfigurasi_terbangun.h"
#include "windows/aplikasi/ikon_aplikasi.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

std::wstring isi_dialog_gagal(std::string_view sebab) {
    std::wstring isi = ke_utf16(sebab);
    if (isi.empty()) return L"Terjadi galat yang tidak dikenal.";
    // Only a to z are raised, by their offset: "berkas hilang" becomes "Berkas hilang." once the
    // full stop is added, and any other first character stays as it is.
    if (isi.front() >= L'a' && isi.front() <= L'z') isi.front() = static_cast<wchar_t>(isi.front() - L'a' + L'A');
    if (isi.back() != L'.') isi += L'.';
    return isi;
}

bool tampilkan_dialog_gagal(HINSTANCE instans, const KegagalanUntukKasir& kegagalan) noexcept {
    try {
        const bool berhenti = kegagalan.jenis == JenisKegagalan::berhenti;
        const std::wstring judul = ke_utf16(terbangun::NAMA_PRODUK);
        const std::wstring instruksi = judul + (berhenti ? L" berhenti" : L" gagal dijalankan");
        const std::wstring isi = berhenti ? std::wstring(ISI_DIALOG_BERHENTI) : isi_dialog_gagal(kegagalan.sebab);
        // Its own text rather than the common OK button, whose text follows the language of
        // Windows.
        const TASKDIALOG_BUTTON tombol[] = {{IDOK, L"Tutup"}};
        TASKDIALOGCONFIG konfigurasi{};
        konfigurasi.cbSize = sizeof konfigurasi;
        konfigurasi.hInstance = instans;
        konfigurasi.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
        // The configuration holds bare pointers, so the strings and the button array must live
        // until TaskDialogIndirect returns.
        konfigurasi.pszWindowTitle = judul.c_str();
        konfigurasi.pszMainIcon = MAKEINTRESOURCEW(PELANTO_ID_IKON_APLIKASI);
        konfigurasi.pszMainInstruction = instruksi.c_str();
        konfigurasi.pszContent = isi.c_str();
        konfigurasi.cButtons = 1;
        konfigurasi.pButtons = tombol;
        konfigurasi.nDefaultButton = IDOK;
        int dipilih = 0;
        return SUCCEEDED(TaskDialogIndirect(&konfigurasi, &dipilih, nullptr, nullptr));
    } catch (...) {
        return false;
    }
}

}  // namespace pelanto
