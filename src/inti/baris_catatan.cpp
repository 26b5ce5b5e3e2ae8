/*
 * Builds one log line: a fixed-layout time stamp written by tulis_angka, then the event copied one
 * character at a time. baca_karakter decides how many bytes belong together and karakter_kendali
 * what becomes a space. The length limit is checked on the bytes written, after replacement, not
 * on those read.
 */
#include "inti/baris_catatan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pelanto {
namespace {

constexpr std::string_view PENGGANTI = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view ELIPSIS = "\xE2\x80\xA6";    // U+2026

// The length of the UTF-8 sequence at the start of `s` and its code point; 0 when the bytes
// there are not a whole, shortest, non-surrogate sequence.
std::size_t baca_karakter(std::string_view s, char32_t& kode) {
    // Needs a non-empty `s`. A result of 0 may still leave a partial value in `kode`.
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n;
    char32_t terkecil;
    if (b0 < 0x80) {
        kode = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, kode = b0 & 0x1F, terkecil = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, kode = b0 & 0x0F, terkecil = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, kode = b0 & 0x07, terkecil = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        kode = (kode << 6) | (b & 0x3F);
    }
    // The bytes C0 AF decode to 0x2F, below the 0x80 that two bytes must reach, so they are
    // refused as overlong.
    if (kode < terkecil || kode > 0x10FFFF || (kode >= 0xD800 && kode <= 0xDFFF)) return 0;
    return n;
}

bool karakter_kendali(char32_t k) {
    return k < 0x20 || (k >= 0x7F && k <= 0x9F) || k == 0x2028 || k == 0x2029;
}

// `nilai` in decimal with leading zeros to `lebar` digits (a negative value as 0).
void tulis_angka(std::string& keluar, int nilai, int lebar) {
    char teks[12];
    // Digits are filled in from the back, lowest first. `lebar` is only a minimum: 12345 at width
    // 4 keeps five digits.
    int i = sizeof teks;
    unsigned n = nilai < 0 ? 0u : static_cast<unsigned>(nilai);
    do {
        teks[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 && i > 0);
    while (static_cast<int>(sizeof teks) - i < lebar && i > 0) teks[--i] = '0';
    keluar.append(teks + i, sizeof teks - static_cast<std::size_t>(i));
}

}  // namespace

std::string baris_catatan(const WaktuSetempat& w, std::string_view peristiwa) {
    std::string baris;
    // The usual stamp takes 31 bytes; the ellipsis and CR LF add at most 5.
    baris.reserve(32 + std::min(peristiwa.size(), PANJANG_PERISTIWA_MAKS) + 8);
    tulis_angka(baris, w.tahun, 4);
    baris += '-';
    tulis_angka(baris, w.bulan, 2);
    baris += '-';
    tulis_angka(baris, w.hari, 2);
    baris += ' ';
    tulis_angka(baris, w.jam, 2);
    baris += ':';
    tulis_angka(baris, w.menit, 2);
    baris += ':';
    tulis_angka(baris, w.detik, 2);
    baris += '.';
    tulis_angka(baris, w.milidetik, 3);
    baris += ' ';
    baris += w.selisih_menit < 0 ? '-' : '+';
    // The sign is already written, and tulis_angka would turn negative parts into 0. An offset of
    // -210 gives "-03:30".
    const int selisih = std::abs(w.selisih_menit);
    tulis_angka(baris, selisih / 60, 2);
    baris += ':';
    tulis_angka(baris, selisih % 60, 2);
    baris += ' ';

    const std::size_t awal = baris.size();
    while (!peristiwa.empty()) {
        char32_t kode = 0;
        const std::size_t n = baca_karakter(peristiwa, kode);
        const std::string_view karakter = n == 0 ? PENGGANTI : karakter_kendali(kode) ? " " : peristiwa.substr(0, n);
        if (baris.size() - awal + karakter.size() > PANJANG_PERISTIWA_MAKS) {
            baris += ELIPSIS;
            break;
        }
        baris += karakter;
        // A bad byte is skipped alone, so a valid character right after it is still read.
        peristiwa.remove_prefix(n == 0 ? 1 : n);
    }
    baris += "\r\n";
    return baris;
}

}  // namespace pelanto
