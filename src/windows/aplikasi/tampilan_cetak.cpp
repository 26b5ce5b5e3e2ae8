#include "windows/aplikasi/tampilan_cetak.h"

#include <vector>

#include "inti/sumber_cetak.h"
#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {
namespace {

// The print view's only script; it runs before the receipt's own, in every frame, the
// about:blank and srcdoc frames a receipt makes among them. A receipt asks to be printed
// through the web view's dialog: nothing, here. WebRTC: the content policy does not govern
// it (Chromium knows no `webrtc` directive and reports it unrecognised) and its connections
// never pass the request handler, so a receipt could reach the LAN or send data out by
// TURN or STUN: its constructors are not there.
constexpr const char* SKRIP_TANPA_DIALOG_CETAK =
    "Object.defineProperty(window, 'print', {value: function print() {}, writable: false, configurable: false});"
    "for (const n of Object.getOwnPropertyNames(window))"
    " if (/^(webkit)?RTC/.test(n)) try { delete window[n]; } catch (e) {}";

// The print view's profile: its own, in private, so that the cashier's cookies and storage
// are never within a receipt's reach and nothing a receipt stores outlives the view.
constexpr const wchar_t* PROFIL_CETAK = L"cetak";

}  // namespace

std::shared_ptr<TampilanCetak> TampilanCetak::mulai(Bahan bahan) {
    auto diri = std::make_shared<TampilanCetak>(std::move(bahan));
    diri->minta_pengendali();
    return diri;
}

TampilanCetak::TampilanCetak(Bahan bahan)
    : TampilanKedua(bahan.lingkungan, bahan.induk, std::move(bahan.siap)), bahan_(std::move(bahan)) {}

HRESULT TampilanCetak::buat_pengendali(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* penangan) {
    PenunjukCom<ICoreWebView2Environment10> l10;
    if (SUCCEEDED(lingkungan()->QueryInterface(IID_ICoreWebView2Environment10, reinterpret_cast<void**>(l10.put()))) &&
        l10) {
        PenunjukCom<ICoreWebView2ControllerOptions> opsi;
        HRESULT hr = l10->CreateCoreWebView2ControllerOptions(opsi.put());
        if (SUCCEEDED(hr) && opsi) {
            if (FAILED(hr = opsi->put_ProfileName(PROFIL_CETAK))) return hr;
            if (FAILED(hr = opsi->put_IsInPrivateModeEnabled(TRUE))) return hr;
            return l10->CreateCoreWebView2ControllerWithOptions(induk(), opsi.get(), penangan);
        }
    }
    // A runtime from before profiles: the environment's one profile. The document's origin,
    // its content policy and the request filter still keep every request but the GET of an
    // image, font or style sheet from leaving.
    return TampilanKedua::buat_pengendali(penangan);
}

bool TampilanCetak::pasang() {
    std::weak_ptr<TampilanCetak> lemah = this->lemah<TampilanCetak>();
    auto dokumen_boleh = [lemah](const std::string& uri, std::uint64_t id) {
        auto d = lemah.lock();
        if (!d) return false;
        switch (d->diminta_) {
            case Diminta::tidak: return false;
            case Diminta::kosong:
                if (uri != "about:blank") return false;
                d->diminta_ = Diminta::tidak;  // once: the next is the receipt's own
                return true;
            case Diminta::dokumen:
                if (uri != d->url_dokumen_) return false;
                d->diminta_ = Diminta::tidak;
                if (d->bahan_.dimulai) d->bahan_.dimulai(id);
                return true;
        }
        return false;
    };
    const auto& w = web();
    if (FAILED(pasang_pengaturan_cetak(w)) ||
        FAILED(pasang_permintaan_cetak(acara(), w, lingkungan(), *bahan_.konfigurasi,
                                       [lemah](const std::string& uri) {
                                           auto d = lemah.lock();
                                           return d && uri == d->url_dokumen_ ? d->html_ : nullptr;
                                       })) ||
        FAILED(pasang_navigasi_cetak(acara(), w, dokumen_boleh)) || FAILED(pasang_penolakan_cetak(acara(), w)) ||
        FAILED(pasang_laporan_cetak(acara(), w, bahan_.tampil, bahan_.termuat, bahan_.mati)))
        return false;
    tambah_skrip_web(w, std::vector<std::string>{SKRIP_TANPA_DIALOG_CETAK}, [lemah](bool berhasil) {
        if (auto d = lemah.lock()) d->lapor_siap(berhasil);
    });
    return true;
}

bool TampilanCetak::buka(const std::string& html) noexcept {
    if (!web()) return false;
    try {
        html_ = std::make_shared<const std::string>(html);
        url_dokumen_ = url_dokumen_cetak(++nomor_dokumen_);
        diminta_ = Diminta::dokumen;
        if (SUCCEEDED(web()->Navigate(ke_utf16(url_dokumen_).c_str()))) return true;
    } catch (...) {
    }
    diminta_ = Diminta::tidak;
    return false;
}

void TampilanCetak::kosongkan() noexcept {
    if (!web()) return;
    html_.reset();
    url_dokumen_.clear();
    diminta_ = Diminta::kosong;
    if (FAILED(web()->Navigate(L"about:blank"))) diminta_ = Diminta::tidak;
}

HRESULT TampilanCetak::panggil_cdp(const char* metode, const std::string& parameter,
                                   std::function<void(HRESULT hasil, std::string json)> selesai) noexcept {
    if (!web()) return E_UNEXPECTED;
    try {
        auto penangan = buat_penangan<ICoreWebView2CallDevToolsProtocolMethodCompletedHandler>(
            [selesai](HRESULT hasil, LPCWSTR json) -> HRESULT {
                selesai(hasil, json ? ke_utf8(json) : std::string());
                return S_OK;
            });
        return web()->CallDevToolsProtocolMethod(ke_utf16(metode).c_str(), ke_utf16(parameter).c_str(), penangan.get());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

bool TampilanCetak::atur_ukuran(long lebar_px, long tinggi_px, double skala) noexcept {
    if (!pengendali() || lebar_px <= 0 || tinggi_px <= 0 || !(skala > 0)) return false;
    PenunjukCom<ICoreWebView2Controller3> p3;
    if (FAILED(pengendali()->QueryInterface(IID_ICoreWebView2Controller3, reinterpret_cast<void**>(p3.put()))) || !p3)
        return false;
    // The monitor's scale would otherwise replace ours when the window moves.
    const RECT batas{0, 0, lebar_px, tinggi_px};
    return SUCCEEDED(p3->put_ShouldDetectMonitorScaleChanges(FALSE)) &&
           SUCCEEDED(p3->put_BoundsMode(COREWEBVIEW2_BOUNDS_MODE_USE_RAW_PIXELS)) &&
           SUCCEEDED(p3->put_RasterizationScale(skala)) && SUCCEEDED(pengendali()->put_Bounds(batas));
}

bool TampilanCetak::jalankan_skrip(const std::string& skrip,
                                   std::function<void(bool berhasil, std::string json)> selesai) noexcept {
    if (!web()) return false;
    try {
        auto penangan = buat_penangan<ICoreWebView2ExecuteScriptCompletedHandler>(
            [selesai](HRESULT hasil, LPCWSTR json) -> HRESULT {
                selesai(SUCCEEDED(hasil) && json != nullptr, json ? ke_utf8(json) : std::string());
                return S_OK;
            });
        return SUCCEEDED(web()->ExecuteScript(ke_utf16(skrip).c_str(), penangan.get()));
    } catch (...) {
        return false;
    }
}

bool TampilanCetak::pratinjau(std::function<void(bool berhasil, std::vector<std::uint8_t> png)> selesai) noexcept {
    if (!web()) return false;
    try {
        // One owner for the stream: the handler, until the drawing is read out of it.
        PenunjukCom<IStream> aliran;
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, aliran.put())) || !aliran) return false;
        IStream* mentah = aliran.get();
        auto penangan = buat_penangan<ICoreWebView2CapturePreviewCompletedHandler>(
            [selesai, aliran = std::move(aliran)](HRESULT hasil) -> HRESULT {
                std::vector<std::uint8_t> png;
                bool berhasil = false;
                HGLOBAL memori = nullptr;
                STATSTG info{};
                if (SUCCEEDED(hasil) && SUCCEEDED(aliran->Stat(&info, STATFLAG_NONAME)) &&
                    SUCCEEDED(GetHGlobalFromStream(aliran.get(), &memori)) && info.cbSize.QuadPart > 0 &&
                    info.cbSize.QuadPart <= GlobalSize(memori)) {
                    if (const void* isi = GlobalLock(memori)) {
                        try {
                            const auto* awal = static_cast<const std::uint8_t*>(isi);
                            png.assign(awal, awal + static_cast<std::size_t>(info.cbSize.QuadPart));
                            berhasil = true;
                        } catch (...) {
                        }
                        GlobalUnlock(memori);
                    }
                }
                selesai(berhasil, std::move(png));
                return S_OK;
            });
        return SUCCEEDED(web()->CapturePreview(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_PNG, mentah, penangan.get()));
    } catch (...) {
        return false;
    }
}

}  // namespace pelanto
