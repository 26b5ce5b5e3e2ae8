#include "windows/aplikasi/gagal_dijalankan.h"

#include <cstdio>
#include <mutex>

namespace pelanto {
namespace {

struct Kegagalan {
    std::mutex kunci;
    std::optional<std::string> sebab;
    bool sudah_diberi_tahu = false;
};

Kegagalan& kegagalan() {
    static Kegagalan k;
    return k;
}

}  // namespace

void tulis_gagal_dijalankan(std::string_view sebab, Catatan& catatan) noexcept {
    try {
        std::string baris(AWALAN_GAGAL_DIJALANKAN);
        baris += sebab;
        catatan.catat(baris);
        baris += '\n';
        std::fwrite(baris.data(), 1, baris.size(), stderr);
    } catch (...) {
        std::fwrite(AWALAN_GAGAL_DIJALANKAN.data(), 1, AWALAN_GAGAL_DIJALANKAN.size(), stderr);
        std::fwrite(sebab.data(), 1, sebab.size(), stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    try {
        Kegagalan& k = kegagalan();
        const std::lock_guard kunci(k.kunci);
        if (!k.sebab) k.sebab.emplace(sebab);
    } catch (...) {
        // No memory for the reason: the dialog then gives none.
    }
}

std::optional<std::string> sebab_untuk_kasir() {
    Kegagalan& k = kegagalan();
    const std::lock_guard kunci(k.kunci);
    if (k.sudah_diberi_tahu) return std::nullopt;
    return k.sebab.value_or(std::string());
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
