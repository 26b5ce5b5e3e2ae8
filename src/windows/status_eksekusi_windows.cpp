#include <windows.h>

#include "windows/layanan_windows.h"

namespace pelanto {

void minta_status_eksekusi(std::uint32_t nilai) {
    // The previous state (or 0 on failure) is of no use here.
    static_cast<void>(SetThreadExecutionState(static_cast<EXECUTION_STATE>(nilai)));
}

}  // namespace pelanto
