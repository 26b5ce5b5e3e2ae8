/*
 * Turns the process's environment variables into one Sakelar value, read afresh on each call.
 * Every variable passes through baca, which gives an empty string when it is unset, so an
 * untouched switch keeps its default or compares as off. A separate scan of a browser command line
 * tells whether native window occlusion is disabled there; baca_sakelar does not call it.
 */
#include "sakelar.h"

#include <windows.h>

#include "teks.h"

namespace tiruan {
namespace {

std::string baca(const wchar_t* nama) {
    wchar_t buf[512];
    const DWORD n = GetEnvironmentVariableW(nama, buf, 512);
    // A value that does not fit makes the call return the size it needs, 512 or more, and it then
    // counts as unset.
    if (n == 0 || n >= 512) return {};
    return ke_utf8(buf);
}

Gagal langkah_dari(const std::string& nama, const char* sakelar) {
    if (nama == "lingkungan") return Gagal::lingkungan;
    if (nama == "pengendali") return Gagal::pengendali;
    if (nama == "skrip") return Gagal::skrip;
    if (!nama.empty()) tulis_stderr(std::string("unknown ") + sakelar + " value ignored: " + nama);
    return Gagal::tidak;
}

}  // namespace

Sakelar baca_sakelar() {
    Sakelar s;
    s.cdp = baca(L"TIRUAN_WEBVIEW2_CDP");
    s.gagal = langkah_dari(baca(L"TIRUAN_WEBVIEW2_GAGAL"), "TIRUAN_WEBVIEW2_GAGAL");
    const std::string tak = baca(L"TIRUAN_WEBVIEW2_TAK_SELESAI");
    const auto titik_dua = tak.find(':');
    // Without a colon substr takes the whole text and ke stays 0; "pengendali:2" picks the second
    // controller only.
    s.tak_selesai.jenis = langkah_dari(tak.substr(0, titik_dua), "TIRUAN_WEBVIEW2_TAK_SELESAI");
    if (titik_dua != std::string::npos) s.tak_selesai.ke = std::atoi(tak.c_str() + titik_dua + 1);
    const std::string tunggu = baca(L"TIRUAN_WEBVIEW2_TUNGGU_MS");
    if (!tunggu.empty()) s.tunggu = std::chrono::milliseconds(std::strtol(tunggu.c_str(), nullptr, 10));
    s.catat_macet = baca(L"TIRUAN_WEBVIEW2_CATAT_MACET") == "1";
    s.catat_terlihat = baca(L"TIRUAN_WEBVIEW2_CATAT_TERLIHAT") == "1";
    s.runtime_lama = baca(L"TIRUAN_WEBVIEW2_RUNTIME_LAMA") == "1";
    s.tanpa_cetak = baca(L"TIRUAN_WEBVIEW2_TANPA_CETAK") == "1";
    const std::string mati = baca(L"TIRUAN_WEBVIEW2_MATI");
    if (const auto t = mati.find(':'); t != std::string::npos) {
        // atoi stops at the colon, so "2:3" gives view 2 and navigation 3.
        s.mati_tampilan = std::atoi(mati.c_str());
        s.mati_ke = std::atoi(mati.c_str() + t + 1);
    } else if (!mati.empty()) {
        tulis_stderr("TIRUAN_WEBVIEW2_MATI wants VIEW:N, ignored: " + mati);
    }
    s.lapor = baca(L"TIRUAN_WEBVIEW2_LAPOR") == "1";
    s.selesai_ulang = std::atoi(baca(L"TIRUAN_WEBVIEW2_SELESAI_ULANG").c_str());
    s.layar_terkunci = baca(L"TIRUAN_WEBVIEW2_LAYAR_TERKUNCI") == "1";
    s.catat_waktu = baca(L"TIRUAN_WEBVIEW2_CATAT_WAKTU") == "1";
    s.tanpa_devtools = baca(L"TIRUAN_WEBVIEW2_TANPA_DEVTOOLS") == "1";
    return s;
}

bool oklusi_dimatikan(const std::string& argumen) {
    static const std::string sakelar = "--disable-features=";
    std::string daftar;
    bool ada = false;
    for (auto i = argumen.find(sakelar); i != std::string::npos; i = argumen.find(sakelar, i + 1)) {
        // A match inside another argument does not count: the switch must start the line or follow
        // a space.
        if (i != 0 && argumen[i - 1] != ' ') continue;
        const auto awal = i + sakelar.size();
        // When no space follows, the count is still larger than what is left, so substr runs to
        // the end.
        daftar = argumen.substr(awal, argumen.find(' ', awal) - awal);
        ada = true;
    }
    if (!ada) return false;
    // Commas at both ends let the first and last names match whole, as the ones between do. The
    // second search accepts a name followed by "<" and a field trial.
    daftar = "," + daftar + ",";
    return daftar.find(",CalculateNativeWinOcclusion,") != std::string::npos ||
           daftar.find(",CalculateNativeWinOcclusion<") != std::string::npos;
}

}  // namespace tiruan
