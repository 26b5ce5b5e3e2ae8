#include "windows/aplikasi/cetak_html_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "inti/ukuran_gambar_cetak.h"
#include "perangkat/base64_ketat.h"
#include "windows/aplikasi/jendela_cetak.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/pengaturan_cetak_driver.h"
#include "windows/aplikasi/png_abu.h"
#include "windows/aplikasi/tampilan_cetak.h"

namespace pelanto {
namespace {

using nlohmann::json;

// Waits, at most `batas` ms from now, for the load event, the fonts and every image (each
// loaded or failed), then answers the document's scroll size as "width,height" in CSS px,
// and the ms it waited, as the page's clock says.
// It runs in the receipt's page, whose scripts may have replaced anything it uses: the host
// bounds it again on its own.
std::string skrip_tunggu(std::uint64_t batas_ms) {
    return "(async (batas) => {"
           "const awal = performance.now(), akhir = Date.now() + batas;"
           "const tunggu = (p) => Promise.race([p, new Promise((r) => setTimeout(r, Math.max(0, akhir - Date.now())))]);"
           "if (document.readyState !== 'complete')"
           " await tunggu(new Promise((r) => addEventListener('load', r, {once: true})));"
           "try { await tunggu(document.fonts.ready); } catch (e) {}"
           "await tunggu(Promise.all(Array.from(document.images, (i) => i.complete ? 0 : new Promise((r) => {"
           " i.addEventListener('load', r); i.addEventListener('error', r); }))));"
           "const e = document.documentElement, b = document.body;"
           "const ditunggu = performance.now() - awal;"
           "return Math.max(e.scrollWidth, b ? b.scrollWidth : 0) + ',' + Math.max(e.scrollHeight, b ? b.scrollHeight : 0)"
           " + ',' + ditunggu;"
           "})(" +
           std::to_string(batas_ms) + ")";
}

}  // namespace

CetakHtmlWindows::CetakHtmlWindows(Bahan bahan) : bahan_(std::move(bahan)) {}

CetakHtmlWindows::~CetakHtmlWindows() { berhenti(); }

void CetakHtmlWindows::gambar(PermintaanGambar permintaan, std::function<void(HasilGambar)> selesai) {
    terima(TugasGambar{std::move(permintaan), std::move(selesai)});
}

void CetakHtmlWindows::cetak_driver(PermintaanDriver permintaan, std::function<void(AkhirDriver)> selesai) {
    terima(TugasDriver{std::move(permintaan), std::move(selesai)});
}

void CetakHtmlWindows::terima(Tugas tugas) {
    // From any thread: to the UI thread, or dropped uncalled when the window takes no more.
    if (!bahan_.nanti) return;
    static_cast<void>(bahan_.nanti([this, t = std::move(tugas)]() mutable {
        if (berhenti_) return;
        antrean_.push_back(std::move(t));
        mulai_berikut();
    }));
}

void CetakHtmlWindows::berhenti() noexcept {
    berhenti_ = true;
    antrean_.clear();
    kerja_.reset();
    tahap_ = Tahap::kosong;
    tampilan_.reset();
    jendela_.reset();
}

void CetakHtmlWindows::lepas_tampilan() noexcept {
    if (kerja_) {
        if (std::holds_alternative<TugasDriver>(*kerja_))
            akhiri_driver(AkhirDriver::tampilan_mati);
        else
            akhiri_gambar({AkhirGambar::tampilan_mati, {}});
    }
    buang_tampilan();
}

void CetakHtmlWindows::mulai_berikut() noexcept {
    if (berhenti_ || kerja_ || jawaban_tertunda_ || antrean_.empty()) return;
    kerja_.emplace(std::move(antrean_.front()));
    antrean_.pop_front();
    ++nomor_kerja_;
    cdp_ke_ = 0;
    tandai(TahapTanda::mulai);
    jalankan();
}

void CetakHtmlWindows::jalankan() noexcept {
    try {
        const PenunjukCom<ICoreWebView2Environment> lingkungan =
            bahan_.lingkungan ? bahan_.lingkungan() : PenunjukCom<ICoreWebView2Environment>();
        if (!lingkungan) {
            // The cashier's page has no web view now (being built, or given up).
            akhiri_gambar({AkhirGambar::gagal, {}});
            return;
        }
        // The main view was built again, with a new environment: the old view went with its browser.
        if (tampilan_ && tampilan_->lingkungan().get() != lingkungan.get()) buang_tampilan();
        if (!jendela_) jendela_ = std::make_unique<JendelaCetak>(bahan_.instans, bahan_.pemilik, [this] { waktu_habis(); });
        if (!jendela_->hwnd()) {
            jendela_.reset();
            akhiri_gambar({AkhirGambar::gagal, {}});
            return;
        }
        if (tampilan_ && tampilan_siap_) {
            muat();
            return;
        }
        pasang_batas(Tahap::bangun);
        if (tampilan_) return;  // being built; its readiness starts this print
        const std::uint64_t nomor = ++nomor_tampilan_;
        TampilanCetak::Bahan b;
        b.lingkungan = lingkungan;
        b.induk = jendela_->hwnd();
        b.konfigurasi = bahan_.konfigurasi;
        const std::weak_ptr<int> hidup = hidup_;
        b.siap = [this, hidup, nomor](bool berhasil) {
            if (!hidup.expired()) tampilan_siap(nomor, berhasil);
        };
        b.dimulai = [this, hidup, nomor](std::uint64_t id) {
            if (!hidup.expired() && nomor == nomor_tampilan_) dokumen_.dimulai(id);
        };
        b.tampil = [this, hidup, nomor](std::uint64_t id) {
            if (!hidup.expired() && nomor == nomor_tampilan_) dokumen_.tampil(id);
        };
        b.termuat = [this, hidup, nomor](std::uint64_t id, bool berhasil) {
            if (!hidup.expired() && nomor == nomor_tampilan_) navigasi_selesai(id, berhasil);
        };
        b.mati = [this, hidup, nomor] {
            if (!hidup.expired()) tampilan_mati(nomor);
        };
        tampilan_siap_ = false;
        siapan_.lupakan();
        tampilan_ = TampilanCetak::mulai(std::move(b));
        // A view that failed before `mulai` returned has failed this print and was let go
        // then: it is not kept for the next to wait on.
        if (nomor != nomor_tampilan_) tampilan_.reset();
    } catch (...) {
        akhiri_gambar({AkhirGambar::gagal, {}});
    }
}

void CetakHtmlWindows::tampilan_siap(std::uint64_t nomor, bool berhasil) noexcept {
    if (nomor != nomor_tampilan_) return;
    if (!berhasil) {
        akhiri_gambar({AkhirGambar::gagal, {}});
        buang_tampilan();
        return;
    }
    tampilan_siap_ = true;
    if (kerja_ && tahap_ == Tahap::bangun) muat();
}

bool CetakHtmlWindows::pasang_batas(Tahap tahap, std::uint64_t lewat_muat_ms) noexcept {
    tahap_ = tahap;
    return jendela_ && jendela_->pasang_pewaktu(static_cast<unsigned>(batas_tahap(tahap, lewat_muat_ms)));
}

void CetakHtmlWindows::cdp(const char* metode, const std::string& parameter,
                           std::function<void(std::string json)> lanjut) noexcept {
    const std::uint64_t nomor = nomor_kerja_;
    const bool pertama = cdp_ke_++ == 0;
    const std::weak_ptr<int> hidup = hidup_;
    const HRESULT diminta =
        tampilan_ ? tampilan_->panggil_cdp(metode, parameter,
                                           [this, hidup, nomor, pertama, lanjut](HRESULT hasil, std::string json) {
                                               if (hidup.expired() || nomor != nomor_kerja_ || !kerja_) return;
                                               if (FAILED(hasil)) {
                                                   cdp_gagal(nomor, pertama, hasil == E_ACCESSDENIED);
                                                   return;
                                               }
                                               lanjut(std::move(json));
                                           })
                  : E_UNEXPECTED;
    if (FAILED(diminta)) cdp_gagal(nomor, pertama, diminta == E_ACCESSDENIED);
}

void CetakHtmlWindows::cdp_gagal(std::uint64_t nomor, bool pertama, bool ditolak) noexcept {
    if (nomor != nomor_kerja_ || !kerja_) return;
    siapan_.lupakan();
    if (cara_.devtools_gagal(pertama, ditolak) != SaatDevtoolsGagal::coba_pratinjau) {
        langkah_gagal(nomor);
        return;
    }
    try {
        if (auto baris = cara_.peristiwa_baru(); baris && bahan_.catatan) bahan_.catatan->catat(*baris);
        // The same print starts again the other way, its document handed over anew, once
        // WebView2's callback has returned. (With the view's layout kept from an earlier
        // print, the refused first call may come after its document has loaded.)
        if (bahan_.nanti && bahan_.nanti([this, nomor] {
                if (nomor == nomor_kerja_ && kerja_) muat();
            }))
            return;
    } catch (...) {
    }
    langkah_gagal(nomor);
}

void CetakHtmlWindows::muat() noexcept {
    if (!kerja_ || !tampilan_) return;
    try {
        TataCetak tata;
        const std::string* html = nullptr;
        if (auto* g = std::get_if<TugasGambar>(&*kerja_)) {
            tata = lebar_tata_letak_px(g->permintaan.lebar_titik);
            html = &g->permintaan.html;
        } else {
            auto& d = std::get<TugasDriver>(*kerja_);
            // Before anything is loaded: a runtime that cannot print silently leaves
            // everything as it was.
            auto siap = siapkan_cetak_driver(tampilan_->web(), tampilan_->lingkungan(), d.permintaan);
            if (!siap.siap) {
                akhiri_driver(siap.akhir);
                return;
            }
            pengaturan_ = std::make_unique<PengaturanCetakDriver>(std::move(siap.isi));
            html = &d.permintaan.html;
        }
        pasang_batas(Tahap::muat);
        auto buka = [this, html] {
            awal_muat_ms_ = GetTickCount64();
            tandai(TahapTanda::siapkan);
            dokumen_.serahkan();
            if (!tampilan_->buka(*html)) langkah_gagal(nomor_kerja_);
        };
        if (cara_.jalan() == JalanGambar::pratinjau) {
            // Laid out at the printable width by the view's own size: as many device px as
            // the layout width has dots, one CSS px being TITIK_PER_PX of them; small in height
            // for the same reason as below. A driver print lays out on the paper.
            if (auto* g = std::get_if<TugasGambar>(&*kerja_)) {
                const double lebar_css = lebar_tata_letak_px(g->permintaan.lebar_titik);
                if (!tampilan_->atur_ukuran(std::lround(lebar_css * TITIK_PER_PX), std::lround(16 * TITIK_PER_PX),
                                            TITIK_PER_PX)) {
                    langkah_gagal(nomor_kerja_);
                    return;
                }
            }
            buka();
            return;
        }
        std::vector<PanggilanSiapan> panggilan = siapan_.panggilan(tata);
        // Until every call has answered, the view may be between two layouts.
        if (!panggilan.empty()) siapan_.lupakan();
        siapkan_tata(std::move(panggilan), tata, std::move(buka));
    } catch (...) {
        langkah_gagal(nomor_kerja_);
    }
}

void CetakHtmlWindows::siapkan_tata(std::vector<PanggilanSiapan> panggilan, TataCetak tata,
                                    std::function<void()> buka) noexcept {
    try {
        if (panggilan.empty()) {
            siapan_.terpasang(tata);
            buka();
            return;
        }
        const PanggilanSiapan p = panggilan.front();
        panggilan.erase(panggilan.begin());
        const char* metode = "Emulation.clearDeviceMetricsOverride";  // a driver print lays out on the paper
        std::string parameter = "{}";
        if (p == PanggilanSiapan::atur_metrik) {
            // Laid out at the printable width in CSS px, as on a screen at 96 dpi; the view's
            // own size and the monitor's scale play no part. The height is small so that a
            // document sized to the viewport's height is no taller than its content.
            metode = "Emulation.setDeviceMetricsOverride";
            parameter = json{{"width", tata.value_or(0)}, {"height", 16}, {"deviceScaleFactor", 1}, {"mobile", false}}
                            .dump();
        } else if (p == PanggilanSiapan::sembunyikan_gulir) {
            metode = "Emulation.setScrollbarsHidden";
            parameter = R"({"hidden":true})";
        }
        cdp(metode, parameter, [this, panggilan = std::move(panggilan), tata, buka = std::move(buka)](std::string) mutable {
            siapkan_tata(std::move(panggilan), tata, std::move(buka));
        });
    } catch (...) {
        langkah_gagal(nomor_kerja_);
    }
}

void CetakHtmlWindows::navigasi_selesai(std::uint64_t id, bool berhasil) noexcept {
    if (!kerja_ || tahap_ != Tahap::muat) return;
    switch (dokumen_.selesai(id, berhasil)) {
        case LangkahDokumen::abaikan: return;
        case LangkahDokumen::ukur: dokumen_termuat(nomor_kerja_); return;
        // An error page, or the document never came: nothing of this receipt to draw.
        case LangkahDokumen::gagal: langkah_gagal(nomor_kerja_); return;
    }
}

void CetakHtmlWindows::dokumen_termuat(std::uint64_t nomor) noexcept {
    if (nomor != nomor_kerja_ || !kerja_ || tahap_ != Tahap::muat) return;
    tandai(TahapTanda::muat);
    try {
        const std::uint64_t lewat = GetTickCount64() - awal_muat_ms_;
        const std::uint64_t sisa = sisa_muat_ms(lewat);
        pasang_batas(Tahap::ukur, lewat);
        if (cara_.jalan() == JalanGambar::pratinjau) {
            ukur_dengan_skrip();
            return;
        }
        const std::string parameter =
            json{{"expression", skrip_tunggu(sisa)}, {"awaitPromise", true}, {"returnByValue", true}}.dump();
        cdp("Runtime.evaluate", parameter, [this](std::string hasil) {
            double lebar = 0, tinggi = 0, ditunggu = -1;
            try {
                const auto j = json::parse(hasil);
                const std::string nilai = j.at("result").at("value").get<std::string>();
                if (std::sscanf(nilai.c_str(), "%lf,%lf,%lf", &lebar, &tinggi, &ditunggu) < 2)
                    throw std::runtime_error("ukuran");
            } catch (...) {
                // The receipt broke what measuring needs: nothing trustworthy to draw.
                langkah_gagal(nomor_kerja_);
                return;
            }
            if (auto* t = tanda()) t->tunggu_ms(ditunggu);
            ukuran_diketahui(lebar, tinggi);
        });
    } catch (...) {
        langkah_gagal(nomor_kerja_);
    }
}

void CetakHtmlWindows::ukuran_diketahui(double lebar_px, double tinggi_px) noexcept {
    if (!kerja_) return;
    tandai(TahapTanda::ukur);
    if (std::holds_alternative<TugasDriver>(*kerja_)) {
        cetak();
        return;
    }
    const auto& p = std::get<TugasGambar>(*kerja_).permintaan;
    const PotonganGambar potongan = potong_gambar(p.lebar_titik, p.tinggi_maks_titik, lebar_px, tinggi_px);
    if (potongan.terlalu_panjang) {
        akhiri_gambar({AkhirGambar::terlalu_panjang, {}});
        return;
    }
    if (cara_.jalan() == JalanGambar::pratinjau)
        potret_pratinjau(potongan);
    else
        potret(potongan.lebar_px, potongan.tinggi_px, potongan.skala);
}

void CetakHtmlWindows::ukur_dengan_skrip() noexcept {
    // The document has loaded (its images with it); its scroll size now, as "width,height".
    // ExecuteScript does not wait for a promise, so fonts still loading are not waited for.
    // No scrollbar takes the layout's width or the drawing's edge: without DevTools nothing
    // else hides them.
    static constexpr const char* SKRIP_UKUR =
        "(() => { const e = document.documentElement, b = document.body;"
        " e.style.setProperty('scrollbar-width', 'none', 'important');"
        " return Math.max(e.scrollWidth, b ? b.scrollWidth : 0) + ',' + Math.max(e.scrollHeight, b ? b.scrollHeight : 0);"
        " })()";
    const std::uint64_t nomor = nomor_kerja_;
    const std::weak_ptr<int> hidup = hidup_;
    const bool diminta =
        tampilan_ && tampilan_->jalankan_skrip(SKRIP_UKUR, [this, hidup, nomor](bool berhasil, std::string hasil) {
            if (hidup.expired() || nomor != nomor_kerja_ || !kerja_) return;
            double lebar = 0, tinggi = 0;
            try {
                if (!berhasil) throw std::runtime_error("skrip");
                const std::string nilai = json::parse(hasil).get<std::string>();
                if (std::sscanf(nilai.c_str(), "%lf,%lf", &lebar, &tinggi) != 2) throw std::runtime_error("ukuran");
            } catch (...) {
                langkah_gagal(nomor);
                return;
            }
            ukuran_diketahui(lebar, tinggi);
        });
    if (!diminta) langkah_gagal(nomor);
}

void CetakHtmlWindows::potret_pratinjau(const PotonganGambar& potongan) noexcept {
    try {
        pasang_batas(Tahap::gambar);
        const std::uint32_t lebar_titik = std::get<TugasGambar>(*kerja_).permintaan.lebar_titik;
        // The view is the drawing: lebar_titik × tinggi_titik device px, `skala` of them per
        // CSS px, so the layout width stays what was measured. Tall receipts are bounded by
        // potong_gambar (2 m), which keeps the view within what one preview holds.
        if (!tampilan_->atur_ukuran(static_cast<long>(lebar_titik), static_cast<long>(potongan.tinggi_titik),
                                    potongan.skala)) {
            langkah_gagal(nomor_kerja_);
            return;
        }
        tunggu_bingkai(lebar_titik, potongan.tinggi_titik);
    } catch (...) {
        langkah_gagal(nomor_kerja_);
    }
}

void CetakHtmlWindows::tunggu_bingkai(std::uint32_t lebar_titik, std::uint32_t tinggi_titik) noexcept {
    // Asked again on each answer until it says yes; the stage's bound ends a page that never
    // does. The first answer that sees the view at its new size starts the wait: the fonts,
    // then two animation frames, so that the frame CapturePreview takes is one drawn at it.
    // The state lives in the receipt's page (a page's own script can only spoil its own print).
    try {
        const std::string skrip =
            "((l, t) => { const k = '__pelantoBingkai'; let s = window[k];"
            " if (!s) { s = {mulai: false, siap: false}; Object.defineProperty(window, k, {value: s}); }"
            " const r = devicePixelRatio || 1;"
            " if (!s.mulai && Math.abs(innerWidth - l / r) < 1 && Math.abs(innerHeight - t / r) < 1) {"
            "  s.mulai = true;"
            "  Promise.resolve(document.fonts && document.fonts.ready).catch(() => 0).then(() =>"
            "   requestAnimationFrame(() => requestAnimationFrame(() => { s.siap = true; })));"
            " }"
            " return s.siap; })(" +
            std::to_string(lebar_titik) + ", " + std::to_string(tinggi_titik) + ")";
        const std::uint64_t nomor = nomor_kerja_;
        const std::weak_ptr<int> hidup = hidup_;
        const bool diminta = tampilan_ && tampilan_->jalankan_skrip(
            skrip, [this, hidup, nomor, lebar_titik, tinggi_titik](bool berhasil, std::string hasil) {
                if (hidup.expired() || nomor != nomor_kerja_ || !kerja_) return;
                if (!berhasil) {
                    langkah_gagal(nomor);
                    return;
                }
                if (hasil == "true")
                    ambil_pratinjau(lebar_titik, tinggi_titik);
                else
                    tunggu_bingkai(lebar_titik, tinggi_titik);
            });
        if (!diminta) langkah_gagal(nomor);
    } catch (...) {
        langkah_gagal(nomor_kerja_);
    }
}

void CetakHtmlWindows::ambil_pratinjau(std::uint32_t lebar_titik, std::uint32_t tinggi_titik) noexcept {
    const std::uint64_t nomor = nomor_kerja_;
    const std::weak_ptr<int> hidup = hidup_;
    const bool diminta = tampilan_ && tampilan_->pratinjau(
        [this, hidup, nomor, lebar_titik, tinggi_titik](bool berhasil, std::vector<std::uint8_t> png) {
            if (hidup.expired() || nomor != nomor_kerja_ || !kerja_) return;
            if (!berhasil) {
                langkah_gagal(nomor);
                return;
            }
            tandai(TahapTanda::gambar);
            // Decoding a long receipt takes a moment: after WebView2's callback, not inside it.
            const bool diserahkan =
                bahan_.nanti && bahan_.nanti([this, nomor, lebar_titik, tinggi_titik, png = std::move(png)] {
                    if (nomor != nomor_kerja_ || !kerja_) return;
                    tandai(TahapTanda::alih);
                    // Small again: a tall view is not kept between prints.
                    if (tampilan_)
                        static_cast<void>(tampilan_->atur_ukuran(static_cast<long>(lebar_titik),
                                                                 std::lround(16 * TITIK_PER_PX), TITIK_PER_PX));
                    std::optional<GambarAbu> gambar = urai_png_abu(png, lebar_titik);
                    tandai(TahapTanda::urai);
                    if (!gambar || !pratinjau_sesuai(gambar->lebar, gambar->tinggi, lebar_titik, tinggi_titik)) {
                        akhiri_gambar({AkhirGambar::gagal, {}});
                        return;
                    }
                    akhiri_gambar({AkhirGambar::tergambar, std::move(*gambar)});
                });
            if (!diserahkan) akhiri_gambar({AkhirGambar::gagal, {}});
        });
    if (!diminta) langkah_gagal(nomor);
}

void CetakHtmlWindows::potret(double lebar_px, double tinggi_px, double skala) noexcept {
    try {
        pasang_batas(Tahap::gambar);
        const std::string parameter =
            json{{"format", "png"},
                 // Encoded for speed: a receipt is black, white and a little grey, and the
                 // program decodes it at once; the smaller file is not worth the time.
                 {"optimizeForSpeed", true},
                 {"captureBeyondViewport", true},
                 {"fromSurface", true},
                 {"clip", {{"x", 0}, {"y", 0}, {"width", lebar_px}, {"height", tinggi_px}, {"scale", skala}}}}
                .dump();
        const std::uint32_t lebar_titik = std::get<TugasGambar>(*kerja_).permintaan.lebar_titik;
        cdp("Page.captureScreenshot", parameter, [this, lebar_titik](std::string hasil) {
            tandai(TahapTanda::gambar);
            // Decoding a long receipt takes a moment: after WebView2's callback, not inside it.
            const std::uint64_t nomor = nomor_kerja_;
            const bool diserahkan = bahan_.nanti && bahan_.nanti([this, nomor, lebar_titik, hasil = std::move(hasil)] {
                if (nomor != nomor_kerja_ || !kerja_) return;
                std::optional<GambarAbu> gambar;
                try {
                    const auto j = json::parse(hasil);
                    const auto png = dekode_base64_ketat(j.at("data").get<std::string>());
                    tandai(TahapTanda::alih);
                    if (png) gambar = urai_png_abu(*png, lebar_titik);
                    tandai(TahapTanda::urai);
                } catch (...) {
                }
                if (!gambar) {
                    akhiri_gambar({AkhirGambar::gagal, {}});
                    return;
                }
                akhiri_gambar({AkhirGambar::tergambar, std::move(*gambar)});
            });
            if (!diserahkan) akhiri_gambar({AkhirGambar::gagal, {}});
        });
    } catch (...) {
        langkah_gagal(nomor_kerja_);
    }
}

void CetakHtmlWindows::cetak() noexcept {
    if (!pengaturan_) {
        akhiri_driver(AkhirDriver::gagal);
        return;
    }
    try {
        pasang_batas(Tahap::cetak);
        const std::uint64_t nomor = nomor_kerja_;
        const std::weak_ptr<int> hidup = hidup_;
        auto penangan = buat_penangan<ICoreWebView2PrintCompletedHandler>(
            [this, hidup, nomor](HRESULT hasil, COREWEBVIEW2_PRINT_STATUS status) -> HRESULT {
                if (hidup.expired() || nomor != nomor_kerja_ || !kerja_) return S_OK;
                if (FAILED(hasil)) {
                    langkah_gagal(nomor);
                    return S_OK;
                }
                switch (status) {
                    case COREWEBVIEW2_PRINT_STATUS_SUCCEEDED:
                        akhiri_driver(AkhirDriver::tercetak);
                        break;
                    case COREWEBVIEW2_PRINT_STATUS_PRINTER_UNAVAILABLE:
                        akhiri_driver(AkhirDriver::printer_tidak_tersedia);
                        break;
                    default:
                        akhiri_driver(AkhirDriver::gagal);
                        break;
                }
                return S_OK;
            });
        if (FAILED(pengaturan_->web->Print(pengaturan_->pengaturan.get(), penangan.get()))) langkah_gagal(nomor);
    } catch (...) {
        langkah_gagal(nomor_kerja_);
    }
}

TandaCetak* CetakHtmlWindows::tanda() noexcept {
    auto* g = kerja_ ? std::get_if<TugasGambar>(&*kerja_) : nullptr;
    return g ? g->permintaan.tanda.get() : nullptr;
}

void CetakHtmlWindows::tandai(TahapTanda tahap) noexcept {
    if (auto* t = tanda()) t->tandai(tahap);
}

void CetakHtmlWindows::langkah_gagal(std::uint64_t nomor) noexcept {
    if (nomor != nomor_kerja_ || !kerja_ || tahap_ == Tahap::tunda_gagal) return;
    if (!pasang_batas(Tahap::tunda_gagal)) waktu_habis();
}

void CetakHtmlWindows::waktu_habis() noexcept {
    if (!kerja_) return;
    switch (saat_waktu_habis(tahap_)) {
        case SaatHabis::abaikan:
            return;
        case SaatHabis::ukur:
            // What is there is drawn only if it is this print's document.
            if (dokumen_.waktu_habis() == LangkahDokumen::ukur) {
                dokumen_termuat(nomor_kerja_);
                return;
            }
            akhiri_gambar({AkhirGambar::gagal, {}});
            buang_tampilan();
            return;
        case SaatHabis::gagal:
            akhiri_gambar({AkhirGambar::gagal, {}});
            buang_tampilan();
            return;
    }
}

void CetakHtmlWindows::tampilan_mati(std::uint64_t nomor_tampilan) noexcept {
    if (nomor_tampilan != nomor_tampilan_) return;
    if (kerja_ && tahap_ != Tahap::kosong) {
        if (std::holds_alternative<TugasDriver>(*kerja_))
            akhiri_driver(AkhirDriver::tampilan_mati);
        else
            akhiri_gambar({AkhirGambar::tampilan_mati, {}});
    }
    buang_tampilan();
}

void CetakHtmlWindows::buang_tampilan() noexcept {
    ++nomor_tampilan_;  // its late reports are not heard
    tampilan_siap_ = false;
    siapan_.lupakan();
    auto lama = std::move(tampilan_);
    if (!lama) return;
    // Maybe inside one of its own callbacks: it is closed once that has returned.
    try {
        if (bahan_.nanti && bahan_.nanti([lama]() mutable { lama.reset(); })) return;
    } catch (...) {
    }
}

void CetakHtmlWindows::akhiri_gambar(HasilGambar hasil) noexcept {
    if (!kerja_) return;
    if (auto* d = std::get_if<TugasDriver>(&*kerja_)) {
        // The steps both ways share end here in the driver's terms.
        const AkhirDriver akhir = hasil.akhir == AkhirGambar::tampilan_mati ? AkhirDriver::tampilan_mati : AkhirDriver::gagal;
        akhiri([selesai = std::move(d->selesai), akhir] { selesai(akhir); });
        return;
    }
    auto& g = std::get<TugasGambar>(*kerja_);
    akhiri([selesai = std::move(g.selesai), h = std::move(hasil)]() mutable { selesai(std::move(h)); });
}

void CetakHtmlWindows::akhiri_driver(AkhirDriver akhir) noexcept {
    if (!kerja_) return;
    if (auto* d = std::get_if<TugasDriver>(&*kerja_)) {
        akhiri([selesai = std::move(d->selesai), akhir] { selesai(akhir); });
        return;
    }
    akhiri_gambar({akhir == AkhirDriver::tampilan_mati ? AkhirGambar::tampilan_mati : AkhirGambar::gagal, {}});
}

void CetakHtmlWindows::akhiri(std::function<void()> jawab) noexcept {
    if (jendela_) jendela_->batalkan_pewaktu();
    kerja_.reset();
    pengaturan_.reset();
    dokumen_.lepas();
    tahap_ = Tahap::kosong;
    ++nomor_kerja_;  // late reports of this print are not heard
    jawaban_tertunda_ = true;
    // The answer, then the next print, once the current callback has returned.
    const bool diserahkan = bahan_.nanti && bahan_.nanti([this, jawab = std::move(jawab)] {
        jawaban_tertunda_ = false;
        try {
            if (jawab) jawab();
        } catch (...) {
        }
        // Nothing of the receipt stays or runs until the next is handed over; the blank page
        // loads while the answer goes on its way, and is simply replaced when a print follows
        // at once.
        if (tampilan_ && tampilan_siap_ && !kerja_) tampilan_->kosongkan();
        mulai_berikut();
    });
    if (!diserahkan) {
        // The window takes no more work: the answer is dropped uncalled, as are those waiting.
        jawaban_tertunda_ = false;
        antrean_.clear();
    }
}

}  // namespace pelanto
