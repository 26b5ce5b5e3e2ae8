/*
 * Drives the printer commands end to end: each test calls a handler from the command table by
 * name, then checks the JSON text it answers and what the fake printer recorded. A call carries
 * its arguments, a responder and the shared services; the answer comes back through the sender
 * into a list that the test waits on under a lock. The fake's results and hooks must be set before
 * the call that should meet them. Its records pile up over the calls of one test, so later counts
 * include earlier calls unless the test clears them, while GoogleTest builds a new fixture for
 * each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "inti/kolam_blokir.h"
#include "inti/perintah.h"
#include "perangkat/tabel_perintah.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Runs one handler from the real command table and waits for its one answer text.
class PerintahPrinter : public ::testing::Test {
protected:
    std::string panggil(std::string_view nama, json argumen) {
        kirim(nama, std::move(argumen));
        return tunggu(1).front();
    }
    // Starts the command without waiting, so a test can have several under way and collect them
    // with `tunggu`. It returns void because FAIL() can only be used in a function that does.
    void kirim(std::string_view nama, json argumen) {
        for (const auto& p : tabel_perintah()) {
            if (p.nama != nama) continue;
            // The responder is built with id 1, which is why the expected answers begin with
            // "id":1, even when two calls overlap. It also carries the command's own fallback
            // message, the text expected when a job throws or cannot be run.
            p.jalankan(Panggilan{p.nama, std::move(argumen), "utama", Penjawab(1, pengirim, p.pesan_cadangan)},
                       layanan);
            return;
        }
        FAIL() << "no command " << nama;
    }
    std::vector<std::string> tunggu(std::size_t n) {
        // The wait gives up after 20 seconds and marks the test failed, so a lost answer does not
        // hang the run. The predicate is checked under the lock, so an answer that arrived before
        // the wait began is not missed.
        std::unique_lock<std::mutex> g(kunci);
        EXPECT_TRUE(ada.wait_for(g, 20s, [&] { return jawaban.size() >= n; }));
        auto hasil = std::move(jawaban);
        // A moved-from vector has no specified content, so it is cleared explicitly; otherwise the
        // next wait could count old answers.
        jawaban.clear();
        return hasil;
    }
    static std::string galat(const std::string& pesan) {
        // Dumping the message as JSON adds the quotes and escapes: Printer "Kasir Depan" becomes
        // \"Kasir Depan\" inside the text, just as the answer must carry it.
        return R"({"id":1,"ok":false,"galat":)" + json(pesan).dump() + "}";
    }

    // Guards `jawaban`, since an answer may be delivered from another thread than the one that
    // waits. Members are destroyed in reverse order, so the pool below goes before the printer,
    // the sender and the answer list that its jobs use; keep it declared after them.
    std::mutex kunci;
    std::condition_variable ada;
    std::vector<std::string> jawaban;
    std::shared_ptr<const PengirimJawaban> pengirim = std::make_shared<const PengirimJawaban>([this](std::string j) {
        std::lock_guard<std::mutex> g(kunci);
        jawaban.push_back(std::move(j));
        ada.notify_all();
    });
    // The names are chosen for their edge cases: two that differ only in case, a network share
    // path that the list command leaves out, and one with quotes and a backslash to prove the JSON
    // escaping.
    PrinterPalsu printer{{u"Kasir Depan", u"epson", u"Epson", u"EPSON 2", u"\\\\SRV\\Dapur", u"Struk \"A\"\\B"}};
    KolamBlokir kolam_blokir;
    // Holds plain pointers to the members above. A test may set the pool pointer to null to act as
    // a host without one.
    Layanan layanan{nullptr, &printer, &kolam_blokir, nullptr};
};

TEST_F(PerintahPrinter, DaftarPrinterMenjawabJsonBerurutan) {
    // Five of the six names are expected, without the share path. The order is by character code,
    // not by alphabet: "EPSON 2" precedes "Epson" because P (0x50) is below p (0x70), and "epson"
    // comes last because lower case follows upper case.
    const std::string harapan =
        R"({"id":1,"ok":true,"nilai":[)"
        R"({"id":"usb:EPSON 2","nama":"EPSON 2","jenis":"usb"},)"
        R"({"id":"usb:Epson","nama":"Epson","jenis":"usb"},)"
        R"({"id":"usb:Kasir Depan","nama":"Kasir Depan","jenis":"usb"},)"
        R"({"id":"usb:Struk \"A\"\\B","nama":"Struk \"A\"\\B","jenis":"usb"},)"
        R"({"id":"usb:epson","nama":"epson","jenis":"usb"}]})";
    EXPECT_EQ(panggil("daftar_printer", json::object()), harapan);
    // Whatever the argument object holds is ignored.
    EXPECT_EQ(panggil("daftar_printer", {{"x", 1}}), harapan);
    EXPECT_EQ(panggil("daftar_printer", "bukan objek"), harapan);

    // An empty list and an unreadable one must stay apart: the first is a success with [], the
    // second an error.
    printer.daftar = std::vector<std::u16string>{};
    EXPECT_EQ(panggil("daftar_printer", json::object()), R"({"id":1,"ok":true,"nilai":[]})");
    printer.daftar = std::nullopt;
    EXPECT_EQ(panggil("daftar_printer", json::object()), galat("Gagal membaca daftar printer Windows."));
}

TEST_F(PerintahPrinter, CetakMengujiDataSebelumPrinter) {
    // Decodes to more than 524,000 bytes. Its length is no multiple of four either, yet the
    // expected answer is the one about size.
    const std::string besar(699'059, 'A');
    struct Kasus {
        json argumen;
        std::string jawaban;
        int baca_daftar;  // how often the job read the printer list
    };
    // Several rows are wrong in two ways to pin the order of the checks: "bukan" with bad or
    // oversized data must give the data message, and only with good data the identifier message.
    // The last row differs from an installed name only in case, so the lookup must be exact; it is
    // also the one row that gets as far as reading the list.
    const Kasus kasus[] = {
        {json::object(),
         galat("invalid args `printerId` for command `cetak`: command cetak missing required key printerId"), 0},
        {{{"printerId", "usb:Kasir Depan"}},
         galat("invalid args `data` for command `cetak`: command cetak missing required key data"), 0},
        {{{"printerId", "bukan"}, {"data", "@@@@"}}, galat("Data cetak tidak sah."), 0},
        {{{"printerId", "bukan"}, {"data", besar}}, galat("Data cetak terlalu besar."), 0},
        {{{"printerId", "usb:Kasir Depan"}, {"data", "G0A-"}}, galat("Data cetak tidak sah."), 0},
        {{{"printerId", "bukan"}, {"data", "G0AA"}},
         galat("Printer tidak dikenal. Pilih ulang printer di halaman Printer struk."), 0},
        {{{"printerId", "usb:kasir depan"}, {"data", "G0AA"}},
         galat("Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk."), 1},
    };
    for (const auto& k : kasus) {
        // Cut to 80 characters because one row carries almost 700,000 characters of data.
        SCOPED_TRACE(k.argumen.dump().substr(0, 80));
        // Reset for each row, as the counter would otherwise add up. It is checked apart from
        // `tak_tersentuh`, which does not look at list reads.
        printer.jumlah_baca = 0;
        EXPECT_EQ(panggil("cetak", k.argumen), k.jawaban);
        EXPECT_EQ(printer.jumlah_baca, k.baca_daftar);
        EXPECT_TRUE(printer.tak_tersentuh());
    }
}

TEST_F(PerintahPrinter, CetakMengirimBitaPersis) {
    const std::string sukses = R"({"id":1,"ok":true,"nilai":null})";
    // The blanks around the Base64 text must be dropped. G0AA decodes to 1B 40 00 and Chtk to 0A
    // 1B 64, the six bytes expected below; the zero in the middle shows that the data is not cut
    // at a null byte.
    EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", " G0AAChtk\r\n"}}), sukses);
    EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", ""}}), sukses);
    EXPECT_EQ(panggil("cetak", {{"printerId", "lan:192.168.1.50:9101"}, {"data", "AP8="}}), sukses);
    // A tab, a space and the UTF-8 bytes of U+3000, an ideographic space, count as blank too, so
    // nothing is left to decode. Empty data is still delivered as a job of zero bytes, not refused
    // or skipped.
    EXPECT_EQ(panggil("cetak", {{"printerId", "lan:10.1.2.3"}, {"data", "\t \xE3\x80\x80"}}), sukses);
    ASSERT_EQ(printer.cetakan.size(), 2u);
    EXPECT_EQ(printer.cetakan[0].nama, u"Kasir Depan");
    EXPECT_EQ(printer.cetakan[0].data, (std::vector<std::uint8_t>{0x1B, 0x40, 0x00, 0x0A, 0x1B, 0x64}));
    EXPECT_TRUE(printer.cetakan[1].data.empty());
    ASSERT_EQ(printer.kiriman.size(), 2u);
    EXPECT_EQ(printer.kiriman[0].alamat, (std::array<std::uint8_t, 4>{192, 168, 1, 50}));
    EXPECT_EQ(printer.kiriman[0].port, 9101);
    EXPECT_EQ(printer.kiriman[0].data, (std::vector<std::uint8_t>{0x00, 0xFF}));
    // The identifier gave no port, so 9100 is filled in.
    EXPECT_EQ(printer.kiriman[1].port, 9100);
    EXPECT_TRUE(printer.kiriman[1].data.empty());

    printer.akhir_spooler = AkhirSpooler::dokumen_ditolak;
    EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "G0AA"}}),
              galat("Printer \"Kasir Depan\" menolak pekerjaan cetak."));
}

// A job that does not run to its end answers the command's own fixed message.
TEST_F(PerintahPrinter, PekerjaanYangTidakSelesai) {
    // Printing to a "usb:" identifier reads the list as well, so this one hook breaks both
    // commands, each with its own message.
    printer.saat_baca = [] { throw std::runtime_error("enumerasi rusak"); };
    EXPECT_EQ(panggil("daftar_printer", json::object()), galat("Gagal membaca daftar printer."));
    EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "G0AA"}}), galat("Gagal mencetak."));
    // Must be cleared first, or the job would fail at the list again and not reach the throw
    // inside the spooler call.
    printer.saat_baca = nullptr;
    printer.saat_cetak = [] { throw std::bad_alloc(); };
    EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "G0AA"}}), galat("Gagal mencetak."));

    layanan.kolam_blokir = nullptr;  // a host with no pool to run the job on
    EXPECT_EQ(panggil("daftar_printer", json::object()), galat("Gagal membaca daftar printer."));
    // A "lan:" identifier needs no list, so the missing pool is what makes this fail; the empty
    // record below proves that the bytes were not sent some other way.
    EXPECT_EQ(panggil("cetak", {{"printerId", "lan:10.1.2.3"}, {"data", "G0AA"}}), galat("Gagal mencetak."));
    EXPECT_TRUE(printer.kiriman.empty());
}

// The identifier is resolved exactly as for cetak: every refusal, in the same order, with
// nothing opened or connected.
TEST_F(PerintahPrinter, StatusPrinterMenolakSepertiCetak) {
    // Near misses as well as plain nonsense: wrong case or a blank at either end, a share path, a
    // host name, an octet with a leading zero, an empty or surplus port part, public and loopback
    // addresses, and ports such as 80 and 9110.
    const char* id_ditolak[] = {
        "",          "bt",           "bt:",          "bt:00:11:22:33:44:55", "USB:Kasir Depan", " usb:Kasir Depan",
        "usb:",      "usb:kasir depan", "usb:Kasir Depan ", "usb:\\\\SRV\\Dapur", "lan:",  "lan:printer.local",
        "lan:192.168.01.5", "lan:192.168.1.50:", "lan:8.8.8.8:99999", "lan:8.8.8.8:9100", "lan:127.0.0.1",
        "lan:192.168.1.50:9110", "lan:10.0.0.7:80", "lan:192.168.1.50:9100:1",
    };
    for (const char* id : id_ditolak) {
        SCOPED_TRACE(id);
        const auto dari_cetak = panggil("cetak", {{"printerId", id}, {"data", "G0AA"}});
        // The other commands are compared with what cetak answered, not with fixed texts, so the
        // comparison says something only once cetak has really refused.
        ASSERT_NE(dari_cetak.find(R"("ok":false)"), std::string::npos);
        EXPECT_EQ(panggil("status_printer", {{"printerId", id}}), dari_cetak);
        EXPECT_EQ(panggil("buka_laci", {{"printerId", id}}), dari_cetak);
        EXPECT_EQ(panggil("bersihkan_antrean", {{"printerId", id}}), dari_cetak);
        EXPECT_EQ(panggil("cetak", {{"printerId", id}, {"data", "G0AA"}, {"batas_detik", 30}}), dari_cetak);
        EXPECT_TRUE(printer.tak_tersentuh());
    }
    // A list that cannot be read is the first refusal of the Windows form, also for "usb:".
    printer.daftar = std::nullopt;
    EXPECT_EQ(panggil("status_printer", {{"printerId", "usb:"}}), galat("Gagal membaca daftar printer Windows."));

    EXPECT_EQ(panggil("status_printer", json::object()),
              galat("invalid args `printerId` for command `status_printer`: command status_printer missing required "
                    "key printerId"));
    EXPECT_EQ(panggil("status_printer", "bukan objek"),
              galat("invalid args `printerId` for command `status_printer`: command status_printer missing required "
                    "key printerId"));
    const auto angka = panggil("status_printer", {{"printerId", 9100}});
    // rfind with position 0 tests whether the answer starts with this text; the rest of the type
    // error is left open.
    EXPECT_EQ(angka.rfind(R"({"id":1,"ok":false,"galat":"invalid args `printerId` for command `status_printer`: invalid type:)", 0),
              0u)
        << angka;
    EXPECT_TRUE(printer.tak_tersentuh());
}

TEST_F(PerintahPrinter, StatusPrinterWindowsDariSpooler) {
    // With both flags set, paused must win over printing, and the job count is passed on as
    // "antrean":2.
    printer.bacaan_spooler = {AkhirBacaSpooler::terbaca, {0x1 | 0x400, 0, 2}};  // paused and printing, two jobs
    EXPECT_EQ(panggil("status_printer", {{"printerId", "usb:Struk \"A\"\\B"}, {"lain", 1}}),
              R"({"id":1,"ok":true,"nilai":{"siap":false,"keadaan":"dijeda","pesan":"Antrean printer sedang dijeda di )"
              R"(Windows, lanjutkan dulu.","sumber":"spooler","antrean":2,"laci":"tidak_diketahui"}})");
    ASSERT_EQ(printer.spooler_dibaca.size(), 1u);
    EXPECT_EQ(printer.spooler_dibaca[0], u"Struk \"A\"\\B");

    printer.bacaan_spooler = {AkhirBacaSpooler::terbaca, {}};
    EXPECT_EQ(panggil("status_printer", {{"printerId", "usb:Kasir Depan"}}),
              R"({"id":1,"ok":true,"nilai":{"siap":true,"keadaan":"siap","pesan":"Printer siap mencetak.",)"
              R"("sumber":"spooler","antrean":0,"laci":"tidak_diketahui"}})");
    // The failed read carries a status and nine jobs on purpose: neither may show in the answer,
    // which is unknown with a null queue.
    printer.bacaan_spooler = {AkhirBacaSpooler::gagal_membaca, {0x10, 0, 9}};
    EXPECT_EQ(panggil("status_printer", {{"printerId", "usb:Kasir Depan"}}),
              R"({"id":1,"ok":true,"nilai":{"siap":false,"keadaan":"tidak_diketahui","pesan":"Keadaan printer tidak )"
              R"(diketahui, coba cetak struk uji.","sumber":"spooler","antrean":null,"laci":"tidak_diketahui"}})");
    // A printer that cannot be opened is an error, unlike the failed read above, which is still a
    // successful answer with an unknown state.
    printer.bacaan_spooler = {AkhirBacaSpooler::tidak_terbuka, {}};
    EXPECT_EQ(panggil("status_printer", {{"printerId", "usb:Kasir Depan"}}),
              galat("Printer \"Kasir Depan\" tidak ditemukan di Windows."));
    EXPECT_TRUE(printer.sambungan_status.empty());
}

TEST_F(PerintahPrinter, StatusPrinterJaringan) {
    // No factory is set yet, so the fake returns no connection. That counts as a successful answer
    // saying offline, not as an error.
    EXPECT_EQ(panggil("status_printer", {{"printerId", "lan:169.254.3.7"}}),
              R"({"id":1,"ok":true,"nilai":{"siap":false,"keadaan":"offline","pesan":"Printer mati atau tidak )"
              R"(tersambung, periksa daya dan kabelnya.","sumber":"jaringan","antrean":null,"laci":"tidak_diketahui"}})");
    printer.buat_sambungan = [] {
        auto s = std::make_unique<SambunganPalsu>();
        // The replies to DLE EOT 1, 2 and 4. In 0x7E both 0x60 bits are set, which means paper
        // out. In 0x1A bit 0x04 is clear, so drawer pin 3 is low, which reads as open when no
        // polarity is given.
        s->saat_kirim = jawab_dle_eot({{1, {0x1A}}, {2, {0x32}}, {4, {0x7E}}});
        return s;
    };
    // The port may have a plus sign and a leading zero: "+09105" is read as 9105.
    EXPECT_EQ(panggil("status_printer", {{"printerId", "lan:192.168.1.50:+09105"}}),
              R"({"id":1,"ok":true,"nilai":{"siap":false,"keadaan":"kertas_habis","pesan":"Kertas struk habis, )"
              R"(pasang gulungan baru.","sumber":"printer","antrean":null,"laci":"terbuka"}})");
    ASSERT_EQ(printer.sambungan_status.size(), 2u);
    EXPECT_EQ(printer.sambungan_status[0].port, 9100);
    EXPECT_EQ(printer.sambungan_status[1].alamat, (std::array<std::uint8_t, 4>{192, 168, 1, 50}));
    EXPECT_EQ(printer.sambungan_status[1].port, 9105);
    EXPECT_TRUE(printer.kiriman.empty());
    EXPECT_TRUE(printer.spooler_dibaca.empty());

    // The drawer's polarity as the page gave it; a wrong one is refused before anything is asked.
    const auto tinggi = json::parse(panggil("status_printer", {{"printerId", "lan:192.168.1.50"}, {"laci_terbuka_saat", "tinggi"}}));
    // The printer's replies are the same as before; only the meaning of a low pin changes, from
    // open to closed.
    EXPECT_EQ(tinggi["nilai"]["laci"], "tertutup");
    const auto n = printer.sambungan_status.size();
    // The identifier is wrong as well, so the expected message shows that the option is judged
    // first.
    EXPECT_EQ(panggil("status_printer", {{"printerId", "bukan"}, {"laci_terbuka_saat", "atas"}}),
              galat("Opsi laciTerbukaSaat harus \"tinggi\" atau \"rendah\"."));
    EXPECT_EQ(printer.sambungan_status.size(), n);

    printer.buat_sambungan = []() -> std::unique_ptr<SambunganStatus> { throw std::runtime_error("soket rusak"); };
    EXPECT_EQ(panggil("status_printer", {{"printerId", "lan:10.1.2.3"}}), galat("Gagal membaca status printer."));
    layanan.kolam_blokir = nullptr;
    EXPECT_EQ(panggil("status_printer", {{"printerId", "lan:10.1.2.3"}}), galat("Gagal membaca status printer."));
}

TEST_F(PerintahPrinter, CetakDenganBatasDetik) {
    const std::string sukses = R"({"id":1,"ok":true,"nilai":null})";
    // The limit must be a whole number from 1 to 600, ends included, judged by value and not by
    // JSON type: 30.0 passes further down, while 30.000001 and the string "30" do not. An explicit
    // null is refused, not treated as if the option were absent.
    const std::string salah = galat("Batas waktu cetak harus 1–600 detik.");
    // Refused before anything is sent, after the data, before the identifier.
    for (const json& nilai : {json(0), json(601), json(-5), json(1.5), json(30.000001), json("30"), json(nullptr),
                              json(true), json::array({30}), json::object(), json(1e300), json(9007199254740993ULL)}) {
        SCOPED_TRACE(nilai.dump());
        EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "G0AA"}, {"batas_detik", nilai}}), salah);
        EXPECT_EQ(panggil("cetak", {{"printerId", "bukan"}, {"data", "G0AA"}, {"batas_detik", nilai}}), salah);
        EXPECT_EQ(panggil("cetak", {{"printerId", "bukan"}, {"data", "@@@@"}, {"batas_detik", nilai}}),
                  galat("Data cetak tidak sah."));
    }
    EXPECT_TRUE(printer.tak_tersentuh());
    EXPECT_EQ(printer.jumlah_baca, 0);

    // The fake's job leaves the queue at the first look.
    for (const json& nilai : {json(1), json(600), json(30.0)}) {
        EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "G0AA"}, {"batas_detik", nilai}}), sukses);
    }
    EXPECT_EQ(panggil("cetak", {{"printerId", "lan:10.1.2.3"}, {"data", "G0AA"}, {"batas_detik", 9}}), sukses);
    EXPECT_EQ(panggil("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "G0AA"}}), sukses);
    // Three jobs with a limit and one without; the network job is recorded in `kiriman` instead.
    ASSERT_EQ(printer.cetakan.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(printer.cetakan[i].berid);
    EXPECT_FALSE(printer.cetakan[3].berid);  // without the option: the call of old
    // One look per limited job, because the fake reports the job as gone when first asked. The job
    // without a limit is not followed at all.
    EXPECT_EQ(printer.pekerjaan_dibaca.size(), 3u);
    // Only the network delivery with a limit lands here, and its 9 seconds must arrive unchanged,
    // as 9000 ms.
    EXPECT_EQ(printer.batas_kiriman, std::vector<std::chrono::milliseconds>{9s});
}

TEST_F(PerintahPrinter, BukaLaciHanyaTendangan) {
    const std::string sukses = R"({"id":1,"ok":true,"nilai":null})";
    using B = std::vector<std::uint8_t>;
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "usb:Kasir Depan"}}), sukses);
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "usb:Kasir Depan"}, {"pin", 5}, {"segera", false}}), sukses);
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "lan:192.168.1.50"}, {"pin", 2.0}}), sukses);
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "lan:192.168.1.50"}, {"segera", true}}), sukses);
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "lan:192.168.1.50:9109"}, {"pin", 5}, {"segera", true}}), sukses);
    ASSERT_EQ(printer.cetakan.size(), 2u);
    // The third byte selects the pin: 0x00 for pin 2, which is also the default, and 0x01 for pin
    // 5. The bytes must be the whole job, with nothing before or after the kick.
    EXPECT_EQ(printer.cetakan[0].data, (B{0x1B, 0x70, 0x00, 0x19, 0xFA}));
    EXPECT_EQ(printer.cetakan[1].data, (B{0x1B, 0x70, 0x01, 0x19, 0xFA}));
    EXPECT_FALSE(printer.cetakan[0].berid);
    ASSERT_EQ(printer.kiriman.size(), 3u);
    EXPECT_EQ(printer.kiriman[0].data, (B{0x1B, 0x70, 0x00, 0x19, 0xFA}));
    // With `segera` the real-time form beginning 10 14 is sent instead of 1B 70; its fourth byte
    // selects the pin in the same way.
    EXPECT_EQ(printer.kiriman[1].data, (B{0x10, 0x14, 0x01, 0x00, 0x01}));
    EXPECT_EQ(printer.kiriman[2].data, (B{0x10, 0x14, 0x01, 0x01, 0x01}));
    EXPECT_EQ(printer.kiriman[2].port, 9109);
    EXPECT_TRUE(printer.batas_kiriman.empty());  // the fixed time-outs of cetak

    // Both records must be empty again, or `tak_tersentuh` would fail for every refusal below.
    printer.cetakan.clear();
    printer.kiriman.clear();
    const std::string pin = galat("Pin laci harus 2 atau 5.");
    const std::string segera = galat("Opsi segera harus true atau false.");
    struct Kasus {
        json argumen;
        std::string jawaban;
    };
    // Where two things are wrong, the pin is reported before `segera`, and both before the
    // identifier. The immediate form is refused for a Windows printer even though each option is
    // valid by itself.
    const Kasus kasus[] = {
        {{{"printerId", "bukan"}, {"pin", 3}}, pin},  // the options before the identifier
        {{{"printerId", "usb:Kasir Depan"}, {"pin", "2"}}, pin},
        {{{"printerId", "usb:Kasir Depan"}, {"pin", nullptr}}, pin},
        {{{"printerId", "usb:Kasir Depan"}, {"pin", 2.5}}, pin},
        {{{"printerId", "usb:Kasir Depan"}, {"pin", 0}}, pin},
        {{{"printerId", "usb:Kasir Depan"}, {"pin", 1}, {"segera", 1}}, pin},
        {{{"printerId", "usb:Kasir Depan"}, {"segera", 1}}, segera},
        {{{"printerId", "lan:10.1.2.3"}, {"segera", "true"}}, segera},
        {{{"printerId", "usb:Kasir Depan"}, {"segera", nullptr}}, segera},
        {{{"printerId", "usb:Kasir Depan"}, {"segera", true}}, galat("Buka laci segera hanya untuk printer jaringan.")},
        {{{"pin", 2}}, galat("invalid args `printerId` for command `buka_laci`: command buka_laci missing required key "
                             "printerId")},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.argumen.dump());
        EXPECT_EQ(panggil("buka_laci", k.argumen), k.jawaban);
        EXPECT_TRUE(printer.tak_tersentuh());
    }
    printer.akhir_jaringan = AkhirJaringan::tidak_tersambung;
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "lan:192.168.1.50"}, {"segera", true}}),
              galat("Printer 192.168.1.50:9100 tidak menjawab. Periksa printer menyala dan satu jaringan."));
    printer.akhir_spooler = AkhirSpooler::tidak_terbuka;
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "usb:Kasir Depan"}}),
              galat("Printer \"Kasir Depan\" tidak ditemukan di Windows."));
    // The fake runs this hook before it returns its result, so the throw takes effect although
    // `akhir_spooler` still says the printer could not be opened.
    printer.saat_cetak = [] { throw std::bad_alloc(); };
    EXPECT_EQ(panggil("buka_laci", {{"printerId", "usb:Kasir Depan"}}), galat("Gagal membuka laci."));
}

TEST_F(PerintahPrinter, BersihkanAntreanMenjawabJumlah) {
    const std::u16string dok = NAMA_DOKUMEN_STRUK;
    // Only jobs of the fake's user "kasir" with the receipt document name count. The second
    // belongs to someone else and the fourth is another document, which leaves the first and
    // third: 2.
    printer.antrean = std::vector<PekerjaanSpooler>{
        {1, 0, 1, u"kasir", dok}, {2, 0, 2, u"lain", dok}, {3, 0x1, 3, u"kasir", dok}, {4, 0, 4, u"kasir", u"Laporan"}};
    EXPECT_EQ(panggil("bersihkan_antrean", {{"printerId", "usb:EPSON 2"}}), R"({"id":1,"ok":true,"nilai":2})");
    EXPECT_EQ(printer.antrean_dibaca, std::vector<std::u16string>{u"EPSON 2"});
    EXPECT_EQ(panggil("bersihkan_antrean", {{"printerId", "lan:10.1.2.3"}}),
              galat("Printer jaringan tidak memiliki antrean."));
    EXPECT_EQ(panggil("bersihkan_antrean", {{"printerId", 5}}).rfind(
                  R"({"id":1,"ok":false,"galat":"invalid args `printerId` for command `bersihkan_antrean`: invalid type:)", 0),
              0u);
    printer.saat_baca = [] { throw std::runtime_error("enumerasi rusak"); };
    EXPECT_EQ(panggil("bersihkan_antrean", {{"printerId", "usb:EPSON 2"}}), galat("Gagal membersihkan antrean printer."));
}

// Each job waits inside the spooler until the other has arrived there too: if one call
// waited for the other, neither would get in and both would fail.
TEST_F(PerintahPrinter, DuaCetakSekaligusKeduanyaBerjalan) {
    // Separate from the fake's own lock, which `cetak_raw` has released by the time it runs the
    // hook; that is what lets both jobs be inside together.
    std::mutex m;
    std::condition_variable cv;
    int di_dalam = 0;
    printer.saat_cetak = [&] {
        std::unique_lock<std::mutex> g(m);
        ++di_dalam;
        cv.notify_all();
        // The 10 seconds are shorter than the 20 that `tunggu` allows, so a job left alone still
        // answers with an error that the test can show, rather than with silence.
        if (!cv.wait_for(g, 10s, [&] { return di_dalam >= 2; })) throw std::runtime_error("sendirian");
    };
    // Sent with `kirim`, since `panggil` would wait for the first answer before starting the
    // second job.
    kirim("cetak", {{"printerId", "usb:Kasir Depan"}, {"data", "QQ=="}});
    kirim("cetak", {{"printerId", "usb:Epson"}, {"data", "Qg=="}});
    for (const auto& j : tunggu(2)) EXPECT_EQ(j, R"({"id":1,"ok":true,"nilai":null})");
}

TEST_F(PerintahPrinter, TungguLaciTertutup) {
    // Arguments judged before anything is asked: the identifier's type, then the options.
    EXPECT_EQ(panggil("tunggu_laci_tertutup", json::object()),
              galat("invalid args `printerId` for command `tunggu_laci_tertutup`: command tunggu_laci_tertutup missing "
                    "required key printerId"));
    EXPECT_EQ(panggil("tunggu_laci_tertutup", {{"printerId", "bukan"}, {"batas_detik", 0}}),
              galat("Batas waktu laci harus 1–600 detik."));
    EXPECT_EQ(panggil("tunggu_laci_tertutup", {{"printerId", "bukan"}, {"laci_terbuka_saat", true}}),
              galat("Opsi laciTerbukaSaat harus \"tinggi\" atau \"rendah\"."));
    EXPECT_TRUE(printer.tak_tersentuh());
    // The identifier is a valid, installed printer; it is refused because the spooler path offers
    // no drawer state.
    EXPECT_EQ(panggil("tunggu_laci_tertutup", {{"printerId", "usb:Kasir Depan"}}),
              galat("Keadaan laci hanya dapat dibaca dari printer jaringan."));
    // A closed drawer: null at the first look, with the polarity the page gave.
    printer.buat_sambungan = [] {
        auto s = std::make_unique<SambunganPalsu>();
        // Only DLE EOT 1 is answered; 0x12 has bit 0x04 clear, which together with "tinggi" means
        // closed.
        s->saat_kirim = jawab_dle_eot({{1, {0x12}}});  // pin 3 low
        return s;
    };
    EXPECT_EQ(panggil("tunggu_laci_tertutup",
                      {{"printerId", "lan:192.168.1.50"}, {"laci_terbuka_saat", "tinggi"}, {"batas_detik", 2}}),
              R"({"id":1,"ok":true,"nilai":null})");
    // A single connection proves that the closed drawer ended the wait without a second look.
    ASSERT_EQ(printer.sambungan_status.size(), 1u);
    // A wait that throws answers the command's fixed message.
    printer.buat_sambungan = []() -> std::unique_ptr<SambunganStatus> { throw std::runtime_error("soket rusak"); };
    // Neither a limit nor a polarity is given, so both are optional, and the call gets as far as
    // the connection that throws.
    EXPECT_EQ(panggil("tunggu_laci_tertutup", {{"printerId", "lan:192.168.1.50"}}), galat("Gagal menunggu laci tertutup."));
}

}  // namespace
}  // namespace pelanto
