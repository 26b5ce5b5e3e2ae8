#pragma once
// The window class of the main window: the window registers it, and a later launch finds the
// first launch's window by it.

namespace pelanto {

inline constexpr wchar_t NAMA_KELAS_JENDELA_UTAMA[] = L"PelantoVuzozUtama";

}  // namespace pelanto
