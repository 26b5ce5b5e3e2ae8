#include "sakelar.h"

#include <windows.h>

#include "teks.h"

namespace tiruan {
namespace {

std::string baca(const wchar_t* nama) {
    wchar_t buf[512];
    const DWORD n = GetEnvironmentVariableW(nama, buf, 512);
    if (n == 0 || n >= 512) return {};
    return ke_utf8(buf);
}

}  // namespace

Sakelar baca_sakelar() {
    Sakelar s;
    s.cdp = baca(L"TIRUAN_WEBVIEW2_CDP");
    const std::string gagal = baca(L"TIRUAN_WEBVIEW2_GAGAL");
    if (gagal == "lingkungan") s.gagal = Gagal::lingkungan;
    else if (gagal == "pengendali") s.gagal = Gagal::pengendali;
    else if (gagal == "skrip") s.gagal = Gagal::skrip;
    else if (!gagal.empty()) tulis_stderr("unknown TIRUAN_WEBVIEW2_GAGAL value ignored: " + gagal);
    const std::string tunggu = baca(L"TIRUAN_WEBVIEW2_TUNGGU_MS");
    if (!tunggu.empty()) s.tunggu = std::chrono::milliseconds(std::strtol(tunggu.c_str(), nullptr, 10));
    s.catat_macet = baca(L"TIRUAN_WEBVIEW2_CATAT_MACET") == "1";
    s.catat_terlihat = baca(L"TIRUAN_WEBVIEW2_CATAT_TERLIHAT") == "1";
    s.runtime_lama = baca(L"TIRUAN_WEBVIEW2_RUNTIME_LAMA") == "1";
    s.lapor = baca(L"TIRUAN_WEBVIEW2_LAPOR") == "1";
    return s;
}

}  // namespace tiruan
