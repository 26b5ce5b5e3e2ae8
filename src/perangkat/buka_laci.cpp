/*
 * Turns the page's options into one drawer kick and sends it down the path that fits the resolved
 * printer. The options are read apart from the sending, so a bad option is refused without a
 * printer being looked up.
 */
#include "perangkat/buka_laci.h"

#include "inti/argumen.h"
#include "perangkat/kirim_cetak.h"
#include "perangkat/printer_com.h"
#include "perangkat/printer_id.h"

namespace pelanto {

Hasil<OpsiLaci> baca_opsi_laci(const nlohmann::json& argumen) {
    OpsiLaci opsi;
    // Arguments that are no object, such as null, give the defaults: pin 2 and the ordinary kick.
    if (!argumen.is_object()) return opsi;
    if (const auto pin = argumen.find("pin"); pin != argumen.end()) {
        const auto n = bilangan_bulat(*pin);
        if (n != 2 && n != 5) return gagal("Pin laci harus 2 atau 5.");
        opsi.pin = n == 2 ? PinLaci::dua : PinLaci::lima;
    }
    if (const auto segera = argumen.find("segera"); segera != argumen.end()) {
        // A key present with null is not taken as absent: it is no boolean, so it is refused.
        if (!segera->is_boolean()) return gagal("Opsi segera harus true atau false.");
        opsi.segera = segera->get<bool>();
    }
    return opsi;
}

Hasil<Kosong> buka_laci(PrinterOS& printer, std::string_view printer_id, const OpsiLaci& opsi) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return tujuan.galat();
    if (const auto* windows = std::get_if<PrinterWindows>(&tujuan.nilai())) {
        if (opsi.segera) return gagal("Buka laci segera hanya untuk printer jaringan.");
        return kirim_ke_spooler(printer, windows->nama, tendang_laci(opsi.pin));
    }
    // Windows printers have returned above, so a COM printer also gets the real-time bytes when
    // `segera` is set.
    const auto tendangan = opsi.segera ? tendang_laci_segera(opsi.pin) : tendang_laci(opsi.pin);
    if (const auto* com = std::get_if<PrinterCom>(&tujuan.nilai()))
        return kirim_ke_com(printer.port_com(), *com, tendangan, std::nullopt);
    return kirim_ke_jaringan(printer, std::get<PrinterJaringan>(tujuan.nilai()), tendangan);
}

}  // namespace pelanto
