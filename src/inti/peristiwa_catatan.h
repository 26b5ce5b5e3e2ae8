#pragma once
// The texts of the support log's events, made in one place so that what the log may hold is
// decided here: addresses only as their scheme and host, bridge messages only by the reason
// they were dropped, command failures by the command's name and its message with no argument
// value in it. Never a stored value, a storage key, print data or the bridge key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelanto {

struct KeteranganMulai {
    std::string_view program;  // "Pelanto Vuzoz", or the headless host's name
    std::string_view versi;
    std::string windows;  // "10.0.19045"; empty when unknown
    // The primary monitor in physical pixels and its scale; 0 when unknown.
    int lebar_monitor = 0, tinggi_monitor = 0, skala_persen = 0;
};

// "mulai: Pelanto Vuzoz 0.1.3; Windows 10.0.19045; monitor utama 1920x1080, skala 150%"
std::string peristiwa_mulai(const KeteranganMulai& k);
// "WebView2 Runtime 131.0.2903.70", or that the version is unknown.
std::string peristiwa_runtime_webview2(std::optional<std::string_view> versi);
// "navigasi ditolak: https://contoh.com": the scheme and host alone, never a path, query,
// port or user name; an address that cannot be read at all says so.
std::string peristiwa_navigasi_ditolak(std::string_view url);
// "pesan jembatan dibuang: <reason>"
std::string peristiwa_pesan_dibuang(std::string_view alasan);
// "perintah simpan gagal: <message>", the message without the argument value that a
// wrong-type refusal quotes ("invalid type: string \"…\", expected a boolean" keeps "string").
std::string peristiwa_perintah_gagal(std::string_view perintah, std::string_view pesan);
// "layar penuh nyala" / "layar penuh mati"
std::string peristiwa_layar_penuh(bool nyala);
// "peluncuran berikutnya diserahkan ke jendela ini": a later launch handed over to the running
// program, whose window came to the front.
std::string peristiwa_peluncuran_diserahkan();
// "keluar dengan status 0"
std::string peristiwa_keluar(int status);
// "12 peristiwa catatan hilang": events the log dropped or could not write.
std::string peristiwa_hilang(std::uint64_t jumlah);

}  // namespace pelanto
