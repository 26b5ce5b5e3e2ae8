#include <memory>
#include <utility>

#include "inti/argumen.h"
#include "inti/catatan.h"
#include "inti/layanan.h"
#include "inti/tanda_cetak.h"
#include "inti/kolam_blokir.h"
#include "perangkat/cetak_html_os.h"
#include "perangkat/kirim_cetak.h"
#include "perangkat/printer_com.h"
#include "perangkat/opsi_cetak_html.h"
#include "perangkat/perintah_perangkat.h"
#include "perangkat/raster_escpos.h"
#include "perangkat/utf16.h"

namespace pelanto {
namespace {

// The web engine's callbacks are copied around, so the responder is shared among the copies.
// Should the print view drop a callback uncalled (its window has ended), the last copy
// releases the responder unanswered and the command's fixed message answers.
using PenjawabBersama = std::shared_ptr<Penjawab>;

Hasil<nlohmann::json> sukses() { return nlohmann::json(nullptr); }

GalatPerintah pesan_gambar(AkhirGambar akhir) {
    switch (akhir) {
        case AkhirGambar::terlalu_panjang: return gagal(PESAN_STRUK_TERLALU_PANJANG);
        case AkhirGambar::tampilan_mati: return gagal("Tampilan cetak berhenti saat menggambar struk. Coba cetak lagi.");
        case AkhirGambar::tergambar:
        case AkhirGambar::gagal: break;
    }
    return gagal("Gagal menggambar struk.");
}

Hasil<nlohmann::json> jawaban_driver(AkhirDriver akhir, const std::string& nama) {
    switch (akhir) {
        case AkhirDriver::tercetak: return sukses();
        case AkhirDriver::printer_tidak_tersedia:
            return gagal("Printer \"" + nama + "\" tidak tersedia. Periksa printer menyala dan tersambung.");
        case AkhirDriver::tidak_didukung:
            return gagal("WebView2 Runtime di komputer ini belum bisa mencetak tanpa dialog. Perbarui Microsoft Edge "
                         "WebView2 Runtime.");
        case AkhirDriver::tampilan_mati: return gagal("Tampilan cetak berhenti saat mencetak. Coba cetak lagi.");
        case AkhirDriver::gagal: break;
    }
    return gagal("Printer \"" + nama + "\" gagal mencetak dokumen.");
}

// On the blocking pool: the drawing becomes printer bytes and goes to its one destination.
void kirim_gambar(Penjawab& penjawab, PrinterOS& printer, const TujuanCetak& tujuan, const GambarAbu& gambar,
                  OpsiRaster opsi, TandaCetak* tanda) {
    auto bita = struk_raster(gambar, opsi);
    if (tanda) tanda->tandai(TahapTanda::raster);
    if (!bita) return penjawab.jawab(bita.galat());
    auto hasil = std::holds_alternative<PrinterWindows>(tujuan)
                     ? kirim_ke_spooler(printer, std::get<PrinterWindows>(tujuan).nama, bita.nilai())
                 : std::holds_alternative<PrinterCom>(tujuan)
                     ? kirim_ke_com(printer.port_com(), std::get<PrinterCom>(tujuan), bita.nilai(), std::nullopt)
                     : kirim_ke_jaringan(printer, std::get<PrinterJaringan>(tujuan), bita.nilai());
    if (tanda) tanda->tandai(TahapTanda::spooler);
    if (!hasil) return penjawab.jawab(hasil.galat());
    penjawab.jawab(sukses());
}

// A print's marks, once it has answered.
void tulis_tanda(Catatan* catatan, const std::shared_ptr<TandaCetak>& tanda) noexcept {
    if (!catatan || !tanda) return;
    try {
        tanda->tandai(TahapTanda::jawab);
        catatan->catat(tanda->baris());
    } catch (...) {
    }
}

void cetak_raster(PenjawabBersama penjawab, TujuanCetak tujuan, std::string html, const OpsiCetakHtml& opsi,
                  CetakHtmlOS& cetak, PrinterOS& printer, KolamBlokir& kolam, std::shared_ptr<TandaCetak> tanda,
                  Catatan* catatan_tanda) {
    const std::uint32_t lebar = opsi.lebar_titik;
    const OpsiRaster raster{opsi.potong, opsi.buka_laci};
    cetak.gambar(PermintaanGambar{std::move(html), lebar, TINGGI_MAKS_TITIK, tanda},
                 [penjawab, tujuan = std::move(tujuan), lebar, raster, &printer, &kolam, tanda,
                  catatan_tanda](HasilGambar hasil) noexcept {
                     // On the window's thread: nothing heavy here, and nothing thrown out.
                     try {
                         if (hasil.akhir != AkhirGambar::tergambar) return penjawab->jawab(pesan_gambar(hasil.akhir));
                         const auto& g = hasil.gambar;
                         if (g.lebar != lebar || g.titik.size() != std::size_t(g.lebar) * g.tinggi)
                             return penjawab->jawab(pesan_gambar(AkhirGambar::gagal));
                         kolam.kirim([penjawab, tujuan, gambar = std::move(hasil.gambar), raster, &printer, tanda,
                                      catatan_tanda]() {
                             kirim_gambar(*penjawab, printer, tujuan, gambar, raster, tanda.get());
                             tulis_tanda(catatan_tanda, tanda);
                         });
                     } catch (...) {
                         // The job was not queued: the responder answers the fixed message once released.
                     }
                 });
}

void cetak_driver(PenjawabBersama penjawab, const PrinterWindows& tujuan, std::string html,
                  const OpsiCetakHtml& opsi, CetakHtmlOS& cetak) {
    PermintaanDriver permintaan{std::move(html), utf8_ke_utf16(tujuan.nama), opsi.kertas, opsi.salinan, opsi.lanskap,
                                opsi.margin_mm};
    cetak.cetak_driver(std::move(permintaan), [penjawab, nama = tujuan.nama](AkhirDriver akhir) noexcept {
        try {
            penjawab->jawab(jawaban_driver(akhir, nama));
        } catch (...) {
            // Only the message's text can fail to be made; the fixed message answers.
        }
    });
}

}  // namespace

// Arguments first (the identifier's type, the document, the options: nothing is looked up
// or drawn for a request that is refused), then on the blocking pool the identifier through
// the same resolution as `cetak`, then the print view. A host without a print view answers
// every valid request with the command's fixed message.
void jalankan_cetak_html(Panggilan p, Layanan& layanan) {
    std::shared_ptr<TandaCetak> tanda;
    if (layanan.tanda_cetak) {
        tanda = std::make_shared<TandaCetak>();
        tanda->tandai(TahapTanda::dipanggil);
    }
    auto printer_id = ambil_teks(p.argumen, p.perintah, "printerId");
    if (!printer_id) return p.penjawab.jawab(printer_id.galat());
    auto html = urai_html_cetak(p.argumen);
    if (!html) return p.penjawab.jawab(html.galat());
    auto opsi = urai_opsi_cetak_html(p.argumen);
    if (!opsi) return p.penjawab.jawab(opsi.galat());
    if (layanan.printer == nullptr || layanan.kolam_blokir == nullptr) return;
    layanan.kolam_blokir->kirim([penjawab = std::move(p.penjawab), id = std::move(printer_id).nilai(),
                                 html = std::move(html).nilai(), opsi = opsi.nilai(), printer = layanan.printer,
                                 kolam = layanan.kolam_blokir, cetak = layanan.cetak_html, tanda = std::move(tanda),
                                 catatan_tanda = layanan.tanda_cetak]() mutable {
        auto tujuan = urai_printer_id(id, *printer);
        if (!tujuan) return penjawab.jawab(tujuan.galat());
        if (opsi.cara == CaraCetakHtml::driver) {
            const auto* windows = std::get_if<PrinterWindows>(&tujuan.nilai());
            if (windows == nullptr)
                return penjawab.jawab(gagal("Cara driver hanya untuk printer yang terpasang di Windows (usb:). "
                                            "Printer jaringan dicetak dengan cara raster."));
            if (cetak == nullptr) return;
            return cetak_driver(std::make_shared<Penjawab>(std::move(penjawab)), *windows, std::move(html), opsi, *cetak);
        }
        if (cetak == nullptr) return;
        cetak_raster(std::make_shared<Penjawab>(std::move(penjawab)), std::move(tujuan).nilai(), std::move(html), opsi,
                     *cetak, *printer, *kolam, std::move(tanda), catatan_tanda);
    });
}

}  // namespace pelanto
