#include "perangkat/printer_com.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perangkat/buka_laci.h"
#include "perangkat/kirim_cetak.h"
#include "perangkat/status_printer.h"
#include "jam_langkah.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

// The list Windows gives is in no order and may hold what is not a COM port; the page gets
// each port once, by number, named as Windows names it or else by its port name.
TEST(PrinterComTest, DaftarPortUrutNomorDanNama) {
    PortComPalsu port;
    port.daftar = std::vector<PortComTerpasang>{
        {u"COM10", u"USB-SERIAL CH340 (COM10)"},
        {u"COM5", u"Standard Serial over Bluetooth link (COM5)"},
        {u"COM2", u""},
        {u"LPT1", u"Printer Port (LPT1)"},
        {u"com3", u"kecil"},
        {u"COM5", u"kedua kali"},
        {u"COM4", u"Rusak\xD800"},  // a friendly name that is not valid UTF-16
        {u"COM1\xD800", u"x"},
        {u"COM256", u"terlalu besar"},
        {u"COM1", u"Communications Port (COM1)"},
    };
    auto daftar = daftar_port_com(port);
    ASSERT_TRUE(daftar.ok());
    const std::vector<PortCom> harapan{
        {"com:COM1", "Communications Port (COM1)"},
        {"com:COM2", "COM2"},
        {"com:COM4", "COM4"},
        {"com:COM5", "Standard Serial over Bluetooth link (COM5)"},
        {"com:COM10", "USB-SERIAL CH340 (COM10)"},
    };
    EXPECT_EQ(daftar.nilai(), harapan);
    const std::vector<PortCom> dua{harapan[0], harapan[3]};
    EXPECT_EQ(tulis_daftar_port_com(dua),
              R"j([{"printerId":"com:COM1","nama":"Communications Port (COM1)"},)j"
              R"j({"printerId":"com:COM5","nama":"Standard Serial over Bluetooth link (COM5)"}])j");
    EXPECT_EQ(tulis_daftar_port_com({}), "[]");

    port.daftar = std::nullopt;
    auto gagal_baca = daftar_port_com(port);
    ASSERT_FALSE(gagal_baca.ok());
    EXPECT_EQ(gagal_baca.pesan(), "Gagal membaca daftar port COM.");
}

// Every command that reaches a printer opens the port with its number and speed and says why
// it did not open in the cashier's words.
TEST(PrinterComTest, PortYangTidakTerbukaPunyaPesannya) {
    struct Kasus {
        AkhirBukaCom akhir;
        std::string pesan;
    };
    const Kasus kasus[] = {
        {AkhirBukaCom::tidak_ada,
         "Port COM7 tidak ada di komputer ini. Pasangkan ulang printer di Pengaturan Windows, lalu pilih ulang dari "
         "daftar port COM."},
        {AkhirBukaCom::dipakai, "Port COM7 sedang dipakai program lain. Tutup program itu, lalu coba lagi."},
        {AkhirBukaCom::tidak_tersambung,
         "Printer di COM7 tidak tersambung. Nyalakan printer, atau pasangkan ulang printer di Pengaturan "
         "Bluetooth Windows."},
        {AkhirBukaCom::gagal_disetel, "Port COM7 menolak kecepatan 19200. Pilih kecepatan lain untuk printer ini."},
    };
    const std::vector<std::uint8_t> data{0x1B, 0x40};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.pesan);
        PrinterPalsu printer;
        printer.com.akhir_buka = {k.akhir};
        const auto cetak = kirim_cetak(printer, "com:COM7:19200", data);
        ASSERT_FALSE(cetak.ok());
        EXPECT_EQ(cetak.pesan(), k.pesan);
        const auto laci = buka_laci(printer, "com:COM7:19200", OpsiLaci{});
        ASSERT_FALSE(laci.ok());
        EXPECT_EQ(laci.pesan(), k.pesan);
        ASSERT_EQ(printer.com.dibuka.size(), 2u);
        EXPECT_EQ(printer.com.dibuka[0].nomor, 7u);
        EXPECT_EQ(printer.com.dibuka[0].baud, 19200u);
        EXPECT_EQ(printer.com.dibuka[0].batas, BATAS_BUKA_COM);
        // The status of a link that does not come up is offline; the rest are faults.
        auto status = periksa_status_printer(printer, "com:COM7:19200");
        if (k.akhir == AkhirBukaCom::tidak_tersambung) {
            ASSERT_TRUE(status.ok());
            EXPECT_EQ(status.nilai(), (StatusPrinter{KeadaanPrinter::offline, SumberStatus::port, std::nullopt}));
        } else {
            ASSERT_FALSE(status.ok());
            EXPECT_EQ(status.pesan(), k.pesan);
        }
    }
}

// A port that takes a few bytes at a time still gets the whole receipt, byte for byte, on one
// opening; and the drawer's kick is the same bytes as to any printer.
TEST(PrinterComTest, SemuaBitaSampaiDalamSatuPembukaan) {
    PrinterPalsu printer;
    printer.com.bita_per_tawaran = 7;
    std::vector<std::uint8_t> data(10'000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 5);
    ASSERT_TRUE(kirim_cetak(printer, "com:COM3", data).ok());
    ASSERT_TRUE(buka_laci(printer, "com:COM3", OpsiLaci{PinLaci::lima, false}).ok());
    ASSERT_TRUE(buka_laci(printer, "com:COM3", OpsiLaci{PinLaci::dua, true}).ok());
    ASSERT_EQ(printer.com.diterima.size(), 3u);
    EXPECT_EQ(printer.com.diterima[0], data);
    EXPECT_EQ(printer.com.diterima[1], (std::vector<std::uint8_t>{0x1B, 0x70, 0x01, 0x19, 0xFA}));
    EXPECT_EQ(printer.com.diterima[2], (std::vector<std::uint8_t>{0x10, 0x14, 0x01, 0x00, 0x01}));
    EXPECT_EQ(printer.com.ditutup, 3);
    EXPECT_EQ(printer.com.dibuka[0].baud, KECEPATAN_COM_BAWAAN);
}

// A port that took every byte into its queue has not sent them: "ok" only once its queue is
// empty, and the queue is held to the stall rule and the whole-job bound as the bytes were.
TEST(PrinterComTest, OkHanyaSetelahAntreanPortKosong) {
    using namespace std::chrono;
    using Antrean = std::vector<std::optional<std::uint64_t>>;
    const auto ulang = [](Antrean a, std::size_t kali, std::optional<std::uint64_t> n) {
        a.insert(a.end(), kali, n);
        return a;
    };
    std::vector<std::uint64_t> turun(5000);
    for (std::size_t i = 0; i < turun.size(); ++i) turun[i] = 9000 - i;
    struct Kasus {
        const char* nama;
        Antrean antrean;  // one count a look, JEDA_LIHAT_ANTREAN apart; the last repeats
        std::optional<seconds> batas;
        bool ok;
        milliseconds selesai;  // when it ended, on the fake clock
    };
    const Kasus kasus[] = {
        {"the queue drains", {3000, 2000, 1000, 0}, std::nullopt, true, milliseconds(30)},
        {"the queue never moves", {3000}, std::nullopt, false, seconds(10)},
        {"still twice for 9.9 s, then drains", ulang(ulang(ulang({}, 990, 3000), 990, 2000), 1, 0), std::nullopt, true,
         milliseconds(19'800)},
        {"moving a byte a look, past batasDetik", Antrean(turun.begin(), turun.end()), seconds(3), false, seconds(3)},
        {"the port fails while its queue drains", {3000, std::nullopt}, std::nullopt, false, milliseconds(10)},
    };
    const std::vector<std::uint8_t> data(10'000, 0x41);
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        PortComPalsu port;
        port.antrean = k.antrean;
        JamLangkah jam;
        const auto hasil = kirim_ke_com(port, PrinterCom{6, 9600}, data, k.batas, jam);
        EXPECT_EQ(hasil.ok(), k.ok);
        if (!hasil.ok()) {
            EXPECT_EQ(hasil.pesan(),
                      "Gagal mengirim data ke printer di COM6. Periksa printer menyala, kertasnya, dan tutupnya.");
        }
        EXPECT_EQ(duration_cast<milliseconds>(jam.t - jam.awal), k.selesai);
        EXPECT_EQ(port.ditutup, 1);
    }
}

// Status over the port: all three replies read as over a network; an unanswered request
// closes the port (its late reply goes with it) and the next is asked on the port opened
// again, so no reply at all is three openings, every one closed.
TEST(PrinterComTest, StatusLewatPort) {
    PrinterPalsu siap;
    siap.com.jawab = {{1, 0x12}, {2, 0x12}, {4, 0x12}};
    auto status = periksa_status_printer(siap, "com:COM4");
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.nilai().keadaan, KeadaanPrinter::siap);
    EXPECT_EQ(status.nilai().sumber, SumberStatus::printer);
    EXPECT_EQ(siap.com.dibuka.size(), 1u);
    EXPECT_EQ(siap.com.diterima[0], (std::vector<std::uint8_t>{0x10, 0x04, 1, 0x10, 0x04, 2, 0x10, 0x04, 4}));

    PrinterPalsu habis;
    habis.com.jawab = {{1, 0x1A}, {2, 0x32}, {4, 0x7E}};
    status = periksa_status_printer(habis, "com:COM4");
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.nilai().keadaan, KeadaanPrinter::kertas_habis);

    PrinterPalsu diam;
    status = periksa_status_printer(diam, "com:COM4");
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.nilai(), (StatusPrinter{KeadaanPrinter::tidak_diketahui, SumberStatus::port, std::nullopt}));
    EXPECT_EQ(diam.com.dibuka.size(), 3u);
    EXPECT_EQ(diam.com.ditutup, 3);
    for (const auto& b : diam.com.diterima) EXPECT_EQ(b.size(), 3u);
}

}  // namespace
}  // namespace pelanto
