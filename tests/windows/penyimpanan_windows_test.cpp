// The secure store under Wine with real DPAPI and real files, through the store's Windows
// seam pointed at a throw-away folder in place of the local application data folder.

#include "perangkat/penyimpanan.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "penyimpanan_bantu.h"
#include "perangkat/jalur_kunci.h"
#include "windows/ganti_nama_berkas.h"
#include "windows/kompat_berkas.h"
#include "windows/layanan_windows.h"

namespace pelanto {
namespace {

using namespace uji;

std::string tiga_bita(int jumlah) {
    std::string teks;
    for (int i = 0; i < jumlah; ++i) teks += "\xe2\x82\xac";  // €
    return teks;
}

class PenyimpananWindowsTest : public ::testing::Test {
protected:
    PenyimpananWindowsTest() : os(buat_penyimpanan_windows_uji({folder.jalur()})) {}

    Hasil<Kosong> simpan_(std::string_view kunci, std::string_view nilai) {
        return simpan(*os, konfigurasi().id_aplikasi, kunci, nilai);
    }
    Hasil<std::optional<std::string>> ambil_(std::string_view kunci) { return ambil(*os, konfigurasi().id_aplikasi, kunci); }
    Hasil<Kosong> hapus_(std::string_view kunci) { return hapus(*os, konfigurasi().id_aplikasi, kunci); }

    // "" for success, else the message.
    template <class T>
    static std::string pesan(const Hasil<T>& h) {
        return h ? std::string() : h.pesan();
    }
    // The text read back, "<null>" for nothing stored, or the message.
    std::string baca(std::string_view kunci) {
        auto h = ambil_(kunci);
        if (!h) return "galat: " + h.pesan();
        return h.nilai() ? *h.nilai() : "<null>";
    }

    FolderUji folder;
    std::unique_ptr<PenyimpananOS> os;
};

TEST_F(PenyimpananWindowsTest, PulangPergiMenyimpanTeksPersisDanTerlindung) {
    const std::string kasus[] = {
        "",
        "kasir \xc3\xb1 \xe2\x82\xac \xf0\x9f\x8d\x9c meja 7",
        std::string("nol\0di tengah", 13),
        std::string(65536, 'x'),
        tiga_bita(21845) + "x",  // 65,536 bytes
    };
    for (const auto& nilai : kasus) {
        SCOPED_TRACE(nilai.size());
        ASSERT_EQ(pesan(simpan_("k", nilai)), "");
        EXPECT_EQ(baca("k"), nilai);
        // The file holds DPAPI's block, never the text.
        auto isi = baca_mentah(folder.berkas("k.bin"));
        ASSERT_TRUE(isi);
        EXPECT_GT(isi->size(), nilai.size());
        if (!nilai.empty()) {
            EXPECT_EQ(std::search(isi->begin(), isi->end(), nilai.begin(), nilai.end()), isi->end());
        }
    }
    EXPECT_EQ(isi_folder(folder.aman()), std::vector<std::wstring>{L"k.bin"});
}

TEST_F(PenyimpananWindowsTest, NilaiTerlaluBesarTidakMengubahDisk) {
    const struct {
        const char* kunci;
        std::string nilai;
    } kasus[] = {
        {"k", std::string(65537, 'x')},
        {"K/tidak sah", std::string(65537, 'x')},
        {"k", tiga_bita(21846)},
        {"K/tidak sah", tiga_bita(21846)},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.kunci);
        EXPECT_EQ(pesan(simpan_(c.kunci, c.nilai)), "Nilai terlalu besar untuk disimpan.");
        EXPECT_TRUE(isi_folder(folder.jalur()).empty());
    }
}

// On a fresh profile whose local application data folder does not exist yet: a valid key
// makes the storage folder and everything above it on the real disk; a key that names a
// path elsewhere makes nothing at all. (Which keys are valid is the core's rule, tested
// with the fake seam.)
TEST(PenyimpananKunciTest, KunciTidakSahTidakMembuatFolder) {
    const struct {
        std::string kunci;
        bool sah;
    } kasus[] = {
        {std::string(40, 'a'), true},
        {"a_1", true},
        {"..\\..\\x", false},
        {"c:x", false},
        {"a/b", false},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.kunci);
        FolderUji folder;
        // A profile whose local application data folder itself does not exist yet.
        const std::wstring dasar = folder.jalur() + L"\\baru\\lokal";
        auto os = buat_penyimpanan_windows_uji({dasar});
        auto h = ambil(*os, konfigurasi().id_aplikasi, c.kunci);
        if (c.sah) {
            ASSERT_TRUE(h) << h.pesan();
            EXPECT_FALSE(h.nilai());
            EXPECT_TRUE(GetFileAttributesW(panjang(dasar + L"\\id.pelanto.vuzoz\\aman").c_str()) &
                        FILE_ATTRIBUTE_DIRECTORY);
        } else {
            ASSERT_FALSE(h);
            EXPECT_EQ(h.pesan(), "Kunci penyimpanan tidak sah.");
            EXPECT_TRUE(isi_folder(folder.jalur()).empty());
        }
    }
}

// Win32 parsing would turn con.bin into the console and nul.bin into the null device.
TEST_F(PenyimpananWindowsTest, NamaPerangkatDosMenjadiBerkasBiasa) {
    for (const char* kunci : {"con", "nul", "aux", "prn", "com1", "lpt1", "conin", "clock"}) {
        SCOPED_TRACE(kunci);
        const std::string nilai = std::string("nilai untuk ") + kunci;
        ASSERT_EQ(pesan(simpan_(kunci, nilai)), "");
        EXPECT_EQ(baca(kunci), nilai);
        const std::wstring berkas = folder.berkas(std::string(kunci) + ".bin");
        const DWORD atribut = GetFileAttributesW(panjang(berkas).c_str());
        ASSERT_NE(atribut, INVALID_FILE_ATTRIBUTES);
        EXPECT_FALSE(atribut & FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_GT(baca_mentah(berkas).value_or(Bita{}).size(), nilai.size());
        EXPECT_EQ(pesan(hapus_(kunci)), "");
        EXPECT_EQ(baca(kunci), "<null>");
    }
    EXPECT_TRUE(isi_folder(folder.aman()).empty());
}

TEST(PenyimpananKunciTest, BerkasDiJalanFolderMenghalangiSemuaPerintah) {
    for (const char* penghalang : {"id.pelanto.vuzoz", "id.pelanto.vuzoz\\aman"}) {
        SCOPED_TRACE(penghalang);
        FolderUji folder;
        if (std::string_view(penghalang).find('\\') != std::string_view::npos) {
            ASSERT_TRUE(CreateDirectoryW(panjang(folder.aplikasi()).c_str(), nullptr));
        }
        ASSERT_TRUE(tulis_mentah(folder.jalur() + L"\\" + lebar(penghalang), Bita{'x'}));
        auto os = buat_penyimpanan_windows_uji({folder.jalur()});
        const auto id = konfigurasi().id_aplikasi;
        const std::string pesan = "Folder penyimpanan aman tidak bisa dibuat.";
        auto s = simpan(*os, id, "k", "v");
        auto a = ambil(*os, id, "k");
        auto h = hapus(*os, id, "k");
        ASSERT_FALSE(s || a || h);
        EXPECT_EQ(s.pesan(), pesan);
        EXPECT_EQ(a.pesan(), pesan);
        EXPECT_EQ(h.pesan(), pesan);
    }
}

TEST_F(PenyimpananWindowsTest, IsiBerkasYangTidakBisaDibuka) {
    ASSERT_EQ(pesan(simpan_("asli", "rahasia kasir")), "");
    // The block ends in its signature. (Wine leaves some header fields unchecked, so a change
    // there would prove nothing.)
    Bita rusak = *baca_mentah(folder.berkas("asli.bin"));
    rusak.back() ^= 0x40;
    Bita terpotong = *baca_mentah(folder.berkas("asli.bin"));
    terpotong.resize(terpotong.size() - 8);
    const struct {
        const char* nama;
        Bita isi;
        std::string hasil;
    } kasus[] = {
        {"kosong", {}, "galat: Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?)."},
        {"rusak", rusak, "galat: Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?)."},
        {"terpotong", terpotong, "galat: Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?)."},
        {"bukan dpapi", {'h', 'a', 'l', 'o'}, "galat: Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?)."},
        {"bukan utf8", lindungi_mentah({'o', 'k', 0xC3, 0x28}), "galat: Isi penyimpanan aman rusak."},
        {"pengganti tunggal", lindungi_mentah({0xED, 0xA0, 0x80}), "galat: Isi penyimpanan aman rusak."},
        {"utf8 dari luar", lindungi_mentah({0xC3, 0xB1}), "\xc3\xb1"},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(c.nama);
        ASSERT_TRUE(tulis_mentah(folder.berkas("k.bin"), c.isi));
        EXPECT_EQ(baca("k"), c.hasil);
        EXPECT_EQ(baca_mentah(folder.berkas("k.bin")), c.isi);  // read, never repaired or removed
    }
}

TEST_F(PenyimpananWindowsTest, SisaBerkasSementaraDiabaikanLaluDipakaiUlang) {
    ASSERT_EQ(pesan(simpan_("k", "lama")), "");
    const Bita sampah(5000, 0xAB);
    ASSERT_TRUE(tulis_mentah(folder.berkas("k.tmp"), sampah));
    EXPECT_EQ(baca("k"), "lama");
    ASSERT_EQ(pesan(simpan_("k", "baru")), "");  // truncates the leftover and renames it
    EXPECT_EQ(baca("k"), "baru");
    EXPECT_FALSE(ada(folder.berkas("k.tmp")));

    // hapus leaves a leftover alone.
    ASSERT_TRUE(tulis_mentah(folder.berkas("k.tmp"), sampah));
    EXPECT_EQ(pesan(hapus_("k")), "");
    EXPECT_EQ(baca("k"), "<null>");
    EXPECT_EQ(baca_mentah(folder.berkas("k.tmp")), sampah);
}

// The temporary file cannot be written: the save fails and the old value stays readable.
TEST_F(PenyimpananWindowsTest, SimpanGagalMenyisakanNilaiLama) {
    ASSERT_EQ(pesan(simpan_("k", "lama")), "");
    const std::wstring sementara = folder.berkas("k.tmp");

    ASSERT_TRUE(CreateDirectoryW(panjang(sementara).c_str(), nullptr));
    EXPECT_EQ(pesan(simpan_("k", "baru")), "Gagal menyimpan ke penyimpanan aman.");
    EXPECT_EQ(baca("k"), "lama");
    ASSERT_TRUE(RemoveDirectoryW(panjang(sementara).c_str()));
    EXPECT_EQ(pesan(simpan_("k", "baru")), "");
    EXPECT_EQ(baca("k"), "baru");
}

// A read-only value file (a profile restored or copied from elsewhere) is replaced by a save,
// and the new value file is not read-only. Windows refuses a plain rename onto a
// read-only file, so the save passes the extended rename's ignore-read-only flag, or clears
// the attribute where that flag is missing. Wine renames onto a read-only file anyway, so this
// run shows only the outcome (the save goes through and leaves no read-only file), never which
// way was taken: the rename helper's decisions are checked in the table below, over ways of
// the test's own.
TEST_F(PenyimpananWindowsTest, SimpanMenggantiBerkasHanyaBaca) {
    ASSERT_EQ(pesan(simpan_("k", "lama")), "");
    ASSERT_TRUE(SetFileAttributesW(panjang(folder.berkas("k.bin")).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(pesan(simpan_("k", "baru")), "");
    EXPECT_EQ(baca("k"), "baru");
    const DWORD atribut = GetFileAttributesW(panjang(folder.berkas("k.bin")).c_str());
    ASSERT_NE(atribut, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(atribut & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_FALSE(ada(folder.berkas("k.tmp")));
}

// The rename helper's decisions, over ways that answer as a given Windows does: which rename
// it tries with which flags, when it clears a read-only target and puts the attribute back,
// and how far the next rename starts. Each way answers from its queue of errors in turn.
TEST(GantiNamaBerkasTest, KeputusanPenggantiNama) {
    constexpr DWORD OK = ERROR_SUCCESS, TAK_DIKENAL = ERROR_INVALID_PARAMETER, DITOLAK = ERROR_ACCESS_DENIED,
                    DIPAKAI = ERROR_SHARING_VIOLATION;
    constexpr DWORD POSIX = kompat::ganti_nama_ganti_bila_ada | kompat::ganti_nama_posix;
    constexpr DWORD POSIX_HB = POSIX | kompat::ganti_nama_abaikan_hanya_baca;
    struct Kasus {
        const char* nama;
        int tingkat;                    // how far this process went so far
        std::vector<DWORD> jawaban;     // the answers of the renames, in turn
        bool hanya_baca;                // the target is read-only
        std::vector<std::string> jalan; // what the helper did, in order
        DWORD hasil;
        int tingkat_sesudah;
    };
    const auto ex = [](DWORD flag) { return "ex " + std::to_string(flag); };
    const Kasus kasus[] = {
        {"Windows 10 1809 and later: one POSIX rename ignoring read-only", ganti_nama_ex_hanya_baca, {OK}, true,
         {ex(POSIX_HB)}, OK, ganti_nama_ex_hanya_baca},
        {"a holder of the target stands in the way: its error, no other way", ganti_nama_ex_hanya_baca, {DIPAKAI},
         false, {ex(POSIX_HB)}, DIPAKAI, ganti_nama_ex_hanya_baca},
        {"1607 to 1803: the flag unknown, POSIX without it", ganti_nama_ex_hanya_baca, {TAK_DIKENAL, OK}, false,
         {ex(POSIX_HB), ex(POSIX)}, OK, ganti_nama_ex},
        {"without the flag a read-only target refuses: cleared, once more, left cleared", ganti_nama_ex,
         {DITOLAK, OK}, true, {ex(POSIX), "lepas", ex(POSIX)}, OK, ganti_nama_ex},
        {"cleared and refused still: the attribute is put back", ganti_nama_ex, {DITOLAK, DIPAKAI}, true,
         {ex(POSIX), "lepas", ex(POSIX), "pasang"}, DIPAKAI, ganti_nama_ex},
        {"refused, target not read-only: nothing cleared, no second try", ganti_nama_ex, {DITOLAK}, false,
         {ex(POSIX), "lepas"}, DITOLAK, ganti_nama_ex},
        {"no extended class (Wine, older Windows): the plain rename", ganti_nama_ex_hanya_baca,
         {TAK_DIKENAL, ERROR_NOT_SUPPORTED, OK}, false, {ex(POSIX_HB), ex(POSIX), "biasa"}, OK, ganti_nama_biasa},
        {"once known, the plain rename at once", ganti_nama_biasa, {OK}, false, {"biasa"}, OK, ganti_nama_biasa},
        {"plain onto a read-only target: cleared, once more, left cleared", ganti_nama_biasa, {DITOLAK, OK}, true,
         {"biasa", "lepas", "biasa"}, OK, ganti_nama_biasa},
        {"plain, cleared and refused still: put back", ganti_nama_biasa, {DITOLAK, DITOLAK}, true,
         {"biasa", "lepas", "biasa", "pasang"}, DITOLAK, ganti_nama_biasa},
        {"plain, held by a reader: its error as it is", ganti_nama_biasa, {DIPAKAI}, true, {"biasa"}, DIPAKAI,
         ganti_nama_biasa},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        std::vector<std::string> jalan;
        std::size_t berikut = 0;
        bool hanya_baca = k.hanya_baca;
        const auto jawab = [&]() -> DWORD {
            if (berikut >= k.jawaban.size()) {
                ADD_FAILURE() << "a rename more than expected";
                return ERROR_GEN_FAILURE;
            }
            return k.jawaban[berikut++];
        };
        const HANDLE berkas = reinterpret_cast<HANDLE>(0x42);
        CaraGantiNama cara;
        cara.kelas_ex = [&](HANDLE h, const std::wstring& tujuan, DWORD flag) {
            EXPECT_EQ(h, berkas);
            EXPECT_EQ(tujuan, L"C:\\nilai\\k.bin");
            jalan.push_back("ex " + std::to_string(flag));
            return jawab();
        };
        cara.kelas_biasa = [&](HANDLE h, const std::wstring& tujuan) {
            EXPECT_EQ(h, berkas);
            EXPECT_EQ(tujuan, L"C:\\nilai\\k.bin");
            jalan.push_back("biasa");
            return jawab();
        };
        cara.lepas_hanya_baca = [&](const std::wstring&) {
            jalan.push_back("lepas");
            return std::exchange(hanya_baca, false);
        };
        cara.pasang_hanya_baca = [&](const std::wstring&) {
            jalan.push_back("pasang");
            hanya_baca = true;
        };
        std::atomic<int> tingkat{k.tingkat};
        EXPECT_EQ(ganti_nama_berkas_dengan(berkas, L"C:\\nilai\\k.bin", cara, tingkat), k.hasil);
        EXPECT_EQ(jalan, k.jalan);
        EXPECT_EQ(tingkat.load(), k.tingkat_sesudah);
        EXPECT_EQ(berikut, k.jawaban.size()) << "answers left unasked";
    }
}

// What another save holds, in this process or another: its temporary file from creation to
// rename, then, through the same handle, the value file until it closes it; and what a
// concurrent `ambil` holds. A command that meets one of them waits for its turn: with too
// short a bound it fails and leaves the value file as it was; given time, it goes on once the
// holder lets go. Reads go on meanwhile. (Windows replaces a value file under a reader at
// once; Wine cannot, so there the save waits for the reader too.)
TEST(PenyimpananGiliranTest, PerintahMenungguGiliran) {
    constexpr DWORD AKSES_SIMPAN = GENERIC_WRITE | DELETE, BAGI_SIMPAN = FILE_SHARE_READ;
    constexpr DWORD AKSES_BACA = GENERIC_READ, BAGI_BACA = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const struct {
        const char* nama;
        const char* dipegang;
        DWORD akses, bagi;
        const char* perintah;
        const char* pesan_gagal;
        const char* akhir;
        bool menunggu_di_windows = true;
    } kasus[] = {
        {"simpan lain menulis berkas sementara", "k.tmp", AKSES_SIMPAN, BAGI_SIMPAN, "simpan",
         "Gagal menyimpan ke penyimpanan aman.", "baru"},
        {"simpan lain belum menutup berkas nilai", "k.bin", AKSES_SIMPAN, BAGI_SIMPAN, "simpan",
         "Gagal menyimpan ke penyimpanan aman.", "baru"},
        {"simpan lain belum menutup berkas nilai", "k.bin", AKSES_SIMPAN, BAGI_SIMPAN, "hapus",
         "Gagal menghapus dari penyimpanan aman.", "<null>"},
        {"pembaca membuka berkas nilai", "k.bin", AKSES_BACA, BAGI_BACA, "simpan",
         "Gagal menyimpan ke penyimpanan aman.", "baru", false},
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(std::string(c.nama) + " / " + c.perintah);
        FolderUji folder;
        const auto id = konfigurasi().id_aplikasi;
        auto singkat = buat_penyimpanan_windows_uji({folder.jalur(), true, std::chrono::milliseconds(50)});
        auto sabar = buat_penyimpanan_windows_uji({folder.jalur(), true, std::chrono::minutes(10)});
        auto jalankan = [&](PenyimpananOS& os) {
            auto h = std::string_view(c.perintah) == "simpan" ? simpan(os, id, "k", "baru") : hapus(os, id, "k");
            return h ? std::string() : h.pesan();
        };
        auto baca = [&] {
            auto h = ambil(*singkat, id, "k");
            return !h ? "galat: " + h.pesan() : h.nilai().value_or("<null>");
        };
        ASSERT_TRUE(simpan(*singkat, id, "k", "lama"));
        const auto isi_lama = baca_mentah(folder.berkas("k.bin"));

        PeganganBerkas pemegang(CreateFileW(panjang(folder.berkas(c.dipegang)).c_str(), c.akses, c.bagi, nullptr,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(pemegang) << "GetLastError " << GetLastError();
        if (!c.menunggu_di_windows && !di_bawah_wine()) {
            EXPECT_EQ(jalankan(*singkat), "");
            EXPECT_EQ(baca(), c.akhir);
            continue;
        }
        EXPECT_EQ(baca(), "lama");
        EXPECT_EQ(jalankan(*singkat), c.pesan_gagal);
        EXPECT_EQ(baca_mentah(folder.berkas("k.bin")), isi_lama);

        auto menunggu = std::async(std::launch::async, [&] { return jalankan(*sabar); });
        // Whatever the timing, it cannot be done while the file is held.
        EXPECT_EQ(menunggu.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
        pemegang.reset();
        EXPECT_EQ(menunggu.get(), "");
        EXPECT_EQ(baca(), c.akhir);
    }
}

TEST_F(PenyimpananWindowsTest, HapusDuaKaliDanBerkasHanyaBaca) {
    EXPECT_EQ(pesan(hapus_("k")), "");  // never saved
    ASSERT_EQ(pesan(simpan_("k", "v")), "");
    EXPECT_EQ(pesan(hapus_("k")), "");
    EXPECT_EQ(baca("k"), "<null>");
    EXPECT_EQ(pesan(hapus_("k")), "");

    ASSERT_EQ(pesan(simpan_("k", "v")), "");
    ASSERT_TRUE(SetFileAttributesW(panjang(folder.berkas("k.bin")).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(pesan(hapus_("k")), "");
    EXPECT_FALSE(ada(folder.berkas("k.bin")));
    EXPECT_EQ(baca("k"), "<null>");
}

// A value file that is a folder can be neither read nor deleted; the folder stays.
TEST_F(PenyimpananWindowsTest, FolderDiTempatBerkasNilai) {
    ASSERT_EQ(baca("k"), "<null>");
    ASSERT_TRUE(CreateDirectoryW(panjang(folder.berkas("k.bin")).c_str(), nullptr));
    EXPECT_EQ(baca("k"), "galat: Gagal membaca penyimpanan aman.");
    EXPECT_EQ(pesan(hapus_("k")), "Gagal menghapus dari penyimpanan aman.");
    EXPECT_TRUE(ada(folder.berkas("k.bin")));
}

TEST(PenyimpananJalurTest, BentukPanjang) {
    const struct {
        const char16_t* jalur;
        const wchar_t* panjang;
    } kasus[] = {
        {u"C:\\users\\kasir\\AppData\\Local\\id\\aman\\con.bin", L"\\\\?\\C:\\users\\kasir\\AppData\\Local\\id\\aman\\con.bin"},
        {u"d:\\x", L"\\\\?\\d:\\x"},
        {u"C:/users/kasir", L"\\\\?\\C:\\users\\kasir"},
        {u"\\\\server\\share\\profil\\x.bin", L"\\\\?\\UNC\\server\\share\\profil\\x.bin"},
        {u"\\\\?\\C:\\x", L"\\\\?\\C:\\x"},
        {u"\\\\?\\UNC\\server\\share", L"\\\\?\\UNC\\server\\share"},
        {u"relatif\\x", L"relatif\\x"},
    };
    for (const auto& c : kasus) EXPECT_EQ(jalur_panjang(c.jalur), c.panjang);
}

// The shell's own store: the local application data folder that Windows reports.
TEST(PenyimpananProduksiTest, BerkasDiFolderDataLokalPengguna) {
    TeksCom lokal;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, lokal.put())));
    const std::wstring folder = std::wstring(lokal.get()) + L"\\" + lebar(konfigurasi().id_aplikasi) + L"\\aman";

    auto os = buat_penyimpanan_windows();
    const std::string kunci = "uji_produksi_" + std::to_string(GetCurrentProcessId());
    const auto id = konfigurasi().id_aplikasi;
    ASSERT_TRUE(simpan(*os, id, kunci, "v"));
    EXPECT_TRUE(ada(folder + L"\\" + lebar(kunci) + L".bin"));
    auto h = ambil(*os, id, kunci);
    ASSERT_TRUE(h && h.nilai());
    EXPECT_EQ(*h.nilai(), "v");
    EXPECT_TRUE(hapus(*os, id, kunci));
    EXPECT_FALSE(ada(folder + L"\\" + lebar(kunci) + L".bin"));
}

}  // namespace
}  // namespace pelanto
