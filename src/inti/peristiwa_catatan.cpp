/*
 * Builds each log line as plain text from values handed in, keeping no state and writing nothing
 * itself. A refused address is first cut down to scheme and host, and a command failure to a
 * message without its quoted argument. Unknown start-up values get a fixed wording instead of an
 * empty gap.
 */
#include "inti/peristiwa_catatan.h"

#include <array>

#include "inti/url.h"

namespace pelanto {
namespace {

// What a wrong-type refusal names before the value it quotes (see argumen.cpp).
constexpr std::array<std::string_view, 8> JENIS_NILAI = {
    "null", "boolean", "integer", "floating point", "string", "sequence", "map", "value"};

// "…: invalid type: integer `5`, expected a string" → "…: invalid type: integer, expected a
// string". The value sits between the kind and the last ", expected ": the expected texts
// never hold that, a page's string may.
std::string tanpa_nilai_argumen(std::string_view pesan) {
    constexpr std::string_view TIPE = "invalid type: ";
    constexpr std::string_view DIHARAPKAN = ", expected ";
    const auto awal = pesan.find(TIPE);
    // Other messages pass unchanged: both the opening words and the type marker must be there
    // before anything is cut.
    if (awal == std::string_view::npos || !pesan.starts_with("invalid args `")) return std::string(pesan);
    const std::string_view sisa = pesan.substr(awal + TIPE.size());
    // Searched from the end: for string "a, expected b", expected a boolean, the last match leaves
    // string, expected a boolean and nothing of the page's text.
    const auto akhir = sisa.rfind(DIHARAPKAN);
    // Stands when no listed kind matches, so unrecognised text in that place is not copied.
    std::string_view jenis = "value";
    for (auto j : JENIS_NILAI)
        if (sisa.starts_with(j)) {
            jenis = j;
            break;
        }
    std::string hasil(pesan.substr(0, awal + TIPE.size()));
    hasil += jenis;
    // Without the marker everything after the kind is dropped, since the value's end cannot be
    // told.
    if (akhir != std::string_view::npos) hasil += sisa.substr(akhir);
    return hasil;
}

}  // namespace

std::string peristiwa_mulai(const KeteranganMulai& k) {
    std::string teks = "mulai: ";
    teks += k.program;
    teks += ' ';
    teks += k.versi;
    teks += "; Windows ";
    teks += k.windows.empty() ? "versi tidak diketahui" : k.windows;
    teks += "; monitor utama ";
    if (k.lebar_monitor > 0 && k.tinggi_monitor > 0)
        teks += std::to_string(k.lebar_monitor) + "x" + std::to_string(k.tinggi_monitor);
    else
        teks += "ukuran tidak diketahui";
    teks += ", skala ";
    teks += k.skala_persen > 0 ? std::to_string(k.skala_persen) + "%" : "tidak diketahui";
    return teks;
}

std::string peristiwa_runtime_webview2(std::optional<std::string_view> versi) {
    // An empty version counts as unknown, like a missing one.
    if (!versi || versi->empty()) return "WebView2 Runtime: versi tidak diketahui";
    return "WebView2 Runtime " + std::string(*versi);
}

std::string peristiwa_navigasi_ditolak(std::string_view url) {
    const auto b = urai_url(url);
    if (!b) return "navigasi ditolak: alamat tidak terbaca";
    std::string teks = "navigasi ditolak: " + b->skema + ":";
    // Without a host only the scheme and its colon are written.
    if (b->ada_host) teks += "//" + b->host;
    return teks;
}

std::string peristiwa_pesan_dibuang(std::string_view alasan) {
    return "pesan jembatan dibuang: " + std::string(alasan);
}

std::string peristiwa_perintah_gagal(std::string_view perintah, std::string_view pesan) {
    return "perintah " + std::string(perintah) + " gagal: " + tanpa_nilai_argumen(pesan);
}

std::string peristiwa_layar_penuh(bool nyala) { return nyala ? "layar penuh nyala" : "layar penuh mati"; }

std::string peristiwa_peluncuran_diserahkan() { return "peluncuran berikutnya diserahkan ke jendela ini"; }

std::string peristiwa_keluar(int status) { return "keluar dengan status " + std::to_string(status); }

std::string peristiwa_hilang(std::uint64_t jumlah) {
    return std::to_string(jumlah) + " peristiwa catatan hilang";
}

}  // namespace pelanto
