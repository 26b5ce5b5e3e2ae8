// Saves of one key from several processes under Wine, with real DPAPI and files: writer
// processes save the key at once while one more process reads it. Prints the saves, the failed
// saves, the reads and the damaged reads (a read that is not a whole value of one writer, or
// older than one read before; must be 0), and whether the last save reads back.
//   ukur_simpan_antar_proses [PENULIS [SIMPAN_PER_PENULIS]]   (default 2 and 300)
//   ukur_simpan_antar_proses --singkat                         (2 x 20, CTest's smoke run)
// Exits 1 when a save failed, a read was damaged or the run itself failed.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "penyimpanan_bantu.h"
#include "penyimpanan_serentak.h"

int main(int argc, char** argv) {
    using namespace pelanto::uji;
    if (const int peran = jalankan_peran_serentak(); peran >= 0) return peran;

    const bool singkat = argc > 1 && std::strcmp(argv[1], "--singkat") == 0;
    const unsigned penulis = singkat || argc < 2 ? 2 : static_cast<unsigned>(std::stoul(argv[1]));
    const unsigned jumlah = singkat ? 20 : argc < 3 ? 300 : static_cast<unsigned>(std::stoul(argv[2]));
    if (penulis < 1 || penulis > 60 || jumlah < 1 || jumlah >= NOMOR_PENULIS) {
        std::fprintf(stderr, "PENULIS 1..60, SIMPAN_PER_PENULIS 1..999999\n");
        return 2;
    }

    FolderUji folder;
    const HasilSerentak h = jalankan_serentak(folder.jalur(), penulis, jumlah);
    if (!h.galat.empty()) {
        std::fprintf(stderr, "the run failed: %s\n", h.galat.c_str());
        return 1;
    }
    std::printf("secure store, one key, %u writer processes x %u saves, 1 reader process\n", penulis, jumlah);
    std::printf("saves          %6u\n", h.simpan);
    std::printf("failed saves   %6u%s%s\n", h.simpan_gagal, h.simpan_gagal ? "   first: " : "",
                h.contoh_simpan_gagal.c_str());
    std::printf("reads          %6u   (%u before the first save, %u distinct values)\n", h.baca, h.baca_kosong,
                h.nilai_terbaca);
    std::printf("damaged reads  %6u%s%s\n", h.baca_rusak, h.baca_rusak ? "   first: " : "",
                h.contoh_baca_rusak.c_str());
    std::printf("last save reads back: %s\n", h.akhir_sah ? "yes" : ("no, " + h.akhir).c_str());
    return h.simpan_gagal == 0 && h.baca_rusak == 0 && h.akhir_sah ? 0 : 1;
}
