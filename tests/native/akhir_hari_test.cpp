// The end of the program: a bounded wait for network sends, followed jobs left and logged.
#include "perangkat/akhir_hari.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catatan_palsu.h"
#include "perangkat/kirim_cetak.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using namespace std::chrono_literals;

TEST(AkhirHari, KirimanDitungguSampaiSelesaiAtauBatas) {
    KirimanBerjalan k;
    const auto lalu = std::chrono::steady_clock::now() - 1s;
    EXPECT_EQ(k.tunggu_habis(lalu), 0u);  // none running: at once
    std::optional<KirimanBerjalan::Tanda> satu(std::in_place, k);
    {
        const KirimanBerjalan::Tanda dua(k);
        EXPECT_EQ(k.tunggu_habis(lalu), 2u);  // a bound already past only looks
    }
    // A send that ends on another thread ends the wait, however long its bound.
    std::thread selesai([&] { satu.reset(); });
    EXPECT_EQ(k.tunggu_habis(std::chrono::steady_clock::now() + 24h), 0u);
    selesai.join();
}

// A network send counts while it runs; a followed job at the end is left in its queue,
// logged, and never answered; a send still running is logged as cut.
TEST(AkhirHari, PekerjaanDiikutiDitinggalDanDicatat) {
    PrinterPalsu printer{{u"Dapur"}};
    printer.saat_baca_pekerjaan = [](std::uint32_t id) {
        return BacaanPekerjaan{AkhirBacaPekerjaan::terbaca, {id, 0x20, 1, u"kasir", NAMA_DOKUMEN_STRUK}};
    };
    PengikutPekerjaan pengikut;
    int dijawab = 0;
    mulai_cetak_berbatas(printer, "usb:Dapur", std::vector<std::uint8_t>{0x1B, 0x40}, 600s, jam_nyata(), pengikut,
                         [&](Hasil<Kosong>) { ++dijawab; });
    ASSERT_EQ(pengikut.jumlah(), 1u);

    KirimanBerjalan kiriman;
    const KirimanBerjalan::Tanda masih(kiriman);
    CatatanPalsu catatan;
    akhiri_hari(catatan, kiriman, pengikut, 0ms);
    EXPECT_EQ(catatan.peristiwa(), (std::vector<std::string>{
                                   "keluar: 1 kiriman ke printer jaringan terputus",
                                   "keluar: struk (pekerjaan 41) ditinggal di antrean printer \"Dapur\"",
                               }));
    EXPECT_EQ(pengikut.jumlah(), 0u);
    EXPECT_EQ(dijawab, 0);
    EXPECT_TRUE(printer.pekerjaan_dihapus.empty());
    EXPECT_FALSE(pengikut.putar(std::chrono::steady_clock::now()));
}

}  // namespace
}  // namespace pelanto
