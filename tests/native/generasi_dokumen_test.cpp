// Answers reach only the document that asked: a sender made before a new top-level document
// began drops its answer on arrival at the UI thread, wherever the answer was computed.

#include "inti/generasi_dokumen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "inti/jembatan.h"

namespace pelanto {
namespace {

using nlohmann::json;

// The UI thread's queue, drained by the test at the moments it chooses.
class UtasUIPalsu {
public:
    KeUtasUI ke_utas_ui() {
        return [this](TugasSekali tugas) {
            std::lock_guard<std::mutex> g(kunci_);
            if (berakhir_) return false;
            antrean_.push_back(std::move(tugas));
            ada_.notify_all();
            return true;
        };
    }
    // Waits until `n` tasks are queued, then runs every queued task.
    void jalankan(std::size_t n = 0) {
        std::deque<TugasSekali> tugas;
        {
            std::unique_lock<std::mutex> g(kunci_);
            EXPECT_TRUE(ada_.wait_for(g, std::chrono::seconds(10), [&] { return antrean_.size() >= n; }));
            tugas.swap(antrean_);
        }
        for (auto& t : tugas) t();
    }
    void akhiri() {
        std::lock_guard<std::mutex> g(kunci_);
        berakhir_ = true;
    }

private:
    std::mutex kunci_;
    std::condition_variable ada_;
    std::deque<TugasSekali> antrean_;
    bool berakhir_ = false;
};

class GenerasiDokumenTest : public ::testing::Test {
protected:
    // Sends from another thread, as a worker does.
    static void kirim_dari_pekerja(const std::shared_ptr<const PengirimJawaban>& pengirim, std::string jawaban) {
        std::thread([&] { (*pengirim)(std::move(jawaban)); }).join();
    }

    UtasUIPalsu ui;
    std::vector<std::string> di_halaman;
    GenerasiDokumen generasi{ui.ke_utas_ui(), [this](std::string j) { di_halaman.push_back(std::move(j)); }};
};

TEST_F(GenerasiDokumenTest, JawabanDibandingkanSaatTibaDiUtasUI) {
    EXPECT_EQ(generasi.sekarang(), 0u);
    const auto lama_tiba_dulu = generasi.pengirim();
    const auto lama_tiba_kemudian = generasi.pengirim();
    kirim_dari_pekerja(lama_tiba_dulu, "lama, tiba sebelum dokumen baru");
    ui.jalankan();
    // Handed over before the new document began, but it arrives after: dropped.
    kirim_dari_pekerja(lama_tiba_kemudian, "lama, tiba sesudah dokumen baru");
    EXPECT_EQ(generasi.dokumen_baru(), 1u);
    const auto baru = generasi.pengirim();
    kirim_dari_pekerja(baru, "baru");
    ui.jalankan();
    EXPECT_EQ(di_halaman, (std::vector<std::string>{"lama, tiba sebelum dokumen baru", "baru"}));

    // Every later document drops the answers of every earlier one.
    EXPECT_EQ(generasi.dokumen_baru(), 2u);
    kirim_dari_pekerja(baru, "baru, sesudah dokumen berikutnya");
    kirim_dari_pekerja(lama_tiba_dulu, "lama sekali");
    ui.jalankan();
    EXPECT_EQ(di_halaman.size(), 2u);
}

TEST_F(GenerasiDokumenTest, TanpaUtasUIAtauTanpaPemilikTidakRusak) {
    const auto pengirim = generasi.pengirim();
    {
        // The sender keeps what it needs: the object may go first.
        GenerasiDokumen sementara(ui.ke_utas_ui(), [this](std::string j) { di_halaman.push_back("sementara " + j); });
        const auto yatim = sementara.pengirim();
        sementara.dokumen_baru();
        kirim_dari_pekerja(sementara.pengirim(), "x");
        kirim_dari_pekerja(yatim, "y");
    }
    ui.jalankan();
    EXPECT_EQ(di_halaman, std::vector<std::string>{"sementara x"});

    ui.akhiri();  // the loop has ended: the hand-over fails, and the answer is lost quietly
    kirim_dari_pekerja(pengirim, "z");
    ui.jalankan();
    EXPECT_EQ(di_halaman.size(), 1u);
}

// Through the bridge: a slow request of the old document and a fast one of the new document
// that carries the same id. The page sees the new one's answer only.
std::promise<void>* lepaskan_lambat = nullptr;
void lambat(Panggilan p, Layanan&) {
    lepaskan_lambat->get_future().wait();
    p.penjawab.jawab(json("jawaban lama"));
}
void cepat(Panggilan p, Layanan&) { p.penjawab.jawab(json("jawaban baru")); }
constexpr Perintah TABEL[] = {{"cetak", "Cadangan cetak.", &lambat}, {"ambil", "Cadangan ambil.", &cepat}};

TEST_F(GenerasiDokumenTest, LewatJembatanIdSamaDiDokumenBaru) {
    constexpr const char* KUNCI = "00112233445566778899aabbccddeeff";
    Layanan layanan;
    KolamKerja kolam(2);
    Jembatan jembatan(konfigurasi(), KUNCI, TABEL, layanan, kolam, [](std::string_view) {});
    auto pesan = [&](const char* perintah) {
        return json{{"id", 7}, {"perintah", perintah}, {"argumen", json::object()}, {"kunci_jembatan", KUNCI}}.dump();
    };
    std::promise<void> lepas;
    lepaskan_lambat = &lepas;

    jembatan.terima(pesan("cetak"), "utama", "https://app.pelanto.id/", generasi.pengirim());
    generasi.dokumen_baru();
    jembatan.terima(pesan("ambil"), "utama", "https://app.pelanto.id/berikut", generasi.pengirim());
    ui.jalankan(1);
    lepas.set_value();
    ui.jalankan(1);  // the old answer arrives too, and goes no further
    ASSERT_EQ(di_halaman.size(), 1u);
    EXPECT_EQ(json::parse(di_halaman[0]), (json{{"id", 7}, {"ok", true}, {"nilai", "jawaban baru"}}));
}

}  // namespace
}  // namespace pelanto
