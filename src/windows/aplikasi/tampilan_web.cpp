#include "windows/aplikasi/tampilan_web.h"

#include <cstdio>
#include <utility>

#include "inti/argumen_peramban.h"
#include "inti/peristiwa_catatan.h"
#include "inti/sumber_lokal.h"
#include "windows/aplikasi/dialog_runtime.h"
#include "windows/aplikasi/kunci_tampilan.h"
#include "windows/aplikasi/opsi_lingkungan.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {
namespace {

// What WebView2's loader answers when no runtime is installed for this user.
const HRESULT RUNTIME_HILANG = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

std::string dengan_kode(const char* teks, HRESULT hr) {
    char kode[16];
    std::snprintf(kode, sizeof kode, "0x%08lX", static_cast<unsigned long>(hr));
    return std::string(teks) + " (" + kode + ")";
}

}  // namespace

std::shared_ptr<TampilanWeb> TampilanWeb::mulai(Bahan bahan) {
    auto diri = std::make_shared<TampilanWeb>(std::move(bahan));
    std::weak_ptr<TampilanWeb> lemah = diri;
    auto penangan = buat_penangan<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        [lemah](HRESULT hasil, ICoreWebView2Environment* lingkungan) -> HRESULT {
            if (auto d = lemah.lock()) return d->lingkungan_siap(hasil, lingkungan);
            return S_OK;
        });
    const auto& folder = diri->bahan_.folder_profil;
    // One browser for both web views, the print view's beyond every monitor: Chromium's window
    // occlusion tracking is off (opsi_lingkungan.h); every other option keeps WebView2's default.
    const std::wstring argumen = argumen_peramban_program();
    const auto opsi = buat_opsi_lingkungan(argumen);
    static bool dicatat = false;
    if (!std::exchange(dicatat, true) && diri->bahan_.catatan)
        diri->bahan_.catatan->catat(peristiwa_cara_gambar_cetak(ke_utf8(argumen)));
    const HRESULT hr = CreateCoreWebView2EnvironmentWithOptions(nullptr, folder ? folder->c_str() : nullptr, opsi.get(),
                                                                penangan.get());
    if (FAILED(hr)) diri->lingkungan_gagal(hr);
    return diri;
}

TampilanWeb::TampilanWeb(Bahan bahan) : bahan_(std::move(bahan)), gerbang_(bahan_.skrip.size()) {}

TampilanWeb::~TampilanWeb() {
    tutup();
    acara_lingkungan_.lepas_semua();
}

void TampilanWeb::tutup() noexcept {
    ditutup_ = true;
    acara_.lepas_semua();
    web_.reset();
    if (pengendali_) static_cast<void>(pengendali_->Close());
    pengendali_.reset();
}

void TampilanWeb::gagal(const std::string& pesan, bool bisa_diulang) noexcept {
    // A web view closed, or whose build was abandoned, reports nothing more.
    if (sudah_gagal_ || ditutup_) return;
    sudah_gagal_ = true;
    try {
        if (bahan_.gagal) bahan_.gagal(pesan, bisa_diulang);
    } catch (...) {
    }
}

void TampilanWeb::lingkungan_gagal(HRESULT hr) noexcept {
    if (hr != RUNTIME_HILANG) {
        gagal(dengan_kode("lingkungan WebView2 gagal dibuat", hr));
        return;
    }
    // The dialog has a message loop of its own, which must not run inside WebView2's
    // callback: the window shows it afterwards, and start-up fails once it is closed.
    std::weak_ptr<TampilanWeb> lemah = weak_from_this();
    const HWND induk = bahan_.induk;
    bool diserahkan = false;
    try {
        diserahkan = bahan_.nanti && bahan_.nanti([lemah, induk] {
            auto d = lemah.lock();
            if (!d || d->sudah_gagal_ || d->ditutup_) return;
            if (d->bahan_.menunggu_kasir) d->bahan_.menunggu_kasir();
            tampilkan_dialog_runtime_hilang(induk);
            d->gagal("WebView2 Runtime tidak ditemukan.", false);
        });
    } catch (...) {
    }
    if (!diserahkan) gagal("WebView2 Runtime tidak ditemukan.", false);
}

HRESULT TampilanWeb::lingkungan_siap(HRESULT hasil, ICoreWebView2Environment* lingkungan) {
    if (FAILED(hasil) || lingkungan == nullptr) {
        lingkungan_gagal(FAILED(hasil) ? hasil : E_POINTER);
        return S_OK;
    }
    lingkungan->AddRef();
    lingkungan_.reset(lingkungan);
    catat_versi_runtime();
    // Without it a rebuild after this browser's exit waits for its time-out instead.
    static_cast<void>(pasang_keluar_peramban(acara_lingkungan_, lingkungan_, bahan_.peramban_selesai));
    if (ditutup_) return S_OK;

    std::weak_ptr<TampilanWeb> lemah = weak_from_this();
    auto penangan = buat_penangan<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [lemah](HRESULT hasil, ICoreWebView2Controller* pengendali) -> HRESULT {
            if (auto d = lemah.lock(); d && !d->ditutup_) return d->pengendali_siap(hasil, pengendali);
            // The window, or this web view, went while WebView2 was still building the controller.
            if (pengendali) static_cast<void>(pengendali->Close());
            return S_OK;
        });
    const HRESULT hr = lingkungan_->CreateCoreWebView2Controller(bahan_.induk, penangan.get());
    if (FAILED(hr)) gagal(dengan_kode("pengendali WebView2 gagal dibuat", hr));
    return S_OK;
}

void TampilanWeb::catat_versi_runtime() noexcept {
    try {
        // Known only once the environment exists; the test stand-in may not tell it.
        TeksCom versi;
        const bool ada = SUCCEEDED(lingkungan_->get_BrowserVersionString(versi.put())) && versi;
        const std::string teks = ada ? ke_utf8(versi.get()) : std::string();
        bahan_.catatan->catat(peristiwa_runtime_webview2(ada ? std::optional<std::string_view>(teks) : std::nullopt));
    } catch (...) {
    }
}

HRESULT TampilanWeb::pengendali_siap(HRESULT hasil, ICoreWebView2Controller* pengendali) {
    if (FAILED(hasil) || pengendali == nullptr) {
        gagal(dengan_kode("pengendali WebView2 gagal dibuat", FAILED(hasil) ? hasil : E_POINTER));
        return S_OK;
    }
    pengendali->AddRef();
    pengendali_.reset(pengendali);
    HRESULT hr = pengendali_->get_CoreWebView2(web_.put());
    if (FAILED(hr) || !web_) {
        gagal(dengan_kode("web view WebView2 tidak tersedia", FAILED(hr) ? hr : E_POINTER));
        return S_OK;
    }
    RECT klien{};
    if (GetClientRect(bahan_.induk, &klien)) atur_batas(klien);
    // A controller starts visible: one built while the window is minimised (a start from a
    // "Minimized" shortcut, or a rebuild meanwhile) follows the window, not its next WM_SIZE.
    atur_terlihat(!IsIconic(bahan_.induk));

    if (FAILED(hr = pasang_pengaturan_web(web_, bahan_.agen_pengguna)) || FAILED(hr = kunci_tampilan(web_, acara_)) ||
        FAILED(hr = pasang_muat_ulang_web(acara_, pengendali_))) {
        gagal(dengan_kode("pengaturan web view gagal dipasang", hr));
        return S_OK;
    }
    const Bahan& b = bahan_;
    if (FAILED(hr = pasang_sumber_lokal_web(acara_, web_, lingkungan_, *b.konfigurasi)) ||
        FAILED(hr = pasang_navigasi_web(acara_, web_, *b.konfigurasi, b.nanti, *b.catatan)) ||
        FAILED(hr = pasang_sambungan_web(acara_, web_, *b.konfigurasi, b.nanti, *b.catatan)) ||
        FAILED(hr = pasang_jembatan_web(acara_, web_, *b.jembatan, b.pengirim)) ||
        FAILED(hr = pasang_laporan_web(acara_, web_, b.dokumen_baru, b.proses_gagal))) {
        gagal(dengan_kode("acara web view gagal didaftarkan", hr));
        return S_OK;
    }
    std::weak_ptr<TampilanWeb> lemah = weak_from_this();
    tambah_skrip_web(web_, bahan_.skrip, [lemah](bool berhasil) {
        if (auto d = lemah.lock()) d->skrip_selesai(berhasil);
    });
    beri_fokus();
    return S_OK;
}

void TampilanWeb::skrip_selesai(bool berhasil) noexcept {
    switch (gerbang_.selesai(berhasil)) {
        case GerbangSkrip::Langkah::tunggu:
            return;
        case GerbangSkrip::Langkah::gagal:
            gagal("skrip awal dokumen gagal ditambahkan");
            return;
        case GerbangSkrip::Langkah::buka:
            break;
    }
    buka_halaman_lokal();
}

void TampilanWeb::buka_halaman_lokal() noexcept {
    if (!web_) return;
    terbuka_ = true;
    try {
        const HRESULT hr = web_->Navigate(ke_utf16(alamat_awal(*bahan_.konfigurasi)).c_str());
        if (FAILED(hr)) gagal(dengan_kode("halaman sambungan gagal dibuka", hr));
    } catch (...) {
        gagal("halaman sambungan gagal dibuka");
    }
}

bool TampilanWeb::kembali_ke_halaman_lokal() noexcept {
    if (!web_ || sudah_gagal_) return false;
    if (!terbuka_) return true;  // the scripts are still being added; the page comes after them
    try {
        return SUCCEEDED(web_->Navigate(ke_utf16(alamat_awal(*bahan_.konfigurasi)).c_str()));
    } catch (...) {
        return false;
    }
}

void TampilanWeb::atur_batas(const RECT& klien) noexcept {
    if (pengendali_) static_cast<void>(pengendali_->put_Bounds(klien));
}

void TampilanWeb::induk_berpindah() noexcept {
    if (pengendali_) static_cast<void>(pengendali_->NotifyParentWindowPositionChanged());
}

void TampilanWeb::beri_fokus() noexcept {
    if (pengendali_) static_cast<void>(pengendali_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC));
}

void TampilanWeb::atur_terlihat(bool terlihat) noexcept {
    if (pengendali_) static_cast<void>(pengendali_->put_IsVisible(terlihat ? TRUE : FALSE));
}

void TampilanWeb::kirim_jawaban(const std::string& json) noexcept {
    if (!web_) return;
    try {
        // A failed post means the page is gone; its promise goes with it.
        static_cast<void>(web_->PostWebMessageAsJson(ke_utf16(json).c_str()));
    } catch (...) {
    }
}

}  // namespace pelanto
