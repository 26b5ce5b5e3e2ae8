// Latency of the secure store through its Windows seams under Wine: simpan and ambil of a
// 1 KiB value, and what the flush before the rename adds to simpan. Prints medians and the
// 90th percentile in microseconds. `--singkat` runs a few iterations only (CTest's smoke run).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "inti/konfigurasi.h"
#include "perangkat/penyimpanan.h"
#include "windows/penyimpanan_windows.h"

namespace {

using pelanto::PenyimpananOS;
using Jam = std::chrono::steady_clock;

struct Ringkasan {
    double median, p90;
};

// Takes its own copy, since sorting reorders the samples, and needs at least one. With 1000
// samples it picks indexes 500 and 900; with 5 it picks 2 and 4, so the p90 of a short run is
// simply its slowest sample.
Ringkasan ringkas(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[us.size() * 9 / 10]};
}

template <class F>
double ukur_us(F&& f) {
    const auto mulai = Jam::now();
    f();
    return std::chrono::duration<double, std::micro>(Jam::now() - mulai).count();
}

// Empties the folder depth first, because RemoveDirectoryW only removes an empty directory.
// Failures are ignored.
void hapus_folder(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE cari = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (cari != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring nama = data.cFileName;
            // Following these two entries would recurse into the same folder or climb to its
            // parent.
            if (nama == L"." || nama == L"..") continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                hapus_folder(folder + L"\\" + nama);
            else
                DeleteFileW((folder + L"\\" + nama).c_str());
        } while (FindNextFileW(cari, &data));
        // The search handle is closed before the folder is removed, as an open one can keep the
        // directory in use.
        FindClose(cari);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const bool singkat = argc > 1 && std::strcmp(argv[1], "--singkat") == 0;
    const int putaran = singkat ? 5 : 1000;

    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    // The temp path already ends in a backslash. The process id keeps runs going on at the same
    // time in separate folders.
    const std::wstring folder = std::wstring(temp, n) + L"pelanto-bench-simpan-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);

    // Both stores share one folder and differ only in the flush setting. The loop saves under a
    // different key for each.
    auto dengan_flush = pelanto::buat_penyimpanan_windows_uji({folder, true});
    auto tanpa_flush = pelanto::buat_penyimpanan_windows_uji({folder, false});
    const auto id = pelanto::konfigurasi().id_aplikasi;
    const std::string nilai(1024, 'n');

    std::vector<double> simpan_flush, simpan_tanpa, ambil;
    bool semua_berhasil = true;
    // The two kinds of save alternate, so that drift in the machine's load hits both alike.
    for (int i = 0; i < putaran + 10; ++i) {
        // The first 10 rounds warm up: their times are dropped, but a failure in them still fails
        // the run.
        const bool pemanasan = i < 10;
        const double a = ukur_us([&] { semua_berhasil &= bool(pelanto::simpan(*dengan_flush, id, "bench", nilai)); });
        const double b = ukur_us([&] { semua_berhasil &= bool(pelanto::simpan(*tanpa_flush, id, "bench_tanpa", nilai)); });
        // Reads back what this round's flushed save wrote. The comparison with the 1 KiB value is
        // inside the measured time.
        const double c = ukur_us([&] {
            auto h = pelanto::ambil(*dengan_flush, id, "bench");
            semua_berhasil &= h && h.nilai() && *h.nilai() == nilai;
        });
        if (pemanasan) continue;
        simpan_flush.push_back(a);
        simpan_tanpa.push_back(b);
        ambil.push_back(c);
    }
    // Runs before the failure check, so the folder is cleaned up on both exits.
    hapus_folder(folder);
    if (!semua_berhasil) {
        std::fprintf(stderr, "a store call failed\n");
        return 1;
    }

    const auto sf = ringkas(simpan_flush), st = ringkas(simpan_tanpa), am = ringkas(ambil);
    std::printf("secure store, 1 KiB value, %d runs each (microseconds)\n", putaran);
    std::printf("simpan                 median %9.1f   p90 %9.1f\n", sf.median, sf.p90);
    std::printf("simpan without flush   median %9.1f   p90 %9.1f\n", st.median, st.p90);
    std::printf("ambil                  median %9.1f   p90 %9.1f\n", am.median, am.p90);
    // The difference between two medians, not the median of paired differences: 900.0 and 650.0
    // would print 250.0. Noise can make it negative.
    std::printf("cost of the flush      median %9.1f\n", sf.median - st.median);
    return 0;
}
