#pragma once
// Delivery of one receipt: the identifier resolved, then the bytes handed to the spooler or
// sent over TCP, with the cashier's message for every way it can fail. Runs on the
// blocking pool.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "inti/hasil.h"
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

}  // namespace pelanto
