/*
 * Drives two pieces of code against a fake printer: one prints a receipt and follows its spooler
 * job up to a time limit, the other clears waiting receipts from a queue. Callbacks on the fake
 * supply the job states by a clock that moves when it is waited on, so ten minutes of following
 * take no real time. The cleaner tests fill the fake's queue and compare the ids it was asked to
 * delete with the count returned. Both halves meet where a clean runs during a print: the followed
 * job has to stay until its follower deletes it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "perangkat/bersihkan_antrean.h"
#include "perangkat/kirim_cetak.h"
#include "perangkat/pengikut_pekerjaan.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using namespace std::chrono_literals;
namespace bj = bendera_pekerjaan;

// Time moves only when it is waited on; every wait is recorded.
class JamPalsu final : public JamTunggu {
public:
    Waktu sekarang() override { return t; }
    // A moment already past is recorded too but leaves the clock where it is, so time cannot run
    // backwards.
    void tunggu_sampai(Waktu saat) override {
        tunggu.push_back(saat);
        if (saat > t) t = saat;
    }
    std::chrono::milliseconds ms() const { return std::chrono::duration_cast<std::chrono::milliseconds>(t - awal); }

    // Has to stay above t: members are initialised in the order they are declared, and t copies
    // this value.
    const Waktu awal = Waktu{} + 1h;
    Waktu t = awal;
    std::vector<Waktu> tunggu;
};

// What the spooler says of the job from `mulai_ms` on (until the next segment).
struct Segmen {
    int mulai_ms;
    AkhirBacaPekerjaan akhir;
    std::uint32_t status = 0;
    std::uint32_t posisi = 1;
};
constexpr auto ADA = AkhirBacaPekerjaan::terbaca;
constexpr auto HILANG = AkhirBacaPekerjaan::tidak_ada;
constexpr auto GAGAL = AkhirBacaPekerjaan::gagal_membaca;

const std::u16string DOK = NAMA_DOKUMEN_STRUK;

const std::string DIHAPUS_ORANG = "Struk dihapus dari antrean printer \"Kasir Depan\" sebelum tercetak. Cetak ulang bila "
                                  "masih perlu.";
const std::string BATAL_5 =
    "Struk tidak tercetak dalam 5 detik dan sudah dibatalkan. Periksa printer \"Kasir Depan\", lalu cetak ulang.";
// The weaker of the two promises: a refused delete leaves the job in the queue, so the message may
// not claim that the receipt was cancelled.
const std::string MUNGKIN_5 = "Struk belum tercetak dalam 5 detik dan gagal dibatalkan: struk mungkin masih tercetak "
                              "nanti. Periksa antrean printer \"Kasir Depan\".";

// The follower over timelines of one job, through kirim_cetak_berbatas with a limit of 5 s.
TEST(PengikutPekerjaan, LinimasaPekerjaan) {
    struct Kasus {
        const char* nama;
        std::vector<Segmen> linimasa;
        // Rows that expect no delete do not use this value; the -1 in hapus_pada_ms is what proves
        // that none was requested.
        AkhirHapusPekerjaan hapus;  // what a delete would answer
        std::string galat;          // empty: fulfilled
        int hapus_pada_ms;          // -1: never deleted
        // A look time, not the time of the change: the looks fall at 0, 100, 300, 700, 1500, 2500,
        // 3500, 4500 and 5000 ms, so a job gone at 4200 is reported at 4500.
        int jawab_pada_ms;          // when the outcome is reported: at the look that found it
        std::uint32_t printer_kini = 0;  // the printer's own PRINTER_STATUS_* flags, read when a job went
    };
    const auto ditolak = AkhirHapusPekerjaan::ditolak;
    const auto terhapus = AkhirHapusPekerjaan::terhapus;
    const auto tak_ada = AkhirHapusPekerjaan::tidak_ada;
    constexpr std::uint32_t OFFLINE_PRINTER = 0x80;  // PRINTER_STATUS_OFFLINE
    // What the last look before the disappearance showed weighs on the verdict. Paused from 0 and
    // gone at 800: the look at 700 saw it paused, the one at 1500 finds it missing, so a person
    // deleted it. Offline and then gone goes either way: with the printer's own flags at 0 it
    // counts as printed, with printer_kini still offline it counts as deleted by hand.
    const Kasus kasus[] = {
        {"gone at once (Wine hands the job to CUPS as the document ends)", {{0, HILANG}}, ditolak, "", -1, 0},
        {"printing, then gone from the queue", {{0, ADA, bj::MENCETAK}, {1500, HILANG}}, ditolak, "", -1, 1500},
        {"kept in the queue, marked printed", {{0, ADA, bj::MENCETAK}, {300, ADA, bj::TERCETAK}}, ditolak, "", -1, 300},
        {"sent whole to the printer", {{0, ADA, bj::MENCETAK}, {700, ADA, bj::SELESAI | bj::MENCETAK}}, ditolak, "", -1, 700},
        {"paused, resumed before the limit", {{0, ADA, bj::DIJEDA}, {3000, ADA, 0}, {3500, ADA, bj::MENCETAK}, {3600, HILANG}},
         ditolak, "", -1, 4500},
        {"error, paper loaded in time", {{0, ADA, bj::GALAT | bj::KERTAS_HABIS}, {4900, ADA, bj::MENCETAK}, {4990, HILANG}},
         ditolak, "", -1, 5000},
        {"leaves the queue at the last look, its printer back", {{0, ADA, bj::OFFLINE}, {5000, HILANG}}, ditolak, "", -1, 5000},
        {"many jobs ahead, its turn in time", {{0, ADA, 0, 6}, {1000, ADA, 0, 4}, {2500, ADA, 0, 2}, {4000, ADA, bj::MENCETAK, 1},
                                               {4200, HILANG}},
         ditolak, "", -1, 4500},
        {"many jobs ahead past the limit", {{0, ADA, 0, 9}, {3000, ADA, 0, 7}}, terhapus, BATAL_5, 5000, 5000},
        {"offline past the limit, deleted", {{0, ADA, bj::OFFLINE}}, terhapus, BATAL_5, 5000, 5000},
        {"printing without end (a USB printer switched off)", {{0, ADA, bj::MENCETAK | bj::GALAT}}, terhapus, BATAL_5, 5000, 5000},
        {"paper out, delete refused", {{0, ADA, bj::KERTAS_HABIS | bj::GALAT}}, ditolak, MUNGKIN_5, 5000, 5000},
        {"never readable, deleted", {{0, GAGAL}}, terhapus, BATAL_5, 5000, 5000},
        {"never readable, delete refused", {{0, GAGAL}}, ditolak, MUNGKIN_5, 5000, 5000},
        {"left the queue as it was deleted", {{0, ADA, bj::DIJEDA}}, tak_ada, "", 5000, 5000},
        {"deleted by someone else, seen being deleted", {{0, ADA, bj::DIJEDA}, {1000, ADA, bj::DIHAPUS_SEDANG}, {2000, HILANG}},
         ditolak, DIHAPUS_ORANG, -1, 2500},
        {"paused, deleted by hand between two looks", {{0, ADA, bj::DIJEDA}, {800, HILANG}}, ditolak, DIHAPUS_ORANG, -1, 1500},
        {"waiting at an offline printer, deleted by hand", {{0, ADA, bj::OFFLINE}, {2000, HILANG}}, ditolak, DIHAPUS_ORANG,
         -1, 2500, OFFLINE_PRINTER},
        {"waiting at a ready printer, gone: printed", {{0, ADA, 0, 2}, {2000, HILANG}}, ditolak, "", -1, 2500},
        {"unreadable for a while, then printed", {{0, GAGAL}, {2000, ADA, bj::MENCETAK}, {2100, HILANG}}, ditolak, "", -1,
         2500},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        PrinterPalsu printer{{u"Kasir Depan"}};
        printer.bacaan_spooler.info.status = k.printer_kini;
        JamPalsu jam;
        std::vector<int> dibaca_ms;
        int dihapus_ms = -1;
        printer.saat_baca_pekerjaan = [&](std::uint32_t id) {
            EXPECT_EQ(id, printer.id_pekerjaan);
            EXPECT_EQ(dihapus_ms, -1) << "read after the delete";
            dibaca_ms.push_back(static_cast<int>(jam.ms().count()));
            const Segmen* kini = &k.linimasa.front();
            // The last segment that has begun wins, so a state shorter than the gap between two
            // looks goes unseen. In the row that is unreadable at first, printing lasts from 2000
            // to 2100: the follower goes from a failed read at 1500 straight to a missing job at
            // 2500, and that counts as printed.
            for (const auto& s : k.linimasa)
                if (s.mulai_ms <= jam.ms().count()) kini = &s;
            return BacaanPekerjaan{kini->akhir, {id, kini->status, kini->posisi, u"kasir", DOK}};
        };
        printer.saat_hapus_pekerjaan = [&](std::uint32_t id) {
            EXPECT_EQ(id, printer.id_pekerjaan);
            dihapus_ms = static_cast<int>(jam.ms().count());
            return k.hapus;
        };
        const std::vector<std::uint8_t> struk{0x1B, 0x40, 0x41};
        const auto hasil = kirim_cetak_berbatas(printer, "usb:Kasir Depan", struk, 5s, jam);
        EXPECT_EQ(hasil ? std::string() : hasil.pesan(), k.galat);
        EXPECT_EQ(dihapus_ms, k.hapus_pada_ms);
        EXPECT_EQ(jam.ms().count(), k.jawab_pada_ms);
        EXPECT_EQ(dibaca_ms.back(), k.jawab_pada_ms);  // no look after the one that found it
        ASSERT_EQ(printer.cetakan.size(), 1u);
        EXPECT_TRUE(printer.cetakan[0].berid);
        EXPECT_EQ(printer.cetakan[0].data, struk);
        // The first look at once, gaps that double up to one second, the last look at the
        // limit, never past it.
        ASSERT_FALSE(dibaca_ms.empty());
        EXPECT_EQ(dibaca_ms.front(), 0);
        for (std::size_t i = 1; i < dibaca_ms.size(); ++i) {
            const int jeda = dibaca_ms[i] - dibaca_ms[i - 1];
            // The cap on the shift keeps it from growing with the number of looks: i = 1 to 4 give
            // 100, 200, 400 and 800 ms, and from i = 5 on 1600 is cut to 1000.
            const int harapan = std::min(100 << std::min<std::size_t>(i - 1, 4), 1000);
            // The gap before the limit may be shorter than the pattern: after 4500 a full step
            // would end at 5500, so the follower looks at 5000, after 500 ms.
            EXPECT_TRUE(jeda == harapan || dibaca_ms[i] == 5000) << i << ": " << jeda;
        }
        EXPECT_LE(dibaca_ms.back(), 5000);
        // A delete has to be preceded by a look at the limit itself, which gives a job that left
        // the queue in the last moments its chance to be noticed.
        if (k.hapus_pada_ms >= 0) {
            EXPECT_EQ(dibaca_ms.back(), 5000);
        }
    }
}

// Checks the cost of a long wait: with the gap capped at one second, ten minutes take about 600
// reads, where a fixed gap of 100 ms would take about 6000.
TEST(PengikutPekerjaan, YangMenungguLamaSekitarSatuBacaanSedetik) {
    PrinterPalsu printer;
    JamPalsu jam;
    int baca = 0;
    printer.saat_baca_pekerjaan = [&](std::uint32_t id) {
        ++baca;
        return BacaanPekerjaan{ADA, {id, bj::DIJEDA, 1, u"kasir", DOK}};
    };
    EXPECT_EQ(ikuti_pekerjaan(printer, u"Kasir Depan", 7, jam.t + 600s, jam), AkhirIkuti::dibatalkan);
    // Looks at 0, 0.1, 0.3 and 0.7 s, then one a second from 1.5 s to 599.5 s, and the look
    // at the limit.
    EXPECT_EQ(baca, 4 + 599 + 1);
    EXPECT_EQ(jam.ms(), 600s);
}

// For a network address the whole limit is handed to the send, and there is no job to follow. One
// printer and one clock serve all six calls, so the empty lists checked at the end speak for every
// one of them.
TEST(PengikutPekerjaan, JaringanDibatasiSeluruhnyaDanSpoolerYangMenolak) {
    PrinterPalsu printer{{u"Kasir Depan"}};
    JamPalsu jam;
    const std::vector<std::uint8_t> struk{0x1B, 0x40};
    EXPECT_TRUE(kirim_cetak_berbatas(printer, "lan:192.168.1.50:9102", struk, 7s, jam));
    printer.akhir_jaringan = AkhirJaringan::tidak_tersambung;
    EXPECT_EQ(kirim_cetak_berbatas(printer, "lan:10.0.0.9", struk, 600s, jam).pesan(),
              "Printer 10.0.0.9:9100 tidak menjawab. Periksa printer menyala dan satu jaringan.");
    printer.akhir_jaringan = AkhirJaringan::gagal_mengirim;
    EXPECT_EQ(kirim_cetak_berbatas(printer, "lan:10.0.0.9", struk, 1s, jam).pesan(),
              "Gagal mengirim data ke printer jaringan.");
    ASSERT_EQ(printer.kiriman.size(), 3u);
    EXPECT_EQ(printer.kiriman[0].port, 9102);
    EXPECT_EQ(printer.kiriman[0].data, struk);
    EXPECT_EQ(printer.batas_kiriman, (std::vector<std::chrono::milliseconds>{7s, 600s, 1s}));

    // A job that did not start is reported as without the limit, and nothing is followed.
    printer.akhir_spooler = AkhirSpooler::dokumen_ditolak;
    EXPECT_EQ(kirim_cetak_berbatas(printer, "usb:Kasir Depan", struk, 5s, jam).pesan(),
              "Printer \"Kasir Depan\" menolak pekerjaan cetak.");
    printer.akhir_spooler = AkhirSpooler::tidak_terbuka;
    EXPECT_EQ(kirim_cetak_berbatas(printer, "usb:Kasir Depan", struk, 5s, jam).pesan(),
              "Printer \"Kasir Depan\" tidak ditemukan di Windows.");
    printer.akhir_spooler = AkhirSpooler::gagal_menulis;
    EXPECT_EQ(kirim_cetak_berbatas(printer, "usb:Kasir Depan", struk, 5s, jam).pesan(),
              "Gagal mengirim data ke printer \"Kasir Depan\".");
    EXPECT_TRUE(printer.pekerjaan_dibaca.empty());
    EXPECT_TRUE(printer.pekerjaan_dihapus.empty());
    EXPECT_TRUE(jam.tunggu.empty());
}

TEST(BersihkanAntrean, HanyaPekerjaanMenungguMilikPenggunaIni) {
    PrinterPalsu printer{{u"Kasir Depan", u"Dapur"}};
    printer.pengguna = u"Kasir";
    // Paused, offline and error states still count as waiting, while printing, being written,
    // printed, sent, deleted and being deleted do not. Job 18 is the narrowest case: right
    // account, no flags, spared for its document name alone.
    printer.antrean = std::vector<PekerjaanSpooler>{
        {3, bj::MENCETAK, 1, u"Kasir", DOK},               // printing right now: left alone
        {4, 0, 2, u"kasir", DOK},                          // waiting; the account's name in other case
        {5, bj::DIJEDA, 3, u"Kasir", DOK},                 // paused
        {6, bj::GALAT | bj::KERTAS_HABIS, 4, u"KASIR", DOK},
        {7, 0, 5, u"Manajer", DOK},                        // another user's
        {8, 0, 6, u"Kasir2", DOK},
        {9, 0, 7, u"", DOK},                               // nobody's
        {10, bj::DITULIS, 8, u"Kasir", DOK},               // still being written
        {11, bj::DIHAPUS_SEDANG, 9, u"Kasir", DOK},
        {12, bj::TERCETAK, 10, u"Kasir", DOK},
        {13, bj::SELESAI, 11, u"Kasir", DOK},
        {14, bj::OFFLINE, 12, u"Kasir", DOK},              // deleted meanwhile by someone else
        {15, bj::DIHAPUS, 13, u"Kasir", DOK},
        {16, 0, 14, u"Kasir", u"Pesanan Dapur #12"},  // another program's, same account: left alone
        {17, bj::DIJEDA, 15, u"Kasir", u""},
        {18, 0, 16, u"Kasir", u"Struk Pelanto Vuzoz (2)"},
    };
    printer.saat_hapus_pekerjaan = [](std::uint32_t id) {
        return id == 14 ? AkhirHapusPekerjaan::tidak_ada : AkhirHapusPekerjaan::terhapus;
    };
    auto jumlah = bersihkan_antrean(printer, "usb:Kasir Depan");
    ASSERT_TRUE(jumlah) << jumlah.pesan();
    // Jobs 4, 5 and 6 are counted; the delete of 14 was requested as well but found nothing to
    // remove, so it adds nothing.
    EXPECT_EQ(jumlah.nilai(), 3u);
    std::vector<std::uint32_t> dihapus;
    for (const auto& p : printer.pekerjaan_dihapus) {
        EXPECT_EQ(p.nama, u"Kasir Depan");
        dihapus.push_back(p.id);
    }
    EXPECT_EQ(dihapus, (std::vector<std::uint32_t>{4, 5, 6, 14}));
    EXPECT_EQ(printer.antrean_dibaca, std::vector<std::u16string>{u"Kasir Depan"});

    printer.antrean = std::vector<PekerjaanSpooler>{};
    EXPECT_EQ(bersihkan_antrean(printer, "usb:Dapur").nilai(), 0u);
    printer.antrean = std::nullopt;
    EXPECT_EQ(bersihkan_antrean(printer, "usb:Dapur").pesan(), "Gagal membaca antrean printer \"Dapur\".");
    // A job without an owner meets an account without a name: plain equality would match the two
    // and delete the job.
    printer.antrean = std::vector<PekerjaanSpooler>{{1, 0, 1, u"", DOK}};
    printer.pengguna = u"";  // an empty account name matches no job, not the ones without a name
    EXPECT_EQ(bersihkan_antrean(printer, "usb:Dapur").pesan(), "Gagal membaca antrean printer \"Dapur\".");
    printer.pengguna = std::nullopt;
    EXPECT_EQ(bersihkan_antrean(printer, "usb:Dapur").pesan(), "Gagal membaca antrean printer \"Dapur\".");
    EXPECT_EQ(printer.pekerjaan_dihapus.size(), 4u);

    // The account name is restored first, so that the refusal below can come only from the address
    // being a network one.
    printer.pengguna = u"Kasir";
    printer.antrean_dibaca.clear();
    EXPECT_EQ(bersihkan_antrean(printer, "lan:192.168.1.50").pesan(), "Printer jaringan tidak memiliki antrean.");
    EXPECT_TRUE(printer.antrean_dibaca.empty());
    EXPECT_TRUE(printer.kiriman.empty());
}

// A receipt whose cetak is following it is left to its follower, which deletes it at its
// limit and says so: the cleaner deleting it underneath would make it read as printed. It
// is marked before its document ends: a clean right as it ends, before the first look,
// leaves it too.
TEST(BersihkanAntrean, PekerjaanYangDiikutiDibiarkan) {
    PrinterPalsu printer{{u"Kasir Depan"}};
    printer.antrean =
        std::vector<PekerjaanSpooler>{{41, bj::DIJEDA, 1, u"kasir", DOK}, {42, bj::DIJEDA, 2, u"kasir", DOK}};
    JamPalsu jam;
    // Optional because the cleaner runs in a callback: empty means that it was not called, which
    // the assert below tells apart from a clean that failed.
    std::optional<Hasil<std::uint32_t>> dibersihkan;
    // Runs the cleaner from inside the print call, between the end of the document and the first
    // look; the job's mark must already be set by then, or 41 would be deleted along with 42.
    printer.saat_dokumen_berakhir = [&](std::uint32_t) { dibersihkan = bersihkan_antrean(printer, "usb:Kasir Depan"); };
    printer.saat_baca_pekerjaan = [&](std::uint32_t id) {
        return BacaanPekerjaan{ADA, {id, bj::DIJEDA, 1, u"kasir", DOK}};
    };
    const std::vector<std::uint8_t> struk{0x1B, 0x40};
    EXPECT_EQ(kirim_cetak_berbatas(printer, "usb:Kasir Depan", struk, 5s, jam).pesan(), BATAL_5);
    ASSERT_TRUE(dibersihkan && *dibersihkan);
    EXPECT_EQ(dibersihkan->nilai(), 1u);
    // 42 by the cleaner, 41 by its follower at the limit; afterwards 41 is nobody's to keep.
    EXPECT_EQ(printer.pekerjaan_dihapus,
              (std::vector<PrinterPalsu::PekerjaanDiminta>{{u"Kasir Depan", 42}, {u"Kasir Depan", 41}}));
    EXPECT_FALSE(sedang_diikuti(u"Kasir Depan", 41));
    printer.saat_dokumen_berakhir = nullptr;
    // The fake's queue list is not changed by deletes, so both jobs are still in it; that 41
    // counts now shows that its mark was released.
    EXPECT_EQ(bersihkan_antrean(printer, "usb:Kasir Depan").nilai(), 2u);
}

TEST(BersihkanAntrean, NamaPenggunaTanpaBedaHurufBesarKecilAscii) {
    EXPECT_TRUE(pengguna_sama(u"Kasir", u"kASIR"));
    EXPECT_FALSE(pengguna_sama(u"Kasir", u"Kasir "));
    EXPECT_FALSE(pengguna_sama(u"", u""));
    EXPECT_FALSE(pengguna_sama(u"Kasir", u"Kasi"));
    // The two cases of a letter differ in the bit 0x20, as 0x41 and 0x61 do, and so do these two
    // signs; the comparison must make sure it has a letter before it ignores that bit.
    EXPECT_FALSE(pengguna_sama(u"K@sir", u"K`sir"));  // 0x40 and 0x60 are not a letter pair
}

}  // namespace
}  // namespace pelanto
