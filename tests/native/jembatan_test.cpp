/*
 * Sends page messages through a bridge backed by a fake window, a fake log and a pool of two
 * workers, and checks the answers, drops and log entries. A message goes through kirim into
 * terima, the answer comes back through the shared sender, perhaps on a pool thread, and tunggu
 * collects it under the fixture's lock. A message that is malformed or lacks the right key is
 * dropped with a line on the error sink, while a refused command is still answered. The last tests
 * use the answerer and the full-screen command without a bridge.
 */
#include "inti/jembatan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "catatan_palsu.h"
#include "inti/kolam_blokir.h"
#include "perangkat/jendela_os.h"
#include "perangkat/perintah_perangkat.h"
#include "perangkat/tabel_perintah.h"

namespace pelanto {
namespace {

using nlohmann::json;
constexpr const char* KUNCI = "00112233445566778899aabbccddeeff";
constexpr const char* LAYANAN = "https://app.pelanto.id/kasir";

class JendelaPalsu final : public JendelaOS {
public:
    // Records the request even when it is set to refuse, so a test can tell a refusal by the
    // window from a request that never reached it.
    bool minta_layar_penuh(bool nyala) override {
        diminta.push_back(nyala);
        return menerima;
    }
    std::vector<bool> diminta;
    bool menerima = true;
};

// Collects answers and standard-error lines; waits for answers that come from the pool.
class Jembatan_ : public ::testing::Test {
protected:
    // Uses the real command table; a derived fixture passes its own to the other constructor.
    Jembatan_() : Jembatan_(tabel_perintah()) {}
    explicit Jembatan_(std::span<const Perintah> tabel)
        : layanan{nullptr, nullptr, &kolam_blokir, &jendela, &catatan},
          jembatan(konfigurasi(), KUNCI, tabel, layanan, kolam, [this](std::string_view baris) {
              // Takes the same lock as the answers, so a line written from a pool thread cannot
              // race the list.
              std::lock_guard<std::mutex> g(kunci);
              galat.emplace_back(baris);
          }) {}

    Jembatan::Nasib kirim(const json& pesan, std::optional<std::string_view> jendela_label = "utama",
                          std::string_view url = LAYANAN) {
        // The dumped text is a temporary that lives only until terima returns, so a handler
        // running later on the pool must not depend on views into it.
        return jembatan.terima(std::string_view(pesan.dump()), jendela_label, url, pengirim);
    }
    // Puts in the right key, so that tests of access rules and arguments get past the key check.
    json perintah(std::string nama, json argumen, json id = 1) {
        return {{"id", id}, {"perintah", std::move(nama)}, {"argumen", std::move(argumen)}, {"kunci_jembatan", KUNCI}};
    }
    // The answer to one request, parsed.
    json jawaban_untuk(const json& pesan, std::optional<std::string_view> jendela_label = "utama") {
        // dijawab only says the message was not dropped. The answer itself may still be on its way
        // from the pool, hence the wait.
        EXPECT_EQ(kirim(pesan, jendela_label), Jembatan::Nasib::dijawab);
        return tunggu(1).back();
    }
    // Returns every answer present, which may be more than `n`, and empties the list, so the next
    // call counts from zero. If ten seconds pass first, the test is marked failed and whatever
    // came is returned.
    std::vector<json> tunggu(std::size_t n) {
        std::unique_lock<std::mutex> g(kunci);
        EXPECT_TRUE(ada.wait_for(g, std::chrono::seconds(10), [&] { return jawaban.size() >= n; }));
        std::vector<json> hasil;
        for (const auto& j : jawaban) hasil.push_back(json::parse(j));
        jawaban.clear();
        return hasil;
    }

    // The lock and the lists are declared before the pool and the bridge, so they are destroyed
    // after them, and an answer sent during teardown still finds them.
    std::mutex kunci;
    std::condition_variable ada;
    std::vector<std::string> jawaban;
    std::vector<std::string> galat;
    std::shared_ptr<const PengirimJawaban> pengirim = std::make_shared<const PengirimJawaban>([this](std::string j) {
        std::lock_guard<std::mutex> g(kunci);
        jawaban.push_back(std::move(j));
        ada.notify_all();
    });
    JendelaPalsu jendela;
    KolamBlokir kolam_blokir;
    CatatanPalsu catatan;
    // Holds pointers to the fakes above, and the bridge below is built from it and the pool, so
    // this order of declaration matters.
    Layanan layanan;
    KolamKerja kolam{2};
    Jembatan jembatan;
};

TEST_F(Jembatan_, ArgumenDibacaDenganTeksPenolakanYangTepat) {
    const std::string p = "invalid args `";
    struct Kasus {
        const char* perintah;
        json argumen;
        std::string galat;
    };
    // Arguments are checked in a fixed order and the first bad one is reported: with `nilai` wrong
    // and `kunci` missing, the text names `kunci`. Arguments that are no object, such as a string
    // or null, count as lacking the key. In the `hapus` rows, {"a"} builds a JSON array and {{"a",
    // 1}} an object, hence "sequence" and "map".
    const Kasus kasus[] = {
        {"simpan", json::object(), p + "kunci` for command `simpan`: command simpan missing required key kunci"},
        {"simpan", {{"kunci", "a"}}, p + "nilai` for command `simpan`: command simpan missing required key nilai"},
        {"simpan", {{"kunci", 5}, {"nilai", "x"}},
         p + "kunci` for command `simpan`: invalid type: integer `5`, expected a string"},
        {"simpan", {{"nilai", 5}}, p + "kunci` for command `simpan`: command simpan missing required key kunci"},
        {"simpan", "teks", p + "kunci` for command `simpan`: command simpan missing required key kunci"},
        {"simpan", nullptr, p + "kunci` for command `simpan`: command simpan missing required key kunci"},
        {"ambil", {{"kunci", nullptr}}, p + "kunci` for command `ambil`: invalid type: null, expected a string"},
        {"hapus", {{"kunci", {"a"}}}, p + "kunci` for command `hapus`: invalid type: sequence, expected a string"},
        {"hapus", {{"kunci", {{"a", 1}}}}, p + "kunci` for command `hapus`: invalid type: map, expected a string"},
        {"cetak", {{"data", "QQ=="}}, p + "printerId` for command `cetak`: command cetak missing required key printerId"},
        {"cetak", {{"printerId", "usb:x"}}, p + "data` for command `cetak`: command cetak missing required key data"},
        {"cetak", {{"printerId", 1.5}, {"data", 2}},
         p + "printerId` for command `cetak`: invalid type: floating point `1.5`, expected a string"},
        {"cetak", {{"printerId", "usb:x"}, {"data", true}},
         p + "data` for command `cetak`: invalid type: boolean `true`, expected a string"},
        {"layar_penuh", json::object(),
         p + "nyala` for command `layar_penuh`: command layar_penuh missing required key nyala"},
        {"layar_penuh", {{"nyala", "true"}},
         p + "nyala` for command `layar_penuh`: invalid type: string \"true\", expected a boolean"},
        {"layar_penuh", {{"nyala", 1}}, p + "nyala` for command `layar_penuh`: invalid type: integer `1`, expected a boolean"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(std::string(k.perintah) + " " + k.argumen.dump());
        auto j = jawaban_untuk(perintah(k.perintah, k.argumen));
        EXPECT_EQ(j, (json{{"id", 1}, {"ok", false}, {"galat", k.galat}}));
    }
    EXPECT_TRUE(jendela.diminta.empty());  // no wrongly typed request reached the window
}

TEST_F(Jembatan_, AnggotaLainDiabaikanDanHasilNull) {
    // The extra `kunci` has a wrong type for the commands that read it, yet does no harm here
    // because layar_penuh does not look at it.
    auto j = jawaban_untuk(perintah("layar_penuh", {{"nyala", true}, {"lain", 1}, {"kunci", 2}}, 42));
    // A command without a result still carries `nilai`, as null. The id comes back with the type
    // it was sent in, a number here and a string below.
    EXPECT_EQ(j, json::parse(R"({"id":42,"ok":true,"nilai":null})"));
    EXPECT_EQ(jendela.diminta, std::vector<bool>{true});

    jendela.menerima = false;
    j = jawaban_untuk(perintah("layar_penuh", {{"nyala", false}}, "teks-id"));
    EXPECT_EQ(j, (json{{"id", "teks-id"}, {"ok", false}, {"galat", "Gagal mengubah layar penuh."}}));
}

TEST_F(Jembatan_, AksesDitolakMenyebutNamaPerintah) {
    struct Kasus {
        const char* perintah;
        std::optional<std::string_view> jendela;
        const char* url;
    };
    // Each row breaks one rule: another host, http instead of https, a command name in the wrong
    // case, a command that is not allowed, another window label, and no label at all.
    const Kasus kasus[] = {
        {"simpan", "utama", "https://evil.test/"},
        {"simpan", "utama", "http://app.pelanto.id/"},
        {"Simpan", "utama", LAYANAN},
        {"jendela_ukuran", "utama", LAYANAN},
        {"simpan", "lain", LAYANAN},
        {"simpan", std::nullopt, LAYANAN},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.perintah);
        // The arguments are valid for `simpan`, so the refusal cannot come from reading them. The
        // name is repeated just as the page sent it, so "Simpan" keeps its capital.
        EXPECT_EQ(kirim(perintah(k.perintah, {{"kunci", "a"}, {"nilai", "b"}}), k.jendela, k.url),
                  Jembatan::Nasib::dijawab);
        auto j = tunggu(1).back();
        EXPECT_EQ(j["galat"], std::string("Command ") + k.perintah + " not allowed by ACL");
    }
}

TEST_F(Jembatan_, PesanRusakAtauKunciSalahDibuangTanpaJawaban) {
    // The wrong keys include one that differs only in its last digit and one that is the right key
    // with a digit added, so comparing a prefix would not be enough. A missing or null id is
    // dropped too, since an answer could not be matched to its request.
    const std::string mentah[] = {
        "bukan json",
        "[1,2]",
        R"({"id":1,"perintah":"ambil","argumen":{"kunci":"a"}})",
        R"({"id":1,"perintah":"ambil","argumen":{"kunci":"a"},"kunci_jembatan":"00112233445566778899aabbccddeefe"})",
        R"({"id":1,"perintah":"ambil","argumen":{"kunci":"a"},"kunci_jembatan":"00112233445566778899aabbccddeeff0"})",
        R"({"id":1,"perintah":"ambil","argumen":{"kunci":"a"},"kunci_jembatan":7})",
        R"({"perintah":"ambil","argumen":{"kunci":"a"},"kunci_jembatan":"00112233445566778899aabbccddeeff"})",
        R"({"id":1,"perintah":7,"kunci_jembatan":"00112233445566778899aabbccddeeff"})",
        R"({"id":null,"perintah":"ambil","kunci_jembatan":"00112233445566778899aabbccddeeff"})",
        "{\"id\":1,\"perintah\":\"ambil\",\"kunci_jembatan\":\"\xff\"}",
    };
    for (const auto& m : mentah) {
        SCOPED_TRACE(m);
        EXPECT_EQ(jembatan.terima(m, "utama", LAYANAN, pengirim), Jembatan::Nasib::dibuang);
    }
    // Exactly one line for each dropped message.
    EXPECT_EQ(galat.size(), std::size(mentah));
    for (const auto& baris : galat) {
        EXPECT_EQ(baris.find("00112233"), std::string::npos) << "a line names the key";
        EXPECT_EQ(baris.find("eefe"), std::string::npos) << "a line names the wrong key";
    }
    std::lock_guard<std::mutex> g(kunci);
    EXPECT_TRUE(jawaban.empty());
}

// The log learns why a message was dropped and how a command failed, and nothing the page
// sent with it: not the key, not a storage key, not a value.
TEST_F(Jembatan_, CatatanMenyimpanAlasanDanKegagalanTanpaNilai) {
    const std::string salah = R"({"id":1,"perintah":"simpan","argumen":{"kunci":"pin-kasir","nilai":"4242"},)"
                              R"("kunci_jembatan":"ffeeddccbbaa99887766554433221100"})";
    EXPECT_EQ(jembatan.terima(salah, "utama", LAYANAN, pengirim), Jembatan::Nasib::dibuang);
    // The page's own answer quotes the wrong value, as in "integer `4242`"; the log's version of
    // the same error says only "integer".
    jawaban_untuk(perintah("simpan", {{"kunci", "pin-kasir"}, {"nilai", 4242}}));
    jawaban_untuk(perintah("layar_penuh", {{"nyala", "rahasia"}}));
    jawaban_untuk(perintah("layar_penuh", {{"nyala", true}}));  // success: no event
    const std::string p = "invalid args `";
    EXPECT_EQ(catatan.peristiwa(),
              (std::vector<std::string>{
                  "pesan jembatan dibuang: Permintaan dengan kunci jembatan yang salah dibuang.",
                  "perintah simpan gagal: " + p + "nilai` for command `simpan`: invalid type: integer, expected a string",
                  "perintah layar_penuh gagal: " + p +
                      "nyala` for command `layar_penuh`: invalid type: string, expected a boolean",
              }));
    // Four messages, three events: the successful one adds none.
    EXPECT_EQ(catatan.peristiwa().size(), 3u);
    jawaban_untuk(perintah("simpan", {{"kunci", "pin-kasir"}, {"nilai", "4242"}}), "lain");
    EXPECT_EQ(catatan.peristiwa().back(), "perintah simpan gagal: Command simpan not allowed by ACL");
    for (const auto& e : catatan.peristiwa())
        for (const char* rahasia : {"4242", "pin-kasir", "rahasia", "ffeedd", "00112233"})
            EXPECT_EQ(e.find(rahasia), std::string::npos) << e;
}

// Handlers of a small table of our own: a slow one, a fast one, and ones that fail to answer.
std::promise<void>* lepaskan_lambat = nullptr;

// Holds its worker until the test releases it. lepaskan_lambat must be set before the request is
// sent, and a promise gives out its future only once, so each promise serves one slow call.
void lambat(Panggilan p, Layanan&) {
    lepaskan_lambat->get_future().wait();
    p.penjawab.jawab(json("lambat"));
}
void cepat(Panggilan p, Layanan&) { p.penjawab.jawab(json("cepat")); }
// The call is taken by value, so its answerer is destroyed as the exception unwinds, and a dropped
// answerer sends its fallback text.
void melempar(Panggilan, Layanan&) { throw std::runtime_error("rusak"); }

// The names are ones the access rules allow, otherwise the requests would be refused before
// reaching these handlers. `cetak` is left out so that a test can ask for an allowed command the
// table lacks.
constexpr Perintah TABEL_UJI[] = {
    {"simpan", "Cadangan simpan.", &lambat},
    {"ambil", "Cadangan ambil.", &cepat},
    {"hapus", "Cadangan hapus.", &melempar},
};

class JembatanTabelUji : public Jembatan_ {
protected:
    JembatanTabelUji() : Jembatan_(TABEL_UJI) {}
};

TEST_F(JembatanTabelUji, DuaPermintaanLambatDijawabSendiriSendiri) {
    std::promise<void> lepas;
    lepaskan_lambat = &lepas;
    kirim(perintah("simpan", json::object(), 1));
    kirim(perintah("ambil", json::object(), 2));
    // This needs the pool's second worker: with one, `ambil` would queue behind the blocked
    // `simpan` and the wait would run out.
    auto pertama = tunggu(1);  // the fast one answers while the slow one still waits
    ASSERT_EQ(pertama.size(), 1u);
    EXPECT_EQ(pertama[0], (json{{"id", 2}, {"ok", true}, {"nilai", "cepat"}}));
    lepas.set_value();
    EXPECT_EQ(tunggu(1)[0], (json{{"id", 1}, {"ok", true}, {"nilai", "lambat"}}));
}

TEST_F(JembatanTabelUji, SetiapPermintaanDijawabTepatSekali) {
    // A handler that throws still answers, with its command's own message.
    EXPECT_EQ(jawaban_untuk(perintah("hapus", json::object(), 3)),
              (json{{"id", 3}, {"ok", false}, {"galat", "Cadangan hapus."}}));
    // The log gets the command's fallback text, not the exception's "rusak".
    EXPECT_EQ(catatan.peristiwa(), std::vector<std::string>{"perintah hapus gagal: Cadangan hapus."});
    // A command the access rules allow but the table lacks.
    EXPECT_EQ(jawaban_untuk(perintah("cetak", json::object(), 4)),
              (json{{"id", 4}, {"ok", false}, {"galat", "Command cetak not found"}}));
    EXPECT_EQ(catatan.peristiwa().back(), "perintah cetak gagal: Command cetak not found");
}

TEST(PenjawabTest, JawabanSekaliDanCadangan) {
    std::vector<std::string> terkirim;
    auto kirim = std::make_shared<const PengirimJawaban>([&](std::string j) { terkirim.push_back(std::move(j)); });
    {
        Penjawab a(json(1), kirim, "Cadangan.");
        a.jawab(json("\xff" "ok"));  // a text that is not UTF-8 is sent with a replacement character
        // The request is already answered, so this second answer is not sent.
        a.jawab(json("kedua"));
        Penjawab b(json(2), kirim, "Cadangan.");
        Penjawab c(json(3), kirim, "Cadangan.");
        c = std::move(b);  // the request `c` held is answered as it is dropped
    }
    // Three answers for three requests: 1 from the explicit call, 3 when `c` is assigned over, and
    // 2 when `c`, now holding it, leaves the block. The moved-from `b` sends nothing.
    ASSERT_EQ(terkirim.size(), 3u);
    EXPECT_EQ(terkirim[0], "{\"id\":1,\"ok\":true,\"nilai\":\"\xef\xbf\xbdok\"}");
    EXPECT_EQ(terkirim[1], R"({"id":3,"ok":false,"galat":"Cadangan."})");
    EXPECT_EQ(terkirim[2], R"({"id":2,"ok":false,"galat":"Cadangan."})");
}

TEST(LayarPenuhTest, HanyaJendelaUtama) {
    JendelaPalsu jendela;
    // Only the window is supplied, as the command is called directly and needs no other service
    // here.
    Layanan layanan{nullptr, nullptr, nullptr, &jendela};
    std::vector<std::string> terkirim;
    auto kirim = std::make_shared<const PengirimJawaban>([&](std::string j) { terkirim.push_back(std::move(j)); });
    jalankan_layar_penuh(Panggilan{"layar_penuh", {{"nyala", true}}, std::nullopt, Penjawab(json(1), kirim, "x")},
                         layanan);
    // `nyala` also has the wrong type here, yet the answer is about the window, so the label is
    // checked before the argument is read.
    jalankan_layar_penuh(Panggilan{"layar_penuh", {{"nyala", "x"}}, "lain", Penjawab(json(2), kirim, "x")}, layanan);
    EXPECT_TRUE(jendela.diminta.empty());
    ASSERT_EQ(terkirim.size(), 2u);
    for (const auto& t : terkirim) EXPECT_NE(t.find("not the only webview of a window"), std::string::npos) << t;
    // The high bit is set in both values; turning it on adds the two lowest bits.
    EXPECT_EQ(nilai_status_eksekusi(true), 0x80000003u);
    EXPECT_EQ(nilai_status_eksekusi(false), 0x80000000u);
}

}  // namespace
}  // namespace pelanto
