#pragma once
// Printer identifiers (`printerId`): "usb:" and an installed Windows printer's name, "lan:"
// and a private IPv4 address with an optional port, "com:" and a COM port with an optional
// line speed, or "bt:" (always refused: a paired Bluetooth printer is reached as a COM port).

#include <array>
#include <cstdint>
#include <optional>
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

// A printer on a COM port: a Bluetooth printer paired in Windows, or a USB-serial one.
struct PrinterCom {
    unsigned nomor;      // 1 to 255: COM1 to COM255
    std::uint32_t baud;  // one of KECEPATAN_COM
    bool operator==(const PrinterCom&) const = default;
};

// The line speeds "com:COMn:BAUD" accepts. Without one the port runs at KECEPATAN_COM_BAWAAN,
// the speed these printers leave the factory with (a Bluetooth link ignores it).
inline constexpr std::array<std::uint32_t, 8> KECEPATAN_COM{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr std::uint32_t KECEPATAN_COM_BAWAAN = 9600;

using TujuanCetak = std::variant<PrinterWindows, PrinterJaringan, PrinterCom>;

// The address as the messages show it: "192.168.1.50:9100".
std::string tulis_alamat(const PrinterJaringan& printer);

// The port's name as Windows and the messages write it: "COM5".
std::string nama_port(const PrinterCom& printer);

// The port number of a name written exactly "COM" and 1 to 255 without a leading zero
// ("COM5"); none for any other text (lower case, "COM0", "COM05", "COM256", a space).
std::optional<unsigned> nomor_port_com(std::string_view nama);

// The name of its turn (giliran_printer.h): "lan:192.168.1.50:9100".
std::string kunci_giliran(const PrinterJaringan& printer);
// The same for a COM port: "com:COM5" (whatever its speed).
std::string kunci_giliran(const PrinterCom& printer);

// Resolves an identifier taken exactly as the page sent it (never trimmed, never
// case-folded). The first refusal met is the answer, in this order: the "usb:" form reads
// the installed list afresh (even for an empty name) and accepts only a listed name; the
// "lan:" form judges the port text before the address text, then the address block, then
// the port range; the "com:" form judges the port's name, then the speed, then anything
// after the speed (the port's presence is found when it is opened, not here); "bt:" is
// refused with its own message; anything else is not recognised. Only the "usb:" form
// touches the OS, and only to read the list.
Hasil<TujuanCetak> urai_printer_id(std::string_view printer_id, PrinterOS& printer);

}  // namespace pelanto
