#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "perangkat/keadaan_printer.h"
#include "perangkat/status_escpos.h"
#include "perangkat/status_printer.h"
#include "perangkat/status_spooler.h"
#include "perangkat/tunggu_laci.h"
#include "printer_palsu.h"

namespace pelanto {
namespace {

using K = KeadaanPrinter;
using S = SumberStatus;
using L = LaciPrinter;
using B = std::optional<std::uint8_t>;
constexpr auto TAK = std::nullopt;
using namespace std::chrono_literals;

// A clock whose time moves only when it is waited on, or when a connection of
// PrinterBerjadwal waits for a reply.
class JamPalsu final : public JamTunggu {
public:
    Waktu sekarang() override { return t; }
    void tunggu_sampai(Waktu saat) override { t = std::max(t, saat); }
    std::chrono::milliseconds ms() const { return std::chrono::duration_cast<std::chrono::milliseconds>(t - awal); }

    const Waktu awal = Waktu{} + 1h;
    Waktu t = awal;
};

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
        EXPECT_EQ(status, (StatusPrinter{k.keadaan, k.sumber, std::nullopt, laci_dari_balasan(k.n1, KutubLaci::rendah)}))
            << std::hex << int(k.n1.value_or(0)) << ' ' << int(k.n2.value_or(0)) << ' ' << int(k.n4.value_or(0))
            << " -> " << nama_keadaan(status.keadaan);
    }
}

TEST(StatusEscpos, LaciDariBitDuaBalasanPrinter) {
    // Bit 2 of the DLE EOT 1 reply is the level of pin 3; which level is open is the drawer's.
    struct Kasus {
        B n1;
        KutubLaci terbuka_saat;
        L laci;
    };
    const Kasus kasus[] = {
        {0x16, KutubLaci::tinggi, L::terbuka},  {0x12, KutubLaci::tinggi, L::tertutup},
        {0x16, KutubLaci::rendah, L::tertutup}, {0x12, KutubLaci::rendah, L::terbuka},
        {0x1E, KutubLaci::tinggi, L::terbuka},  // offline changes nothing of the drawer
        {0x1A, KutubLaci::rendah, L::terbuka},
        {TAK, KutubLaci::tinggi, L::tidak_diketahui}, {TAK, KutubLaci::rendah, L::tidak_diketahui},
    };
    for (const auto& k : kasus) {
        EXPECT_EQ(laci_dari_balasan(k.n1, k.terbuka_saat), k.laci) << std::hex << int(k.n1.value_or(0));
        // The whole status carries it, whatever else the replies say.
        EXPECT_EQ(baca_status_escpos({k.n1, 0x12, TAK}, k.terbuka_saat).laci, k.laci);
    }
    EXPECT_EQ(KUTUB_LACI_BAWAAN, KutubLaci::rendah);
    EXPECT_EQ(baca_status_escpos({TAK, TAK, TAK}).laci, L::tidak_diketahui);

    // The option as the command reads it.
    const std::pair<nlohmann::json, std::optional<KutubLaci>> opsi[] = {
        {nlohmann::json::object(), KutubLaci::rendah},
        {nullptr, KutubLaci::rendah},
        {{{"laci_terbuka_saat", "tinggi"}}, KutubLaci::tinggi},
        {{{"laci_terbuka_saat", "rendah"}}, KutubLaci::rendah},
        {{{"laci_terbuka_saat", "TINGGI"}}, std::nullopt},
        {{{"laci_terbuka_saat", nullptr}}, std::nullopt},
        {{{"laci_terbuka_saat", 1}}, std::nullopt},
    };
    for (const auto& [argumen, harapan] : opsi) {
        const auto kutub = baca_kutub_laci(argumen);
        if (harapan) {
            ASSERT_TRUE(kutub) << argumen;
            EXPECT_EQ(kutub.nilai(), *harapan) << argumen;
        } else {
            ASSERT_FALSE(kutub) << argumen;
            EXPECT_EQ(kutub.pesan(), "Opsi laciTerbukaSaat harus \"tinggi\" atau \"rendah\".");
        }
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
    // After an unanswered request the next one goes over a fresh connection: `permintaan` is
    // what each connection carried, in order.
    using Minta = std::vector<std::vector<std::uint8_t>>;
    const std::vector<std::uint8_t> n1{0x10, 0x04, 1}, n2{0x10, 0x04, 2}, n4{0x10, 0x04, 4};
    struct Kasus {
        const char* nama;
        std::map<std::uint8_t, std::vector<std::uint8_t>> balasan;
        bool kirim_berhasil;
        bool tutup_setelah_kirim;
        BalasanEscpos harapan;
        std::vector<Minta> permintaan;
    };
    const Kasus kasus[] = {
        {"dijawab semua", {{1, {0x12}}, {2, {0x12}}, {4, {0x12}}}, true, false, {0x12, 0x12, 0x12}, {{n1, n2, n4}}},
        {"diam", {}, true, false, {}, {{n1}, {n2}, {n4}}},
        {"hanya gema", {{1, {0x10, 0x04, 0x01}}}, true, false, {}, {{n1}, {n2}, {n4}}},
        {"n=2 diam", {{1, {0x12}}, {4, {0x12}}}, true, false, {0x12, TAK, 0x12}, {{n1, n2}, {n4}}},
        {"n=4 diam", {{1, {0x12}}, {2, {0x12}}}, true, false, {0x12, 0x12, TAK}, {{n1, n2, n4}}},
        {"hanya n=4", {{4, {0x7E}}}, true, false, {TAK, TAK, 0x7E}, {{n1}, {n2}, {n4}}},
        {"kirim gagal", {{1, {0x12}}}, false, false, {}, {{n1}}},
        {"ditutup printer", {}, true, true, {}, {{n1}}},
    };
    for (const auto& k : kasus) {
        std::vector<std::unique_ptr<std::vector<std::vector<std::uint8_t>>>> terkirim;
        auto buat = [&] {
            auto s = std::make_unique<SambunganPalsu>();
            s->kirim_berhasil = k.kirim_berhasil;
            terkirim.push_back(std::make_unique<Minta>());
            s->saat_kirim = [&k, catat = terkirim.back().get()](SambunganPalsu& p, const std::vector<std::uint8_t>& minta) {
                catat->push_back(minta);
                jawab_dle_eot(k.balasan)(p, minta);
                if (k.tutup_setelah_kirim) p.antre.push_back(std::nullopt);
            };
            return s;
        };
        std::vector<std::chrono::milliseconds> batas_sambung;
        const auto ulang = [&](std::chrono::milliseconds b) -> std::unique_ptr<SambunganStatus> {
            batas_sambung.push_back(b);
            return buat();
        };
        EXPECT_EQ(tanya_status_escpos(buat(), ulang, nanti(), jam_nyata()), k.harapan) << k.nama;
        std::vector<Minta> permintaan;
        for (const auto& t : terkirim) permintaan.push_back(*t);
        // A failed send is not recorded by saat_kirim; it still was the only request.
        if (!k.kirim_berhasil) permintaan = {{n1}};
        EXPECT_EQ(permintaan, k.permintaan) << k.nama;
        for (auto b : batas_sambung) EXPECT_TRUE(b > 0ms && b <= BATAS_SAMBUNG_STATUS) << k.nama;
    }

    // Over one connection alone nothing is asked after an unanswered request.
    SambunganPalsu s;
    s.saat_kirim = jawab_dle_eot({{2, {0x16}}, {4, {0x12}}});
    EXPECT_EQ(tanya_status_escpos(s, nanti()), BalasanEscpos{});
    EXPECT_EQ(s.terkirim.size(), 1u);
}

// A network printer on a fake clock: DLE EOT n is answered with `balasan` after `tunda`, on
// the connection that asked, if that connection is still open by then; a request it ignores
// has no entry. Every connection it makes, and what it carried, is kept.
struct PrinterBerjadwal {
    struct Jawab {
        std::uint8_t balasan;
        std::chrono::milliseconds tunda;
    };
    class Sambungan final : public SambunganStatus {
    public:
        Sambungan(PrinterBerjadwal& p, std::vector<std::uint8_t>& terkirim) : p_(p), terkirim_(terkirim) {}
        bool kirim(std::span<const std::uint8_t> bita) override {
            terkirim_.insert(terkirim_.end(), bita.begin(), bita.end());
            if (bita.size() == 3 && bita[0] == 0x10 && bita[1] == 0x04)
                if (auto j = p_.jawab.find(bita[2]); j != p_.jawab.end())
                    datang_.insert({p_.jam.t + j->second.tunda, j->second.balasan});
            return true;
        }
        std::optional<std::vector<std::uint8_t>> terima(Waktu batas) override {
            // The first reply due by `batas` (or by now, for a look), the clock moved to it;
            // else the clock moves to `batas` and nothing came.
            const auto sampai = std::max(batas, p_.jam.t);
            if (!datang_.empty() && datang_.begin()->first <= sampai) {
                const auto [saat, b] = *datang_.begin();
                datang_.erase(datang_.begin());
                p_.jam.t = std::max(p_.jam.t, saat);
                return std::vector<std::uint8_t>{b};
            }
            p_.jam.t = sampai;
            return std::vector<std::uint8_t>{};
        }

    private:
        PrinterBerjadwal& p_;
        std::vector<std::uint8_t>& terkirim_;
        std::multimap<Waktu, std::uint8_t> datang_;
    };

    void pasang(PrinterPalsu& printer) {
        printer.buat_sambungan = [this] {
            sambungan.push_back(std::make_unique<std::vector<std::uint8_t>>());
            return std::make_unique<Sambungan>(*this, *sambungan.back());
        };
    }

    JamPalsu& jam;
    std::map<std::uint8_t, Jawab> jawab;
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> sambungan;
};

TEST(StatusJaringan, BalasanTerlambatTidakDiambilPermintaanBerikutnya) {
    // A reply later than its bound is never read as the next request's. The drawer pin reads
    // high on every n=1 reply (0x16): taken for n=2 it would be "cover open"; 0x32 (waiting
    // for online recovery) taken for n=2 would be "paper end".
    struct Kasus {
        const char* nama;
        std::map<std::uint8_t, PrinterBerjadwal::Jawab> jawab;
        K keadaan;
        S sumber;
        std::vector<std::string> sambungan;  // the requests each connection carried: "124" is n = 1, 2, 4
    };
    const Kasus kasus[] = {
        {"tepat waktu", {{1, {0x16, 0ms}}, {2, {0x12, 0ms}}, {4, {0x12, 0ms}}}, K::siap, S::printer, {"124"}},
        {"lambat tapi dalam batas", {{1, {0x16, 450ms}}, {2, {0x12, 450ms}}, {4, {0x12, 450ms}}}, K::siap, S::printer,
         {"124"}},
        {"n=1 700 ms, n=2 300 ms", {{1, {0x16, 700ms}}, {2, {0x12, 300ms}}, {4, {0x12, 0ms}}}, K::tidak_diketahui,
         S::printer, {"1", "24"}},
        {"n=1 600 ms menunggu pemulihan", {{1, {0x32, 600ms}}, {2, {0x12, 0ms}}, {4, {0x12, 0ms}}},
         K::tidak_diketahui, S::printer, {"1", "24"}},
        {"n=2 terlambat", {{1, {0x16, 0ms}}, {2, {0x16, 900ms}}, {4, {0x12, 0ms}}}, K::tidak_diketahui, S::printer,
         {"12", "4"}},
        {"semua terlambat", {{1, {0x16, 501ms}}, {2, {0x12, 501ms}}, {4, {0x12, 501ms}}}, K::tidak_diketahui,
         S::jaringan, {"1", "2", "4"}},
        {"n=1 dan n=2 diabaikan", {{4, {0x7E, 0ms}}}, K::kertas_habis, S::printer, {"1", "2", "4"}},
        // A problem reported late on a fresh connection is still the printer's own answer.
        {"tutup terbuka, n=1 terlambat", {{1, {0x1E, 800ms}}, {2, {0x16, 0ms}}, {4, {0x12, 0ms}}}, K::tutup_terbuka,
         S::printer, {"1", "24"}},
    };
    for (const auto& k : kasus) {
        JamPalsu jam;
        PrinterPalsu printer;
        PrinterBerjadwal p{jam, k.jawab, {}};
        p.pasang(printer);
        const auto status = status_jaringan(printer, {{192, 168, 1, 50}, 9100}, KutubLaci::rendah, jam);
        EXPECT_EQ(status.keadaan, k.keadaan) << k.nama << " -> " << nama_keadaan(status.keadaan);
        EXPECT_EQ(status.sumber, k.sumber) << k.nama;
        std::vector<std::string> sambungan;
        for (const auto& bita : p.sambungan) {
            std::string n;
            for (std::size_t i = 2; i < bita->size(); i += 3) n += char('0' + (*bita)[i]);
            sambungan.push_back(n);
        }
        EXPECT_EQ(sambungan, k.sambungan) << k.nama;
        // Whatever the printer does, within the whole call's bound.
        EXPECT_LE(jam.ms(), BATAS_SAMBUNG_STATUS + 3 * BATAS_BALASAN_STATUS) << k.nama;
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
    EXPECT_EQ(s.terkirim.size(), 1u);  // unanswered: nothing more on that connection
    EXPECT_TRUE(s.antre.empty());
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

    // Connected and silent: all three requests are asked, each over a connection of its own,
    // each reply wait ending 500 ms after its request (the drains before them only look);
    // every connection is closed before the answer.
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
    ASSERT_EQ(printer.sambungan_status.size(), 4u);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_GT(printer.sambungan_status[i].batas, 0ms);
        EXPECT_LE(printer.sambungan_status[i].batas, BATAS_SAMBUNG_STATUS);
    }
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
    EXPECT_EQ(status_jaringan(printer, tujuan), (StatusPrinter{K::siap, S::printer, std::nullopt, L::terbuka}));
    EXPECT_TRUE(*ditutup);
    EXPECT_EQ(status_jaringan(printer, tujuan, KutubLaci::tinggi),
              (StatusPrinter{K::siap, S::printer, std::nullopt, L::tertutup}));
}

// What the printer does at one look at the drawer: pin 3 high or low, no DLE EOT 1 reply, or
// no connection.
enum class Lihat { tinggi, rendah, diam, tak_tersambung };

// Makes `printer` answer each look with `laci(ms)`, ms on `jam` since its start, and counts
// the looks.
void pasang_laci(PrinterPalsu& printer, JamPalsu& jam, std::function<Lihat(long)> laci, int& jumlah_lihat) {
    printer.buat_sambungan = [&jam, laci, &jumlah_lihat]() -> std::unique_ptr<SambunganStatus> {
        ++jumlah_lihat;
        const auto lihat = laci(static_cast<long>(jam.ms().count()));
        if (lihat == Lihat::tak_tersambung) return nullptr;
        auto s = std::make_unique<SambunganPalsu>();
        if (lihat == Lihat::tinggi) s->saat_kirim = jawab_dle_eot({{1, {0x16}}});
        if (lihat == Lihat::rendah) s->saat_kirim = jawab_dle_eot({{1, {0x12}}});
        return s;
    };
}

TEST(TungguLaci, LinimasaPenantian) {
    const std::string TAK_MELAPOR = "Printer 192.168.1.50:9100 tidak melaporkan keadaan laci.";
    const std::string TAK_MENJAWAB =
        "Printer 192.168.1.50:9100 tidak menjawab. Periksa printer menyala dan satu jaringan.";
    struct Kasus {
        const char* nama;
        std::function<Lihat(long)> laci;
        KutubLaci terbuka_saat;
        int batas_detik;
        std::optional<std::string> galat;  // none: it resolves
        long ms_akhir;                     // on the fake clock, when it ended
        int jumlah_lihat;
    };
    const auto selalu = [](Lihat l) { return [l](long) { return l; }; };
    const Kasus kasus[] = {
        {"tertutup sejak awal (rendah: pin tinggi)", selalu(Lihat::tinggi), KutubLaci::rendah, 30, {}, 0, 1},
        {"tertutup sejak awal (tinggi: pin rendah)", selalu(Lihat::rendah), KutubLaci::tinggi, 30, {}, 0, 1},
        {"tertutup pada lihat ke-4", [](long ms) { return ms < 600 ? Lihat::rendah : Lihat::tinggi; },
         KutubLaci::rendah, 30, {}, 750, 4},
        {"kutub terbalik: tertutup pada lihat ke-4", [](long ms) { return ms < 600 ? Lihat::tinggi : Lihat::rendah; },
         KutubLaci::tinggi, 30, {}, 750, 4},
        // Looks at 0, 250, … 2000: the last one exactly at the limit.
        {"batas lewat", selalu(Lihat::rendah), KutubLaci::rendah, 2, "Laci masih terbuka setelah 2 detik.", 2000, 9},
        {"batas lewat (tinggi)", selalu(Lihat::tinggi), KutubLaci::tinggi, 1, "Laci masih terbuka setelah 1 detik.", 1000,
         5},
        {"tak pernah terbaca: tak ada balasan", selalu(Lihat::diam), KutubLaci::rendah, 60, TAK_MELAPOR, 10'000, 41},
        {"tak pernah terbaca: tak tersambung", selalu(Lihat::tak_tersambung), KutubLaci::rendah, 60, TAK_MENJAWAB,
         10'000, 41},
        {"tak terbaca sampai batas", selalu(Lihat::diam), KutubLaci::rendah, 3, TAK_MELAPOR, 3000, 13},
        {"terbuka, lalu tak terbaca di batas", [](long ms) { return ms < 1000 ? Lihat::rendah : Lihat::diam; },
         KutubLaci::rendah, 2, TAK_MELAPOR, 2000, 9},
        // A printer busy with a receipt for a few seconds: the wait goes on.
        {"tak terbaca sebentar, lalu tertutup",
         [](long ms) { return ms < 1000 ? Lihat::rendah : ms < 5000 ? Lihat::diam : Lihat::tinggi; }, KutubLaci::rendah,
         30, {}, 5000, 21},
        // Ten seconds without a reading, counted from the first failed look in a row.
        {"tak terbaca 10 detik setelah terbuka",
         [](long ms) { return ms < 1000 ? Lihat::rendah : Lihat::tak_tersambung; }, KutubLaci::rendah, 60, TAK_MENJAWAB,
         11'000, 45},
    };
    for (const auto& k : kasus) {
        JamPalsu jam;
        PrinterPalsu printer;
        int jumlah_lihat = 0;
        pasang_laci(printer, jam, k.laci, jumlah_lihat);
        const OpsiTungguLaci opsi{std::chrono::seconds(k.batas_detik), k.terbuka_saat};
        const auto hasil = tunggu_laci_tertutup(printer, "lan:192.168.1.50", opsi, jam);
        if (k.galat) {
            ASSERT_FALSE(hasil) << k.nama;
            EXPECT_EQ(hasil.pesan(), *k.galat) << k.nama;
        } else {
            EXPECT_TRUE(hasil) << k.nama << ": " << (hasil ? "" : hasil.pesan());
        }
        EXPECT_EQ(jam.ms().count(), k.ms_akhir) << k.nama;
        EXPECT_EQ(jumlah_lihat, k.jumlah_lihat) << k.nama;
        // Each look's connect is bounded by what is left of the limit, never by nothing.
        for (const auto& s : printer.sambungan_status) {
            EXPECT_GE(s.batas, 1ms) << k.nama;
            EXPECT_LE(s.batas, BATAS_SAMBUNG_STATUS) << k.nama;
        }
        if (!printer.sambungan_status.empty()) {
            const auto sisa = std::chrono::milliseconds(k.batas_detik * 1000 - k.ms_akhir);
            EXPECT_LE(printer.sambungan_status.back().batas, std::max(1ms, sisa)) << k.nama;
        }
    }
}

TEST(TungguLaci, PenolakanSebelumMelihat) {
    JamPalsu jam;
    PrinterPalsu printer({u"Kasir"});
    const OpsiTungguLaci opsi;
    const std::pair<const char*, const char*> kasus[] = {
        {"usb:Kasir", "Keadaan laci hanya dapat dibaca dari printer jaringan."},
        {"lan:127.0.0.1", "Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x)."},
        {"bt:00:11:22:33:44:55", "Printer Bluetooth belum didukung di aplikasi Windows. Pasangkan printer di Pengaturan "
                                 "Windows lalu pilih dari daftar printer."},
    };
    for (const auto& [id, pesan] : kasus) {
        const auto hasil = tunggu_laci_tertutup(printer, id, opsi, jam);
        ASSERT_FALSE(hasil) << id;
        EXPECT_EQ(hasil.pesan(), pesan) << id;
    }
    // Nothing was opened or asked, and no time went by.
    EXPECT_TRUE(printer.spooler_dibaca.empty());
    EXPECT_TRUE(printer.sambungan_status.empty());
    EXPECT_EQ(jam.ms(), 0ms);

    // Stopped between two looks: the closing message, and no further look.
    int jumlah_lihat = 0;
    PrinterPalsu jaringan;
    pasang_laci(jaringan, jam, [](long) { return Lihat::rendah; }, jumlah_lihat);
    const auto hasil = tunggu_laci_tertutup(jaringan, "lan:192.168.1.50", opsi, jam, [&] { return jumlah_lihat >= 3; });
    ASSERT_FALSE(hasil);
    EXPECT_EQ(hasil.pesan(), "Program ditutup sebelum laci tertutup.");
    EXPECT_EQ(jumlah_lihat, 3);
}

TEST(TungguLaci, OpsiDariPerintah) {
    struct Kasus {
        nlohmann::json argumen;
        std::optional<std::string> galat;
        std::chrono::seconds batas;
        KutubLaci kutub;
    };
    const std::string BATAS = "Batas waktu laci harus 1–600 detik.";
    const std::string KUTUB = "Opsi laciTerbukaSaat harus \"tinggi\" atau \"rendah\".";
    const Kasus kasus[] = {
        {{{"printerId", "lan:10.0.0.2"}}, {}, 60s, KutubLaci::rendah},
        {{{"batas_detik", 1}, {"laci_terbuka_saat", "tinggi"}}, {}, 1s, KutubLaci::tinggi},
        {{{"batas_detik", 600.0}}, {}, 600s, KutubLaci::rendah},
        {{{"batas_detik", 0}}, BATAS, {}, {}},
        {{{"batas_detik", 601}}, BATAS, {}, {}},
        {{{"batas_detik", 1.5}}, BATAS, {}, {}},
        {{{"batas_detik", "30"}}, BATAS, {}, {}},
        {{{"batas_detik", nullptr}}, BATAS, {}, {}},
        {{{"laci_terbuka_saat", "atas"}}, KUTUB, {}, {}},
        // The limit is judged first.
        {{{"batas_detik", -1}, {"laci_terbuka_saat", nullptr}}, BATAS, {}, {}},
    };
    for (const auto& k : kasus) {
        const auto opsi = baca_opsi_tunggu_laci(k.argumen);
        if (k.galat) {
            ASSERT_FALSE(opsi) << k.argumen;
            EXPECT_EQ(opsi.pesan(), *k.galat) << k.argumen;
            continue;
        }
        ASSERT_TRUE(opsi) << k.argumen;
        EXPECT_EQ(opsi.nilai().batas, k.batas) << k.argumen;
        EXPECT_EQ(opsi.nilai().terbuka_saat, k.kutub) << k.argumen;
    }
}

TEST(TungguLaci, PenantianBerjalanTerbatasDanDihentikanSaatTutup) {
    // The first eight looks wait at a gate the test opens, and read the drawer open: the
    // waits (on eight printers: one printer has one look at a time) are all inside a look
    // when the count is judged. Any later look reads it closed, so a ninth wait let through,
    // or a wait that looks again after the stop, ends at once as a success the test catches.
    std::mutex kunci;
    std::condition_variable berubah;
    int di_gerbang = 0;
    bool buka = false;
    PrinterPalsu printer;
    printer.buat_sambungan = [&]() -> std::unique_ptr<SambunganStatus> {
        auto s = std::make_unique<SambunganPalsu>();
        s->saat_kirim = [&](SambunganPalsu& p, const std::vector<std::uint8_t>&) {
            std::unique_lock<std::mutex> g(kunci);
            if (di_gerbang == BATAS_PENANTIAN_LACI) return p.antre.push_back(std::vector<std::uint8_t>{0x16});
            ++di_gerbang;
            berubah.notify_all();
            berubah.wait(g, [&] { return buka; });
            p.antre.push_back(std::vector<std::uint8_t>{0x12});  // pin low: open
        };
        return s;
    };
    const OpsiTungguLaci opsi{600s, KutubLaci::rendah};
    std::vector<std::thread> utas;
    std::vector<std::optional<std::string>> pesan(BATAS_PENANTIAN_LACI);
    for (int i = 0; i < BATAS_PENANTIAN_LACI; ++i)
        utas.emplace_back([&, i] {
            const auto hasil = jalankan_tunggu_laci(printer, "lan:192.168.1." + std::to_string(50 + i), opsi);
            if (!hasil) pesan[static_cast<std::size_t>(i)] = hasil.pesan();
        });
    {
        std::unique_lock<std::mutex> g(kunci);
        berubah.wait(g, [&] { return di_gerbang == BATAS_PENANTIAN_LACI; });
    }
    const auto lebih = jalankan_tunggu_laci(printer, "lan:192.168.1.50", opsi);
    ASSERT_FALSE(lebih);
    EXPECT_EQ(lebih.pesan(), "Sudah ada 8 penantian laci berjalan, tunggu salah satunya selesai.");

    // The program closes: every running wait ends after its look, long before its limit.
    hentikan_penantian_laci();
    {
        std::lock_guard<std::mutex> g(kunci);
        buka = true;
    }
    berubah.notify_all();
    for (auto& u : utas) u.join();
    for (const auto& p : pesan) EXPECT_EQ(p, "Program ditutup sebelum laci tertutup.");

    // A wait started after the stop is not touched by it, and the slots are free again.
    printer.buat_sambungan = [] {
        auto s = std::make_unique<SambunganPalsu>();
        s->saat_kirim = jawab_dle_eot({{1, {0x16}}});  // pin high: closed
        return s;
    };
    EXPECT_TRUE(jalankan_tunggu_laci(printer, "lan:192.168.1.50", opsi));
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
    EXPECT_EQ(tulis_status_printer({K::siap, S::printer, std::nullopt, L::tertutup}),
              R"({"siap":true,"keadaan":"siap","pesan":"Printer siap mencetak.","sumber":"printer","antrean":null,)"
              R"("laci":"tertutup"})");
    EXPECT_EQ(tulis_status_printer({K::kertas_hampir_habis, S::printer, std::nullopt, L::terbuka}),
              R"({"siap":true,"keadaan":"kertas_hampir_habis","pesan":"Kertas struk hampir habis, siapkan gulungan baru.",)"
              R"("sumber":"printer","antrean":null,"laci":"terbuka"})");
    EXPECT_EQ(tulis_status_printer({K::dijeda, S::spooler, 4u}),
              R"({"siap":false,"keadaan":"dijeda","pesan":"Antrean printer sedang dijeda di Windows, lanjutkan dulu.",)"
              R"("sumber":"spooler","antrean":4,"laci":"tidak_diketahui"})");
    EXPECT_EQ(tulis_status_printer({K::offline, S::jaringan, std::nullopt}),
              R"({"siap":false,"keadaan":"offline","pesan":"Printer mati atau tidak tersambung, periksa daya dan )"
              R"(kabelnya.","sumber":"jaringan","antrean":null,"laci":"tidak_diketahui"})");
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
    EXPECT_NE(tulis_status_printer({K::tidak_diketahui, S::spooler, 0u}).find(R"("antrean":0,)"), std::string::npos);
}

}  // namespace
}  // namespace pelanto
