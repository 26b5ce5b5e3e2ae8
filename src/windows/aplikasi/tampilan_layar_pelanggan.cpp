#include "windows/aplikasi/tampilan_layar_pelanggan.h"

#include "windows/aplikasi/kunci_tampilan.h"
#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

std::shared_ptr<TampilanLayarPelanggan> TampilanLayarPelanggan::mulai(Bahan bahan) {
    auto diri = std::make_shared<TampilanLayarPelanggan>(std::move(bahan));
    std::weak_ptr<TampilanLayarPelanggan> lemah = diri;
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

TampilanLayarPelanggan::TampilanLayarPelanggan(Bahan bahan) : bahan_(std::move(bahan)) {}

TampilanLayarPelanggan::~TampilanLayarPelanggan() {
    acara_.lepas_semua();
    web_.reset();
    if (pengendali_) static_cast<void>(pengendali_->Close());
    pengendali_.reset();
}

void TampilanLayarPelanggan::lapor_siap(bool berhasil) noexcept {
    if (dilaporkan_) return;
    dilaporkan_ = true;
    try {
        if (bahan_.siap) bahan_.siap(berhasil);
    } catch (...) {
    }
}

HRESULT TampilanLayarPelanggan::pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali) {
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
    if (GetClientRect(bahan_.induk, &klien)) atur_batas(klien);
    // Never given the focus: the cashier's window keeps it.
    static_cast<void>(pengendali_->put_IsVisible(TRUE));

    const Konfigurasi& k = *bahan_.konfigurasi;
    HRESULT hr;
    if (FAILED(hr = pasang_pengaturan_web(web_, bahan_.agen_pengguna)) || FAILED(hr = kunci_tampilan(web_, acara_)) ||
        FAILED(hr = pasang_navigasi_layar(acara_, web_, k, bahan_.halaman_mulai)) ||
        FAILED(hr = pasang_penolakan_cetak(acara_, web_)) ||
        FAILED(hr = pasang_laporan_layar(acara_, web_, bahan_.termuat, bahan_.gagal))) {
        lapor_siap(false);
        return S_OK;
    }
    // Script dialogs go to ScriptDialogOpening, which dismisses them (penolakan_cetak.cpp):
    // nobody at the display could answer one.
    PenunjukCom<ICoreWebView2Settings> pengaturan;
    if (FAILED(web_->get_Settings(pengaturan.put())) || !pengaturan ||
        FAILED(pengaturan->put_AreDefaultScriptDialogsEnabled(FALSE))) {
        lapor_siap(false);
        return S_OK;
    }
    try {
        if (FAILED(web_->Navigate(ke_utf16(k.alamat_layar_pelanggan).c_str()))) {
            lapor_siap(false);
            return S_OK;
        }
    } catch (...) {
        lapor_siap(false);
        return S_OK;
    }
    lapor_siap(true);
    return S_OK;
}

void TampilanLayarPelanggan::atur_batas(const RECT& klien) noexcept {
    if (pengendali_) static_cast<void>(pengendali_->put_Bounds(klien));
}

bool TampilanLayarPelanggan::kirim(const std::string& json) noexcept {
    if (!web_) return false;
    try {
        return SUCCEEDED(web_->PostWebMessageAsJson(ke_utf16(json).c_str()));
    } catch (...) {
        return false;
    }
}

bool TampilanLayarPelanggan::muat_ulang() noexcept { return web_ && SUCCEEDED(web_->Reload()); }

}  // namespace pelanto
