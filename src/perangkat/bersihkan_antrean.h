#pragma once
// Clearing the receipts that wait in a Windows printer's queue: this program's own (its
// document name) of this Windows user only, never another program's or another user's, and
// never the one printing right now. Runs on the blocking pool.

#include <cstdint>
#include <string>
#include <string_view>

#include "inti/hasil.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// A job waits when it has neither started printing nor finished: none of SPOOLING (its
// document is still being written, perhaps by a receipt being printed this moment),
// PRINTING, DELETING, DELETED, PRINTED or COMPLETE. Paused, offline, out of paper and in
// error all still wait.
bool pekerjaan_menunggu(std::uint32_t status);

// The spooler writes the account's name into each job; Windows account names ignore
// letter case, so A–Z and a–z compare equal. An empty name is nobody's.
bool pengguna_sama(std::u16string_view a, std::u16string_view b);

// Resolves `printer_id` with the refusals of `cetak`, in the same order; a network printer
// is refused ("Printer jaringan tidak memiliki antrean."). Then deletes every job of that
// printer's queue that waits, belongs to this process's account and carries this program's
// document name (NAMA_DOKUMEN_STRUK: kitchen or office software printing under the same
// account keeps its jobs), but for the ones a
// `cetak` with a limit is following (sedang_diikuti: their follower deletes them at their
// limit and tells its caller), one SetJobW each, and
// answers how many were deleted (a job that left the queue meanwhile, or whose delete was
// refused, is not counted). A queue or account name that cannot be read fails with
// "Gagal membaca antrean printer "{nama}".".
Hasil<std::uint32_t> bersihkan_antrean(PrinterOS& printer, std::string_view printer_id);

}  // namespace pelanto
