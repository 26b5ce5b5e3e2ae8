/*
 * Turns the text of a printer identifier into one of the TujuanCetak kinds, and writes such
 * targets back as text for messages and turn keys. The prefix picks one parser, and that parser
 * returns either the target or the message of the first test that fails, so the order of its tests
 * decides what the cashier reads. The small number readers return nullopt without any wording,
 * which leaves the message to their callers. Nothing is kept between calls.
 */
#include "perangkat/printer_id.h"

#include <algorithm>
#include <optional>

#include "perangkat/nama_printer.h"

namespace pelanto {
namespace {

// Used when the "lan:" text has no colon; it must itself pass the range test at the end of
// urai_jaringan.
constexpr std::uint16_t PORT_BAWAAN = 9100;

bool digit(char c) { return c >= '0' && c <= '9'; }

// One to `maks` ASCII digits without a leading zero (so never 0 itself).
std::optional<std::uint32_t> angka_tanpa_nol_depan(std::string_view teks, std::size_t maks) {
    // The length is capped before the sum: with the 3 and 6 digits its callers allow, nilai stays
    // at or below 999999.
    if (teks.empty() || teks.size() > maks || teks.front() == '0') return std::nullopt;
    std::uint32_t nilai = 0;
    for (char c : teks) {
        if (!digit(c)) return std::nullopt;
        nilai = nilai * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return nilai;
}

// An optional single "+" and one or more ASCII digits, leading zeros allowed, at most 65535.
std::optional<std::uint16_t> urai_port(std::string_view teks) {
    // Only one sign is removed: "+9100" reads as 9100, while "++9100" fails at the second plus and
    // "+" alone is empty.
    if (!teks.empty() && teks.front() == '+') teks.remove_prefix(1);
    if (teks.empty()) return std::nullopt;
    std::uint32_t nilai = 0;
    for (char c : teks) {
        if (!digit(c)) return std::nullopt;
        nilai = nilai * 10 + static_cast<std::uint32_t>(c - '0');
        // Tested after each digit, so nilai is at most 65535 before the next one and cannot pass
        // 655359.
        if (nilai > 65535) return std::nullopt;  // also keeps a long run of digits from overflowing
    }
    return static_cast<std::uint16_t>(nilai);
}

// Exactly four dot-separated decimal numbers of one to three digits, each at most 255 and
// without a leading zero (a lone 0 is fine).
std::optional<std::array<std::uint8_t, 4>> urai_ipv4(std::string_view teks) {
    std::array<std::uint8_t, 4> alamat{};
    for (std::size_t i = 0; i < 4; ++i) {
        std::size_t panjang = 0;
        while (panjang < teks.size() && digit(teks[panjang])) ++panjang;
        // The length test comes first for "0" to pass and "01" to fail; three digits keep nilai at
        // 999 or less.
        if (panjang == 0 || panjang > 3 || (panjang > 1 && teks[0] == '0')) return std::nullopt;
        unsigned nilai = 0;
        for (std::size_t k = 0; k < panjang; ++k) nilai = nilai * 10 + static_cast<unsigned>(teks[k] - '0');
        if (nilai > 255) return std::nullopt;
        alamat[i] = static_cast<std::uint8_t>(nilai);
        teks.remove_prefix(panjang);
        if (i < 3) {
            if (teks.empty() || teks.front() != '.') return std::nullopt;
            teks.remove_prefix(1);
        }
    }
    if (!teks.empty()) return std::nullopt;
    return alamat;
}

// 10/8, 172.16/12, 192.168/16 and link-local 169.254/16.
bool alamat_lokal(const std::array<std::uint8_t, 4>& a) {
    return a[0] == 10 || (a[0] == 172 && a[1] >= 16 && a[1] <= 31) || (a[0] == 192 && a[1] == 168) ||
           (a[0] == 169 && a[1] == 254);
}

Hasil<TujuanCetak> urai_windows(std::string_view nama, PrinterOS& printer) {
    auto terpasang = nama_printer_windows(printer);
    if (!terpasang) return terpasang.galat();
    const auto& daftar = terpasang.nilai();
    // A name that starts with two backslashes, the form of a printer shared by another computer,
    // is refused even when it is listed.
    if (nama.empty() || nama.starts_with("\\\\") || std::find(daftar.begin(), daftar.end(), nama) == daftar.end())
        return gagal("Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.");
    return TujuanCetak{PrinterWindows{std::string(nama)}};
}

Hasil<TujuanCetak> urai_jaringan(std::string_view sisa) {
    std::string_view teks_alamat = sisa;
    std::uint16_t port = PORT_BAWAAN;
    if (const auto titik_dua = sisa.rfind(':'); titik_dua != std::string_view::npos) {
        teks_alamat = sisa.substr(0, titik_dua);
        const auto p = urai_port(sisa.substr(titik_dua + 1));
        if (!p) return gagal("Port printer tidak sah.");
        port = *p;
    }
    const auto alamat = urai_ipv4(teks_alamat);
    if (!alamat) return gagal("Alamat IP printer tidak sah.");
    if (!alamat_lokal(*alamat))
        return gagal("Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x).");
    if (port < 9100 || port > 9109) return gagal("Port printer harus 9100–9109.");
    return TujuanCetak{PrinterJaringan{*alamat, port}};
}

Hasil<TujuanCetak> urai_com(std::string_view sisa) {
    const auto titik_dua = sisa.find(':');
    // With no colon titik_dua is npos, and substr then takes the whole text.
    const auto nomor = nomor_port_com(sisa.substr(0, titik_dua));
    if (!nomor) return gagal("Nama port printer harus COM1 sampai COM255. Pilih ulang printer dari daftar port COM.");
    if (titik_dua == std::string_view::npos) return TujuanCetak{PrinterCom{*nomor, KECEPATAN_COM_BAWAAN}};
    sisa.remove_prefix(titik_dua + 1);
    const auto titik_dua_lagi = sisa.find(':');
    // Six digits are enough for 115200. "COM5:" reaches this with an empty text and gets the speed
    // message, not the default speed.
    const auto baud = angka_tanpa_nol_depan(sisa.substr(0, titik_dua_lagi), 6);
    if (!baud || std::find(KECEPATAN_COM.begin(), KECEPATAN_COM.end(), *baud) == KECEPATAN_COM.end())
        return gagal(
            "Kecepatan port printer harus 1200, 2400, 4800, 9600, 19200, 38400, 57600, atau 115200.");
    // Even a bare second colon, as in "COM5:9600:", ends here.
    if (titik_dua_lagi != std::string_view::npos)
        return gagal("Ada teks berlebih setelah kecepatan port printer. Pilih ulang printer dari daftar port COM.");
    return TujuanCetak{PrinterCom{*nomor, *baud}};
}

}  // namespace

std::optional<unsigned> nomor_port_com(std::string_view nama) {
    if (!nama.starts_with("COM")) return std::nullopt;
    const auto nomor = angka_tanpa_nol_depan(nama.substr(3), 3);
    // Three digits let up to 999 through, so the upper bound is tested here; 0 was already refused
    // as a leading zero.
    if (!nomor || *nomor > 255) return std::nullopt;
    return static_cast<unsigned>(*nomor);
}

std::string nama_port(const PrinterCom& printer) { return "COM" + std::to_string(printer.nomor); }

// Leaves the speed out so that "com:COM5:9600" and "com:COM5:19200" wait for each other: both need
// the same port.
std::string kunci_giliran(const PrinterCom& printer) { return "com:" + nama_port(printer); }

std::string tulis_alamat(const PrinterJaringan& printer) {
    std::string teks;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) teks += '.';
        // to_string writes the byte as a number; appending the byte itself would add a single
        // character.
        teks += std::to_string(printer.alamat[i]);
    }
    teks += ':';
    teks += std::to_string(printer.port);
    return teks;
}

std::string kunci_giliran(const PrinterJaringan& printer) { return "lan:" + tulis_alamat(printer); }

Hasil<TujuanCetak> urai_printer_id(std::string_view printer_id, PrinterOS& printer) {
    if (printer_id.starts_with("usb:")) return urai_windows(printer_id.substr(4), printer);
    if (printer_id.starts_with("lan:")) return urai_jaringan(printer_id.substr(4));
    if (printer_id.starts_with("com:")) return urai_com(printer_id.substr(4));
    if (printer_id.starts_with("bt:"))
        return gagal(
            "Printer Bluetooth belum didukung di aplikasi Windows. Pasangkan printer di Pengaturan Windows lalu "
            "pilih dari daftar printer.");
    return gagal("Printer tidak dikenal. Pilih ulang printer di halaman Printer struk.");
}

}  // namespace pelanto
