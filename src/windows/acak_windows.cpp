/*
 * Fills the caller's buffer with random bytes from the system's preferred CNG generator; false
 * means the call failed.
 */
#include <windows.h>

#include <bcrypt.h>

#include "windows/layanan_windows.h"

namespace pelanto {

bool acak_windows(std::span<std::uint8_t> keluaran) {
    return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, keluaran.data(), static_cast<ULONG>(keluaran.size()),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

}  // namespace pelanto
