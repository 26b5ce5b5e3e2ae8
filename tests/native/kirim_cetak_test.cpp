#include "perangkat/kirim_cetak.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "perangkat/kirim_bertahap.h"
#include "jam_langkah.h"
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

// A drawn receipt's layout: ESC @ and three bands (the last one row), then a cut.
std::vector<std::uint8_t> struk_pita() {
    std::vector<std::uint8_t> b{0x1B, 0x40};
    for (std::uint8_t baris : {2, 2, 1}) {
        b.insert(b.end(), {0x1D, 0x76, 0x30, 0x00, 3, 0, baris, 0});
        b.insert(b.end(), std::size_t(3) * baris, 0x10);  // a band may hold any byte, even a command's
    }
    b.insert(b.end(), {0x1D, 0x56, 66, 0});
    return b;
}

TEST(KirimBerjagaTest, PotonganPitaUtuhLainnyaPerEmpatKiB) {
    const auto struk = struk_pita();
    auto pendek = struk;
    pendek.resize(2 + 8 + 6 + 5);  // the second band cut short
    std::vector<std::uint8_t> teks(2 * BITA_POTONGAN + 1, 'A');
    std::vector<std::uint8_t> tanpa_pita{0x1B, 0x40, 'A'};
    const std::pair<const std::vector<std::uint8_t>*, std::vector<std::size_t>> kasus[] = {
        {&struk, {16, 30, 41, 45}},  // ESC @ rides with the first band; the cut is the last piece
        {&pendek, {16, 21}},
        {&teks, {4096, 8192, 8193}},
        {&tanpa_pita, {3}},
    };
    for (const auto& [data, ujung] : kasus) EXPECT_EQ(ujung_potongan(*data), ujung) << data->size();
    EXPECT_TRUE(ujung_potongan({}).empty());
}

// The stall and whole-job bounds over scripted printers. Each offer takes `ambil` bytes
// after `detik` seconds (0 bytes: nothing came and the wait ran to its tenggat; -1: the
// connection failed; LEBIH: it claims one more than it was offered).
TEST(KirimBerjagaTest, GagalHanyaSaatMacetAtauBatasPekerjaan) {
    using namespace std::chrono;
    struct Langkah {
        double detik;
        long long ambil;
    };
    struct Kasus {
        const char* nama;
        std::optional<int> batas_detik;
        std::vector<Langkah> langkah;  // the last repeats
        bool hasil;
        double selesai_detik;  // when the delivery ended, on the fake clock
    };
    constexpr long long LEBIH = 1'000'000;
    const auto struk = struk_pita();  // 45 bytes in pieces of 16, 14, 11 and 4
    const Kasus kasus[] = {
        {"a fast printer takes each piece whole", std::nullopt, {{0, 16}, {0, 14}, {0, 11}, {0, 4}}, true, 0},
        {"a slow printer: 9 s per byte, 405 s in all", std::nullopt, {{9, 1}}, true, 405},
        {"stops reading after the first band", std::nullopt, {{0, 16}, {0, 0}}, false, 10},
        {"stalls 9.9 s twice, then goes on", std::nullopt, {{0, 16}, {9.9, 14}, {9.9, 11}, {0, 4}}, true, 19.8},
        {"a failed send ends it at once", std::nullopt, {{1, 16}, {1, -1}}, false, 2},
        {"an offer that claims more than it was given", std::nullopt, {{0, LEBIH}}, false, 0},
        {"slow but moving, past the whole-job limit", 20, {{9, 1}}, false, 20},
        {"within the whole-job limit", 60, {{1, 2}}, true, 23},
        {"a job limit shorter than the stall bound", 3, {{0, 16}, {0, 0}}, false, 3},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        JamLangkah jam;
        std::size_t n = 0;
        std::vector<std::uint8_t> diterima;
        std::optional<JamTunggu::Waktu> akhir;
        if (k.batas_detik) akhir = jam.awal + seconds(*k.batas_detik);
        const bool hasil = kirim_berjaga(struk, akhir, jam, [&](std::span<const std::uint8_t> potongan, JamTunggu::Waktu tenggat) {
            EXPECT_GT(tenggat, jam.t);
            const auto& l = k.langkah[std::min(n++, k.langkah.size() - 1)];
            const auto saat = jam.t + duration_cast<JamTunggu::Waktu::duration>(duration<double>(l.detik));
            if (l.ambil == 0 || saat >= tenggat) {  // nothing moved before the tenggat
                jam.t = tenggat;
                return HasilTawaran{0};
            }
            jam.t = saat;
            if (l.ambil < 0) return l.ambil;
            if (l.ambil == LEBIH) return static_cast<HasilTawaran>(potongan.size() + 1);
            const auto ambil = std::min<long long>(l.ambil, std::ssize(potongan));
            diterima.insert(diterima.end(), potongan.begin(), potongan.begin() + ambil);
            return ambil;
        });
        EXPECT_EQ(hasil, k.hasil);
        EXPECT_NEAR(duration<double>(jam.t - jam.awal).count(), k.selesai_detik, 1e-6);
        if (hasil) {
            EXPECT_EQ(diterima, struk);  // every byte once, in order
        }
        EXPECT_LT(n, 1000u);
    }
}

// After the last byte went to the stack: "ok" only at the printer's close or once it has
// acknowledged everything, under the stall rule. Each look ends after `detik` seconds with
// what the script says: the printer closed, the connection failed, or a count of bytes
// acknowledged (none: the system does not tell).
TEST(TungguTuntasTest, OkHanyaSetelahPrinterMengambilSemua) {
    using namespace std::chrono;
    using A = LihatTuntas::Akhir;
    struct Lihat {
        double detik;
        A akhir;
        std::optional<std::uint64_t> diakui;
    };
    struct Kasus {
        const char* nama;
        std::optional<int> batas_detik;
        std::vector<Lihat> lihat;  // the last repeats
        bool hasil;
        double selesai_detik;
    };
    constexpr std::uint64_t PANJANG = 1000;
    const Kasus kasus[] = {
        {"closes after reading, no count told", std::nullopt, {{3, A::berjalan, {}}, {4, A::ditutup, {}}}, true, 7},
        {"never closes, no count told: only the stall bound", std::nullopt, {{1, A::berjalan, {}}}, false, 10},
        {"never closes, acknowledges everything", std::nullopt, {{2, A::berjalan, 500}, {2, A::berjalan, PANJANG}}, true, 4},
        {"reads slowly past the stall bound, each look moving", std::nullopt,
         {{9, A::berjalan, 100}, {9, A::berjalan, 200}, {9, A::berjalan, 300}, {9, A::ditutup, {}}}, true, 36},
        {"paper out: the count stops short", std::nullopt, {{1, A::berjalan, 950}}, false, 11},
        {"the count going back is no movement", std::nullopt, {{1, A::berjalan, 900}, {1, A::berjalan, 800}}, false, 11},
        {"a reset", std::nullopt, {{2, A::gagal, {}}}, false, 2},
        {"moving, past the whole-job limit", 5, {{1, A::berjalan, 100}, {1, A::berjalan, 200}, {1, A::berjalan, 300}, {1, A::berjalan, 400}, {1, A::berjalan, 500}, {1, A::berjalan, 600}}, false, 5},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        JamLangkah jam;
        std::size_t n = 0;
        std::optional<JamTunggu::Waktu> akhir;
        if (k.batas_detik) akhir = jam.awal + seconds(*k.batas_detik);
        const bool hasil = tunggu_tuntas(PANJANG, akhir, jam, [&](JamTunggu::Waktu tenggat) {
            EXPECT_GT(tenggat, jam.t);
            const auto& l = k.lihat[std::min(n++, k.lihat.size() - 1)];
            const auto saat = jam.t + duration_cast<JamTunggu::Waktu::duration>(duration<double>(l.detik));
            if (saat >= tenggat) {  // the look ran to its tenggat with nothing new
                jam.t = tenggat;
                return LihatTuntas{};
            }
            jam.t = saat;
            return LihatTuntas{l.akhir, l.diakui};
        });
        EXPECT_EQ(hasil, k.hasil);
        EXPECT_NEAR(duration<double>(jam.t - jam.awal).count(), k.selesai_detik, 1e-6);
        EXPECT_LT(n, 1000u);
    }
}

}  // namespace
}  // namespace pelanto
