#include "windows/akhir_proses.h"

#include <windows.h>

#include <cstdio>

#include "inti/peristiwa_catatan.h"

namespace pelanto {

void akhiri_proses(Catatan& catatan, int status) noexcept {
    try {
        catatan.catat(peristiwa_keluar(status));
    } catch (...) {
        // No memory for the line: the log ends without it.
    }
    catatan.hentikan(TUNGGU_CATATAN_AKHIR);
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(static_cast<UINT>(status));
}

}  // namespace pelanto
