#include "inti/satu_program.h"

#include <gtest/gtest.h>

#include <limits>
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
    long long lama_jawab = 5;               // how long an answer takes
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
        batas_.push_back(batas);
        if (!p_.menjawab) {
            t_ += batas.count();
            return t_ >= p_.jendela_hilang ? HasilSerah::jendela_hilang : HasilSerah::tak_dijawab;
        }
        t_ += p_.lama_jawab;
        // A window that goes before its answer takes the hand-over with it.
        return t_ >= p_.jendela_hilang ? HasilSerah::jendela_hilang : HasilSerah::dijawab;
    }
    milliseconds sekarang() override { return milliseconds(t_); }
    void tidur(milliseconds lama) override {
        EXPECT_GT(lama.count(), 0);
        t_ += lama.count();
    }

    long long t_ = 0;
    std::vector<milliseconds> batas_;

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
        {"its window does not answer", {.jendela_muncul = 0, .menjawab = false}, Peluncuran::tak_dijawab, jawab,
         jawab, 1},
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
        for (const auto b : os.batas_) EXPECT_EQ(b, BATAS_JAWAB) << k.nama;
    }
}

}  // namespace
}  // namespace pelanto
