#pragma once
// Opening the cash drawer on the receipt printer's drawer connector: the kick and nothing
// else (no blank slip, no initialise), through the delivery paths of `cetak`. Runs on the
// blocking pool.

#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"
#include "perangkat/laci_escpos.h"
#include "perangkat/printer_os.h"

namespace pelanto {

struct OpsiLaci {
    PinLaci pin = PinLaci::dua;
    bool segera = false;  // the real-time kick (network printers only)
};

// The page's options as the command got them: `pin` absent, 2 or 5 ("Pin laci harus 2 atau
// 5." otherwise); `segera` absent or a boolean ("Opsi segera harus true atau false."
// otherwise). `pin` is judged first.
Hasil<OpsiLaci> baca_opsi_laci(const nlohmann::json& argumen);

// Resolves `printer_id` with the refusals of `cetak`, in the same order; then a Windows
// printer gets ESC p as a RAW job of its own (kirim_ke_spooler), and a network printer ESC p,
// or with `segera` DLE DC4 1, over one connection (kirim_ke_jaringan), with their messages;
// a COM-port printer gets the same bytes over its port (kirim_ke_com).
// `segera` on a Windows printer is refused ("Buka laci segera hanya untuk printer jaringan.")
// before anything is sent: the spooler hands a job over in its turn, so nothing sent through
// it is real-time.
Hasil<Kosong> buka_laci(PrinterOS& printer, std::string_view printer_id, const OpsiLaci& opsi);

}  // namespace pelanto
