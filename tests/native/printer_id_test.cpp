#include "perangkat/printer_id.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "perangkat/kirim_cetak.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

const std::string TIDAK_TERPASANG = "Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.";
const std::string TIDAK_DIKENAL = "Printer tidak dikenal. Pilih ulang printer di halaman Printer struk.";
const std::string BLUETOOTH =
    "Printer Bluetooth belum didukung di aplikasi Windows. Pasangkan printer di Pengaturan Windows lalu pilih dari "
    "daftar printer.";
const std::string PORT_TIDAK_SAH = "Port printer tidak sah.";
const std::string ALAMAT_TIDAK_SAH = "Alamat IP printer tidak sah.";
const std::string BUKAN_LOKAL =
    "Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x).";
const std::string PORT_DI_LUAR = "Port printer harus 9100–9109.";
const std::string NAMA_PORT_COM = "Nama port printer harus COM1 sampai COM255. Pilih ulang printer dari daftar port COM.";
const std::string KECEPATAN_COM =
    "Kecepatan port printer harus 1200, 2400, 4800, 9600, 19200, 38400, 57600, atau 115200.";
const std::string BERLEBIH_COM = "Ada teks berlebih setelah kecepatan port printer. Pilih ulang printer dari daftar port COM.";

using Harapan = std::variant<std::string, TujuanCetak>;

TujuanCetak windows(std::string nama) { return PrinterWindows{std::move(nama)}; }
TujuanCetak jaringan(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port) {
    return PrinterJaringan{{a, b, c, d}, port};
}
TujuanCetak com(unsigned nomor, std::uint32_t baud) { return PrinterCom{nomor, baud}; }

std::vector<std::u16string> terpasang() {
    return {u"Kasir Depan", u"epson", u"Epson", u"EPSON 2", u"\\\\SERVER\\Dapur", u"Bar\xD800"};
}

struct Kasus {
    std::string id;
    Harapan harapan;
};

// Every identifier goes through urai_printer_id and through kirim_cetak with the same seam:
// a refusal must open no printer and make no connection, an accepted one exactly one.
TEST(PrinterIdTest, BentukAturanDanPesan) {
    const Kasus kasus[] = {
        // Windows form: byte-for-byte against the installed list, read even for an empty name.
        {"usb:Kasir Depan", windows("Kasir Depan")},
        {"usb:Epson", windows("Epson")},
        {"usb:epson", windows("epson")},
        {"usb:EPSON 2", windows("EPSON 2")},
        {"usb:kasir depan", TIDAK_TERPASANG},
        {"usb:Kasir Depan ", TIDAK_TERPASANG},
        {"usb: Kasir Depan", TIDAK_TERPASANG},
        {"usb:", TIDAK_TERPASANG},
        {"usb:\\\\SERVER\\Dapur", TIDAK_TERPASANG},  // a connection to another computer's printer
        {"usb:Bar", TIDAK_TERPASANG},                // its name was not valid UTF-16, so it is not listed
        {"usb:Dapur Belakang", TIDAK_TERPASANG},     // not installed, or removed since the list was shown
        {"USB:Kasir Depan", TIDAK_DIKENAL},
        {" usb:Kasir Depan", TIDAK_DIKENAL},
        {"usb", TIDAK_DIKENAL},
        // Network form: port text, then address text, then address block, then port range.
        {"lan:192.168.1.50", jaringan(192, 168, 1, 50, 9100)},
        {"lan:192.168.1.50:9101", jaringan(192, 168, 1, 50, 9101)},
        {"lan:192.168.1.50:+9101", jaringan(192, 168, 1, 50, 9101)},
        {"lan:192.168.1.50:09101", jaringan(192, 168, 1, 50, 9101)},
        {"lan:192.168.1.50:00000000000000009109", jaringan(192, 168, 1, 50, 9109)},
        {"lan:10.0.0.7:9100", jaringan(10, 0, 0, 7, 9100)},
        {"lan:172.16.0.1", jaringan(172, 16, 0, 1, 9100)},
        {"lan:172.31.255.1", jaringan(172, 31, 255, 1, 9100)},
        {"lan:169.254.3.7", jaringan(169, 254, 3, 7, 9100)},
        {"lan:0.0.0.0", BUKAN_LOKAL},
        {"lan:192.168.1.50:", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:-9100", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:70000", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:65536", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:+", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:-", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:++9101", PORT_TIDAK_SAH},
        {"lan:192.168.1.50: 9101", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:9101 ", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:91O1", PORT_TIDAK_SAH},
        {"lan:192.168.1.50:99999999999999999999999", PORT_TIDAK_SAH},
        {"lan:8.8.8.8:99999", PORT_TIDAK_SAH},  // the port is judged before the address
        {"lan:printer.local:x", PORT_TIDAK_SAH},
        {"lan:", ALAMAT_TIDAK_SAH},
        {"lan::9100", ALAMAT_TIDAK_SAH},
        {"lan:printer.local", ALAMAT_TIDAK_SAH},
        {"lan:192.168.01.5", ALAMAT_TIDAK_SAH},
        {"lan:0192.168.1.5", ALAMAT_TIDAK_SAH},
        {"lan:192.168.1", ALAMAT_TIDAK_SAH},
        {"lan:192.168.1.5.6", ALAMAT_TIDAK_SAH},
        {"lan:192.168.1.50:9100:1", ALAMAT_TIDAK_SAH},  // split at the last ":"
        {"lan:192.168.1.256", ALAMAT_TIDAK_SAH},
        {"lan:192.168.1.1000", ALAMAT_TIDAK_SAH},
        {"lan:192..1.5", ALAMAT_TIDAK_SAH},
        {"lan:192.168.1.", ALAMAT_TIDAK_SAH},
        {"lan:.192.168.1.5", ALAMAT_TIDAK_SAH},
        {"lan: 192.168.1.50", ALAMAT_TIDAK_SAH},
        {"lan:192.168.1.50 ", ALAMAT_TIDAK_SAH},
        {"lan:+192.168.1.50", ALAMAT_TIDAK_SAH},
        {"lan:[::1]:9100", ALAMAT_TIDAK_SAH},
        {"lan:::1", ALAMAT_TIDAK_SAH},
        {"lan:１92.168.1.50", ALAMAT_TIDAK_SAH},  // a full-width digit is no ASCII digit
        {"lan:172.15.0.9", BUKAN_LOKAL},
        {"lan:172.32.0.9", BUKAN_LOKAL},
        {"lan:169.253.3.7", BUKAN_LOKAL},
        {"lan:192.169.0.1", BUKAN_LOKAL},
        {"lan:127.0.0.1:9100", BUKAN_LOKAL},
        {"lan:8.8.8.8:9100", BUKAN_LOKAL},
        {"lan:8.8.8.8:80", BUKAN_LOKAL},  // the block is judged before the port range
        {"lan:192.168.1.50:9110", PORT_DI_LUAR},
        {"lan:192.168.1.50:9099", PORT_DI_LUAR},
        {"lan:192.168.1.50:0", PORT_DI_LUAR},
        {"lan:10.0.0.7:80", PORT_DI_LUAR},
        {"LAN:192.168.1.50", TIDAK_DIKENAL},
        // COM form: the port's name, then the speed, then what follows it.
        {"com:COM5", com(5, 9600)},
        {"com:COM1", com(1, 9600)},
        {"com:COM255", com(255, 9600)},
        {"com:COM10:115200", com(10, 115200)},
        {"com:COM3:1200", com(3, 1200)},
        {"com:COM3:57600", com(3, 57600)},
        {"com:COM0", NAMA_PORT_COM},
        {"com:COM256", NAMA_PORT_COM},
        {"com:COM05", NAMA_PORT_COM},
        {"com:COM1000", NAMA_PORT_COM},
        {"com:com5", NAMA_PORT_COM},  // Windows writes it "COM5", and so does the list
        {"com:Com5", NAMA_PORT_COM},
        {"com:COM", NAMA_PORT_COM},
        {"com:", NAMA_PORT_COM},
        {"com:COM 5", NAMA_PORT_COM},
        {"com: COM5", NAMA_PORT_COM},
        {"com:COM5 ", NAMA_PORT_COM},
        {"com:COM+5", NAMA_PORT_COM},
        {"com:LPT1", NAMA_PORT_COM},
        {"com:\\\\.\\COM5", NAMA_PORT_COM},
        {"com:COM５", NAMA_PORT_COM},  // a full-width digit
        {"com:COM999:7", NAMA_PORT_COM},  // the name is judged before the speed
        {"com:COM5:", KECEPATAN_COM},
        {"com:COM5:9601", KECEPATAN_COM},
        {"com:COM5:09600", KECEPATAN_COM},
        {"com:COM5:+9600", KECEPATAN_COM},
        {"com:COM5: 9600", KECEPATAN_COM},
        {"com:COM5:9600 ", KECEPATAN_COM},
        {"com:COM5:300", KECEPATAN_COM},
        {"com:COM5:230400", KECEPATAN_COM},
        {"com:COM5:99999999999999999999", KECEPATAN_COM},
        {"com:COM5:x:9600", KECEPATAN_COM},  // the speed is judged before what follows it
        {"com:COM5:9600:", BERLEBIH_COM},
        {"com:COM5:9600:8N1", BERLEBIH_COM},
        {"com:COM5:115200:115200", BERLEBIH_COM},
        {"COM:COM5", TIDAK_DIKENAL},
        {"com", TIDAK_DIKENAL},
        {"COM5", TIDAK_DIKENAL},
        // Bluetooth, and everything else.
        {"bt:", BLUETOOTH},
        {"bt:00:11:22:33:44:55", BLUETOOTH},
        {"bt", TIDAK_DIKENAL},
        {"BT:00:11", TIDAK_DIKENAL},
        {"", TIDAK_DIKENAL},
        {"x", TIDAK_DIKENAL},
        {"serial:COM1", TIDAK_DIKENAL},
    };
    const std::vector<std::uint8_t> data{0x1B, 0x40, 0x00};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.id);
        PrinterPalsu printer(terpasang());
        auto hasil = urai_printer_id(k.id, printer);
        EXPECT_EQ(printer.jumlah_baca, k.id.starts_with("usb:") ? 1 : 0);

        PrinterPalsu untuk_kirim(terpasang());
        auto kirim = kirim_cetak(untuk_kirim, k.id, data);
        if (const auto* pesan = std::get_if<std::string>(&k.harapan)) {
            ASSERT_FALSE(hasil.ok());
            EXPECT_EQ(hasil.pesan(), *pesan);
            ASSERT_FALSE(kirim.ok());
            EXPECT_EQ(kirim.pesan(), *pesan);
            EXPECT_TRUE(untuk_kirim.tak_tersentuh());
            continue;
        }
        ASSERT_TRUE(hasil.ok()) << hasil.pesan();
        EXPECT_EQ(hasil.nilai(), std::get<TujuanCetak>(k.harapan));
        EXPECT_TRUE(kirim.ok());
        EXPECT_EQ(untuk_kirim.cetakan.size() + untuk_kirim.kiriman.size() + untuk_kirim.com.dibuka.size(), 1u);
    }
}

TEST(PrinterIdTest, DaftarYangGagalDibacaDilaporkanLebihDulu) {
    for (const char* id : {"usb:", "usb:Kasir Depan", "usb:\\\\SERVER\\Dapur"}) {
        SCOPED_TRACE(id);
        PrinterPalsu printer;
        printer.daftar = std::nullopt;
        auto hasil = kirim_cetak(printer, id, {});
        ASSERT_FALSE(hasil.ok());
        EXPECT_EQ(hasil.pesan(), "Gagal membaca daftar printer Windows.");
        EXPECT_TRUE(printer.tak_tersentuh());
    }
    // The other forms never read the list, so its failure cannot reach them.
    PrinterPalsu printer;
    printer.daftar = std::nullopt;
    EXPECT_TRUE(urai_printer_id("lan:10.0.0.7", printer).ok());
    EXPECT_EQ(printer.jumlah_baca, 0);
}

// Even should Windows list a printer with an empty name, "usb:" names no printer.
TEST(PrinterIdTest, NamaKosongTidakPernahDiterima) {
    PrinterPalsu printer({u"", u"Kasir"});
    auto hasil = kirim_cetak(printer, "usb:", {});
    ASSERT_FALSE(hasil.ok());
    EXPECT_EQ(hasil.pesan(), TIDAK_TERPASANG);
    EXPECT_TRUE(printer.tak_tersentuh());
}

TEST(PrinterIdTest, DaftarDibacaUlangSetiapKali) {
    PrinterPalsu printer({u"Kasir"});
    EXPECT_TRUE(urai_printer_id("usb:Kasir", printer).ok());
    printer.daftar = std::vector<std::u16string>{u"Dapur"};  // Kasir removed, Dapur added
    auto hasil = urai_printer_id("usb:Kasir", printer);
    ASSERT_FALSE(hasil.ok());
    EXPECT_EQ(hasil.pesan(), TIDAK_TERPASANG);
    EXPECT_TRUE(urai_printer_id("usb:Dapur", printer).ok());
    EXPECT_EQ(printer.jumlah_baca, 3);
}

}  // namespace
}  // namespace pelanto
