#pragma once
// Text at the COM boundary: UTF-16 from and to the program, UTF-8 towards Chromium, and
// strings handed out with CoTaskMemAlloc, which the caller frees.

#include <windows.h>

#include <string>
#include <string_view>

namespace tiruan {

std::string ke_utf8(const wchar_t* utf16);
std::wstring ke_utf16(std::string_view utf8);
// E_POINTER for a null slot, E_OUTOFMEMORY when no memory; else S_OK.
HRESULT serahkan_teks(std::string_view utf8, LPWSTR* keluar) noexcept;

// A name no page can guess: `awalan` and 16 random hex digits.
std::string nama_acak(const char* awalan);

// One line on standard error, written at once.
void tulis_stderr(const std::string& baris) noexcept;

}  // namespace tiruan
