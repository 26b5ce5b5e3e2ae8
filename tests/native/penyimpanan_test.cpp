// The secure store's logic with the Windows side faked: test order, every message, what
// reaches the page (null versus ""), and that a refused request touches nothing.

#include "perangkat/penyimpanan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "inti/konfigurasi.h"
#include "inti/perintah.h"
#include "perangkat/tabel_perintah.h"
#include "penyimpanan_palsu.h"
#include "perangkat/jalur_kunci.h"

namespace pelanto {
namespace {

using nlohmann::json;

const std::string FOLDER = "C:\\Users\\kasir\\AppData\\Local\\id.pelanto.vuzoz\\aman";
const std::string NILAI_K = FOLDER + "\\k.bin";
const std::string SEMENTARA_K = FOLDER + "\\k.tmp";

// Runs a command through the command table as the bridge would, and returns the answer the
// page would get.
json jalankan(PenyimpananOS& os, std::string_view perintah, json argumen) {
    std::string jawaban;
    auto kirim = std::make_shared<const PengirimJawaban>([&](std::string teks) { jawaban = std::move(teks); });
    Layanan layanan;
    layanan.penyimpanan = &os;
    for (const auto& p : tabel_perintah()) {
        if (p.nama != perintah) continue;
        // The arguments are moved out here, which relies on a name occurring once in the table.
        // The id 1 comes back in the answer and is what the two helpers below expect.
        p.jalankan(Panggilan{p.nama, std::move(argumen), "utama", Penjawab(1, kirim, p.pesan_cadangan)}, layanan);
    }
    return json::parse(jawaban);
}

// A command with nothing to return still carries nilai with null; an answer without that member
// would not compare equal.
json berhasil(json nilai) { return {{"id", 1}, {"ok", true}, {"nilai", std::move(nilai)}}; }
json ditolak(std::string pesan) { return {{"id", 1}, {"ok", false}, {"galat", std::move(pesan)}}; }

json simpan_(PenyimpananOS& os, std::string kunci, std::string nilai) {
    return jalankan(os, "simpan", {{"kunci", std::move(kunci)}, {"nilai", std::move(nilai)}});
}
json ambil_(PenyimpananOS& os, std::string kunci) { return jalankan(os, "ambil", {{"kunci", std::move(kunci)}}); }
json hapus_(PenyimpananOS& os, std::string kunci) { return jalankan(os, "hapus", {{"kunci", std::move(kunci)}}); }

// Valid means 1 to 40 characters out of lower-case letters, digits and underscore, judged before
// the operating system is asked for anything. Each key goes through all three commands, so none of
// them can skip the check.
TEST(PenyimpananTest, KunciSahMembuatFolderKunciTidakSahTidakMenyentuhApaPun) {
    // The keys with a zero byte are built with an explicit length, since a plain literal would end
    // at that byte: the three-byte key would shrink to "a", which is valid.
    const struct {
        std::string kunci;
        bool sah;
    } kasus[] = {
        {std::string(40, 'a'), true},
        {"a_1", true},
        {"0", true},
        {"_", true},
        {"___", true},
        {"con", true},
        {"lpt1", true},
        {"", false},
        {std::string(41, 'a'), false},
        {"Token", false},
        {"a-b", false},
        {"a.b", false},
        {"a b", false},
        {"\xc3\xb1", false},  // ñ
        {"a\\b", false},
        {"a/b", false},
        {"..", false},
        {"..\\..\\x", false},
        {"a:b", false},
        {std::string("a\0b", 3), false},
        {std::string(1, '\0'), false},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(json(c.kunci).dump());
        for (auto perintah : {"simpan", "ambil", "hapus"}) {
            SCOPED_TRACE(perintah);
            PenyimpananPalsu os;
            json argumen = {{"kunci", c.kunci}, {"nilai", "v"}};
            const json jawaban = jalankan(os, perintah, argumen);
            if (c.sah) {
                EXPECT_TRUE(jawaban["ok"].get<bool>()) << jawaban.dump();
                // Reading and deleting create the folder too, so the result is the same for all
                // three commands.
                EXPECT_EQ(os.folder, std::set<JalurOS>{jalur_os(FOLDER)});
            } else {
                EXPECT_EQ(jawaban, ditolak("Kunci penyimpanan tidak sah."));
                EXPECT_TRUE(os.log.empty());
            }
        }
    }
}

// Both files of a key share folder and base name and differ in the ending, so two saves of one key
// also share the temporary file.
TEST(PenyimpananTest, JalurBerkasNilaiDanSementara) {
    PenyimpananPalsu os;
    auto jalur = jalur_kunci(os, "id.pelanto.vuzoz", "abc_1");
    ASSERT_TRUE(jalur) << jalur.pesan();
    EXPECT_EQ(teks_jalur(jalur.nilai()), FOLDER + "\\abc_1.bin");
    EXPECT_EQ(teks_jalur(jalur_sementara(jalur.nilai())), FOLDER + "\\abc_1.tmp");

    // A drive's root comes with its separator and gets no second one.
    os.dasar = jalur_os("D:\\");
    jalur = jalur_kunci(os, "id.pelanto.vuzoz", "k");
    ASSERT_TRUE(jalur) << jalur.pesan();
    EXPECT_EQ(teks_jalur(jalur.nilai()), "D:\\id.pelanto.vuzoz\\aman\\k.bin");
}

TEST(PenyimpananTest, UrutanPanggilanOS) {
    const std::vector<std::string> awal = {"folder_data_lokal", "buat_folder " + FOLDER};
    // Each command looks up and creates the folder again; nothing is remembered from the command
    // before, so every expected log starts with these two calls.
    auto dengan_awal = [&](std::vector<std::string> sisa) {
        auto semua = awal;
        semua.insert(semua.end(), sisa.begin(), sisa.end());
        return semua;
    };
    PenyimpananPalsu os;
    EXPECT_EQ(simpan_(os, "k", "halo"), berhasil(nullptr));
    // Protection comes before the write, so the plain text does not reach a file. The 4 is the
    // length of "halo"; the fake adds one marker byte, hence the 5 when the value is opened below.
    EXPECT_EQ(os.log, dengan_awal({"lindungi 4", "tulis_ganti " + SEMENTARA_K + " -> " + NILAI_K}));
    EXPECT_EQ(os.berkas, (std::map<JalurOS, Bita>{{jalur_os(NILAI_K), PenyimpananPalsu::terlindung("halo")}}));

    os.log.clear();
    EXPECT_EQ(ambil_(os, "k"), berhasil("halo"));
    EXPECT_EQ(os.log, dengan_awal({"baca " + NILAI_K, "buka_lindungan 5"}));

    os.log.clear();
    EXPECT_EQ(hapus_(os, "k"), berhasil(nullptr));
    EXPECT_EQ(os.log, dengan_awal({"hapus " + NILAI_K}));
    EXPECT_TRUE(os.berkas.empty());
}

// The size is judged before the key: a bad key with an oversized value gets the message about the
// value. 65,536 bytes still fit, 65,537 do not.
TEST(PenyimpananTest, BatasNilaiDihitungDalamBitaSebelumKunci) {
    std::string euro;
    // Three bytes each: 21,846 of them come just over the limit, although the number of characters
    // is far under it. A check that counted characters would let this value through.
    for (int i = 0; i < 21846; ++i) euro += "\xe2\x82\xac";  // 65,538 bytes
    const struct {
        std::string kunci;
        std::string nilai;
        json jawaban;
    } kasus[] = {
        {"k", std::string(65536, 'x'), berhasil(nullptr)},
        {"k", std::string(65537, 'x'), ditolak("Nilai terlalu besar untuk disimpan.")},
        {"K-tidak-sah", std::string(65537, 'x'), ditolak("Nilai terlalu besar untuk disimpan.")},
        {"k", euro, ditolak("Nilai terlalu besar untuk disimpan.")},
        {"K-tidak-sah", euro, ditolak("Nilai terlalu besar untuk disimpan.")},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.kunci + " " + std::to_string(c.nilai.size()));
        PenyimpananPalsu os;
        EXPECT_EQ(simpan_(os, c.kunci, c.nilai), c.jawaban);
        if (c.jawaban["ok"].get<bool>()) {
            EXPECT_EQ(ambil_(os, c.kunci), berhasil(c.nilai));
        } else {
            EXPECT_TRUE(os.log.empty());
            EXPECT_TRUE(os.folder.empty());
        }
    }
}

TEST(PenyimpananTest, NullBerbedaDariTeksKosong) {
    PenyimpananPalsu os;
    EXPECT_EQ(ambil_(os, "k"), berhasil(nullptr));
    EXPECT_EQ(simpan_(os, "k", ""), berhasil(nullptr));
    // An empty value is a file with just the marker byte, not a missing file; that is how ambil
    // can answer "" here and null for a key that was not saved.
    EXPECT_EQ(os.berkas.at(jalur_os(NILAI_K)), Bita{PenyimpananPalsu::TANDA});
    EXPECT_EQ(ambil_(os, "k"), berhasil(""));
    EXPECT_EQ(simpan_(os, "k", "kasir \xc3\xb1 \xf0\x9f\x8d\x9c"), berhasil(nullptr));
    EXPECT_EQ(ambil_(os, "k"), berhasil("kasir \xc3\xb1 \xf0\x9f\x8d\x9c"));
    EXPECT_EQ(hapus_(os, "k"), berhasil(nullptr));
    EXPECT_EQ(ambil_(os, "k"), berhasil(nullptr));
    EXPECT_EQ(hapus_(os, "k"), berhasil(nullptr));
}

// Each row breaks one step; the command answers that step's message, and the value stored
// before ("lama") is still what `ambil` reads afterwards.
TEST(PenyimpananTest, SetiapLangkahGagalDenganPesannya) {
    // Bytes without the marker fail to open, and so does an empty file. The row with the marker
    // followed by 'a', 0xC0 and 0x80 does open, but the result is not valid UTF-8, which gives a
    // different message.
    const struct {
        const char* nama;
        std::function<void(PenyimpananPalsu&)> rusak;
        const char* perintah;
        json jawaban;
        // False for the rows that overwrite the value file themselves, where the old bytes cannot
        // survive.
        bool lama_tetap = true;
    } kasus[] = {
        {"tanpa folder data", [](auto& os) { os.dasar.reset(); }, "simpan",
         ditolak("Folder data aplikasi tidak tersedia.")},
        {"tanpa folder data", [](auto& os) { os.dasar.reset(); }, "ambil",
         ditolak("Folder data aplikasi tidak tersedia.")},
        {"tanpa folder data", [](auto& os) { os.dasar.reset(); }, "hapus",
         ditolak("Folder data aplikasi tidak tersedia.")},
        {"folder gagal", [](auto& os) { os.gagal_folder = true; }, "simpan",
         ditolak("Folder penyimpanan aman tidak bisa dibuat.")},
        {"folder gagal", [](auto& os) { os.gagal_folder = true; }, "ambil",
         ditolak("Folder penyimpanan aman tidak bisa dibuat.")},
        {"folder gagal", [](auto& os) { os.gagal_folder = true; }, "hapus",
         ditolak("Folder penyimpanan aman tidak bisa dibuat.")},
        {"lindungi gagal", [](auto& os) { os.gagal_lindungi = true; }, "simpan",
         ditolak("Penyimpanan aman Windows gagal.")},
        {"tulis gagal", [](auto& os) { os.gagal_tulis = true; }, "simpan",
         ditolak("Gagal menyimpan ke penyimpanan aman.")},
        {"ganti nama gagal", [](auto& os) { os.gagal_ganti = true; }, "simpan",
         ditolak("Gagal menyimpan ke penyimpanan aman.")},
        {"baca gagal", [](auto& os) { os.paksa_baca = StatusBerkas::gagal; }, "ambil",
         ditolak("Gagal membaca penyimpanan aman.")},
        {"baca tidak ditemukan", [](auto& os) { os.paksa_baca = StatusBerkas::tidak_ditemukan; }, "ambil",
         berhasil(nullptr)},
        {"isi rusak",
         [](auto& os) { os.berkas[jalur_os(NILAI_K)] = Bita{1, 2, 3}; }, "ambil",
         ditolak("Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?)."), false},
        {"isi kosong", [](auto& os) { os.berkas[jalur_os(NILAI_K)] = Bita{}; }, "ambil",
         ditolak("Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?)."), false},
        {"bukan UTF-8",
         [](auto& os) { os.berkas[jalur_os(NILAI_K)] = Bita{PenyimpananPalsu::TANDA, 'a', 0xC0, 0x80}; }, "ambil",
         ditolak("Isi penyimpanan aman rusak."), false},
        {"hapus gagal", [](auto& os) { os.paksa_hapus = StatusBerkas::gagal; }, "hapus",
         ditolak("Gagal menghapus dari penyimpanan aman.")},
        {"hapus tidak ditemukan", [](auto& os) { os.paksa_hapus = StatusBerkas::tidak_ditemukan; }, "hapus",
         berhasil(nullptr)},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(std::string(c.nama) + " / " + c.perintah);
        PenyimpananPalsu os;
        ASSERT_EQ(simpan_(os, "k", "lama"), berhasil(nullptr));
        c.rusak(os);
        EXPECT_EQ(jalankan(os, c.perintah, {{"kunci", "k"}, {"nilai", "baru"}}), c.jawaban);
        if (c.lama_tetap) {
            // Looked up in the map, since the broken step may also stop an ambil. After a half
            // write the damaged bytes lie under the temporary name, so the value file is
            // untouched.
            EXPECT_EQ(os.berkas.at(jalur_os(NILAI_K)), PenyimpananPalsu::terlindung("lama"));
        }
    }
}

TEST(PenyimpananTest, SisaBerkasSementaraDipakaiUlangDanTidakPernahDibaca) {
    PenyimpananPalsu os;
    ASSERT_EQ(simpan_(os, "k", "lama"), berhasil(nullptr));
    // The write succeeds and only the rename fails, so "baru" stays whole in the temporary file.
    os.gagal_ganti = true;
    EXPECT_EQ(simpan_(os, "k", "baru"), ditolak("Gagal menyimpan ke penyimpanan aman."));
    EXPECT_EQ(os.berkas.count(jalur_os(SEMENTARA_K)), 1u);
    EXPECT_EQ(ambil_(os, "k"), berhasil("lama"));
    EXPECT_EQ(hapus_(os, "k"), berhasil(nullptr));
    EXPECT_EQ(os.berkas.count(jalur_os(SEMENTARA_K)), 1u);  // hapus leaves it alone
    // The value file is gone and the leftover still holds "baru"; null shows that the leftover is
    // not taken for the value.
    EXPECT_EQ(ambil_(os, "k"), berhasil(nullptr));
    os.gagal_ganti = false;
    EXPECT_EQ(simpan_(os, "k", "lagi"), berhasil(nullptr));
    EXPECT_EQ(ambil_(os, "k"), berhasil("lagi"));
}

// Arguments are judged, in the order of the command table, before the store is touched. The
// refusal texts are the bridge's (its tests hold them); here each case names the member at
// fault.
TEST(PenyimpananTest, ArgumenDitolakSebelumApaPunDisentuh) {
    // The row with a number for kunci lacks nilai as well, yet the answer names kunci: the first
    // argument at fault wins. Names are case-sensitive, so Kunci counts as missing, and an array
    // in place of an object fails at the first argument.
    const struct {
        const char* perintah;
        json argumen;
        const char* anggota;
    } kasus[] = {
        {"simpan", {{"kunci", "k"}}, "nilai"},
        {"simpan", {{"kunci", 1}}, "kunci"},
        {"simpan", {{"kunci", "k"}, {"nilai", nullptr}}, "nilai"},
        {"ambil", json::array(), "kunci"},
        {"hapus", {{"Kunci", "k"}}, "kunci"},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.argumen.dump());
        PenyimpananPalsu os;
        const json jawaban = jalankan(os, c.perintah, c.argumen);
        EXPECT_EQ(jawaban["ok"], false);
        EXPECT_TRUE(jawaban["galat"].get<std::string>().starts_with(std::string("invalid args `") + c.anggota + "`"))
            << jawaban.dump();
        EXPECT_TRUE(os.log.empty());
    }
}

TEST(PenyimpananTest, TanpaLayananPenyimpananMenjawabPesanPerintah) {
    const struct {
        const char* perintah;
        const char* galat;
    } kasus[] = {
        {"simpan", "Gagal menyimpan ke penyimpanan aman."},
        {"ambil", "Gagal membaca penyimpanan aman."},
        {"hapus", "Gagal menghapus dari penyimpanan aman."},
    };
    for (const auto& c : kasus) {
        std::string jawaban;
        auto kirim = std::make_shared<const PengirimJawaban>([&](std::string teks) { jawaban = std::move(teks); });
        // The jalankan helper sets the store on each call, so the call is spelled out here with
        // penyimpanan left unset. The command must then answer with its own message instead of
        // using the pointer.
        Layanan tanpa;
        for (const auto& p : tabel_perintah())
            if (p.nama == c.perintah)
                p.jalankan(Panggilan{p.nama, {{"kunci", "k"}, {"nilai", "v"}}, "utama",
                                     Penjawab(1, kirim, p.pesan_cadangan)},
                           tanpa);
        EXPECT_EQ(json::parse(jawaban), ditolak(c.galat));
    }
}

// Saves of one key share its temporary file: one save must never write it while another
// save's write has not been renamed yet. The fake lingers in that window to make an overlap
// likely when nothing keeps them apart.
TEST(PenyimpananTest, SimpanSerentakSatuKunciBergiliran) {
    PenyimpananPalsu os;
    os.jeda = std::chrono::microseconds(300);
    std::vector<std::thread> utas;
    std::atomic<int> gagal{0};
    // Odd threads save "k" and even ones "j", so four threads compete for each temporary file,
    // with 100 saves per key. The thread number is captured by value, as the loop changes it while
    // threads run.
    for (int t = 0; t < 8; ++t) {
        utas.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                if (!simpan(os, "id.pelanto.vuzoz", t % 2 ? "k" : "j", "nilai " + std::to_string(t)))
                    ++gagal;
        });
    }
    // The fake's overlap counter is a plain int, changed under its lock; reading it below without
    // that lock is right only because all threads have been joined.
    for (auto& u : utas) u.join();
    EXPECT_EQ(gagal.load(), 0);
    EXPECT_EQ(os.tumpang_tindih, 0);
}

}  // namespace
}  // namespace pelanto
