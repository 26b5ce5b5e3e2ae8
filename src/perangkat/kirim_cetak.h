#pragma once
// Delivery of one receipt: the identifier resolved, then the bytes handed to the spooler or
// sent over TCP, with the cashier's message for every way it can fail. Runs on the
// blocking pool.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "inti/hasil.h"
#include "perangkat/jam_tunggu.h"
#include "perangkat/printer_id.h"
#include "perangkat/printer_os.h"

namespace pelanto {

// Resolves `printer_id` (a refusal is the answer, and no printer is opened, no connection
// made), then hands `data` to the one destination.
Hasil<Kosong> kirim_cetak(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data);

// A "RAW" job to the installed printer `nama`. Messages name the printer in straight double quotes.
Hasil<Kosong> kirim_ke_spooler(PrinterOS& printer, const std::string& nama, std::span<const std::uint8_t> data);

// The bytes over one TCP connection. Messages name the address as "a.b.c.d:port".
Hasil<Kosong> kirim_ke_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan, std::span<const std::uint8_t> data);

// The bounds a page may give `batas_detik`.
inline constexpr int BATAS_DETIK_MIN = 1;
inline constexpr int BATAS_DETIK_MAKS = 600;

// The limit as given: a whole number of seconds from BATAS_DETIK_MIN to BATAS_DETIK_MAKS
// (bilangan_bulat); a number with a fraction, another type, or a value outside is refused
// with "Batas waktu cetak harus 1–600 detik.".
Hasil<std::chrono::seconds> baca_batas_detik(const nlohmann::json& nilai);

// A receipt that prints within `batas` of this call or not at all. Resolves the identifier
// as kirim_cetak does; then a Windows printer gets the same job as kirim_ke_spooler, which
// is followed (ikuti_pekerjaan) and deleted when it is still in the queue at the limit; a
// network printer gets the bytes over one connection, the whole delivery bounded by what is
// left of the limit in place of the fixed time-outs, with the messages of kirim_ke_jaringan.
Hasil<Kosong> kirim_cetak_berbatas(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data,
                                   std::chrono::seconds batas, JamTunggu& jam);

}  // namespace pelanto
