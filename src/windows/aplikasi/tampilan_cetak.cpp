#include "windows/aplikasi/tampilan_cetak.h"

#include <vector>

#include "inti/sumber_cetak.h"
#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {
namespace {

// A receipt asks to be printed through the web view's dialog: nothing, here. The print
// view's only script; it runs before the receipt's own.
constexpr const char* SKRIP_TANPA_DIALOG_CETAK =
    "Object.defineProperty(window, 'print', {value: function print() {}, writable: false, configurable: false});";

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
    if (!diri->bahan_.lingkungan ||
        FAILED(diri->bahan_.lingkungan->CreateCoreWebView2Controller(diri->bahan_.induk, penangan.get())))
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
    auto dokumen_boleh = [lemah](const std::string& uri) {
        auto d = lemah.lock();
        if (!d || !d->dokumen_diminta_ || !navigasi_dokumen_cetak(uri)) return false;
        d->dokumen_diminta_ = false;  // once: the next is the receipt's own
        return true;
    };
    HRESULT hr;
    if (FAILED(hr = pasang_pengaturan_cetak(web_)) ||
        FAILED(hr = pasang_permintaan_cetak(acara_, web_, bahan_.lingkungan, *bahan_.konfigurasi)) ||
        FAILED(hr = pasang_navigasi_cetak(acara_, web_, dokumen_boleh)) ||
        FAILED(hr = pasang_penolakan_cetak(acara_, web_)) ||
        FAILED(hr = pasang_laporan_cetak(acara_, web_, bahan_.termuat, bahan_.mati))) {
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
        dokumen_diminta_ = true;
        if (SUCCEEDED(web_->NavigateToString(ke_utf16(html).c_str()))) return true;
    } catch (...) {
    }
    dokumen_diminta_ = false;
    return false;
}

bool TampilanCetak::panggil_cdp(const char* metode, const std::string& parameter,
                                std::function<void(bool berhasil, std::string json)> selesai) noexcept {
    if (!web_) return false;
    try {
        auto penangan = buat_penangan<ICoreWebView2CallDevToolsProtocolMethodCompletedHandler>(
            [selesai](HRESULT hasil, LPCWSTR json) -> HRESULT {
                selesai(SUCCEEDED(hasil), ke_utf8(json));
                return S_OK;
            });
        return SUCCEEDED(
            web_->CallDevToolsProtocolMethod(ke_utf16(metode).c_str(), ke_utf16(parameter).c_str(), penangan.get()));
    } catch (...) {
        return false;
    }
}

}  // namespace pelanto
