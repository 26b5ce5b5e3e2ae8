#pragma once
// Waiting until the cash drawer is closed: a network printer's drawer switch read with
// DLE EOT 1 a few times a second until it reads closed, the page's limit passes, or the
// state cannot be read. Runs on the blocking pool.

#include <chrono>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"
#include "perangkat/jam_tunggu.h"
#include "perangkat/keadaan_printer.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// A look starts at most this often: at most 4 looks a second.
inline constexpr std::chrono::milliseconds JEDA_LIHAT_LACI{250};
// Looks that cannot read the drawer are borne this long in a row (the printer may be busy
// with another till's receipt on its one connection) before the wait gives up.
inline constexpr std::chrono::seconds BATAS_LACI_TAK_TERBACA{10};
// The limit when the page gives none.
inline constexpr std::chrono::seconds BATAS_TUNGGU_LACI_BAWAAN{60};
// Waits at once in this process; each holds one blocking-pool thread.
inline constexpr int BATAS_PENANTIAN_LACI = 8;

struct OpsiTungguLaci {
    std::chrono::seconds batas = BATAS_TUNGGU_LACI_BAWAAN;
    KutubLaci terbuka_saat = KUTUB_LACI_BAWAAN;
};

// The page's options as the command got them: `batas_detik` absent or a whole number of
// seconds from 1 to 600 ("Batas waktu laci harus 1–600 detik." otherwise), then
// `laci_terbuka_saat` (baca_kutub_laci).
Hasil<OpsiTungguLaci> baca_opsi_tunggu_laci(const nlohmann::json& argumen);

// Resolves `printer_id` with the refusals of `cetak`, in the same order; a Windows printer
// is refused ("Keadaan laci hanya dapat dibaca dari printer jaringan."): the spooler has no
// drawer flag. Then looks (baca_laci_jaringan, or baca_laci_com for a COM port, whose
// opening may take up to BATAS_BUKA_COM rather than BATAS_SAMBUNG_STATUS) at once and again JEDA_LIHAT_LACI after the
// start of the look before, the last one exactly at the limit, each in the printer's turn
// (giliran_printer.h, waited for up to the limit) and its connect bounded by what is left of
// the limit. Succeeds at the first look that reads closed. Fails with
//   "Laci masih terbuka setelah {n} detik." when the last look at the limit reads open (or
//   the limit came while a look waited for the turn, the look before having read open);
//   the last look's message when the looks have not read the drawer for
//   BATAS_LACI_TAK_TERBACA in a row, or up to the limit: "Printer {a.b.c.d:port} tidak
//   menjawab. Periksa printer menyala dan satu jaringan." (no connection) or "Printer
//   {a.b.c.d:port} tidak melaporkan keadaan laci." (no DLE EOT 1 reply), for a COM port
//   pesan_buka_com's tidak_tersambung text or "Printer di COMn tidak melaporkan keadaan laci.";
//   "Program ditutup sebelum laci tertutup." once `dihentikan` says so (looked at before
//   each look; `jam`'s wait must end when it turns true).
Hasil<Kosong> tunggu_laci_tertutup(PrinterOS& printer, std::string_view printer_id, const OpsiTungguLaci& opsi,
                                   JamTunggu& jam, const std::function<bool()>& dihentikan = {});

// tunggu_laci_tertutup on the steady clock, as one of at most BATAS_PENANTIAN_LACI at once
// ("Sudah ada 8 penantian laci berjalan, tunggu salah satunya selesai." past it), ended
// early by hentikan_penantian_laci.
Hasil<Kosong> jalankan_tunggu_laci(PrinterOS& printer, std::string_view printer_id, const OpsiTungguLaci& opsi);

// Ends every wait of jalankan_tunggu_laci running now, at once, with its closing message; a
// wait started later is not touched. For the program's close: the blocking pool waits for
// its threads.
void hentikan_penantian_laci();

}  // namespace pelanto
