#pragma once
// The one place every start-up failure passes, in the shell's main function and in the
// window's give-up path alike: the line on the standard error stream, "Pelanto Vuzoz gagal
// dijalankan: " followed by what failed, the same text in the support log, and the reason
// kept for the dialog the cashier sees before the process ends with a failure status.

#include <optional>
#include <string>
#include <string_view>

#include "inti/catatan.h"

namespace pelanto {

inline constexpr std::string_view AWALAN_GAGAL_DIJALANKAN = "Pelanto Vuzoz gagal dijalankan: ";

// Writes the line, in one piece where memory allows so that another thread's line cannot
// land inside it, and keeps the reason: the first failure is the one the cashier is told.
// Any thread.
void tulis_gagal_dijalankan(std::string_view sebab, Catatan& catatan) noexcept;

// The reason kept by the first failure (empty when none was kept), or nothing when the
// cashier has already been shown a dialog that says why.
std::optional<std::string> sebab_untuk_kasir();

// A dialog that tells the cashier why the program cannot run was shown (the missing-runtime
// dialog): the failure that follows needs no second one.
void kasir_sudah_diberi_tahu() noexcept;

}  // namespace pelanto
