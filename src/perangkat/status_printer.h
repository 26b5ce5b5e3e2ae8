#pragma once
// The state of one printer, asked before a receipt is sent: the identifier resolved as
// `cetak` resolves it, then the spooler read or the network printer asked. Runs on the
// blocking pool.

#include <string>
#include <string_view>

#include "inti/hasil.h"
#include "perangkat/jam_tunggu.h"
#include "perangkat/keadaan_printer.h"
#include "perangkat/printer_id.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// Resolves `printer_id` with the refusals of `cetak`, in the same order; then reads the
// spooler or asks the network printer, its drawer read with `laci_terbuka_saat`.
Hasil<StatusPrinter> periksa_status_printer(PrinterOS& printer, std::string_view printer_id,
                                            KutubLaci laci_terbuka_saat = KUTUB_LACI_BAWAAN);

// The spooler's view of an installed printer. A printer that cannot be opened (removed
// since the list was read) fails with "Printer "{nama}" tidak ditemukan di Windows."; one
// that opens but cannot be read is tidak_diketahui from the spooler, with no queue count.
// The drawer is always tidak_diketahui: the spooler has no such flag.
Hasil<StatusPrinter> status_spooler(PrinterOS& printer, const std::string& nama);

// How long a status look waits for its printer's turn (giliran_printer.h) while a receipt,
// the kick or a drawer look has the printer's one connection.
inline constexpr std::chrono::seconds BATAS_GILIRAN_STATUS{10};

// A network printer asked, in its turn, over connections that are all closed before this
// returns (a fresh one after each unanswered request, tanya_status_escpos): no turn within
// BATAS_GILIRAN_STATUS is tidak_diketahui from the network (the printer is busy with this
// program's other work and cannot be asked); no first connection within
// BATAS_SAMBUNG_STATUS is offline from the network; no status reply at all tidak_diketahui
// from the network; otherwise what the replies show. Once the turn is held it ends within
// BATAS_SAMBUNG_STATUS plus three BATAS_BALASAN_STATUS (on `jam`) whatever the printer does.
StatusPrinter status_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan,
                              KutubLaci laci_terbuka_saat = KUTUB_LACI_BAWAAN, JamTunggu& jam = jam_nyata());

// One look at a network printer's drawer: one connection, DLE EOT 1 alone, closed before
// this returns. The caller holds the printer's turn. The connect waits at most `batas_sambung`, the reply BATAS_BALASAN_STATUS.
enum class AkhirBacaLaci {
    terbaca,           // `laci` holds terbuka or tertutup
    tidak_tersambung,  // no connection
    tidak_dijawab,     // connected, and no status reply in time (or the printer closed)
};
struct BacaanLaci {
    AkhirBacaLaci akhir = AkhirBacaLaci::tidak_tersambung;
    LaciPrinter laci = LaciPrinter::tidak_diketahui;
};
BacaanLaci baca_laci_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan, KutubLaci laci_terbuka_saat,
                              std::chrono::milliseconds batas_sambung, JamTunggu& jam);

}  // namespace pelanto
