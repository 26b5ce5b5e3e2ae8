#include "inti/satu_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace pelanto {
namespace {

using std::chrono::milliseconds;
constexpr long long TAK_PERNAH = std::numeric_limits<long long>::max();

// A first launch on a timeline of its own, in milliseconds since the later launch began.
struct Pertama {
    long long berakhir = TAK_PERNAH;       // the first ends and gives up the rule
    long long jendela_muncul = TAK_PERNAH;  // its main window is shown
    long long jendela_hilang = TAK_PERNAH;  // its main window goes (it is ending)
    bool menjawab = true;                   // its window answers a hand-over
    long long lama_jawab = 5;               // how long an answer takes (a busy first: seconds)
    long long macet_dari = TAK_PERNAH;      // Windows judges its window hung from then on
    bool tertutup = false;                  // runs elevated: Windows delivers it nothing of ours
};

class InstansPalsu final : public InstansOS {
public:
    explicit InstansPalsu(Pertama p) : p_(p) {}

    bool jadi_pemilik() override { return t_ >= p_.berakhir; }
    std::optional<std::uint64_t> jendela_pertama() override {
        if (t_ < p_.jendela_muncul || t_ >= p_.jendela_hilang) return std::nullopt;
        return 0x1234;
    }
    HasilSerah serahkan(std::uint64_t jendela, milliseconds batas) override {
        EXPECT_EQ(jendela, 0x1234u);
        EXPECT_LT(t_, p_.macet_dari) << "a hung window is handed nothing";
        batas_.push_back(batas);
        if (p_.tertutup) return HasilSerah::ditolak;  // refused at once, as Windows does
        const long long dijawab = p_.menjawab ? t_ + p_.lama_jawab : TAK_PERNAH;
        const long long berakhir = std::min({dijawab, t_ + batas.count(), p_.jendela_hilang});
        t_ = berakhir;
        // A window that goes before its answer takes the hand-over with it.
        if (berakhir == p_.jendela_hilang) return HasilSerah::jendela_hilang;
        return berakhir == dijawab ? HasilSerah::dijawab : HasilSerah::tak_dijawab;
    }
    bool macet(std::uint64_t jendela) override {
        EXPECT_EQ(jendela, 0x1234u);
        return t_ >= p_.macet_dari;
    }
    void serahkan_nanti(std::uint64_t jendela) override {
        EXPECT_EQ(jendela, 0x1234u);
        ++diantrekan_;
    }
    milliseconds sekarang() override { return milliseconds(t_); }
    void tidur(milliseconds lama) override {
        EXPECT_GT(lama.count(), 0);
        t_ += lama.count();
    }

    long long t_ = 0;
    std::vector<milliseconds> batas_;
    int diantrekan_ = 0;  // hand-overs left in the window's queue

private:
    Pertama p_;
};

TEST(SatuProgramTest, PeluncuranDiputuskanDalamBatasnya) {
    struct Kasus {
        const char* nama;
        Pertama pertama;
        Peluncuran diharapkan;
        long long paling_cepat, paling_lambat;  // when the launch is decided, in ms
        std::size_t serah;                      // hand-overs tried
    };
    const long long muncul = BATAS_JENDELA_MUNCUL.count();
    const long long jawab = BATAS_JAWAB.count();
    const long long jeda = JEDA_CARI_JENDELA.count();
    const Kasus kasus[] = {
        {"no other launch", {.berakhir = 0}, Peluncuran::pertama, 0, 0, 0},
        {"the first's window answers", {.jendela_muncul = 0}, Peluncuran::diserahkan, 5, 5, 1},
        {"the first is still starting", {.jendela_muncul = 3000}, Peluncuran::diserahkan, 3005, 3005 + jeda, 1},
        {"its window shows just before the bound", {.jendela_muncul = muncul - 10}, Peluncuran::diserahkan,
         muncul - 5, muncul + jeda, 1},
        // Busy is not hung.
        {"the first busy 4 s: it answers then", {.jendela_muncul = 0, .lama_jawab = 4000}, Peluncuran::diserahkan,
         4000, 4000, 1},
        {"busy until just before the bound", {.jendela_muncul = 0, .lama_jawab = jawab - 1}, Peluncuran::diserahkan,
         jawab - 1, jawab - 1, 1},
        {"judged hung for a while, answers before the bound",
         {.jendela_muncul = 0, .lama_jawab = 7000, .macet_dari = 2000}, Peluncuran::diserahkan, 7000, 7000, 1},
        {"busy past the bound and never judged hung: its hand-over waits for it, the launch ends quietly",
         {.jendela_muncul = 0, .menjawab = false}, Peluncuran::diantrekan, jawab, jawab, 1},
        {"busy past the bound and judged hung meanwhile: the dialog",
         {.jendela_muncul = 0, .menjawab = false, .macet_dari = 5000}, Peluncuran::tak_dijawab, jawab, jawab, 1},
        {"judged hung when the launch finds it: the dialog at once, nothing handed over",
         {.jendela_muncul = 0, .macet_dari = 0}, Peluncuran::tak_dijawab, 0, 0, 0},
        // Not a quiet end with nothing shown: the cashier sees the dialog.
        {"the first's window takes nothing of this launch (elevated, no filter): the dialog at once",
         {.jendela_muncul = 0, .tertutup = true}, Peluncuran::tak_dijawab, 0, 0, 1},
        {"the first shows no window", {}, Peluncuran::tak_dijawab, muncul, muncul + jeda, 0},
        {"the first ends before its window", {.berakhir = 700}, Peluncuran::pertama, 700, 700 + jeda, 0},
        {"the first ends while handing over", {.berakhir = 40, .jendela_muncul = 0, .jendela_hilang = 3},
         Peluncuran::pertama, 40, 40 + jeda, 1},
        {"a window that goes unanswered, then the first ends",
         {.berakhir = 2500, .jendela_muncul = 0, .jendela_hilang = 1000, .menjawab = false}, Peluncuran::pertama,
         2500, 2500 + jeda, 1},
    };
    for (const auto& k : kasus) {
        InstansPalsu os(k.pertama);
        EXPECT_EQ(tentukan_peluncuran(os), k.diharapkan) << k.nama;
        EXPECT_GE(os.t_, k.paling_cepat) << k.nama;
        EXPECT_LE(os.t_, k.paling_lambat) << k.nama;
        EXPECT_EQ(os.batas_.size(), k.serah) << k.nama;
        // Only a launch that ends quietly leaves a hand-over behind, and only one.
        EXPECT_EQ(os.diantrekan_, k.diharapkan == Peluncuran::diantrekan ? 1 : 0) << k.nama;
        for (const auto b : os.batas_) EXPECT_EQ(b, BATAS_JAWAB) << k.nama;
    }
}

// The rule's object as a launch gets it: full access refused is asked again with a waiter's
// access, and only a refusal of that is another copy; with no object at all the launch starts.
TEST(SatuProgramTest, ObjekAturanMenurutJawabanWindows) {
    using J = JawabanObjek;
    struct Kasus {
        const char* nama;
        J buat;
        std::optional<J> buka;  // none: not asked
        KeadaanAturan diharapkan;
    };
    const Kasus kasus[] = {
        {"made, or opened whole", J::ada, std::nullopt, KeadaanAturan::dipakai},
        {"full access refused, a waiter's granted: another elevation's, shared", J::ditolak, J::ada,
         KeadaanAturan::dipakai},
        {"refused both ways: another copy holds it", J::ditolak, J::ditolak, KeadaanAturan::dipegang_lain},
        {"refused and there is none: this token may not make one, it starts", J::ditolak, J::tidak_ada,
         KeadaanAturan::tanpa_aturan},
        {"refused, then an unknown failure: it starts", J::ditolak, J::gagal, KeadaanAturan::tanpa_aturan},
        {"cannot be made at all: it starts", J::gagal, std::nullopt, KeadaanAturan::tanpa_aturan},
    };
    for (const auto& k : kasus) {
        int ditanya = 0;
        const auto hasil = tentukan_aturan(k.buat, [&] {
            ++ditanya;
            return k.buka.value_or(J::gagal);
        });
        EXPECT_EQ(hasil, k.diharapkan) << k.nama;
        EXPECT_EQ(ditanya, k.buka ? 1 : 0) << k.nama;
    }
}

}  // namespace
}  // namespace pelanto
