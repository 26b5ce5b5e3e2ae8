/*
 * Converts text between UTF-8 and UTF-16 with two Windows calls each way: one measures the result,
 * the next fills a string of exactly that size. Lengths are passed explicitly, so embedded NULs
 * survive and no terminator is counted. Failures are thrown, so noexcept callers must catch them.
 */
#include "windows/aplikasi/teks_lebar.h"

#include <windows.h>

#include <climits>
#include <stdexcept>
#include <system_error>

namespace pelanto {

std::wstring ke_utf16(std::string_view utf8) {
    // Windows rejects a zero length as an error, so empty text must return before the call.
    if (utf8.empty()) return {};
    if (utf8.size() > INT_MAX) throw std::length_error("teks terlalu panjang");
    const int masuk = static_cast<int>(utf8.size());
    const int panjang = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), masuk, nullptr, 0);
    if (panjang <= 0) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    std::wstring hasil(static_cast<std::size_t>(panjang), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), masuk, hasil.data(), panjang) != panjang)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    return hasil;
}

std::string ke_utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    // One UTF-16 unit needs at most three UTF-8 bytes (U+20AC: one unit, three bytes; a surrogate
    // pair: two units, four bytes), so this keeps the result's length within int.
    if (utf16.size() > INT_MAX / 3) throw std::length_error("teks terlalu panjang");
    const int masuk = static_cast<int>(utf16.size());
    const int panjang = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), masuk, nullptr, 0, nullptr, nullptr);
    if (panjang <= 0) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    std::string hasil(static_cast<std::size_t>(panjang), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, utf16.data(), masuk, hasil.data(), panjang, nullptr, nullptr) != panjang)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    return hasil;
}

// Reads up to the first NUL, unlike the view overload.
std::string ke_utf8(const wchar_t* utf16) { return utf16 ? ke_utf8(std::wstring_view(utf16)) : std::string(); }

}  // namespace pelanto
