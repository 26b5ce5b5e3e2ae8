#pragma once
// The state of one printer, asked before a receipt is sent: the identifier resolved as
// `cetak` resolves it, then the spooler read or the network printer asked. Runs on the
// blocking pool.

#include <string>
#include <string_view>

#include "inti/hasil.h"
#include "perangkat/keadaan_printer.h"
#include "perangkat/printer_id.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// Resolves `printer_id` with the refusals of `cetak`, in the same order; then reads the
// spooler or asks the network printer.
Hasil<StatusPrinter> periksa_status_printer(PrinterOS& printer, std::string_view printer_id);

// The spooler's view of an installed printer. A printer that cannot be opened (removed
// since the list was read) fails with "Printer "{nama}" tidak ditemukan di Windows."; one
// that opens but cannot be read is tidak_diketahui from the spooler, with no queue count.
Hasil<StatusPrinter> status_spooler(PrinterOS& printer, const std::string& nama);

// A network printer asked over one connection that is closed before this returns: no
// connection within BATAS_SAMBUNG_STATUS is offline from the network; a connection with no
// status reply tidak_diketahui from the network; otherwise what the replies show. Ends
// within BATAS_SAMBUNG_STATUS plus three BATAS_BALASAN_STATUS whatever the printer does.
StatusPrinter status_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan);

}  // namespace pelanto
