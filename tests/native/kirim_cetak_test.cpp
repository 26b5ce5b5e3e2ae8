#include "perangkat/kirim_cetak.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "perangkat/kirim_bertahap.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

const std::vector<std::uint8_t> STRUK{0x1B, 0x40, 'A', 0x00, 0x0A, 0x1D, 0x56, 0x00};

TEST(KirimCetakTest, PesanSpoolerMenyebutNamaPrinter) {
    const std::pair<AkhirSpooler, const char*> kasus[] = {
        {AkhirSpooler::terkirim, nullptr},
        {AkhirSpooler::tidak_terbuka, "Printer \"Kasir \"A\"\\B\" tidak ditemukan di Windows."},
        {AkhirSpooler::dokumen_ditolak, "Printer \"Kasir \"A\"\\B\" menolak pekerjaan cetak."},
        {AkhirSpooler::gagal_menulis, "Gagal mengirim data ke printer \"Kasir \"A\"\\B\"."},
    };
    for (const auto& [akhir, pesan] : kasus) {
        PrinterPalsu printer({u"Kasir \"A\"\\B"});
        printer.akhir_spooler = akhir;
        auto hasil = kirim_cetak(printer, "usb:Kasir \"A\"\\B", STRUK);
        if (pesan) {
            ASSERT_FALSE(hasil.ok());
            EXPECT_EQ(hasil.pesan(), pesan);
        } else {
            EXPECT_TRUE(hasil.ok());
        }
        ASSERT_EQ(printer.cetakan.size(), 1u);
        EXPECT_EQ(printer.cetakan[0].nama, u"Kasir \"A\"\\B");
        EXPECT_EQ(printer.cetakan[0].data, STRUK);
    }
}

TEST(KirimCetakTest, PesanJaringanMenyebutAlamatDanPort) {
    struct Kasus {
        const char* id;
        AkhirJaringan akhir;
        const char* pesan;
    };
    const Kasus kasus[] = {
        {"lan:192.168.1.50", AkhirJaringan::terkirim, nullptr},
        {"lan:192.168.1.50", AkhirJaringan::tidak_tersambung,
         "Printer 192.168.1.50:9100 tidak menjawab. Periksa printer menyala dan satu jaringan."},
        {"lan:10.0.0.7:+09105", AkhirJaringan::tidak_tersambung,
         "Printer 10.0.0.7:9105 tidak menjawab. Periksa printer menyala dan satu jaringan."},
        {"lan:172.16.0.0", AkhirJaringan::gagal_mengirim, "Gagal mengirim data ke printer jaringan."},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.id);
        PrinterPalsu printer;
        printer.akhir_jaringan = k.akhir;
        auto hasil = kirim_cetak(printer, k.id, STRUK);
        if (k.pesan) {
            ASSERT_FALSE(hasil.ok());
            EXPECT_EQ(hasil.pesan(), k.pesan);
        } else {
            EXPECT_TRUE(hasil.ok());
        }
        ASSERT_EQ(printer.kiriman.size(), 1u);
        EXPECT_EQ(printer.kiriman[0].data, STRUK);
        EXPECT_EQ(printer.jumlah_baca, 0);
    }
}

// The spooler is given back exactly the UTF-16 name Windows listed, also outside the BMP.
TEST(KirimCetakTest, NamaKembaliKeSpoolerPersisSepertiDariWindows) {
    const std::u16string nama = u"Kasir \U0001F35C Dapur é";
    PrinterPalsu printer({nama});
    ASSERT_TRUE(kirim_cetak(printer, "usb:Kasir \U0001F35C Dapur é", {}).ok());
    ASSERT_EQ(printer.cetakan.size(), 1u);
    EXPECT_EQ(printer.cetakan[0].nama, nama);
    EXPECT_TRUE(printer.cetakan[0].data.empty());  // an empty receipt is still one job
}

TEST(KirimBertahapTest, PotonganTerimaSebagianDanGagal) {
    using Tawaran = std::vector<std::pair<std::size_t, int>>;
    struct Kasus {
        std::size_t panjang;
        int terima_paling_banyak;  // what each call takes at most; 0 or less is what it reports
        bool hasil;
        Tawaran tawaran;
    };
    constexpr int MAKS = INT_MAX;
    const Kasus kasus[] = {
        {0, 10, true, {}},
        {10, 3, true, {{0, 10}, {3, 7}, {6, 4}, {9, 1}}},
        {10, 100, true, {{0, 10}}},
        {10, 0, false, {{0, 10}}},
        {10, -1, false, {{0, 10}}},
        // No buffer this large exists; the loop only does the arithmetic.
        {5'000'000'000ull, MAKS, true, {{0, MAKS}, {2'147'483'647ull, MAKS}, {4'294'967'294ull, 705'032'706}}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.panjang);
        Tawaran tawaran;
        const bool hasil = kirim_bertahap(k.panjang, [&](std::size_t awal, int jumlah) {
            tawaran.emplace_back(awal, jumlah);
            return k.terima_paling_banyak <= 0 ? k.terima_paling_banyak : std::min(jumlah, k.terima_paling_banyak);
        });
        EXPECT_EQ(hasil, k.hasil);
        EXPECT_EQ(tawaran, k.tawaran);
    }
}

}  // namespace
}  // namespace pelanto
