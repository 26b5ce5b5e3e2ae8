// The secure store under load and under sudden death: reads that overlap saves of the same
// key, in one process and across processes, and a saving process killed at random moments.
// Either way a read answers one whole value that was written, never an error, a mixture or
// nothing.
//
// The test program re-launches itself as its children: the saving child of the kill test
// (`--anak-simpan <folder> <awal> <putaran> <induk>`) and the roles of penyimpanan_serentak.h.

#include "perangkat/penyimpanan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "penyimpanan_bantu.h"
#include "penyimpanan_serentak.h"
#include "proses_anak.h"

namespace pelanto {
namespace {

using namespace uji;

TEST(PenyimpananTahanTest, BacaanSerentakSelaluSatuNilaiUtuh) {
    FolderUji folder;
    auto os = buat_penyimpanan_windows_uji({folder.jalur()});
    const auto id = konfigurasi().id_aplikasi;
    ASSERT_TRUE(simpan(*os, id, "k", nilai_bernomor(0)));

    constexpr int PENULIS = 4, SIMPAN_PER_PENULIS = 100, PEMBACA = 4;
    std::atomic<int> penulis_selesai{0}, simpan_gagal{0};
    std::vector<std::string> bacaan_salah[PEMBACA];
    std::set<long long> terbaca[PEMBACA];
    std::vector<std::thread> utas;
    for (int p = 0; p < PENULIS; ++p) {
        utas.emplace_back([&, p] {
            for (int i = 1; i <= SIMPAN_PER_PENULIS; ++i)
                if (!simpan(*os, id, "k", nilai_bernomor(p * 1000 + i))) ++simpan_gagal;
            ++penulis_selesai;
        });
    }
    for (int r = 0; r < PEMBACA; ++r) {
        utas.emplace_back([&, r] {
            while (penulis_selesai.load() < PENULIS) {
                auto h = ambil(*os, id, "k");
                const long long nomor = h && h.nilai() ? nomor_nilai(*h.nilai()) : -1;
                if (nomor < 0)
                    bacaan_salah[r].push_back(uraikan(h));
                else
                    terbaca[r].insert(nomor);
            }
        });
    }
    for (auto& u : utas) u.join();

    for (const auto& salah : bacaan_salah) EXPECT_TRUE(salah.empty()) << salah.size() << " reads, first: " << salah[0];
    // The reads did overlap the saves: they saw the value change.
    std::set<long long> semua;
    for (const auto& t : terbaca) semua.insert(t.begin(), t.end());
    EXPECT_GT(semua.size(), 2u);
    auto akhir = ambil(*os, id, "k");
    ASSERT_TRUE(akhir && akhir.nilai());
    EXPECT_GE(nomor_nilai(*akhir.nilai()), 0);
    // Every save succeeds, also where its rename met a reader holding the value file: with
    // the POSIX rename where Windows has it, by trying again once the reader is done where it
    // does not (Wine refuses the replace and answers error 87 to FileRenameInfoEx).
    EXPECT_EQ(simpan_gagal.load(), 0) << "of " << PENULIS * SIMPAN_PER_PENULIS << " saves";
}

std::wstring nama_peristiwa(unsigned putaran) {
    return L"Local\\pelanto-simpan-anak-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(putaran);
}

TEST(PenyimpananTahanTest, ProsesDimatikanDiTengahSimpanNilaiTetapUtuh) {
    FolderUji folder;
    auto os = buat_penyimpanan_windows_uji({folder.jalur()});
    const auto id = konfigurasi().id_aplikasi;
    std::mt19937 acak(std::random_device{}());
    constexpr unsigned PUTARAN = 40;
    constexpr DWORD DIMATIKAN = 9;
    long long terakhir = -1;

    for (unsigned putaran = 1; putaran <= PUTARAN; ++putaran) {
        SCOPED_TRACE(putaran);
        PeganganHandle siap(CreateEventW(nullptr, TRUE, FALSE, nama_peristiwa(putaran).c_str()));
        ASSERT_TRUE(siap);
        const ProsesAnak anak(L"--anak-simpan \"" + folder.jalur() + L"\" " + std::to_wstring(putaran * 1000000ULL) +
                              L" " + std::to_wstring(putaran) + L" " + std::to_wstring(GetCurrentProcessId()));
        ASSERT_TRUE(anak) << "CreateProcessW: GetLastError " << anak.galat();

        // The child signals after its first whole save; the kill then lands anywhere in the
        // saves that follow (one takes a few milliseconds).
        // The bounds only stop a test that hangs; a busy machine may take long to start Wine.
        HANDLE tunggu[] = {siap.get(), anak.get()};
        const DWORD hasil_tunggu = WaitForMultipleObjects(2, tunggu, FALSE, 300000);
        ASSERT_EQ(hasil_tunggu, WAIT_OBJECT_0) << "the child did not save (exit code " << anak.kode_keluar() << ")";
        Sleep(std::uniform_int_distribution<DWORD>(0, 40)(acak));
        ASSERT_TRUE(TerminateProcess(anak.get(), DIMATIKAN)) << "GetLastError " << GetLastError();
        ASSERT_EQ(WaitForSingleObject(anak.get(), 300000), WAIT_OBJECT_0);
        // Killed while saving, not ended on its own (2: a save failed).
        ASSERT_EQ(anak.kode_keluar(), DIMATIKAN);

        auto h = ambil(*os, id, "k");
        ASSERT_TRUE(h && h.nilai()) << uraikan(h);
        const long long nomor = nomor_nilai(*h.nilai());
        ASSERT_GE(nomor, 0) << uraikan(h);
        // Written in this round (the child saved at least once), and never older than before.
        EXPECT_GE(nomor, static_cast<long long>(putaran) * 1000000);
        EXPECT_GT(nomor, terakhir);
        terakhir = nomor;
    }
}

// Two processes save one key 300 times each while a third reads it: every save succeeds
// (each waits for the other's turn on the temporary file), every read answers a whole value
// of one writer, never older than one read before, and the last save is what remains.
TEST(PenyimpananTahanTest, SimpanDariBeberapaProsesTidakPernahBercampur) {
    FolderUji folder;
    const HasilSerentak h = jalankan_serentak(folder.jalur(), 2, 300);
    ASSERT_EQ(h.galat, "");
    EXPECT_EQ(h.simpan, 600u);
    EXPECT_EQ(h.simpan_gagal, 0u) << "first: " << h.contoh_simpan_gagal;
    EXPECT_EQ(h.baca_rusak, 0u) << "of " << h.baca << " reads, first: " << h.contoh_baca_rusak;
    EXPECT_TRUE(h.akhir_sah) << h.akhir;
    // The reader did overlap the saves: it saw the value change.
    EXPECT_GT(h.nilai_terbaca, 2u) << h.baca << " reads";
}

// The child: saves numbered values from `awal` on until it is killed; gives up on its own
// after ten minutes, or when the parent is gone, so that it never outlives a failed test.
int anak_simpan(const std::wstring& folder, unsigned long long awal, unsigned putaran, DWORD induk) {
    auto os = buat_penyimpanan_windows_uji({folder});
    const auto id = konfigurasi().id_aplikasi;
    PeganganHandle siap(OpenEventW(EVENT_MODIFY_STATE, FALSE,
                                   (L"Local\\pelanto-simpan-anak-" + std::to_wstring(induk) + L"-" +
                                    std::to_wstring(putaran)).c_str()));
    PeganganHandle proses_induk(OpenProcess(SYNCHRONIZE, FALSE, induk));
    const auto batas = GetTickCount64() + 600000;
    bool sudah = false;
    for (unsigned long long nomor = awal; GetTickCount64() < batas; ++nomor) {
        if (!simpan(*os, id, "k", nilai_bernomor(nomor))) return 2;
        if (!sudah && siap) SetEvent(siap.get());
        sudah = true;
        if (proses_induk && WaitForSingleObject(proses_induk.get(), 0) == WAIT_OBJECT_0) return 3;
    }
    return 4;
}

}  // namespace
}  // namespace pelanto

int main(int argc, char** argv) {
    if (const int peran = pelanto::uji::jalankan_peran_serentak(); peran >= 0) return peran;
    int jumlah = 0;
    LPWSTR* arg = CommandLineToArgvW(GetCommandLineW(), &jumlah);
    if (arg && jumlah == 6 && std::wstring_view(arg[1]) == L"--anak-simpan") {
        const int keluar = pelanto::anak_simpan(arg[2], std::stoull(arg[3]), std::stoul(arg[4]),
                                                static_cast<DWORD>(std::stoul(arg[5])));
        LocalFree(arg);
        return keluar;
    }
    LocalFree(arg);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
