// The support log's texts from any bytes: a line is always one line of valid UTF-8 with its
// time stamp, ended by CR LF and no longer than its bound; a refused address is always logged
// as a scheme and a host alone; nothing crashes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "inti/baris_catatan.h"
#include "inti/peristiwa_catatan.h"

namespace {

constexpr std::size_t STEMPEL = 31;  // "2026-12-16 19:05:03.123 +07:00 "

bool utf8_sah_tanpa_kendali(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        char32_t k = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t j = 1; j < n; ++j) {
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) return false;
            k = (k << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        }
        if ((n == 2 && k < 0x80) || (n == 3 && k < 0x800) || (n == 4 && k < 0x10000) || k > 0x10FFFF ||
            (k >= 0xD800 && k <= 0xDFFF) || k < 0x20 || (k >= 0x7F && k <= 0x9F) || k == 0x2028 || k == 0x2029)
            return false;
        i += n;
    }
    return true;
}

bool huruf_skema(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t ukuran) {
    const std::string_view masukan(reinterpret_cast<const char*>(data), ukuran);
    const pelanto::WaktuSetempat w{2026, 12, 16, 19, 5, 3, 123, -570};

    const std::string baris = pelanto::baris_catatan(w, masukan);
    if (baris.size() < STEMPEL + 2 || !baris.ends_with("\r\n")) std::abort();
    if (baris.substr(0, STEMPEL) != "2026-12-16 19:05:03.123 -09:30 ") std::abort();
    const std::string_view isi(baris.data() + STEMPEL, baris.size() - STEMPEL - 2);
    if (isi.size() > pelanto::PANJANG_PERISTIWA_MAKS + 3 || !utf8_sah_tanpa_kendali(isi)) std::abort();

    // "navigasi ditolak: " then a scheme, ':', and "//host" when there is one: no path, query,
    // fragment, port or user name.
    const std::string ditolak = pelanto::peristiwa_navigasi_ditolak(masukan);
    constexpr std::string_view AWALAN = "navigasi ditolak: ";
    if (!ditolak.starts_with(AWALAN)) std::abort();
    std::string_view sisa = std::string_view(ditolak).substr(AWALAN.size());
    if (sisa != "alamat tidak terbaca") {
        const auto titik_dua = sisa.find(':');
        if (titik_dua == std::string_view::npos || titik_dua == 0) std::abort();
        for (char c : sisa.substr(0, titik_dua))
            if (!huruf_skema(c)) std::abort();
        sisa.remove_prefix(titik_dua + 1);
        if (!sisa.empty()) {
            if (!sisa.starts_with("//")) std::abort();
            const std::string_view host = sisa.substr(2);
            // An IPv6 host keeps its colons inside brackets; nothing else may name a port.
            if (host.empty() || host.find_first_of("/?#@\\") != std::string_view::npos ||
                (host.front() != '[' && host.find(':') != std::string_view::npos))
                std::abort();
        }
    }

    static_cast<void>(pelanto::peristiwa_perintah_gagal("simpan", masukan));
    return 0;
}
