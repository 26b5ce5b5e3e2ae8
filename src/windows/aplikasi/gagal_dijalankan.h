#pragma once
// The one place every failure that ends the program passes, in the shell's main function and
// in the window's give-up path alike. Two kinds, each with its own line on the standard error
// stream and the same text, once, in the support log:
//   a start-up failure   "Pelanto Vuzoz gagal dijalankan: " followed by what failed;
//   a stop               "Pelanto Vuzoz berhenti karena web view tidak bisa dipulihkan: "
//                        followed by why, when a web view that had been working could not
//                        be restored.
// The first failure is kept for the dialog the cashier sees before the process ends with a
// failure status.

#include <optional>
#include <string>
#include <string_view>

#include "inti/catatan.h"

namespace pelanto {

inline constexpr std::string_view AWALAN_GAGAL_DIJALANKAN = "Pelanto Vuzoz gagal dijalankan: ";
inline constexpr std::string_view AWALAN_BERHENTI = "Pelanto Vuzoz berhenti karena web view tidak bisa dipulihkan: ";

enum class JenisKegagalan { gagal_dijalankan, berhenti };

// Writes the line, in one piece where memory allows so that another thread's line cannot
// land inside it, and keeps the reason: the first failure is the one the cashier is told.
// Any thread.
void tulis_gagal_dijalankan(std::string_view sebab, Catatan& catatan) noexcept;
void tulis_berhenti(std::string_view sebab, Catatan& catatan) noexcept;

// What the cashier is told: the first failure's kind and reason (empty when none was kept).
struct KegagalanUntukKasir {
    JenisKegagalan jenis = JenisKegagalan::gagal_dijalankan;
    std::string sebab;
};

// The first failure kept, or nothing when the cashier has already been shown a dialog that
// says why.
std::optional<KegagalanUntukKasir> kegagalan_untuk_kasir();

// A dialog that tells the cashier why the program cannot run was shown (the missing-runtime
// dialog): the failure that follows needs no second one.
void kasir_sudah_diberi_tahu() noexcept;

}  // namespace pelanto
