#pragma once
// One line of the support log: the local time with its offset from UTC, then the event, in
// UTF-8, ended by CR LF (the log is read on Windows, in Notepad as often as not):
//
//   2026-12-16 19:05:03.123 +07:00 layar penuh nyala
//
// Whatever the event text holds, the line stays one line of valid UTF-8 of bounded length.

#include <cstddef>
#include <string>
#include <string_view>

namespace pelanto {

// A moment as the clock of the machine shows it.
struct WaktuSetempat {
    int tahun = 1970, bulan = 1, hari = 1;
    int jam = 0, menit = 0, detik = 0, milidetik = 0;
    int selisih_menit = 0;  // local time minus UTC, in minutes (+420 for WIB)
};

// Event texts longer than this (in bytes) are cut at a character boundary and end in "…".
inline constexpr std::size_t PANJANG_PERISTIWA_MAKS = 2000;

// The line for `peristiwa` at `waktu`. Line breaks, tabs and every other control character
// (C0, DEL, C1, U+2028, U+2029) become a space; bytes that are not UTF-8 become U+FFFD.
std::string baris_catatan(const WaktuSetempat& waktu, std::string_view peristiwa);

}  // namespace pelanto
