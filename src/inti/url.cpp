/*
 * Takes a URL apart in one pass from left to right: cleaned text, scheme, authority, then port and
 * host. Special schemes other than file are read as far as the authority, and path, query and
 * fragment are not returned. For other schemes the result holds the scheme and whether it is
 * special, with `ada_host` false and `port` -1. Malformed input ends in nullopt, so callers must
 * test the result before reading a part.
 */
#include "inti/url.h"

#include <array>

namespace pelanto {
namespace {

bool huruf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool angka(char c) { return c >= '0' && c <= '9'; }
char kecil(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int port_bawaan(std::string_view skema) {
    if (skema == "http" || skema == "ws") return 80;
    if (skema == "https" || skema == "wss") return 443;
    if (skema == "ftp") return 21;
    return -1;
}

int nilai_hex(char c) {
    if (angka(c)) return c - '0';
    c = kecil(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Code points the standard forbids in a domain (after percent-decoding).
bool terlarang_di_domain(unsigned char c) {
    // The parameter is unsigned, so bytes from 0x80 up are not taken for controls; urai_url
    // refuses those itself before asking here.
    if (c <= 0x20 || c == 0x7f) return true;
    constexpr std::string_view terlarang = "#%/:<>?@[\\]^|";
    return terlarang.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// Line breaks inside go too, so "ht\ntps:" is judged as "https:". The casts keep bytes from 0x80
// up from counting as negative, and so as controls, where char is signed.
std::string bersihkan_url(std::string_view masukan) {
    while (!masukan.empty() && static_cast<unsigned char>(masukan.front()) <= 0x20) masukan.remove_prefix(1);
    while (!masukan.empty() && static_cast<unsigned char>(masukan.back()) <= 0x20) masukan.remove_suffix(1);
    std::string url;
    url.reserve(masukan.size());
    for (char c : masukan)
        if (c != '\t' && c != '\n' && c != '\r') url.push_back(c);
    return url;
}

std::optional<BagianUrl> urai_url(std::string_view masukan) {
    const std::string url = bersihkan_url(masukan);

    BagianUrl hasil;
    std::size_t i = 0;
    if (url.empty() || !huruf(url[0])) return std::nullopt;
    while (i < url.size() && (huruf(url[i]) || angka(url[i]) || url[i] == '+' || url[i] == '-' || url[i] == '.')) {
        hasil.skema.push_back(kecil(url[i]));
        ++i;
    }
    // A relative reference such as "index.html" runs to its end without a colon and is refused
    // here.
    if (i >= url.size() || url[i] != ':') return std::nullopt;
    ++i;

    constexpr std::array<std::string_view, 6> khusus = {"http", "https", "ws", "wss", "ftp", "file"};
    for (auto k : khusus)
        if (hasil.skema == k) hasil.khusus = true;

    if (!hasil.khusus || hasil.skema == "file") {
        // Only the scheme of such a URL matters to its callers (every one of them refuses a
        // file URL); an authority, if any, is not looked at.
        return hasil;
    }

    // After a special scheme any run of slashes and backslashes leads to the authority.
    while (i < url.size() && (url[i] == '/' || url[i] == '\\')) ++i;
    std::size_t akhir = i;
    while (akhir < url.size() && url[akhir] != '/' && url[akhir] != '\\' && url[akhir] != '?' && url[akhir] != '#')
        ++akhir;
    std::string_view otoritas(url.data() + i, akhir - i);

    // Userinfo never counts as host: the host starts after the last '@'.
    if (auto at = otoritas.rfind('@'); at != std::string_view::npos) otoritas.remove_prefix(at + 1);

    std::string_view host_mentah = otoritas;
    std::string_view port_teks;
    bool ada_port = false;
    // A bracketed host has colons of its own, so the port is looked for only after the closing
    // bracket: "[::1]:8080" gives the host "[::1]", brackets kept, and port 8080. Anything else
    // after the bracket is refused.
    if (!otoritas.empty() && otoritas.front() == '[') {
        auto tutup = otoritas.find(']');
        if (tutup == std::string_view::npos) return std::nullopt;
        host_mentah = otoritas.substr(0, tutup + 1);
        auto sisa = otoritas.substr(tutup + 1);
        if (!sisa.empty()) {
            if (sisa.front() != ':') return std::nullopt;
            ada_port = true;
            port_teks = sisa.substr(1);
        }
    } else if (auto titik_dua = otoritas.find(':'); titik_dua != std::string_view::npos) {
        host_mentah = otoritas.substr(0, titik_dua);
        ada_port = true;
        port_teks = otoritas.substr(titik_dua + 1);
    }

    hasil.port = port_bawaan(hasil.skema);
    if (ada_port && !port_teks.empty()) {
        long port = 0;
        for (char c : port_teks) {
            if (!angka(c)) return std::nullopt;
            port = port * 10 + (c - '0');
            // Tested after each digit, so a long run of digits cannot overflow; 65535 passes and
            // 65536 is refused.
            if (port > 65535) return std::nullopt;
        }
        hasil.port = static_cast<int>(port);
    }

    std::string host;
    if (!host_mentah.empty() && host_mentah.front() == '[') {
        for (char c : host_mentah) {
            if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
            host.push_back(kecil(c));
        }
    } else {
        for (std::size_t j = 0; j < host_mentah.size(); ++j) {
            unsigned char c = static_cast<unsigned char>(host_mentah[j]);
            // Escapes are decoded before the checks below, so "%41" becomes "a" after
            // lower-casing, and "%2F" becomes a slash and is refused. A percent sign without two
            // hex digits stays as it is and is refused as well.
            if (c == '%' && j + 2 < host_mentah.size() && nilai_hex(host_mentah[j + 1]) >= 0 &&
                nilai_hex(host_mentah[j + 2]) >= 0) {
                c = static_cast<unsigned char>(nilai_hex(host_mentah[j + 1]) * 16 + nilai_hex(host_mentah[j + 2]));
                j += 2;
            }
            if (c >= 0x80) return std::nullopt;  // would need IDNA: the engine never hands this over
            if (terlarang_di_domain(c)) return std::nullopt;
            host.push_back(kecil(static_cast<char>(c)));
        }
    }
    if (host.empty()) return std::nullopt;
    hasil.ada_host = !host.empty();
    hasil.host = std::move(host);
    return hasil;
}

}  // namespace pelanto
