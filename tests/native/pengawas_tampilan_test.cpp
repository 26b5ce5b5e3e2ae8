/*
 * Plays scripts of timed web view reports to PengawasTampilan and compares the actions it takes,
 * each with its time, against an expected list. Palsu stands in for the window, clock, timer,
 * queue and log; Jalan owns it together with the supervisor and moves the time forward. A report
 * goes into the supervisor, which posts work or arms the timer; Jalan then runs the queue, and the
 * resulting actions land in jejak. No real time passes, so limits of 30 or 60 seconds are tested
 * to the millisecond.
 */
#include "inti/pengawas_tampilan.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pelanto {
namespace {

// The window, its clock, timer and queue, and the log, as the supervisor sees them: every
// action is written down with the time it ran.
class Palsu final : public TindakanTampilan, public WaktuPengawas, public Catatan {
public:
    // Moves only when a test sets it. A Palsu used without Jalan stays at 0, which is why such a
    // test expects "@0" in its trace.
    std::uint64_t sekarang = 0;
    std::optional<std::uint64_t> pewaktu;  // when the armed timer runs out
    // Work posted by the supervisor stays here until a test runs it, so a test can look at the
    // state between the report and the action.
    std::deque<std::function<void()>> antrean;
    std::vector<std::string> jejak;
    std::vector<std::string> catatan;
    // Once "lokal_mati" clears this it stays false for the rest of the script. The attempt is
    // still written to the trace, since buka_halaman_lokal records it before it answers.
    bool lokal_bisa = true;

    std::uint64_t terkini = 0;  // the web view built last, which the window acts on

    // Only notes the request. Whether the build succeeds, fails or hangs is up to the script,
    // which reports "dokumen N", "gagal N" or nothing at all.
    void bangun(std::uint64_t nomor) override {
        terkini = nomor;
        tulis("bangun " + std::to_string(nomor));
    }
    bool buka_halaman_lokal() override {
        tulis("lokal " + std::to_string(terkini));
        return lokal_bisa;
    }
    void tutup() override { tulis("tutup " + std::to_string(terkini)); }
    // A start-up failure and the end of a working program are told apart.
    void menyerah(const std::string& sebab, bool saat_mulai) override {
        tulis((saat_mulai ? "gagal_mulai " : "menyerah ") + sebab);
    }

    std::uint64_t sekarang_ms() override { return sekarang; }
    bool pasang_pewaktu(std::uint64_t tunda_ms) override {
        // There is one timer: arming it again replaces the earlier deadline. The deadline is kept
        // as a point in time, so a delay of 1000 set at 5100 runs out at 6100.
        pewaktu = sekarang + tunda_ms;
        return true;
    }
    void batalkan_pewaktu() override { pewaktu.reset(); }
    bool kirim(std::function<void()> kerja) override {
        antrean.push_back(std::move(kerja));
        return true;
    }

    void catat(std::string_view peristiwa) noexcept override { catatan.emplace_back(peristiwa); }

private:
    // Gives every entry the form "action number @time", for example "lokal 1 @40000", the exact
    // text the expected lists hold.
    void tulis(const std::string& s) { jejak.push_back(s + " @" + std::to_string(sekarang)); }
};

// One moment: at `ms`, the reports of one WebView2 callback (separated by ';'), after which
// the UI thread runs what was posted. Reports: "mulai", "render N" (render process exited),
// "macet N" (unresponsive), "peramban N" (browser process exited), "keluar N" (the
// environment's BrowserProcessExited), "dokumen N", "gagal N" (a build failure worth another
// try), "gagal_tetap N" (one that is not), "kasir N" (the build shows the cashier a dialog),
// "lokal_mati" (the web view refuses navigation).
struct Langkah {
    // Milliseconds since the start of the script. Steps must be in rising order, because the clock
    // is set to this value as it stands.
    std::uint64_t ms;
    std::string peristiwa;
};

class Jalan {
public:
    Jalan() : pengawas_(palsu_, palsu_, palsu_) {}

    // Timers due up to and including l.ms run before the reports of that step. All reports of a
    // step are handed over before the queue is emptied, as in one callback, so "render 1; peramban
    // 1" reaches the supervisor in full before it acts on either.
    void lakukan(const std::vector<Langkah>& langkah) {
        for (const auto& l : langkah) {
            sampai(l.ms);
            std::istringstream semua(l.peristiwa);
            std::string satu;
            while (std::getline(semua, satu, ';')) satu_peristiwa(satu);
            kosongkan_antrean();
        }
    }
    // Lets the time run on to `ms`, the timer included.
    void sampai(std::uint64_t ms) {
        // Jumps from deadline to deadline, so an action taken by a timer carries the time it was
        // due and not the time of the next step. The deadline is cleared before waktu_habis is
        // called, because that call may arm a new one, which must survive. The loop then picks up
        // the new deadline if it too falls within ms; a chain of failed tries runs through in a
        // single call this way.
        while (palsu_.pewaktu && *palsu_.pewaktu <= ms) {
            palsu_.sekarang = *palsu_.pewaktu;
            palsu_.pewaktu.reset();
            pengawas_.waktu_habis();
            kosongkan_antrean();
        }
        palsu_.sekarang = ms;
    }
    Palsu& palsu() { return palsu_; }

private:
    void kosongkan_antrean() {
        // Each piece of work is taken off the queue before it runs, since it may post more. The
        // loop goes on until that later work has run as well.
        while (!palsu_.antrean.empty()) {
            auto kerja = std::move(palsu_.antrean.front());
            palsu_.antrean.pop_front();
            kerja();
        }
    }
    void satu_peristiwa(const std::string& teks) {
        std::istringstream baca(teks);
        std::string apa;
        std::uint64_t n = 0;
        // Reading skips leading blanks, so the space after a ';' does no harm. A report without a
        // number, such as "mulai", leaves n at 0. An unknown word fails the test, so a typing
        // error in a script cannot pass as a report that had no effect.
        baca >> apa >> n;
        if (apa == "mulai") pengawas_.mulai();
        else if (apa == "render") pengawas_.proses_gagal(n, KegagalanProses::penampil_keluar);
        else if (apa == "macet") pengawas_.proses_gagal(n, KegagalanProses::penampil_macet);
        else if (apa == "peramban") pengawas_.proses_gagal(n, KegagalanProses::peramban_keluar);
        else if (apa == "keluar") pengawas_.peramban_selesai(n);
        else if (apa == "dokumen") pengawas_.dokumen_baru(n);
        else if (apa == "gagal") pengawas_.gagal_bangun(n, "lingkungan gagal", true);
        else if (apa == "gagal_tetap") pengawas_.gagal_bangun(n, "runtime hilang", false);
        else if (apa == "kasir") pengawas_.bangun_menunggu_kasir(n);
        else if (apa == "lokal_mati") palsu_.lokal_bisa = false;
        else FAIL() << "unknown report " << teks;
    }

    // Must be declared before pengawas_, which is built with references to it. Members are
    // destroyed in reverse order, so the supervisor also goes first.
    Palsu palsu_;
    PengawasTampilan pengawas_;
};

// Unresponsive reports every 3 s from `dari` to `sampai`, inclusive.
std::vector<Langkah> macet(std::uint64_t dari, std::uint64_t sampai) {
    // From 10'000 to 37'000 this gives ten reports, the last exactly 27 s after the first. The end
    // is reached only if the span is a multiple of 3000; otherwise the last report falls before
    // it.
    std::vector<Langkah> l;
    for (std::uint64_t t = dari; t <= sampai; t += 3000) l.push_back({t, "macet 1"});
    return l;
}

// Joins the parts in the order given and sorts nothing, so the caller must pass them in order of
// time.
std::vector<Langkah> gabung(std::vector<std::vector<Langkah>> bagian) {
    std::vector<Langkah> semua;
    for (auto& b : bagian) semua.insert(semua.end(), b.begin(), b.end());
    return semua;
}

// The usual beginning: web view 1 is built at 0 and has begun its page at 100, so what follows is
// a failure of a running program and not of the start-up.
const std::vector<Langkah> BERJALAN{{0, "mulai"}, {100, "dokumen 1"}};

// Compares the whole list of actions, so one too many fails a case just as one missing does. The
// number after an action is the web view built last: every try of a rebuild takes the next number,
// also after a failed one.
TEST(PengawasTampilanTest, SetiapUrutanLaporan) {
    struct Kasus {
        const char* nama;
        // A web view's own number in a report decides whether it counts. After web view 2 has been
        // built, "render 1" is a late report about the old one and must change nothing.
        std::vector<Langkah> langkah;
        // A time here is the report's own when the action follows from the report, and the timer's
        // deadline otherwise. A browser exit at 5000 with no further word closes web view 1 at
        // 5000 and builds the next at 10000, after a wait of 5 s.
        std::vector<std::string> jejak;
    };
    // How the longest case adds up: the rebuild starts at 5000 and is closed 30 s later at 35000.
    // After a pause of 1 s the next try runs from 36000 to 66000, after 2 s another from 68000 to
    // 98000, and after 4 s the last from 102000 to 132000, where the supervisor gives up. The
    // limit on repeated failures works on a window of time: failures at 1000, 2000 and 3000 end
    // the program, while 1000, 31000 and 61000 do not, as the third comes a full 60 s after the
    // first.
    const Kasus kasus[] = {
        // Unresponsiveness.
        {"busy for 27 s, twice, with a quiet spell between: nothing happens",
         gabung({BERJALAN, macet(10'000, 37'000), macet(60'000, 87'000)}),
         {"bangun 1 @0"}},
        {"unresponsive for 30 s without a break: back to the local page, once",
         gabung({BERJALAN, macet(10'000, 46'000)}),
         {"bangun 1 @0", "lokal 1 @40000"}},
        {"a silence of more than 15 s is a break: the 30 s count again from the next report",
         gabung({BERJALAN, macet(10'000, 22'000), macet(38'000, 68'000)}),
         {"bangun 1 @0", "lokal 1 @68000"}},
        {"a new document is a break too",
         gabung({BERJALAN, macet(10'000, 31'000), {{32'000, "dokumen 1"}}, macet(34'000, 61'000)}),
         {"bangun 1 @0"}},

        // Exits.
        {"renderer exit: the same web view back to the local page",
         gabung({BERJALAN, {{5000, "render 1"}}}),
         {"bangun 1 @0", "lokal 1 @5000"}},
        {"browser exit, its environment's exit, a failed try, a later try that opens; then a renderer exit is "
         "one again",
         gabung({BERJALAN,
                 {{5000, "peramban 1"}, {5200, "keluar 1"}, {5300, "gagal 2"}, {6400, "dokumen 3"},
                  {9000, "gagal 3"}, {10'000, "render 3"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5200", "bangun 3 @6300", "lokal 3 @10000"}},
        {"browser exit with no word from its environment: built after the time-out",
         gabung({BERJALAN, {{5000, "peramban 1"}, {20'000, "dokumen 2"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @10000"}},
        {"the environment's exit heard before the report: built at once",
         gabung({BERJALAN, {{5000, "keluar 1"}, {5001, "peramban 1"}, {6000, "dokumen 2"}}}),
         {"bangun 1 @0", "tutup 1 @5001", "bangun 2 @5001"}},
        {"tries of one rebuild are spaced 1, 2, 4 s; the fourth failed try gives up with its reason",
         gabung({BERJALAN,
                 {{5000, "peramban 1; keluar 1"}, {5100, "gagal 2"}, {6200, "gagal 3"}, {8300, "gagal 4"},
                  {12'400, "gagal 5"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "bangun 3 @6100", "bangun 4 @8200", "bangun 5 @12300",
          "menyerah lingkungan gagal @12400"}},
        {"failed tries do not count toward the failures: one more browser exit is only the second",
         gabung({BERJALAN,
                 {{5000, "peramban 1; keluar 1"}, {5100, "gagal 2"}, {6200, "gagal 3"}, {8300, "dokumen 4"},
                  {9000, "peramban 4; keluar 4"}, {9100, "dokumen 5"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "bangun 3 @6100", "bangun 4 @8200", "tutup 4 @9000",
          "bangun 5 @9000"}},
        {"the first build failing ends at once",
         {{0, "mulai"}, {50, "gagal 1"}},
         {"bangun 1 @0", "gagal_mulai lingkungan gagal @50"}},
        {"a rebuild failing in a way another try cannot help ends at once",
         gabung({BERJALAN, {{5000, "peramban 1; keluar 1"}, {5100, "gagal_tetap 2"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "menyerah runtime hilang @5100"}},

        // Builds that never open their page.
        {"a first build that has not begun its page after 30 s is closed, a start-up failure; its late page "
         "changes nothing",
         {{0, "mulai"}, {31'000, "dokumen 1"}, {32'000, "render 1"}},
         {"bangun 1 @0", "tutup 1 @30000", "gagal_mulai web view tidak selesai dibangun dalam 30 detik @30000"}},
        {"a build whose dialog the cashier reads for a minute is not cut short; its failure then ends it",
         {{0, "mulai"}, {500, "kasir 1"}, {60'000, "gagal_tetap 1"}},
         {"bangun 1 @0", "gagal_mulai runtime hilang @60000"}},
        {"an old web view's dialog leaves the current build's bound alone",
         gabung({BERJALAN, {{5000, "peramban 1; keluar 1"}, {5100, "kasir 1"}, {36'500, "dokumen 3"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "tutup 2 @35000", "bangun 3 @36000"}},
        {"a first build that begins its page just before the bound runs on",
         {{0, "mulai"}, {29'999, "dokumen 1"}, {40'000, "render 1"}},
         {"bangun 1 @0", "lokal 1 @40000"}},
        {"a rebuild that never completes is a failed try; the next opens; the abandoned one's late reports are "
         "ignored",
         gabung({BERJALAN, {{5000, "peramban 1; keluar 1"}, {36'500, "dokumen 2; gagal 2; render 2; peramban 2"},
                            {37'000, "dokumen 3"}, {40'000, "render 3"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "tutup 2 @35000", "bangun 3 @36000",
          "lokal 3 @40000"}},
        {"rebuilds that never complete: each try bounded on its own, the fourth gives up with the bound's reason",
         gabung({BERJALAN, {{5000, "peramban 1; keluar 1"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "tutup 2 @35000", "bangun 3 @36000", "tutup 3 @66000",
          "bangun 4 @68000", "tutup 4 @98000", "bangun 5 @102000", "tutup 5 @132000",
          "menyerah web view tidak selesai dibangun dalam 30 detik @132000"}},
        {"a build interrupted by its browser's exit waits for that browser, not for the bound",
         gabung({BERJALAN, {{5000, "peramban 1; keluar 1"}, {6000, "peramban 2"}, {12'000, "dokumen 3"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "tutup 2 @6000", "bangun 3 @11000"}},
        {"a failed try's pause is not cut short by the bound of the try before it",
         gabung({BERJALAN, {{5000, "peramban 1; keluar 1"}, {34'500, "gagal 2"}, {36'000, "dokumen 3"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "bangun 3 @35500"}},

        // Which web view, and what is pending.
        {"reports of a web view that is no longer the current one are ignored",
         gabung({BERJALAN,
                 {{5000, "peramban 1; keluar 1"}, {5100, "dokumen 2"}, {6000, "render 1"}, {6100, "peramban 1"},
                  {6200, "gagal 1"}, {6300, "keluar 1"}, {6400, "render 1"}, {7000, "render 2"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "lokal 2 @7000"}},
        {"a burst of renderer reports: one return to the local page, one failure",
         gabung({BERJALAN, {{5000, "render 1; render 1; macet 1; render 1"}, {6000, "render 1"}}}),
         {"bangun 1 @0", "lokal 1 @5000", "lokal 1 @6000"}},
        {"a browser exit reported while a return to the local page is pending turns it into a rebuild, and counts "
         "no further failure",
         gabung({BERJALAN, {{5000, "render 1; peramban 1; keluar 1"}, {6000, "dokumen 2"}, {7000, "render 2"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5000", "lokal 2 @7000"}},
        {"reports while the old web view waits to be built again fold into that",
         gabung({BERJALAN, {{5000, "peramban 1"}, {5100, "render 1"}, {5200, "peramban 1"}, {5300, "keluar 1"},
                            {5400, "dokumen 2"}, {6000, "render 2"}}}),
         {"bangun 1 @0", "tutup 1 @5000", "bangun 2 @5300", "lokal 2 @6000"}},
        {"a renderer report handled after the browser died: the web view refuses the page, so it is built again",
         gabung({BERJALAN,
                 {{5000, "lokal_mati; render 1"}, {5100, "peramban 1"}, {5200, "keluar 1"}, {5300, "dokumen 2"}}}),
         {"bangun 1 @0", "lokal 1 @5000", "tutup 1 @5000", "bangun 2 @5200"}},

        // Giving up.
        {"the third failure within 60 s gives up",
         gabung({BERJALAN, {{1000, "render 1"}, {2000, "render 1"}, {3000, "render 1"}}}),
         {"bangun 1 @0", "lokal 1 @1000", "lokal 1 @2000", "menyerah web view gagal berulang kali @3000"}},
        {"failures of either kind and of two web views count together",
         gabung({BERJALAN,
                 {{1000, "render 1"}, {2000, "peramban 1; keluar 1"}, {2500, "dokumen 2"}, {50'000, "render 2"}}}),
         {"bangun 1 @0", "lokal 1 @1000", "tutup 1 @2000", "bangun 2 @2000",
          "menyerah web view gagal berulang kali @50000"}},
        {"three failures spread over more than a minute do not give up",
         gabung({BERJALAN, {{1000, "render 1"}, {31'000, "render 1"}, {61'000, "render 1"}}}),
         {"bangun 1 @0", "lokal 1 @1000", "lokal 1 @31000", "lokal 1 @61000"}},
        {"after giving up nothing more is done",
         gabung({BERJALAN, {{1000, "render 1"}, {2000, "render 1"}, {3000, "render 1"}, {4000, "peramban 1"},
                            {5000, "keluar 1"}, {9000, "render 1"}}}),
         {"bangun 1 @0", "lokal 1 @1000", "lokal 1 @2000", "menyerah web view gagal berulang kali @3000"}},
    };
    for (const auto& k : kasus) {
        Jalan jalan;
        jalan.lakukan(k.langkah);
        // Runs well past the last expected action, at 132000, so a timer left armed by mistake
        // would still add an entry and fail the case.
        jalan.sampai(200'000);
        EXPECT_EQ(jalan.palsu().jejak, k.jejak) << k.nama;
    }
}

// Nothing is done inside the callback that reported: every action waits for the queue.
TEST(PengawasTampilanTest, TidakBertindakDalamPanggilanBalik) {
    // Used without Jalan, so nothing empties the queue and whatever appears in the trace was done
    // inside the call itself.
    Palsu palsu;
    PengawasTampilan pengawas(palsu, palsu, palsu);
    pengawas.mulai();
    pengawas.dokumen_baru(1);
    // Taken after the start, because mulai builds the first web view directly and not through the
    // queue.
    const auto sebelum = palsu.jejak.size();
    pengawas.proses_gagal(1, KegagalanProses::penampil_keluar);
    pengawas.proses_gagal(1, KegagalanProses::peramban_keluar);
    pengawas.peramban_selesai(1);
    EXPECT_EQ(palsu.jejak.size(), sebelum);
    // Work posted before the supervisor went does nothing when it runs afterwards.
    {
        Palsu lain;
        // Held by a plain pointer so that it can be destroyed at a chosen point, between posting
        // the work and running it. lain outlives it and keeps both the queue and the trace.
        auto* p = new PengawasTampilan(lain, lain, lain);
        p->mulai();
        p->gagal_bangun(1, "x", true);
        delete p;
        // The single entry comes from gagal_bangun. Run after the delete, it must neither touch
        // the supervisor that is gone nor report the failure, so the trace still holds just the
        // first build.
        ASSERT_EQ(lain.antrean.size(), 1u);
        lain.antrean.front()();
        EXPECT_EQ(lain.jejak, std::vector<std::string>{"bangun 1 @0"});
    }
}

// The log tells the story without page data; giving up names its reason.
TEST(PengawasTampilanTest, CatatanPemulihan) {
    Jalan jalan;
    jalan.lakukan(gabung({BERJALAN, macet(10'000, 40'000),
                          {{50'000, "peramban 1"}, {50'100, "keluar 1"}, {50'200, "dokumen 2"}, {51'000, "render 2"}}}));
    EXPECT_EQ(jalan.palsu().catatan,
              (std::vector<std::string>{"pemulihan: halaman sibuk", "pemulihan: halaman tidak menjawab 30 detik",
                                        "pemulihan: proses render berhenti", "pemulihan: proses peramban berhenti",
                                        "pemulihan: menunggu peramban lama keluar",
                                        "pemulihan: peramban lama sudah keluar", "pemulihan: membangun web view lagi",
                                        "pemulihan: web view pulih", "pemulihan: proses render berhenti"}));
    // Giving up is the window's one line, not the supervisor's.
    EXPECT_EQ(jalan.palsu().jejak.back(), "menyerah web view gagal berulang kali @51000");

    // A first build that fails is no recovery: nothing of it in the log, bound or not.
    for (const std::vector<Langkah>& langkah : {std::vector<Langkah>{{0, "mulai"}, {50, "gagal 1"}},
                                                std::vector<Langkah>{{0, "mulai"}}}) {
        Jalan awal;
        awal.lakukan(langkah);
        // Goes past the 30 s bound, so the script that only starts also ends in a failure, just as
        // the one with "gagal 1" does.
        awal.sampai(60'000);
        EXPECT_EQ(awal.palsu().catatan, std::vector<std::string>{});
    }

    // A failed try names its reason.
    Jalan ulang;
    ulang.lakukan(gabung({BERJALAN, {{5000, "peramban 1; keluar 1"}, {5100, "gagal 2"}}}));
    // Web view 2 fails at 5100, web view 3 is built at 6100 and its bound runs out at 36100. The
    // time stops exactly there: sampai includes a deadline equal to ms, and the next try, 2 s
    // later, has not yet added its own line to the log.
    ulang.sampai(36'100);
    // Looks at the last three entries only, since the lines about the browser exit come before
    // them.
    EXPECT_EQ(std::vector<std::string>(ulang.palsu().catatan.end() - 3, ulang.palsu().catatan.end()),
              (std::vector<std::string>{"pemulihan: membangun web view gagal: lingkungan gagal",
                                        "pemulihan: membangun web view lagi",
                                        "pemulihan: membangun web view gagal: web view tidak selesai dibangun dalam 30 "
                                        "detik"}));
}

}  // namespace
}  // namespace pelanto
