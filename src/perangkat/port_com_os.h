#pragma once
// The operating-system side of a COM-port printer (a Bluetooth printer paired in Windows, a
// USB-serial one): the ports present, and one port opened for a receipt or a status look.
// It only makes the Windows calls and says how they ended; which message the cashier sees,
// how long to wait and who may use a port when is decided by the core (printer_com.h).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "perangkat/printer_os.h"

namespace pelanto {

// One port as Windows lists it.
struct PortComTerpasang {
    std::u16string port;  // its name, "COM5" (unchecked: the core keeps only COM1 to COM255)
    std::u16string nama;  // Windows' friendly name for it; empty when it gives none
};

enum class AkhirBukaCom {
    terbuka,           // the port is open and set: `sambungan` holds it
    tidak_ada,         // no such port on this computer (not paired, the adapter unplugged)
    dipakai,           // another program holds the port open
    tidak_tersambung,  // the port did not open in time, or its link failed (the printer off, out of reach)
    gagal_disetel,     // it opened, and the line settings were refused; it was closed
};

// A port open for this program alone. Destroying it closes the port: a Bluetooth link is
// dropped and what the printer sent and nobody read goes with it.
class SambunganCom : public SambunganStatus {
public:
    // One offer of kirim_berjaga: writes from the start of `potongan` and returns once the
    // port took something or `tenggat` came. The bytes taken (1 to `potongan.size()`), 0 when
    // `tenggat` came with none taken, less than 0 when the port failed. A port that took
    // bytes has passed them to the line; the offer writes no more than the line carries in
    // about a second, so a slow line still shows progress long before a stall bound.
    virtual long long tawarkan(std::span<const std::uint8_t> potongan, Waktu tenggat) = 0;

    // How many bytes the port still holds to send (ClearCommError's cbOutQue): a write is
    // done once the driver took its bytes, and a USB-serial adapter or a Bluetooth link may
    // hold kilobytes the printer has not got yet, which closing the port can lose. None when
    // the port failed.
    virtual std::optional<std::uint64_t> antrean_kirim() = 0;
};

struct BukaanCom {
    AkhirBukaCom akhir = AkhirBukaCom::tidak_ada;
    std::unique_ptr<SambunganCom> sambungan;
};

class PortComOS {
public:
    virtual ~PortComOS() = default;

    // Every COM port present now, in the order Windows gives them, with the friendly name
    // Windows gives where it gives one. None when the list could not be read.
    virtual std::optional<std::vector<PortComTerpasang>> baca_port_com() = 0;

    // Opens "COM{nomor}" for this program alone, set to `baud`, 8 data bits, no parity, one
    // stop bit, and the flow control of these printers; gives up after `batas` (a Bluetooth
    // port connects its link while it opens, which can take seconds or hang).
    virtual BukaanCom buka_com(unsigned nomor, std::uint32_t baud, std::chrono::milliseconds batas) = 0;
};

}  // namespace pelanto
