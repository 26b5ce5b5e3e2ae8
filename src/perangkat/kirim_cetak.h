#pragma once
// Delivery of one receipt: the identifier resolved, then the bytes handed to the spooler or
// sent over TCP, with the cashier's message for every way it can fail. Runs on the
// blocking pool.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"
#include "perangkat/jam_tunggu.h"
#include "perangkat/pengikut_pekerjaan.h"
#include "perangkat/printer_id.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// Resolves `printer_id` (a refusal is the answer, and no printer is opened, no connection
// made), then hands `data` to the one destination.
Hasil<Kosong> kirim_cetak(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data);

// A "RAW" job to the installed printer `nama`. Messages name the printer in straight double quotes.
Hasil<Kosong> kirim_ke_spooler(PrinterOS& printer, const std::string& nama, std::span<const std::uint8_t> data);

// The bounds a page may give `batas_detik`.
inline constexpr int BATAS_DETIK_MIN = 1;
inline constexpr int BATAS_DETIK_MAKS = 600;

// How long a delivery with no limit of its own waits for its printer's turn (giliran_printer.h):
// as long as a page may bound a receipt, so a bounded receipt ahead of it can finish.
inline constexpr std::chrono::seconds BATAS_TUNGGU_GILIRAN{BATAS_DETIK_MAKS};

// The answer to a delivery whose printer's turn did not come within its bound.
std::string pesan_giliran_habis(const PrinterJaringan& tujuan);

// The bytes over one TCP connection, in the printer's turn (waited for on `jam` up to
// BATAS_TUNGGU_GILIRAN, pesan_giliran_habis after it). Messages name the address as
// "a.b.c.d:port".
Hasil<Kosong> kirim_ke_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan, std::span<const std::uint8_t> data,
                                JamTunggu& jam = jam_nyata());

// The limit as given: a whole number of seconds from BATAS_DETIK_MIN to BATAS_DETIK_MAKS
// (bilangan_bulat); a number with a fraction, another type, or a value outside is refused
// with "Batas waktu cetak harus 1–600 detik.".
Hasil<std::chrono::seconds> baca_batas_detik(const nlohmann::json& nilai);

// A receipt that prints within `batas` of this call or not at all. Resolves the identifier
// as kirim_cetak does; then a Windows printer gets the same job as kirim_ke_spooler, marked
// as followed before its document ends and followed by `pengikut` (PengikutPekerjaan): the
// job is deleted when it is still in the queue at the limit. A network printer gets the
// bytes over one connection in its turn, the wait for the turn and the whole delivery
// bounded by the limit as well as by the stall bound, with the messages of
// kirim_ke_jaringan. `selesai` gets the answer: at once
// for a refusal, a network printer or a job that did not start, otherwise from the
// follower's turn that found the outcome. A follower that holds BATAS_DIIKUTI jobs refuses
// the receipt before anything is printed.
void mulai_cetak_berbatas(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data,
                          std::chrono::seconds batas, JamTunggu& jam, PengikutPekerjaan& pengikut,
                          std::function<void(Hasil<Kosong>)> selesai);

// The same, waiting for the answer on the calling thread with a follower of its own whose
// turns wait on `jam`.
Hasil<Kosong> kirim_cetak_berbatas(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data,
                                   std::chrono::seconds batas, JamTunggu& jam);

}  // namespace pelanto
