#pragma once
// The external launcher: hands an address that the main window refused to Windows, which
// opens it with the default handler of its scheme (the default browser for web addresses).

#include <string_view>

namespace pelanto {

// `alamat` is the navigation decision's `diluncurkan`, the very text that was judged; it
// reaches Windows unchanged, so nothing is cleaned or re-read here.
// ShellExecuteExW with no owner window, the default verb, the address as the file, no
// parameters or working folder, SW_SHOWNORMAL. Windows shows no error of its own when nothing
// can open the address. True when Windows accepted it; callers may ignore the outcome.
// Call it on the UI thread (COM single-threaded apartment).
bool luncurkan_di_luar(std::string_view alamat) noexcept;

}  // namespace pelanto
