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

HRESULT buat_pengendali(const PenunjukCom<ICoreWebView2Environment>& lingkungan, HWND induk,
                        ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* penangan) {
    PenunjukCom<ICoreWebView2Environment10> l10;
    if (SUCCEEDED(lingkungan->QueryInterface(IID_ICoreWebView2Environment10, reinterpret_cast<void**>(l10.put()))) &&
        l10) {
        PenunjukCom<ICoreWebView2ControllerOptions> opsi;
        HRESULT hr = l10->CreateCoreWebView2ControllerOptions(opsi.put());
        if (SUCCEEDED(hr) && opsi) {
            if (FAILED(hr = opsi->put_ProfileName(PROFIL_CETAK))) return hr;
            if (FAILED(hr = opsi->put_IsInPrivateModeEnabled(TRUE))) return hr;
            return l10->CreateCoreWebView2ControllerWithOptions(induk, opsi.get(), penangan);
        }
    }
    // A runtime from before profiles: the environment's one profile. The document's origin,
    // its content policy and the request filter still keep every request but the GET of an
    // image, font or style sheet from leaving.
    return lingkungan->CreateCoreWebView2Controller(induk, penangan);
}

}  // namespace

std::shared_ptr<TampilanCetak> TampilanCetak::mulai(Bahan bahan) {
    auto diri = std::make_shared<TampilanCetak>(std::move(bahan));
    std::weak_ptr<TampilanCetak> lemah = diri;
    auto penangan = buat_penangan<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [lemah](HRESULT hasil, ICoreWebView2Controller* pengendali) -> HRESULT {
            if (auto d = lemah.lock()) return d->pengendali_siap(hasil, pengendali);
            // The view was let go while WebView2 was building it.
            if (pengendali) static_cast<void>(pengendali->Close());
            return S_OK;
        });
    if (!diri->bahan_.lingkungan || FAILED(buat_pengendali(diri->bahan_.lingkungan, diri->bahan_.induk, penangan.get())))
        diri->lapor_siap(false);
    return diri;
}

TampilanCetak::TampilanCetak(Bahan bahan) : bahan_(std::move(bahan)) {}

TampilanCetak::~TampilanCetak() {
    acara_.lepas_semua();
    web_.reset();
    if (pengendali_) static_cast<void>(pengendali_->Close());
    pengendali_.reset();
}

void TampilanCetak::lapor_siap(bool berhasil) noexcept {
    if (dilaporkan_) return;
    dilaporkan_ = true;
    try {
        if (bahan_.siap) bahan_.siap(berhasil);
    } catch (...) {
    }
}

HRESULT TampilanCetak::pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali) {
    if (FAILED(hasil) || pengendali == nullptr) {
        lapor_siap(false);
        return S_OK;
    }
    pengendali->AddRef();
    pengendali_.reset(pengendali);
    if (FAILED(pengendali_->get_CoreWebView2(web_.put())) || !web_) {
        lapor_siap(false);
        return S_OK;
    }
    RECT klien{};
    if (GetClientRect(bahan_.induk, &klien)) static_cast<void>(pengendali_->put_Bounds(klien));
    // Visible, in a window nobody sees: a view with IsVisible false draws nothing and prints
    // nothing (see jendela_cetak.h). Never suspended, for the same reason.
    static_cast<void>(pengendali_->put_IsVisible(TRUE));

    std::weak_ptr<TampilanCetak> lemah = weak_from_this();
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
    HRESULT hr;
    if (FAILED(hr = pasang_pengaturan_cetak(web_)) ||
        FAILED(hr = pasang_permintaan_cetak(acara_, web_, bahan_.lingkungan, *bahan_.konfigurasi,
                                            [lemah](const std::string& uri) {
                                                auto d = lemah.lock();
                                                return d && uri == d->url_dokumen_ ? d->html_ : nullptr;
                                            })) ||
        FAILED(hr = pasang_navigasi_cetak(acara_, web_, dokumen_boleh)) ||
        FAILED(hr = pasang_penolakan_cetak(acara_, web_)) ||
        FAILED(hr = pasang_laporan_cetak(acara_, web_, bahan_.tampil, bahan_.termuat, bahan_.mati))) {
        lapor_siap(false);
        return S_OK;
    }
    tambah_skrip_web(web_, std::vector<std::string>{SKRIP_TANPA_DIALOG_CETAK}, [lemah](bool berhasil) {
        if (auto d = lemah.lock()) d->lapor_siap(berhasil);
    });
    return S_OK;
}

bool TampilanCetak::buka(const std::string& html) noexcept {
    if (!web_) return false;
    try {
        html_ = std::make_shared<const std::string>(html);
        url_dokumen_ = url_dokumen_cetak(++nomor_dokumen_);
        diminta_ = Diminta::dokumen;
        if (SUCCEEDED(web_->Navigate(ke_utf16(url_dokumen_).c_str()))) return true;
    } catch (...) {
    }
    diminta_ = Diminta::tidak;
    return false;
}

void TampilanCetak::kosongkan() noexcept {
    if (!web_) return;
    html_.reset();
    url_dokumen_.clear();
    diminta_ = Diminta::kosong;
    if (FAILED(web_->Navigate(L"about:blank"))) diminta_ = Diminta::tidak;
}

HRESULT TampilanCetak::panggil_cdp(const char* metode, const std::string& parameter,
                                   std::function<void(HRESULT hasil, std::string json)> selesai) noexcept {
    if (!web_) return E_UNEXPECTED;
    try {
        auto penangan = buat_penangan<ICoreWebView2CallDevToolsProtocolMethodCompletedHandler>(
            [selesai](HRESULT hasil, LPCWSTR json) -> HRESULT {
                selesai(hasil, json ? ke_utf8(json) : std::string());
                return S_OK;
            });
        return web_->CallDevToolsProtocolMethod(ke_utf16(metode).c_str(), ke_utf16(parameter).c_str(), penangan.get());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

bool TampilanCetak::atur_ukuran(long lebar_px, long tinggi_px, double skala) noexcept {
    if (!pengendali_ || lebar_px <= 0 || tinggi_px <= 0 || !(skala > 0)) return false;
    PenunjukCom<ICoreWebView2Controller3> p3;
    if (FAILED(pengendali_->QueryInterface(IID_ICoreWebView2Controller3, reinterpret_cast<void**>(p3.put()))) || !p3)
        return false;
    // The monitor's scale would otherwise replace ours when the window moves.
    const RECT batas{0, 0, lebar_px, tinggi_px};
    return SUCCEEDED(p3->put_ShouldDetectMonitorScaleChanges(FALSE)) &&
           SUCCEEDED(p3->put_BoundsMode(COREWEBVIEW2_BOUNDS_MODE_USE_RAW_PIXELS)) &&
           SUCCEEDED(p3->put_RasterizationScale(skala)) && SUCCEEDED(pengendali_->put_Bounds(batas));
}

bool TampilanCetak::jalankan_skrip(const std::string& skrip,
                                   std::function<void(bool berhasil, std::string json)> selesai) noexcept {
    if (!web_) return false;
    try {
        auto penangan = buat_penangan<ICoreWebView2ExecuteScriptCompletedHandler>(
            [selesai](HRESULT hasil, LPCWSTR json) -> HRESULT {
                selesai(SUCCEEDED(hasil) && json != nullptr, json ? ke_utf8(json) : std::string());
                return S_OK;
            });
        return SUCCEEDED(web_->ExecuteScript(ke_utf16(skrip).c_str(), penangan.get()));
    } catch (...) {
        return false;
    }
}

bool TampilanCetak::pratinjau(std::function<void(bool berhasil, std::vector<std::uint8_t> png)> selesai) noexcept {
    if (!web_) return false;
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
        return SUCCEEDED(web_->CapturePreview(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_PNG, mentah, penangan.get()));
    } catch (...) {
        return false;
    }
}

}  // namespace pelanto
