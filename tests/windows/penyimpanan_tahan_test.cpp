// The secure store under load and under sudden death: reads that overlap saves of the same
// key, and a saving process killed at random moments. Either way a read answers one whole
// value that was written, never an error, a mixture or nothing.
//
// The test program re-launches itself as the saving child: `--anak-simpan <folder> <awal>`.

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

#include <shellapi.h>  // after <windows.h>, which it needs

namespace pelanto {
namespace {

using namespace uji;

// A value that carries its own name: "<nomor>:" then a filler that depends on the number, so
// a mixture of two values, a cut or an empty file cannot pass for a value.
std::string nilai_bernomor(unsigned long long nomor, std::size_t panjang = 3000) {
    std::string teks = std::to_string(nomor) + ":";
    std::mt19937_64 acak(nomor);
    while (teks.size() < panjang) teks += static_cast<char>('a' + acak() % 26);
    return teks;
}

// The number of a whole value, or -1.
long long nomor_nilai(const std::string& teks) {
    const auto titik_dua = teks.find(':');
    if (titik_dua == std::string::npos || titik_dua == 0 || titik_dua > 20) return -1;
    const unsigned long long nomor = std::stoull(teks.substr(0, titik_dua));
    return teks == nilai_bernomor(nomor, teks.size()) && teks.size() == 3000 ? static_cast<long long>(nomor) : -1;
}

std::string uraikan(const Hasil<std::optional<std::string>>& h) {
    if (!h) return "galat: " + h.pesan();
    if (!h.nilai()) return "<null>";
    return h.nilai()->substr(0, 40) + "… (" + std::to_string(h.nilai()->size()) + " bita)";
}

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

std::wstring program_ini() {
    std::wstring jalur(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, jalur.data(), static_cast<DWORD>(jalur.size()));
        if (n < jalur.size()) {
            jalur.resize(n);
            return jalur;
        }
        jalur.resize(jalur.size() * 2);
    }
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
    long long terakhir = -1;

    for (unsigned putaran = 1; putaran <= PUTARAN; ++putaran) {
        SCOPED_TRACE(putaran);
        PeganganHandle siap(CreateEventW(nullptr, TRUE, FALSE, nama_peristiwa(putaran).c_str()));
        ASSERT_TRUE(siap);
        std::wstring baris = L"\"" + program_ini() + L"\" --anak-simpan \"" + folder.jalur() + L"\" " +
                             std::to_wstring(putaran * 1000000ULL) + L" " + std::to_wstring(putaran) + L" " +
                             std::to_wstring(GetCurrentProcessId());
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(nullptr, baris.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        PeganganHandle proses(pi.hProcess), utas(pi.hThread);

        // The child signals after its first whole save; the kill then lands anywhere in the
        // saves that follow (one takes a few milliseconds).
        HANDLE tunggu[] = {siap.get(), proses.get()};
        const DWORD hasil_tunggu = WaitForMultipleObjects(2, tunggu, FALSE, 60000);
        ASSERT_EQ(hasil_tunggu, WAIT_OBJECT_0) << "the child did not save";
        Sleep(std::uniform_int_distribution<DWORD>(0, 40)(acak));
        ASSERT_TRUE(TerminateProcess(proses.get(), 9));
        ASSERT_EQ(WaitForSingleObject(proses.get(), 60000), WAIT_OBJECT_0);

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

// The child: saves numbered values from `awal` on until it is killed; gives up on its own
// after a minute, or when the parent is gone, so that it never outlives a failed test.
int anak_simpan(const std::wstring& folder, unsigned long long awal, unsigned putaran, DWORD induk) {
    auto os = buat_penyimpanan_windows_uji({folder});
    const auto id = konfigurasi().id_aplikasi;
    PeganganHandle siap(OpenEventW(EVENT_MODIFY_STATE, FALSE,
                                   (L"Local\\pelanto-simpan-anak-" + std::to_wstring(induk) + L"-" +
                                    std::to_wstring(putaran)).c_str()));
    PeganganHandle proses_induk(OpenProcess(SYNCHRONIZE, FALSE, induk));
    const auto batas = GetTickCount64() + 60000;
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
