// The support log under Wine with its real files: 100,000 command failures logged through the
// program's own writer into a fresh folder, then the folder's size (which must stay under
// 4 MiB: the log and its three older files, 1 MiB each at most) and what one `catat` cost the
// calling thread, the Windows clock included. The caller waits for the writer every 512
// events, outside the timing, so that no event is dropped. Exit status 1 when the folder is
// past its bound or an event was lost. `--singkat` is accepted for CTest's smoke run; the run
// is the same, being short already.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "inti/catatan_berlatar.h"
#include "inti/peristiwa_catatan.h"
#include "windows/catatan_windows.h"
#include "windows/folder_catatan_windows.h"
#include "windows/layanan_windows.h"

namespace {

using namespace pelanto;
using Jam = std::chrono::steady_clock;

constexpr int JUMLAH = 100'000;
constexpr std::uint64_t BATAS_FOLDER = 4 * BATAS_BERKAS_CATATAN;

std::uint64_t ukuran_berkas(const std::wstring& jalur) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(jalur.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

int main() {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring folder =
        std::wstring(temp, n) + L"pelanto-ukur-catatan-" + std::to_wstring(GetCurrentProcessId());

    std::shared_ptr<PenyimpananOS> os = buat_penyimpanan_windows();
    CaraFolderCatatan cara;
    cara.cari = [j = JalurOS(folder.begin(), folder.end())] { return std::optional<JalurOS>(j); };
    cara.buat = [os](const JalurOS& j) { return os->buat_folder(j); };
    CatatanBerlatar catatan(buat_folder_catatan_windows(std::move(cara)), &jam_windows, &waktu_setempat_windows);

    Jam::duration di_pemanggil{};
    const auto mulai = Jam::now();
    for (int i = 0; i < JUMLAH;) {
        const auto awal = Jam::now();
        for (int j = 0; j < 512 && i < JUMLAH; ++j, ++i)
            catatan.catat(peristiwa_perintah_gagal(
                "cetak", "Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk."));
        di_pemanggil += Jam::now() - awal;
        catatan.tuntaskan(std::chrono::seconds(60));
    }
    const auto total = Jam::now() - mulai;

    std::uint64_t jumlah_ukuran = 0;
    for (int u = 0; u <= JUMLAH_BERKAS_LAMA; ++u) {
        const auto nama = nama_berkas_catatan(u);
        const std::uint64_t ukuran = ukuran_berkas(folder + L"\\" + std::wstring(nama.begin(), nama.end()));
        std::printf("%-22s %9llu bytes\n", nama.c_str(), static_cast<unsigned long long>(ukuran));
        jumlah_ukuran += ukuran;
    }
    const double ns_per_catat = std::chrono::duration<double, std::nano>(di_pemanggil).count() / JUMLAH;
    std::printf("folder after %d logged failures: %llu bytes (bound %llu); lost: %llu\n", JUMLAH,
                static_cast<unsigned long long>(jumlah_ukuran), static_cast<unsigned long long>(BATAS_FOLDER),
                static_cast<unsigned long long>(catatan.hilang()));
    std::printf("one catat on the calling thread: %.0f ns (Windows clock included); all written in %.2f s\n",
                ns_per_catat, std::chrono::duration<double>(total).count());

    for (int u = 0; u <= JUMLAH_BERKAS_LAMA; ++u) {
        const auto nama = nama_berkas_catatan(u);
        DeleteFileW((folder + L"\\" + std::wstring(nama.begin(), nama.end())).c_str());
    }
    RemoveDirectoryW(folder.c_str());
    return jumlah_ukuran < BATAS_FOLDER && catatan.hilang() == 0 ? 0 : 1;
}
