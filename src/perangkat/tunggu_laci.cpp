#include "perangkat/tunggu_laci.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "inti/argumen.h"
#include "perangkat/giliran_printer.h"
#include "perangkat/printer_com.h"
#include "perangkat/printer_id.h"
#include "perangkat/status_escpos.h"
#include "perangkat/status_printer.h"

namespace pelanto {
namespace {

constexpr int BATAS_DETIK_LACI_MIN = 1;
constexpr int BATAS_DETIK_LACI_MAKS = 600;

GalatPerintah galat_tak_terbaca(AkhirBacaLaci akhir, const TujuanCetak& tujuan) {
    if (const auto* com = std::get_if<PrinterCom>(&tujuan)) {
        if (akhir == AkhirBacaLaci::tidak_tersambung) return pesan_buka_com(AkhirBukaCom::tidak_tersambung, *com);
        return gagal("Printer di " + nama_port(*com) + " tidak melaporkan keadaan laci.");
    }
    const auto& jaringan = std::get<PrinterJaringan>(tujuan);
    if (akhir == AkhirBacaLaci::tidak_tersambung)
        return gagal("Printer " + tulis_alamat(jaringan) + " tidak menjawab. Periksa printer menyala dan satu jaringan.");
    return gagal("Printer " + tulis_alamat(jaringan) + " tidak melaporkan keadaan laci.");
}

// The running waits of jalankan_tunggu_laci: how many, and the turn of the last stop.
struct Penantian {
    std::mutex kunci;
    std::condition_variable bangun;
    std::uint64_t giliran = 0;
    int berjalan = 0;
};

Penantian& penantian() {
    static Penantian p;
    return p;
}

// The steady clock, whose waits end early when a stop comes after this wait began.
class JamPenantian final : public JamTunggu {
public:
    JamPenantian(Penantian& p, std::uint64_t giliran) : p_(p), giliran_(giliran) {}
    Waktu sekarang() override { return std::chrono::steady_clock::now(); }
    void tunggu_sampai(Waktu saat) override {
        std::unique_lock<std::mutex> g(p_.kunci);
        p_.bangun.wait_until(g, saat, [&] { return p_.giliran != giliran_; });
    }
    bool dihentikan() {
        std::lock_guard<std::mutex> g(p_.kunci);
        return p_.giliran != giliran_;
    }

private:
    Penantian& p_;
    const std::uint64_t giliran_;
};

}  // namespace

Hasil<OpsiTungguLaci> baca_opsi_tunggu_laci(const nlohmann::json& argumen) {
    OpsiTungguLaci opsi;
    if (argumen.is_object()) {
        if (const auto b = argumen.find("batas_detik"); b != argumen.end()) {
            const auto detik = bilangan_bulat(*b);
            if (!detik || *detik < BATAS_DETIK_LACI_MIN || *detik > BATAS_DETIK_LACI_MAKS)
                return gagal("Batas waktu laci harus 1–600 detik.");
            opsi.batas = std::chrono::seconds(*detik);
        }
    }
    auto kutub = baca_kutub_laci(argumen);
    if (!kutub) return kutub.galat();
    opsi.terbuka_saat = kutub.nilai();
    return opsi;
}

Hasil<Kosong> tunggu_laci_tertutup(PrinterOS& printer, std::string_view printer_id, const OpsiTungguLaci& opsi,
                                   JamTunggu& jam, const std::function<bool()>& dihentikan) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return tujuan.galat();
    if (std::holds_alternative<PrinterWindows>(tujuan.nilai()))
        return gagal("Keadaan laci hanya dapat dibaca dari printer jaringan.");
    const auto& sasaran = tujuan.nilai();
    const auto* com = std::get_if<PrinterCom>(&sasaran);
    const auto* jaringan = std::get_if<PrinterJaringan>(&sasaran);
    // A COM port's link may take seconds to come up: its look may wait for it that long.
    const auto batas_buka_maks = com ? BATAS_BUKA_COM : BATAS_SAMBUNG_STATUS;
    const auto baca_laci = [&](std::chrono::milliseconds batas_sambung) {
        if (com) return baca_laci_com(printer.port_com(), *com, opsi.terbuka_saat, batas_sambung, jam);
        return baca_laci_jaringan(printer, *jaringan, opsi.terbuka_saat, batas_sambung, jam);
    };
    const auto kunci = com ? kunci_giliran(*com) : kunci_giliran(*jaringan);

    const auto batas = jam.sekarang() + opsi.batas;
    // The failed looks in a row, and when the first of them started (a plain value: GCC's
    // -Os warns about an optional time point it cannot follow).
    bool tak_terbaca = false;
    JamTunggu::Waktu tak_terbaca_sejak{};
    bool terbaca_terbuka = false;  // the last look read the drawer (open: closed ends the wait)
    AkhirBacaLaci akhir_terakhir = AkhirBacaLaci::tidak_dijawab;
    for (;;) {
        if (dihentikan && dihentikan()) return gagal("Program ditutup sebelum laci tertutup.");
        // A look waits for the printer's turn up to the limit: a receipt or a status look of
        // this program may hold its one connection.
        auto giliran = giliran_printer().ambil(kunci, batas, jam, dihentikan);
        if (!giliran) {
            if (dihentikan && dihentikan()) return gagal("Program ditutup sebelum laci tertutup.");
            // The limit came in the line: the last look that was made speaks for the drawer.
            if (terbaca_terbuka) return gagal("Laci masih terbuka setelah " + std::to_string(opsi.batas.count()) + " detik.");
            return galat_tak_terbaca(akhir_terakhir, sasaran);
        }
        const auto mulai = jam.sekarang();
        const auto sisa = std::chrono::ceil<std::chrono::milliseconds>(batas - mulai);
        const auto batas_sambung = std::clamp(sisa, std::chrono::milliseconds(1), batas_buka_maks);
        const auto bacaan = baca_laci(batas_sambung);
        giliran.reset();
        akhir_terakhir = bacaan.akhir;
        terbaca_terbuka = bacaan.akhir == AkhirBacaLaci::terbaca;
        if (bacaan.akhir == AkhirBacaLaci::terbaca) {
            if (bacaan.laci == LaciPrinter::tertutup) return Kosong{};
            tak_terbaca = false;
        } else if (!tak_terbaca) {
            tak_terbaca = true;
            tak_terbaca_sejak = mulai;
        }
        const auto sekarang = jam.sekarang();
        if (tak_terbaca && sekarang - tak_terbaca_sejak >= BATAS_LACI_TAK_TERBACA)
            return galat_tak_terbaca(bacaan.akhir, sasaran);
        if (mulai >= batas || sekarang >= batas) {
            if (tak_terbaca) return galat_tak_terbaca(bacaan.akhir, sasaran);
            return gagal("Laci masih terbuka setelah " + std::to_string(opsi.batas.count()) + " detik.");
        }
        jam.tunggu_sampai(std::min(mulai + JEDA_LIHAT_LACI, batas));
    }
}

Hasil<Kosong> jalankan_tunggu_laci(PrinterOS& printer, std::string_view printer_id, const OpsiTungguLaci& opsi) {
    auto& p = penantian();
    std::uint64_t giliran = 0;
    {
        std::lock_guard<std::mutex> g(p.kunci);
        if (p.berjalan >= BATAS_PENANTIAN_LACI)
            return gagal("Sudah ada " + std::to_string(BATAS_PENANTIAN_LACI) +
                         " penantian laci berjalan, tunggu salah satunya selesai.");
        ++p.berjalan;
        giliran = p.giliran;
    }
    struct Lepas {
        Penantian& p;
        ~Lepas() {
            std::lock_guard<std::mutex> g(p.kunci);
            --p.berjalan;
        }
    } lepas{p};
    JamPenantian jam(p, giliran);
    return tunggu_laci_tertutup(printer, printer_id, opsi, jam, [&] { return jam.dihentikan(); });
}

void hentikan_penantian_laci() {
    auto& p = penantian();
    {
        std::lock_guard<std::mutex> g(p.kunci);
        ++p.giliran;
    }
    p.bangun.notify_all();
}

}  // namespace pelanto
