/*
 * Runs cetak_html from the command table to its answer, which comes back as JSON text through
 * pengirim. In between, the fake print view stores the request with its callback, and the test
 * calls or drops that callback to decide how the drawing or the driver print ends. A finished
 * drawing goes on as raster bytes to the fake spooler or network, whose records are then compared.
 * Requests and answers may come from other threads, so tests wait for them before looking at the
 * fakes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>
#include <string>

#include <nlohmann/json.hpp>

#include "catatan_palsu.h"
#include "cetak_html_palsu.h"
#include "inti/kolam_blokir.h"
#include "inti/layanan.h"
#include "inti/perintah.h"
#include "perangkat/opsi_cetak_html.h"
#include "perangkat/raster_escpos.h"
#include "perangkat/tabel_perintah.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

const std::string SUKSES = R"({"id":1,"ok":true,"nilai":null})";
const std::string HTML = "<p>Nasi goreng Rp 25.000</p>";

// Dumping the message through json quotes and escapes it, so that one with a printer name in
// quotes matches the answer's text exactly. The id is 1 because kirim gives that to every call.
std::string galat(const std::string& pesan) { return R"({"id":1,"ok":false,"galat":)" + json(pesan).dump() + "}"; }

GambarAbu struk_uji(std::uint32_t lebar) {
    GambarAbu g{lebar, 40, std::vector<std::uint8_t>(std::size_t(lebar) * 40, 255)};
    // Row 10 gets a black dot in every third column, 192 of them at a width of 576. Without them
    // the image would be all white and be answered as an empty receipt.
    for (std::uint32_t x = 0; x < lebar; x += 3) g.titik[10 * lebar + x] = 0;
    return g;
}

// Runs cetak_html (and cetak, to compare) from the real command table; the test plays the
// window's thread through the fake print view.
class PerintahCetakHtml : public ::testing::Test {
protected:
    // Starts a command and returns without waiting for its answer, so that a test can act as the
    // print view in between. Use panggil only where the command answers without the print view's
    // help, or it waits out the 20 s.
    void kirim(std::string_view nama, json argumen) {
        for (const auto& p : tabel_perintah()) {
            if (p.nama != nama) continue;
            p.jalankan(Panggilan{p.nama, std::move(argumen), "utama", Penjawab(1, pengirim, p.pesan_cadangan)},
                       layanan);
            return;
        }
        FAIL() << "no command " << nama;
    }
    std::string tunggu() {
        std::unique_lock<std::mutex> g(kunci);
        // On a timeout the failure is recorded and an empty string returned, so front() is not
        // called on an empty vector and the caller's comparison fails as well.
        EXPECT_TRUE(ada.wait_for(g, 20s, [&] { return !jawaban.empty(); }));
        if (jawaban.empty()) return {};
        auto j = std::move(jawaban.front());
        // Takes the oldest answer away, so that several calls in a row read the answers in the
        // order they came.
        jawaban.erase(jawaban.begin());
        return j;
    }
    std::string panggil(std::string_view nama, json argumen) {
        kirim(nama, std::move(argumen));
        return tunggu();
    }
    std::size_t jumlah_jawaban() {
        std::lock_guard<std::mutex> g(kunci);
        return jawaban.size();
    }
    static json minta(std::string printer_id, json opsi = json::object()) {
        return {{"printerId", std::move(printer_id)}, {"html", HTML}, {"opsi", std::move(opsi)}};
    }

    std::mutex kunci;
    std::condition_variable ada;
    std::vector<std::string> jawaban;
    // Captures the fixture itself, so the lock and the answers must still exist when it is called.
    // Callbacks left in cetak can still answer when they are destroyed; cetak is declared after
    // these members and is therefore destroyed before them.
    std::shared_ptr<const PengirimJawaban> pengirim = std::make_shared<const PengirimJawaban>([this](std::string j) {
        std::lock_guard<std::mutex> g(kunci);
        jawaban.push_back(std::move(j));
        ada.notify_all();
    });
    PrinterPalsu printer{{u"Kasir Depan", u"Kantor A4"}};
    CetakHtmlPalsu cetak;
    KolamBlokir kolam_blokir;
    // Declared last because it holds pointers to the printer, the pool and the print view above:
    // they exist before it and go after it.
    Layanan layanan{nullptr, &printer, &kolam_blokir, nullptr, nullptr, &cetak};
};

// The document, then the options, then the identifier: the first refusal met is the answer,
// and nothing is drawn, printed, or (before the identifier) looked up.
TEST_F(PerintahCetakHtml, UrutanPenolakan) {
    const std::string besar(BATAS_HTML_CETAK + 1, 'a');
    struct Kasus {
        json argumen;
        std::string pesan;
        // How often the printer list is read: 0 where the arguments alone settle the refusal, 1
        // for a usb: name, which has to be compared with the installed printers.
        int baca_daftar;
    };
    // Several cases carry more than one fault, to fix which is met first. With html null and opsi
    // 5 the html message wins; with html "" and opsi 5 the options message wins over the unknown
    // printer "bukan". An empty html is not refused at this point. "usb:kasir depan" differs from
    // an installed printer only in its capitals and still does not match.
    const Kasus kasus[] = {
        {json::object(), "invalid args `printerId` for command `cetak_html`: command cetak_html missing required key printerId", 0},
        {{{"printerId", "bukan"}}, "HTML struk harus berupa teks.", 0},
        {{{"printerId", "bukan"}, {"html", nullptr}, {"opsi", 5}}, "HTML struk harus berupa teks.", 0},
        {{{"printerId", "bukan"}, {"html", json::array({"<p>"})}}, "HTML struk harus berupa teks.", 0},
        {{{"printerId", "bukan"}, {"html", besar}, {"opsi", 5}}, "HTML struk terlalu besar (lebih dari 2 MiB).", 0},
        {{{"printerId", "bukan"}, {"html", ""}, {"opsi", 5}}, "Opsi cetak harus berupa objek.", 0},
        {{{"printerId", "bukan"}, {"html", ""}, {"opsi", nullptr}}, "Opsi cetak harus berupa objek.", 0},
        {{{"printerId", "bukan"}, {"html", ""}, {"opsi", {{"lebarMm", 57}}}}, "Opsi lebarMm harus 80 atau 58.", 0},
        {{{"printerId", "bukan"}, {"html", HTML}}, "Printer tidak dikenal. Pilih ulang printer di halaman Printer struk.", 0},
        {{{"printerId", "usb:kasir depan"}, {"html", HTML}, {"opsi", {{"cara", "driver"}}}},
         "Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.", 1},
        {{{"printerId", "lan:192.168.1.50"}, {"html", HTML}, {"opsi", {{"cara", "driver"}}}},
         "Cara driver hanya untuk printer yang terpasang di Windows (usb:). Printer jaringan dicetak dengan cara raster.", 0},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.argumen.dump().substr(0, 100));
        printer.jumlah_baca = 0;
        EXPECT_EQ(panggil("cetak_html", k.argumen), galat(k.pesan));
        EXPECT_EQ(printer.jumlah_baca, k.baca_daftar);
        EXPECT_TRUE(printer.tak_tersentuh());
    }
    // Exactly 2 MiB is not too large.
    kirim("cetak_html", {{"printerId", "usb:Kasir Depan"}, {"html", std::string(BATAS_HTML_CETAK, 'a')}});
    ASSERT_TRUE(cetak.tunggu(1));
    EXPECT_EQ(cetak.gambar_diminta[0].html.size(), BATAS_HTML_CETAK);
    // Destroying the stored callback uncalled is what ends this request. Without it no answer
    // would come and tunggu would run into its time limit.
    cetak.selesai_gambar.clear();
    EXPECT_EQ(tunggu(), galat("Gagal mencetak HTML."));
}

// Every identifier is refused as `cetak` refuses it, with nothing drawn.
TEST_F(PerintahCetakHtml, PrinterIdSepertiCetak) {
    const char* id_ditolak[] = {"",           "bt:00:11:22:33:44:55", "USB:Kasir Depan",   "usb:",
                                "usb:Kasir Depan ", "lan:printer.local", "lan:8.8.8.8:9100", "lan:127.0.0.1",
                                "lan:192.168.1.50:9110", "lan:192.168.1.50:"};
    for (const char* id : id_ditolak) {
        SCOPED_TRACE(id);
        // The answer of cetak serves as the expected text, so the two commands cannot drift apart
        // unnoticed. The check for "ok":false after it keeps the comparison from passing when both
        // accept the identifier.
        const auto dari_cetak = panggil("cetak", {{"printerId", id}, {"data", "G0AA"}});
        ASSERT_NE(dari_cetak.find(R"("ok":false)"), std::string::npos);
        for (const char* cara : {"raster", "driver"})
            EXPECT_EQ(panggil("cetak_html", minta(id, {{"cara", cara}})), dari_cetak) << cara;
    }
    // With nullopt the list itself cannot be read, which has its own message, different from that
    // for a printer missing from the list.
    printer.daftar = std::nullopt;
    EXPECT_EQ(panggil("cetak_html", minta("usb:Kasir Depan")), galat("Gagal membaca daftar printer Windows."));
    EXPECT_TRUE(printer.tak_tersentuh());
    EXPECT_TRUE(cetak.gambar_diminta.empty());
    EXPECT_TRUE(cetak.driver_diminta.empty());
}

TEST_F(PerintahCetakHtml, RasterKeSpoolerDanJaringan) {
    struct Kasus {
        json opsi;
        const char* printer_id;
        std::uint32_t lebar;
        OpsiRaster raster;
    };
    // Without options the width is 576 dots and the paper is cut, with the drawer left shut.
    // lebarMm 58 gives 384 dots, and titik 512 overrides that. kertas is accepted with the raster
    // way but changes nothing here.
    const Kasus kasus[] = {
        {json::object(), "usb:Kasir Depan", 576, {true, false}},
        {{{"lebarMm", 58}, {"bukaLaci", true}}, "lan:192.168.1.50:9101", 384, {true, true}},
        {{{"lebarMm", 58}, {"titik", 512}, {"potong", false}, {"kertas", "A5"}}, "usb:Kasir Depan", 512, {false, false}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.opsi.dump());
        // The fakes collect over all requests. Emptying them lets every case wait for one request
        // and look at index 0.
        printer.cetakan.clear();
        printer.kiriman.clear();
        cetak.gambar_diminta.clear();
        cetak.selesai_gambar.clear();
        kirim("cetak_html", minta(k.printer_id, k.opsi));
        ASSERT_TRUE(cetak.tunggu(1));
        EXPECT_EQ(cetak.gambar_diminta[0].html, HTML);
        EXPECT_EQ(cetak.gambar_diminta[0].lebar_titik, k.lebar);
        EXPECT_EQ(cetak.gambar_diminta[0].tinggi_maks_titik, 16000u);
        // The drawing is still open here, so an answer now would mean the command reported success
        // before anything was printed.
        EXPECT_EQ(jumlah_jawaban(), 0u);
        cetak.selesai_gambar[0](HasilGambar{AkhirGambar::tergambar, struk_uji(k.lebar)});
        EXPECT_EQ(tunggu(), SUKSES);
        // The expected bytes come from struk_raster itself, fed with the same image. This checks
        // that the options and the bytes reach the right printer, not how the raster is encoded.
        const auto harapan = struk_raster(struk_uji(k.lebar), k.raster).nilai();
        // The identifier's first letter tells the ways apart: usb: goes to the spooler, lan: to
        // the network.
        if (k.printer_id[0] == 'u') {
            ASSERT_EQ(printer.cetakan.size(), 1u);
            EXPECT_EQ(printer.cetakan[0].nama, u"Kasir Depan");
            EXPECT_EQ(printer.cetakan[0].data, harapan);
        } else {
            ASSERT_EQ(printer.kiriman.size(), 1u);
            EXPECT_EQ(printer.kiriman[0].port, 9101);
            EXPECT_EQ(printer.kiriman[0].data, harapan);
        }
    }
    printer.akhir_spooler = AkhirSpooler::dokumen_ditolak;
    kirim("cetak_html", minta("usb:Kasir Depan"));
    // The last case's request is still in the fake, so this one is the second: wait for 2 and use
    // index 1.
    ASSERT_TRUE(cetak.tunggu(2));
    cetak.selesai_gambar[1](HasilGambar{AkhirGambar::tergambar, struk_uji(576)});
    EXPECT_EQ(tunggu(), galat("Printer \"Kasir Depan\" menolak pekerjaan cetak."));
}

// With marks asked for, a drawn print's line comes after its answer and holds the core's
// stages with the print view's own between them; without, no print carries marks.
TEST_F(PerintahCetakHtml, TandaTahapSetiapCetak) {
    kirim("cetak_html", minta("usb:Kasir Depan"));
    ASSERT_TRUE(cetak.tunggu(1));
    EXPECT_EQ(cetak.gambar_diminta[0].tanda, nullptr);
    cetak.selesai_gambar[0](HasilGambar{AkhirGambar::tergambar, struk_uji(576)});
    EXPECT_EQ(tunggu(), SUKSES);

    CatatanPalsu tanda;
    // The same layanan gave the first request no marks, so the setting has to be looked up for
    // each print and not kept from an earlier one.
    layanan.tanda_cetak = &tanda;
    kirim("cetak_html", minta("usb:Kasir Depan"));
    ASSERT_TRUE(cetak.tunggu(2));
    ASSERT_NE(cetak.gambar_diminta[1].tanda, nullptr);
    cetak.gambar_diminta[1].tanda->tandai(TahapTanda::gambar);  // as the print view marks its own
    cetak.selesai_gambar[1](HasilGambar{AkhirGambar::tergambar, struk_uji(576)});
    EXPECT_EQ(tunggu(), SUKSES);
    // The answer may arrive before the line is written, and CatatanPalsu offers nothing to wait
    // on, so the test polls it for up to 20 s.
    const auto batas = std::chrono::steady_clock::now() + 20s;
    while (tanda.peristiwa().empty() && std::chrono::steady_clock::now() < batas) std::this_thread::sleep_for(1ms);
    const auto baris = tanda.peristiwa();
    ASSERT_EQ(baris.size(), 1u);
    // The stages must stand in exactly this order, with the total last. The times differ from run
    // to run, so any digits and dots are accepted. The gambar stage is there because the test
    // marked it above.
    EXPECT_TRUE(std::regex_match(
        baris[0], std::regex(R"(tanda cetak: gambar=[\d.]+ raster=[\d.]+ spooler=[\d.]+ jawab=[\d.]+ jumlah=[\d.]+)")))
        << baris[0];
}

// Each way a drawing can end without one, and drawings that cannot be printed: a message,
// and nothing sent.
TEST_F(PerintahCetakHtml, GambarYangTidakDicetak) {
    // All black and with a buffer of the right size, so that only the height, 8 rows over the
    // limit, can be the reason for refusing it.
    GambarAbu panjang{576, TINGGI_MAKS_TITIK + 8, std::vector<std::uint8_t>(576u * (TINGGI_MAKS_TITIK + 8), 0)};
    // A drawing reported as tergambar is still checked. One is 384 wide where 576 was asked, and
    // one has 100 bytes where 576 * 40 = 23,040 are needed. Dots of 250 throughout count as blank
    // although they are not pure white.
    const std::pair<HasilGambar, std::string> kasus[] = {
        {{AkhirGambar::terlalu_panjang, {}}, "Struk lebih panjang dari 2 meter kertas, tidak dicetak."},
        {{AkhirGambar::tampilan_mati, {}}, "Tampilan cetak berhenti saat menggambar struk. Coba cetak lagi."},
        {{AkhirGambar::gagal, {}}, "Gagal menggambar struk."},
        {{AkhirGambar::tergambar, struk_uji(384)}, "Gagal menggambar struk."},  // not the width asked
        {{AkhirGambar::tergambar, GambarAbu{576, 40, std::vector<std::uint8_t>(100, 0)}}, "Gagal menggambar struk."},
        {{AkhirGambar::tergambar, GambarAbu{576, 40, std::vector<std::uint8_t>(576 * 40, 250)}},
         "Struk kosong, tidak ada yang dicetak."},
        {{AkhirGambar::tergambar, panjang}, "Struk lebih panjang dari 2 meter kertas, tidak dicetak."},
    };
    std::size_t n = 0;
    for (const auto& [hasil, pesan] : kasus) {
        SCOPED_TRACE(pesan);
        kirim("cetak_html", minta("lan:10.0.0.9"));
        // Requests are not cleared between cases, so case n waits for n of them and ends the one
        // at index n - 1.
        ASSERT_TRUE(cetak.tunggu(++n));
        cetak.selesai_gambar[n - 1](hasil);
        EXPECT_EQ(tunggu(), galat(pesan));
    }
    EXPECT_TRUE(printer.tak_tersentuh());
}

// A print view that ends with a request's callback uncalled, or a host with none: the
// command's fixed message, never silence.
TEST_F(PerintahCetakHtml, TanpaTampilanCetak) {
    kirim("cetak_html", minta("usb:Kasir Depan"));
    kirim("cetak_html", minta("usb:Kantor A4", {{"cara", "driver"}}));
    ASSERT_TRUE(cetak.tunggu(2));
    EXPECT_EQ(jumlah_jawaban(), 0u);
    // Clearing the vectors destroys the callbacks, and that alone brings the two answers. Both
    // carry the same text, so it does not matter which comes first.
    cetak.selesai_gambar.clear();
    cetak.selesai_driver.clear();
    EXPECT_EQ(tunggu(), galat("Gagal mencetak HTML."));
    EXPECT_EQ(tunggu(), galat("Gagal mencetak HTML."));

    // A host without a print view: the fixed message for a valid request, the identifier's
    // own for a refused one; a drawing asked for before it went still prints.
    kirim("cetak_html", minta("usb:Kasir Depan"));
    // Only the callbacks were cleared above, not the requests, so the count goes on from 2.
    ASSERT_TRUE(cetak.tunggu(3));
    // This copy keeps the callback alive through the clear() that follows, so the request stays
    // open and can be finished at the end of the test.
    auto selesai = cetak.selesai_gambar.back();
    cetak.selesai_gambar.clear();
    layanan.cetak_html = nullptr;
    for (const char* cara : {"raster", "driver"})
        EXPECT_EQ(panggil("cetak_html", minta("usb:Kasir Depan", {{"cara", cara}})), galat("Gagal mencetak HTML."));
    EXPECT_EQ(panggil("cetak_html", minta("bukan")),
              galat("Printer tidak dikenal. Pilih ulang printer di halaman Printer struk."));
    selesai(HasilGambar{AkhirGambar::tergambar, struk_uji(576)});
    EXPECT_EQ(tunggu(), SUKSES);
    EXPECT_EQ(printer.cetakan.size(), 1u);
}

TEST_F(PerintahCetakHtml, CaraDriver) {
    // lebarMm belongs to the raster way; it is given here to show that the driver way accepts it.
    kirim("cetak_html", minta("usb:Kantor A4", {{"cara", "driver"}, {"kertas", "Letter"}, {"salinan", 3},
                                                {"lanskap", true}, {"marginMm", 0}, {"lebarMm", 58}}));
    // One after the other: two calls at once reach the print view in either order.
    ASSERT_TRUE(cetak.tunggu(1));
    kirim("cetak_html", minta("usb:Kasir Depan", {{"cara", "driver"}}));
    ASSERT_TRUE(cetak.tunggu(2));
    // These references hold only until the next request: adding to driver_diminta may move its
    // elements. Both must be read before the loop below sends more.
    const auto& a = cetak.driver_diminta[0];
    EXPECT_EQ(a.html, HTML);
    EXPECT_EQ(a.printer, u"Kantor A4");
    EXPECT_EQ(a.kertas, KertasDriver::letter);
    EXPECT_EQ(a.salinan, 3u);
    EXPECT_TRUE(a.lanskap);
    // A margin of 0 that was asked for is kept, and not replaced by the default of 10 that the
    // second request gets.
    EXPECT_EQ(a.margin_mm, 0.0);
    // This request gave only cara, so what follows are the defaults: A4, one copy, upright, 10 mm.
    const auto& b = cetak.driver_diminta[1];
    EXPECT_EQ(b.printer, u"Kasir Depan");
    EXPECT_EQ(b.kertas, KertasDriver::a4);
    EXPECT_EQ(b.salinan, 1u);
    EXPECT_FALSE(b.lanskap);
    EXPECT_EQ(b.margin_mm, 10.0);
    EXPECT_TRUE(cetak.gambar_diminta.empty());

    const std::pair<AkhirDriver, std::string> kasus[] = {
        {AkhirDriver::tercetak, SUKSES},
        {AkhirDriver::printer_tidak_tersedia,
         galat("Printer \"Kantor A4\" tidak tersedia. Periksa printer menyala dan tersambung.")},
        {AkhirDriver::tidak_didukung,
         galat("WebView2 Runtime di komputer ini belum bisa mencetak tanpa dialog. Perbarui Microsoft Edge WebView2 "
               "Runtime.")},
        {AkhirDriver::tampilan_mati, galat("Tampilan cetak berhenti saat mencetak. Coba cetak lagi.")},
        {AkhirDriver::gagal, galat("Printer \"Kantor A4\" gagal mencetak dokumen.")},
    };
    // Ends the second request while the first stays open, so prints need not finish in the order
    // they were asked for. Two requests are in the fake by now, which is why n starts at 2.
    cetak.selesai_driver[1](AkhirDriver::tercetak);
    EXPECT_EQ(tunggu(), SUKSES);
    std::size_t n = 2;
    for (const auto& [akhir, harapan] : kasus) {
        kirim("cetak_html", minta("usb:Kantor A4", {{"cara", "driver"}}));
        ASSERT_TRUE(cetak.tunggu(++n));
        // The newest callback belongs to the request just sent; the first one is still waiting at
        // index 0.
        cetak.selesai_driver.back()(akhir);
        EXPECT_EQ(tunggu(), harapan);
    }
    // Whatever the outcome, the driver way sends nothing through the raster paths to the spooler
    // or the network.
    EXPECT_TRUE(printer.cetakan.empty());
    EXPECT_TRUE(printer.kiriman.empty());
}

}  // namespace
}  // namespace pelanto
