// Many followed receipts at once: they wait with the one follower, not on the blocking
// pool, so every other printer command still answers.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "inti/kolam_blokir.h"
#include "inti/perintah.h"
#include "perangkat/pengikut_pekerjaan.h"
#include "perangkat/perintah_perangkat.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class PengikutBersama : public ::testing::Test {
protected:
    PengikutBersama() {
        // A kitchen printer that is offline: every job stays in its queue.
        printer.saat_baca_pekerjaan = [](std::uint32_t id) {
            return BacaanPekerjaan{AkhirBacaPekerjaan::terbaca,
                                   {id, bendera_pekerjaan::OFFLINE, 1, u"kasir", NAMA_DOKUMEN_STRUK}};
        };
        printer.saat_dokumen_berakhir = [this](std::uint32_t) {
            std::lock_guard<std::mutex> g(kunci);
            ++di_antrean;
            ada.notify_all();
        };
    }
    ~PengikutBersama() override {
        static_cast<void>(jalur.berhenti());  // the followed ones answer the fixed message
    }

    void kirim(int id, void (*jalankan)(Panggilan, Layanan&), std::string_view nama, json argumen) {
        jalankan(Panggilan{nama, std::move(argumen), "utama", Penjawab(id, pengirim, "Gagal mencetak.")}, layanan);
    }
    // The answer to request `id`, once it came (none within a minute: it never will).
    std::string jawaban_ke(int id) {
        std::unique_lock<std::mutex> g(kunci);
        if (!ada.wait_for(g, 60s, [&] { return jawaban.contains(id); })) return "(no answer)";
        return jawaban[id];
    }
    bool tunggu_di_antrean(int n) {
        std::unique_lock<std::mutex> g(kunci);
        return ada.wait_for(g, 60s, [&] { return di_antrean >= n; });
    }

    std::mutex kunci;
    std::condition_variable ada;
    std::map<int, std::string> jawaban;
    int di_antrean = 0;
    std::shared_ptr<const PengirimJawaban> pengirim = std::make_shared<const PengirimJawaban>([this](std::string j) {
        const int id = json::parse(j)["id"].get<int>();
        std::lock_guard<std::mutex> g(kunci);
        jawaban[id] = std::move(j);
        ada.notify_all();
    });
    PrinterPalsu printer{{u"Dapur", u"Kasir Depan"}};
    KolamBlokir kolam_blokir;  // 64 threads, as the program's
    JalurPengikut jalur;
    Layanan layanan{nullptr, &printer, &kolam_blokir, nullptr, nullptr, nullptr, &jalur};
};

TEST_F(PengikutBersama, DuaRatusStrukMenungguPerintahLainTetapMenjawab) {
    const json tiket = {{"printerId", "usb:Dapur"}, {"data", "G0AA"}, {"batas_detik", 600}};
    for (int id = 1; id <= 200; ++id) kirim(id, jalankan_cetak, "cetak", tiket);
    ASSERT_TRUE(tunggu_di_antrean(200));

    kirim(1000, jalankan_daftar_printer, "daftar_printer", json::object());
    EXPECT_EQ(jawaban_ke(1000), R"({"id":1000,"ok":true,"nilai":[{"id":"usb:Dapur","nama":"Dapur","jenis":"usb"},)"
                                R"({"id":"usb:Kasir Depan","nama":"Kasir Depan","jenis":"usb"}]})");
    kirim(1001, jalankan_cetak, "cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "G0AA"}});
    EXPECT_EQ(jawaban_ke(1001), R"({"id":1001,"ok":true,"nilai":null})");

    // Up to the bound every ticket is followed; past it one is refused before it is printed.
    for (int id = 201; id <= static_cast<int>(BATAS_DIIKUTI); ++id) kirim(id, jalankan_cetak, "cetak", tiket);
    ASSERT_TRUE(tunggu_di_antrean(static_cast<int>(BATAS_DIIKUTI)));
    kirim(1002, jalankan_cetak, "cetak", tiket);
    EXPECT_EQ(jawaban_ke(1002), R"({"id":1002,"ok":false,"galat":)" + json(PESAN_TERLALU_BANYAK_DIIKUTI).dump() + "}");
    EXPECT_EQ(di_antrean, static_cast<int>(BATAS_DIIKUTI));
    std::lock_guard<std::mutex> g(kunci);
    EXPECT_EQ(jawaban.size(), 3u);  // no ticket answered: each waits for its printer
}

// A spooler call for printer A that hangs (a shared printer whose PC is off) holds only A's
// job: printer B's job is looked at, deleted at its limit and answered while A's call still
// hangs; A's job goes on once its call returns.
TEST(JalurPengikutTest, PanggilanMacetHanyaMenahanPrinternya) {
    PrinterPalsu printer;
    std::mutex kunci;
    std::condition_variable berubah;
    bool a_di_dalam = false;
    bool a_dilepas = false;
    std::map<std::uint32_t, AkhirIkuti> akhir;
    printer.saat_baca_pekerjaan = [&](std::uint32_t id) {
        if (id == 1) {
            std::unique_lock<std::mutex> g(kunci);
            a_di_dalam = true;
            berubah.notify_all();
            berubah.wait(g, [&] { return a_dilepas; });
        }
        return BacaanPekerjaan{AkhirBacaPekerjaan::terbaca, {id, bendera_pekerjaan::OFFLINE, 1, u"kasir", NAMA_DOKUMEN_STRUK}};
    };
    JalurPengikut jalur;
    auto& pengikut = jalur.pengikut();
    const auto ikuti = [&](const std::u16string& nama, std::uint32_t id, std::chrono::milliseconds batas) {
        const auto sekarang = std::chrono::steady_clock::now();
        pengikut.ikuti(pengikut.pesan_tempat(), std::make_unique<TandaDiikuti>(nama, id), printer, nama, id, sekarang,
                       sekarang + batas, [&, id](AkhirIkuti a) {
                           std::lock_guard<std::mutex> g(kunci);
                           akhir[id] = a;
                           berubah.notify_all();
                       });
        jalur.bangunkan();
    };
    ikuti(u"A", 1, 600s);
    {
        std::unique_lock<std::mutex> g(kunci);
        ASSERT_TRUE(berubah.wait_for(g, 30s, [&] { return a_di_dalam; }));
    }
    ikuti(u"B", 2, 200ms);
    {
        std::unique_lock<std::mutex> g(kunci);
        EXPECT_TRUE(berubah.wait_for(g, 30s, [&] { return akhir.contains(2); })) << "B waited for A's hung call";
        EXPECT_EQ(akhir[2], AkhirIkuti::dibatalkan);
        EXPECT_FALSE(akhir.contains(1));
        a_dilepas = true;
        berubah.notify_all();
    }
    EXPECT_EQ(printer.pekerjaan_dihapus, (std::vector<PrinterPalsu::PekerjaanDiminta>{{u"B", 2}}));
    const auto tertinggal = jalur.berhenti();
    ASSERT_EQ(tertinggal.size(), 1u);
    EXPECT_EQ(tertinggal[0].id, 1u);
    EXPECT_EQ(jalur.jumlah_lajur(), 0u);
}

}  // namespace
}  // namespace pelanto
