#pragma once
// Printer identifiers (`printerId`): "usb:" and an installed Windows printer's name, "lan:"
// and a private IPv4 address with an optional port, or "bt:" (always refused).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "inti/hasil.h"
#include "perangkat/printer_os.h"

namespace pelanto {

struct PrinterWindows {
    std::string nama;  // byte for byte a name that nama_printer_windows listed; never empty
    bool operator==(const PrinterWindows&) const = default;
};

struct PrinterJaringan {
    std::array<std::uint8_t, 4> alamat;
    std::uint16_t port;
    bool operator==(const PrinterJaringan&) const = default;
};

using TujuanCetak = std::variant<PrinterWindows, PrinterJaringan>;

// The address as the messages show it: "192.168.1.50:9100".
std::string tulis_alamat(const PrinterJaringan& printer);

// The name of its turn (giliran_printer.h): "lan:192.168.1.50:9100".
std::string kunci_giliran(const PrinterJaringan& printer);

// Resolves an identifier taken exactly as the page sent it (never trimmed, never
// case-folded). The first refusal met is the answer, in this order: the "usb:" form reads
// the installed list afresh (even for an empty name) and accepts only a listed name; the
// "lan:" form judges the port text before the address text, then the address block, then
// the port range; "bt:" is refused with its own message; anything else is not recognised.
// Only the "usb:" form touches the OS, and only to read the list.
Hasil<TujuanCetak> urai_printer_id(std::string_view printer_id, PrinterOS& printer);

}  // namespace pelanto
