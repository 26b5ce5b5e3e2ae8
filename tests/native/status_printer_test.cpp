#include <gtest/gtest.h>

#include <set>
#include <string>

#include "perangkat/keadaan_printer.h"
#include "perangkat/status_escpos.h"
#include "perangkat/status_printer.h"
#include "perangkat/status_spooler.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using K = KeadaanPrinter;
using S = SumberStatus;
using B = std::optional<std::uint8_t>;
constexpr auto TAK = std::nullopt;

TEST(StatusEscpos, BitTetapBalasan) {
    // Status replies: 0x12 with any of bits 2, 3, 5, 6.
    for (int b = 0; b < 256; ++b) {
        const bool harapan = (b & 0x01) == 0 && (b & 0x02) && (b & 0x10) && (b & 0x80) == 0;
        EXPECT_EQ(bita_status(static_cast<std::uint8_t>(b)), harapan) << b;
    }
}

TEST(StatusEscpos, BalasanMenjadiKeadaan) {
    struct Kasus {
        B n1, n2, n4;
        K keadaan;
        S sumber;
    };
    const Kasus kasus[] = {
        {0x12, 0x12, 0x12, K::siap, S::printer},
        {0x16, 0x12, 0x12, K::siap, S::printer},                 // drawer pin high: not a problem
        {0x12, 0x12, 0x1E, K::kertas_hampir_habis, S::printer},  // near end: bits 2 and 3
        {0x12, 0x12, 0x16, K::siap, S::printer},                 // one near-end bit alone is not near end
        {0x1A, 0x32, 0x7E, K::kertas_habis, S::printer},         // the reference's paper-out answer
        {0x12, 0x12, 0x72, K::kertas_habis, S::printer},         // paper end from the roll sensor alone
        {0x1A, 0x32, 0x12, K::kertas_habis, S::printer},         // stopped by paper end alone
        {0x12, 0x12, 0x32, K::siap, S::printer},                 // one paper-end bit alone is not paper end
        {0x1A, 0x16, 0x12, K::tutup_terbuka, S::printer},
        {0x1A, 0x36, 0x7E, K::kertas_habis, S::printer},         // paper before cover
        {0x1A, 0x52, 0x12, K::galat, S::printer},
        {0x1A, 0x56, 0x12, K::tutup_terbuka, S::printer},        // cover before error
        {0x1A, 0x12, 0x12, K::offline, S::printer},
        {0x1A, 0x12, 0x1E, K::offline, S::printer},              // offline before near end
        {0x3A, 0x12, 0x12, K::offline, S::printer},
        {TAK, TAK, TAK, K::tidak_diketahui, S::jaringan},        // connected, never answered
        {0x1A, TAK, TAK, K::offline, S::printer},                // a problem shown before the silence
        {0x12, TAK, TAK, K::tidak_diketahui, S::printer},        // never ready on a partial answer
        {0x12, 0x12, TAK, K::tidak_diketahui, S::printer},
        {0x12, 0x32, TAK, K::kertas_habis, S::printer},
        // A printer that ignores some requests but shows a problem in another reply.
        {TAK, TAK, 0x7E, K::kertas_habis, S::printer},
        {TAK, 0x16, TAK, K::tutup_terbuka, S::printer},
        {TAK, 0x12, 0x72, K::kertas_habis, S::printer},
        {TAK, TAK, 0x12, K::tidak_diketahui, S::printer},        // answered, but not all: still unknown
        {TAK, TAK, 0x1E, K::tidak_diketahui, S::printer},        // near end alone is no problem, and no proof of ready
        {0x12, TAK, 0x12, K::tidak_diketahui, S::printer},
    };
    for (const auto& k : kasus) {
        const auto status = baca_status_escpos({k.n1, k.n2, k.n4});
        EXPECT_EQ(status, (StatusPrinter{k.keadaan, k.sumber, std::nullopt}))
            << std::hex << int(k.n1.value_or(0)) << ' ' << int(k.n2.value_or(0)) << ' ' << int(k.n4.value_or(0))
            << " -> " << nama_keadaan(status.keadaan);
    }
}

SambunganStatus::Waktu nanti() { return std::chrono::steady_clock::now() + std::chrono::seconds(5); }

TEST(StatusEscpos, MemintaSatuPerSatuDanMencocokkanBalasan) {
    SambunganPalsu s;
    // Echoes of the request and bytes without the fixed bits come first; the reply follows in a
    // later read. A reply left over before the next request is dropped, never taken for it.
    s.antre.push_back(std::vector<std::uint8_t>{0x7F});  // waiting before the first request
    s.saat_kirim = [](SambunganPalsu& p, const std::vector<std::uint8_t>& minta) {
        switch (minta[2]) {
            case 1:
                p.antre.push_back(std::vector<std::uint8_t>{0x10, 0x04, 0x01, 0x00});
                p.antre.push_back(std::vector<std::uint8_t>{0x92, 0x1A});
                break;
            case 2: p.antre.push_back(std::vector<std::uint8_t>{0x16, 0x1A}); break;  // a second byte: late, from n=1
            case 4: p.antre.push_back(std::vector<std::uint8_t>{0x1E}); break;
        }
    };
    const auto b = tanya_status_escpos(s, nanti());
    EXPECT_EQ(b, (BalasanEscpos{0x1A, 0x16, 0x1E}));
    const std::vector<std::vector<std::uint8_t>> minta = {{0x10, 0x04, 1}, {0x10, 0x04, 2}, {0x10, 0x04, 4}};
    EXPECT_EQ(s.terkirim, minta);
    EXPECT_TRUE(s.antre.empty());
}

TEST(StatusEscpos, MemintaKetiganyaWalauAdaYangTakDijawab) {
    struct Kasus {
        const char* nama;
        std::map<std::uint8_t, std::vector<std::uint8_t>> balasan;
        bool kirim_berhasil;
        bool tutup_setelah_kirim;
        BalasanEscpos harapan;
        std::size_t permintaan;
    };
    const Kasus kasus[] = {
        {"diam", {}, true, false, {}, 3},
        {"hanya gema", {{1, {0x10, 0x04, 0x01}}}, true, false, {}, 3},
        {"n=2 diam", {{1, {0x12}}, {4, {0x12}}}, true, false, {0x12, TAK, 0x12}, 3},
        {"n=4 diam", {{1, {0x12}}, {2, {0x12}}}, true, false, {0x12, 0x12, TAK}, 3},
        {"hanya n=4", {{4, {0x7E}}}, true, false, {TAK, TAK, 0x7E}, 3},
        {"kirim gagal", {{1, {0x12}}}, false, false, {}, 1},
        {"ditutup printer", {}, true, true, {}, 1},
    };
    for (const auto& k : kasus) {
        SambunganPalsu s;
        s.kirim_berhasil = k.kirim_berhasil;
        s.saat_kirim = [&](SambunganPalsu& p, const std::vector<std::uint8_t>& minta) {
            jawab_dle_eot(k.balasan)(p, minta);
            if (k.tutup_setelah_kirim) p.antre.push_back(std::nullopt);
        };
        EXPECT_EQ(tanya_status_escpos(s, nanti()), k.harapan) << k.nama;
        EXPECT_EQ(s.terkirim.size(), k.permintaan) << k.nama;
    }
}

TEST(StatusEscpos, BatasAkhirMenghentikanPermintaanBerikutnya) {
    // The whole call's bound already reached: the first request is still sent (its reply, if
    // one is already there, is taken), the others are not.
    SambunganPalsu s;
    s.saat_kirim = jawab_dle_eot({{1, {0x1A}}, {2, {0x12}}, {4, {0x12}}});
    EXPECT_EQ(tanya_status_escpos(s, std::chrono::steady_clock::now()), (BalasanEscpos{0x1A, TAK, TAK}));
    EXPECT_EQ(s.terkirim.size(), 1u);
}

TEST(StatusEscpos, PrinterYangTerusMengirimTidakMenahanSelamanya) {
    // A printer that streams non-status bytes: the drain stops after a bounded number of reads
    // and the stream is then judged byte by byte; its end is no answer.
    SambunganPalsu s;
    for (int i = 0; i < 100; ++i) s.antre.push_back(std::vector<std::uint8_t>(64, 0x00));
    EXPECT_EQ(tanya_status_escpos(s, nanti()), BalasanEscpos{});
    EXPECT_EQ(s.terkirim.size(), 3u);
}

TEST(StatusJaringan, BatasWaktuDanPenutupan) {
    PrinterPalsu printer;
    const PrinterJaringan tujuan{{192, 168, 1, 50}, 9101};

    // Refused or not connected in time: offline from the network, with a 2-second connect.
    EXPECT_EQ(status_jaringan(printer, tujuan), (StatusPrinter{K::offline, S::jaringan, std::nullopt}));
    ASSERT_EQ(printer.sambungan_status.size(), 1u);
    EXPECT_EQ(printer.sambungan_status[0].alamat, tujuan.alamat);
    EXPECT_EQ(printer.sambungan_status[0].port, 9101);
    EXPECT_EQ(printer.sambungan_status[0].batas, std::chrono::milliseconds(2000));

    // Connected and silent: all three requests are asked, each reply wait ending 500 ms after
    // its request (the drains before them only look); the connection is closed before the
    // answer.
    auto ditutup = std::make_shared<bool>(false);
    std::vector<SambunganStatus::Waktu> batas;
    printer.buat_sambungan = [&] {
        auto s = std::make_unique<SambunganPalsu>(ditutup);
        s->batas_luar = &batas;
        return s;
    };
    const auto awal = std::chrono::steady_clock::now();
    const auto status = status_jaringan(printer, tujuan);
    const auto akhir = std::chrono::steady_clock::now();
    EXPECT_EQ(status, (StatusPrinter{K::tidak_diketahui, S::jaringan, std::nullopt}));
    EXPECT_TRUE(*ditutup);
    std::vector<SambunganStatus::Waktu> menunggu;
    for (auto b : batas)
        if (b != SambunganStatus::Waktu{}) menunggu.push_back(b);
    ASSERT_EQ(menunggu.size(), 3u);
    for (auto m : menunggu) {
        EXPECT_GE(m, awal + BATAS_BALASAN_STATUS);
        EXPECT_LE(m, akhir + BATAS_BALASAN_STATUS);
    }

    // A ready printer: ready from the printer itself, and closed all the same.
    *ditutup = false;
    printer.buat_sambungan = [&] {
        auto s = std::make_unique<SambunganPalsu>(ditutup);
        s->saat_kirim = jawab_dle_eot({{1, {0x12}}, {2, {0x12}}, {4, {0x12}}});
        return s;
    };
    EXPECT_EQ(status_jaringan(printer, tujuan), (StatusPrinter{K::siap, S::printer, std::nullopt}));
    EXPECT_TRUE(*ditutup);
}

TEST(StatusSpooler, BenderaMenjadiKeadaan) {
    using namespace bendera_spooler;
    struct Kasus {
        std::uint32_t status, atribut;
        K keadaan;
    };
    const Kasus kasus[] = {
        {0, 0, K::siap},
        {0x200 | 0x400 | 0x4000 | 0x10000 | 0x1000000, 0, K::siap},  // busy, printing, processing, warming up, power save
        {0x4, 0, K::siap},                                           // pending deletion: not the cashier's to fix
        {KERTAS_HABIS, 0, K::kertas_habis},
        {PINTU_TERBUKA, 0, K::tutup_terbuka},
        {GALAT, 0, K::galat},
        {KERTAS_MACET, 0, K::galat},
        {MASALAH_KERTAS, 0, K::galat},
        {BAKI_PENUH, 0, K::galat},
        {TINTA_HABIS, 0, K::galat},
        {PERLU_TINDAKAN, 0, K::galat},
        {OFFLINE, 0, K::offline},
        {TIDAK_TERSEDIA, 0, K::offline},
        {SERVER_TAK_DIKENAL, 0, K::offline},
        {0, ATRIBUT_KERJA_OFFLINE, K::offline},
        {DIJEDA, 0, K::dijeda},
        // Where several hold: paper, then cover, then error, then offline, then paused.
        {KERTAS_HABIS | MASALAH_KERTAS | GALAT | OFFLINE | DIJEDA, ATRIBUT_KERJA_OFFLINE, K::kertas_habis},
        {PINTU_TERBUKA | GALAT | OFFLINE | DIJEDA, 0, K::tutup_terbuka},
        {GALAT | OFFLINE | DIJEDA, 0, K::galat},
        {PERLU_TINDAKAN | OFFLINE, 0, K::galat},
        {DIJEDA, ATRIBUT_KERJA_OFFLINE, K::offline},
        {OFFLINE | DIJEDA, 0, K::offline},
        {DIJEDA | 0x400, 0x200 | 0x40, K::dijeda},  // other attributes (shared, raw only…) change nothing
    };
    for (const auto& k : kasus) {
        const auto status = baca_status_spooler({k.status, k.atribut, 3});
        EXPECT_EQ(status, (StatusPrinter{k.keadaan, S::spooler, 3u}))
            << std::hex << k.status << ' ' << k.atribut << " -> " << nama_keadaan(status.keadaan);
    }
}

TEST(KeadaanPrinter, JsonDanPesan) {
    EXPECT_EQ(tulis_status_printer({K::siap, S::printer, std::nullopt}),
              R"({"siap":true,"keadaan":"siap","pesan":"Printer siap mencetak.","sumber":"printer","antrean":null})");
    EXPECT_EQ(tulis_status_printer({K::kertas_hampir_habis, S::printer, std::nullopt}),
              R"({"siap":true,"keadaan":"kertas_hampir_habis","pesan":"Kertas struk hampir habis, siapkan gulungan baru.",)"
              R"("sumber":"printer","antrean":null})");
    EXPECT_EQ(tulis_status_printer({K::dijeda, S::spooler, 4u}),
              R"({"siap":false,"keadaan":"dijeda","pesan":"Antrean printer sedang dijeda di Windows, lanjutkan dulu.",)"
              R"("sumber":"spooler","antrean":4})");
    EXPECT_EQ(tulis_status_printer({K::offline, S::jaringan, std::nullopt}),
              R"({"siap":false,"keadaan":"offline","pesan":"Printer mati atau tidak tersambung, periksa daya dan )"
              R"(kabelnya.","sumber":"jaringan","antrean":null})");
    // Every state: its own name, its own sentence, ready only where it prints.
    std::set<std::string_view> nama, pesan;
    for (auto k : {K::siap, K::kertas_hampir_habis, K::kertas_habis, K::tutup_terbuka, K::offline, K::dijeda, K::galat,
                   K::tidak_diketahui}) {
        nama.insert(nama_keadaan(k));
        pesan.insert(pesan_keadaan(k));
        EXPECT_EQ(pesan_keadaan(k).back(), '.');
        EXPECT_EQ(bisa_mencetak(k), k == K::siap || k == K::kertas_hampir_habis);
    }
    EXPECT_EQ(nama, (std::set<std::string_view>{"siap", "kertas_hampir_habis", "kertas_habis", "tutup_terbuka",
                                                "offline", "dijeda", "galat", "tidak_diketahui"}));
    EXPECT_EQ(pesan.size(), 8u);
    EXPECT_EQ(tulis_status_printer({K::tidak_diketahui, S::spooler, 0u}).find(R"("antrean":0})") != std::string::npos,
              true);
}

}  // namespace
}  // namespace pelanto
