/*
 * Sends a failure that ends the program to the support log, to standard error and to a
 * process-wide record read for the dialog. Both public writers go through one helper. The record,
 * guarded by its own mutex, holds the first failure and whether the cashier already knows.
 */
#include "windows/aplikasi/gagal_dijalankan.h"

#include <cstdio>
#include <mutex>

namespace pelanto {
namespace {

struct Kegagalan {
    std::mutex kunci;
    std::optional<KegagalanUntukKasir> pertama;
    bool sudah_diberi_tahu = false;
};

Kegagalan& kegagalan() {
    static Kegagalan k;
    return k;
}

void tulis(JenisKegagalan jenis, std::string_view awalan, std::string_view sebab, Catatan& catatan) noexcept {
    try {
        std::string baris(awalan);
        baris += sebab;
        catatan.catat(baris);
        // Added after the log call, so the log gets the line without it while standard error gets
        // text and newline in one write.
        baris += '\n';
        std::fwrite(baris.data(), 1, baris.size(), stderr);
    } catch (...) {
        std::fwrite(awalan.data(), 1, awalan.size(), stderr);
        std::fwrite(sebab.data(), 1, sebab.size(), stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    try {
        Kegagalan& k = kegagalan();
        const std::lock_guard kunci(k.kunci);
        // A later failure still goes to the log and standard error but does not replace the first.
        if (!k.pertama) k.pertama.emplace(KegagalanUntukKasir{jenis, std::string(sebab)});
    } catch (...) {
        // No memory for the reason: the dialog then gives none.
    }
}

}  // namespace

void tulis_gagal_dijalankan(std::string_view sebab, Catatan& catatan) noexcept {
    tulis(JenisKegagalan::gagal_dijalankan, AWALAN_GAGAL_DIJALANKAN, sebab, catatan);
}

void tulis_berhenti(std::string_view sebab, Catatan& catatan) noexcept {
    tulis(JenisKegagalan::berhenti, AWALAN_BERHENTI, sebab, catatan);
}

std::optional<KegagalanUntukKasir> kegagalan_untuk_kasir() {
    Kegagalan& k = kegagalan();
    const std::lock_guard kunci(k.kunci);
    if (k.sudah_diberi_tahu) return std::nullopt;
    // With nothing kept, the default stands in: a start-up failure with an empty reason.
    return k.pertama.value_or(KegagalanUntukKasir{});
}

void kasir_sudah_diberi_tahu() noexcept {
    try {
        Kegagalan& k = kegagalan();
        const std::lock_guard kunci(k.kunci);
        k.sudah_diberi_tahu = true;
    } catch (...) {
        // The lock failed: a second dialog may follow, which tells nothing wrong.
    }
}

}  // namespace pelanto
