// ICoreWebView2_16::Print of the core web view: Chromium's own PDF of the page
// (Page.printToPDF, with the settings' paper size, orientation, margins, scale, page ranges,
// backgrounds and header and footer), handed as one RAW spooler job to the Windows printer
// the settings name (the default printer when none). Copies: the PDF is written that many
// times, one whole PDF after another, into the one job (a RAW job has no copies attribute;
// a test splits the job at each "%%EOF"). Selection-only printing, pages per side,
// collation, colour mode, duplex and media size reach nothing.
//
// Status, as WebView2 documents it: a printer that does not exist → S_OK with
// PRINTER_UNAVAILABLE; settings Chromium cannot lay out (margins wider than the paper, a bad
// page range) → E_INVALIDARG with OTHER_ERROR; a print while another is under way → E_ABORT
// with OTHER_ERROR; a page gone (its renderer crashed) or a spooler failure → OTHER_ERROR.
// The completion comes once the spooler has the whole job.
//
// What this cannot show: Edge's own print pipeline (its layout of the printed page, its
// print preview, what a real driver makes of the job, a printer's own errors after the
// spooler took the job); the job here is Chromium's PDF in a RAW job, where Edge would render
// through the printer's driver.

#include <thread>

#include "base64.h"
#include "lingkungan.h"
#include "pengaturan_cetak.h"
#include "spooler.h"
#include "tampilan.h"
#include "teks.h"

namespace tiruan {
namespace {

std::string html_aman(const std::string& teks) {
    std::string hasil;
    for (const char c : teks) {
        switch (c) {
            case '<': hasil += "&lt;"; break;
            case '>': hasil += "&gt;"; break;
            case '&': hasil += "&amp;"; break;
            case '"': hasil += "&quot;"; break;
            default: hasil += c;
        }
    }
    return hasil;
}

Json parameter_pdf(const PengaturanCetak& s) {
    Json p{{"landscape", s.orientasi == COREWEBVIEW2_PRINT_ORIENTATION_LANDSCAPE},
           {"printBackground", s.latar},
           {"scale", s.skala},
           {"paperWidth", s.lebar},
           {"paperHeight", s.tinggi},
           {"marginTop", s.margin_atas},
           {"marginBottom", s.margin_bawah},
           {"marginLeft", s.margin_kiri},
           {"marginRight", s.margin_kanan},
           {"preferCSSPageSize", false},
           {"displayHeaderFooter", s.kepala_kaki}};
    if (!s.rentang_halaman.empty()) p["pageRanges"] = s.rentang_halaman;
    if (s.kepala_kaki) {
        // The date and the title above, the address and the page numbers below, as WebView2
        // lays them out; HeaderTitle and FooterUri stand in for the document's own.
        const std::string gaya = "<div style=\"font-size:8px;width:100%;display:flex;justify-content:space-between;"
                                 "margin:0 12px\">";
        const std::string judul = s.judul_kepala.empty() ? "<span class=\"title\"></span>" : html_aman(s.judul_kepala);
        const std::string uri = s.uri_kaki.empty() ? "<span class=\"url\"></span>" : html_aman(s.uri_kaki);
        p["headerTemplate"] = gaya + "<span class=\"date\"></span><span>" + judul + "</span></div>";
        p["footerTemplate"] =
            gaya + "<span>" + uri + "</span><span><span class=\"pageNumber\"></span>/<span class=\"totalPages\"></span></span></div>";
    }
    return p;
}

COREWEBVIEW2_PRINT_STATUS status_dari(HasilSpooler h) {
    switch (h) {
        case HasilSpooler::berhasil: return COREWEBVIEW2_PRINT_STATUS_SUCCEEDED;
        case HasilSpooler::printer_tidak_ada: return COREWEBVIEW2_PRINT_STATUS_PRINTER_UNAVAILABLE;
        case HasilSpooler::gagal: break;
    }
    return COREWEBVIEW2_PRINT_STATUS_OTHER_ERROR;
}

}  // namespace

HRESULT Tampilan::cetak(ICoreWebView2PrintSettings* pengaturan, ICoreWebView2PrintCompletedHandler* h) {
    if (!hidup()) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    Com<ICoreWebView2PrintCompletedHandler> penangan(h, true);
    auto selesai = [penangan](HRESULT hr, COREWEBVIEW2_PRINT_STATUS status) {
        if (penangan) penangan->lpVtbl->Invoke(penangan.get(), hr, status);
    };
    auto antrean = bahan_.lingkungan->antrean_bersama();
    if (mencetak_) {
        antrean->kirim([selesai] { selesai(E_ABORT, COREWEBVIEW2_PRINT_STATUS_OTHER_ERROR); });
        return S_OK;
    }
    // Only the environment's CreatePrintSettings makes settings objects; none: the defaults.
    const PengaturanCetak bawaan;
    const PengaturanCetak& s =
        pengaturan ? *dari<PengaturanCetak>(reinterpret_cast<ICoreWebView2PrintSettings2*>(pengaturan)) : bawaan;
    const std::wstring printer = ke_utf16(s.printer);
    const std::wstring dokumen = ke_utf16(url_.substr(0, 200));
    const int salinan = s.salinan;
    mencetak_ = true;
    Com<ICoreWebView2> diri = ambil();
    kirim("Page.printToPDF", parameter_pdf(s),
          [diri, selesai, antrean, printer, dokumen, salinan](const Json* hasil, const std::string& galat) {
              auto* t = dari<Tampilan>(diri.get());
              std::optional<std::string> pdf;
              if (hasil) pdf = dari_base64(hasil->value("data", std::string()));
              if (!pdf) {
                  t->mencetak_ = false;
                  tulis_stderr("Page.printToPDF failed: " + galat);
                  // Chromium refuses a layout it cannot make ("invalid print parameters",
                  // "Page range ..."): the settings were wrong for the paper.
                  const bool tata_letak = galat.find("nvalid") != std::string::npos ||
                                          galat.find("range") != std::string::npos;
                  return selesai(tata_letak ? E_INVALIDARG : E_FAIL, COREWEBVIEW2_PRINT_STATUS_OTHER_ERROR);
              }
              std::string job;
              job.reserve(pdf->size() * static_cast<std::size_t>(salinan));
              for (int i = 0; i < salinan; ++i) job += *pdf;
              // The references go back to the UI thread with the answer.
              std::thread([diri, selesai, antrean, printer, dokumen, job = std::move(job)]() mutable {
                  const HasilSpooler r = kirim_ke_spooler(printer, dokumen, job);
                  antrean->kirim([diri = std::move(diri), selesai = std::move(selesai), r] {
                      dari<Tampilan>(diri.get())->mencetak_ = false;
                      selesai(S_OK, status_dari(r));
                  });
              }).detach();
          });
    return S_OK;
}

}  // namespace tiruan
