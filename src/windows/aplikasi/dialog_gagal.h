#pragma once
// The dialog a cashier sees when the program cannot start, or stops because its web view
// could not be restored: the product's icon, "Pelanto Vuzoz gagal dijalankan" and the reason,
// or "Pelanto Vuzoz berhenti" and what to do, with one button.

#include <windows.h>

#include <string>
#include <string_view>

#include "windows/aplikasi/gagal_dijalankan.h"

namespace pelanto {

// The content for a start-up failure: the reason as a sentence (capital first letter, full
// stop), or a general sentence when there is no reason.
std::wstring isi_dialog_gagal(std::string_view sebab);

// The content for a stop: the web view could not be restored, and the program can be opened
// again. The reason stays in the log.
inline constexpr wchar_t ISI_DIALOG_BERHENTI[] =
    L"Tampilan web tidak bisa dipulihkan. Buka Pelanto Vuzoz lagi untuk melanjutkan.";

// Shows the task dialog for `kegagalan`, owned by no window, and returns when it is closed (by
// its button, Escape or the close box). False when it could not be shown at all.
bool tampilkan_dialog_gagal(HINSTANCE instans, const KegagalanUntukKasir& kegagalan) noexcept;

}  // namespace pelanto
