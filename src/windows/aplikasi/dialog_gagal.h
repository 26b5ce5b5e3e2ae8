#pragma once
// The dialog a cashier sees when the program cannot start, or gives up on its web view: the
// product's icon, "Pelanto Vuzoz gagal dijalankan" and the reason, with one button.

#include <windows.h>

#include <string>
#include <string_view>

namespace pelanto {

// The content: the reason as a sentence (capital first letter, full stop), or a general
// sentence when there is no reason.
std::wstring isi_dialog_gagal(std::string_view sebab);

// Shows the task dialog, owned by no window, and returns when it is closed (by its button,
// Escape or the close box). False when it could not be shown at all.
bool tampilkan_dialog_gagal(HINSTANCE instans, std::string_view sebab) noexcept;

}  // namespace pelanto
