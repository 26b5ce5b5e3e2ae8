#pragma once
// Printers on a COM port ("com:COMn[:BAUD]"): the list the page offers, a receipt, a status
// look and a drawer look, each in the port's turn (giliran_printer.h, named by
// kunci_giliran: "com:COM5") while it works. Runs on the blocking pool.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "inti/hasil.h"
#include "perangkat/jam_tunggu.h"
#include "perangkat/keadaan_printer.h"
#include "perangkat/port_com_os.h"
#include "perangkat/printer_id.h"
#include "perangkat/status_printer.h"

namespace pelanto {

// Opening a port waits this long at most: a Bluetooth port connects its link as it opens
// (a few seconds for a printer that is on and in reach; Windows itself may wait far longer).
inline constexpr std::chrono::milliseconds BATAS_BUKA_COM{8'000};

// How often a receipt's end looks at what the port still holds to send: a 10th of a 9600-baud
// line's second, so the wait adds little to a receipt's own time.
inline constexpr std::chrono::milliseconds JEDA_LIHAT_ANTREAN{10};

struct PortCom {
    std::string printer_id;  // "com:COM5"
    std::string nama;        // Windows' friendly name, else the port's name
    bool operator==(const PortCom&) const = default;
};

// The ports present now, each once, in port-number order (COM2 before COM10): names that are
// not COM1 to COM255 are left out, a friendly name that is empty or not valid UTF-16 gives
// way to the port's name. "Gagal membaca daftar port COM." when Windows gave no list.
Hasil<std::vector<PortCom>> daftar_port_com(PortComOS& port);

// `[{"printerId":"com:COM5","nama":"…"}]`.
std::string tulis_daftar_port_com(const std::vector<PortCom>& daftar);

// The message for a port that did not open (every AkhirBukaCom but terbuka).
GalatPerintah pesan_buka_com(AkhirBukaCom akhir, const PrinterCom& tujuan);

// The message for a receipt the port did not take whole.
GalatPerintah pesan_kirim_com(const PrinterCom& tujuan);

// The bytes to the printer: the port's turn taken (waiting for a receipt or look before it,
// until `batas` when there is one, else BATAS_TUNGGU_GILIRAN), the port opened (BATAS_BUKA_COM, and no later than
// `batas`), then the bytes offered as to a network printer (kirim_berjaga: it fails once the
// port took no byte for BATAS_MACET or `batas` passed with bytes left), then the port's own
// queue waited for until it is empty (tunggu_tuntas: its count going down is progress, under
// the same stall rule and `batas`), looked at every JEDA_LIHAT_ANTREAN. Ok only then: when
// the port has passed every byte to the line. `batas` counts from this call.
Hasil<Kosong> kirim_ke_com(PortComOS& port, const PrinterCom& tujuan, std::span<const std::uint8_t> data,
                           std::optional<std::chrono::seconds> batas, JamTunggu& jam = jam_nyata());

// The state as over a network: DLE EOT 1, 2 and 4 asked on the port (tanya_status_escpos),
// a request left unanswered closing the port so that its late reply goes with it, the next
// asked on the port opened again. A port that is not there, is held by another program or
// refuses its settings fails with pesan_buka_com; a link that does not come up is offline,
// and no reply at all tidak_diketahui, both from the port (sumber "port"), as is a turn that
// did not come within BATAS_GILIRAN_STATUS.
Hasil<StatusPrinter> status_com(PortComOS& port, const PrinterCom& tujuan, KutubLaci laci_terbuka_saat,
                                JamTunggu& jam = jam_nyata());

// One drawer look (DLE EOT 1 alone), in the port's turn that the caller holds; the port opened
// within `batas_buka`.
// A port that did not open is tidak_tersambung.
BacaanLaci baca_laci_com(PortComOS& port, const PrinterCom& tujuan, KutubLaci laci_terbuka_saat,
                         std::chrono::milliseconds batas_buka, JamTunggu& jam);

}  // namespace pelanto
