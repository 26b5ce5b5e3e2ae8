/*
 * Converts text between UTF-16 and UTF-8, hands it out in COM memory, and supplies random names
 * and stderr lines. Both converters call the Windows function twice, first for the length and then
 * to fill a string of that size.
 */
#include "teks.h"

#include <objbase.h>

#include <cstdio>
#include <random>
#include <cwchar>

namespace tiruan {

std::string ke_utf8(const wchar_t* utf16) {
    if (utf16 == nullptr || *utf16 == L'\0') return {};
    const int panjang = static_cast<int>(std::wcslen(utf16));
    // The length leaves out the terminator, so n counts text only; a failed call gives 0 and so an
    // empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, panjang, nullptr, 0, nullptr, nullptr);
    std::string hasil(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, utf16, panjang, hasil.data(), n, nullptr, nullptr);
    return hasil;
}

std::wstring ke_utf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int panjang = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), panjang, nullptr, 0);
    std::wstring hasil(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), panjang, hasil.data(), n);
    return hasil;
}

HRESULT serahkan_teks(std::string_view utf8, LPWSTR* keluar) noexcept {
    if (keluar == nullptr) return E_POINTER;
    *keluar = nullptr;
    try {
        const std::wstring w = ke_utf16(utf8);
        auto* salinan = static_cast<LPWSTR>(CoTaskMemAlloc((w.size() + 1) * sizeof(wchar_t)));
        if (salinan == nullptr) return E_OUTOFMEMORY;
        // The + 1 copies the terminator too, so empty text still yields a one-character block, not
        // null.
        std::wmemcpy(salinan, w.c_str(), w.size() + 1);
        *keluar = salinan;
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

std::string nama_acak(const char* awalan) {
    static std::mt19937_64 acak{std::random_device{}()};
    // Room for 23 characters of prefix, 16 digits and the terminator; a longer prefix would push
    // digits out.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%016llx", awalan, static_cast<unsigned long long>(acak()));
    return buf;
}

void tulis_stderr(const std::string& baris) noexcept {
    std::fprintf(stderr, "tiruan-webview2: %s\n", baris.c_str());
    std::fflush(stderr);
}

}  // namespace tiruan
