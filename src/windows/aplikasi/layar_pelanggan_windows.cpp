#include "windows/aplikasi/layar_pelanggan_windows.h"

#include <optional>
#include <utility>

#include "inti/perubahan_layar_pelanggan.h"
#include "windows/aplikasi/daftar_monitor.h"
#include "windows/aplikasi/jendela_layar_pelanggan.h"
#include "windows/aplikasi/tampilan_layar_pelanggan.h"

namespace pelanto {
namespace {

// A display page that failed again right after a rebuild, or whose view could not be
// built, is tried again after this, not at once: a page that crashes as it loads must not
// keep the UI thread busy.
constexpr unsigned JEDA_BANGUN_LAGI_MS = 5000;
// A reload after a failure that has not loaded by then is given up for a rebuild.
constexpr unsigned BATAS_MUAT_ULANG_MS = 10000;
// The display page could not be loaded (the service is out of reach): it is tried again.
constexpr unsigned JEDA_MUAT_LAGI_MS = 5000;

Persegi ke_persegi(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

LayarPelangganWindows::LayarPelangganWindows(Bahan bahan) : bahan_(std::move(bahan)) {}

LayarPelangganWindows::~LayarPelangganWindows() { berhenti(); }

bool LayarPelangganWindows::kirim(std::string json, std::function<void(bool diterima)> selesai) {
    if (!menerima_ || !bahan_.nanti) return false;
    // One queue, the UI thread's, keeps the calls in their order.
    return bahan_.nanti([this, json = std::move(json), selesai = std::move(selesai)] { terima(json, selesai); });
}

void LayarPelangganWindows::terima(const std::string& json, const std::function<void(bool)>& selesai) {
    if (!menerima_) {
        selesai(false);
        return;
    }
    // The first message wants the display: it opens now, and keeps the message for its load.
    if (pesan_.minta(json)) periksa_monitor();
    const auto langkah = pesan_.pesan_baru(json);
    // A post that fails finds the page going: the message stays the latest, for its return.
    if (langkah.kirim_sekarang && !(tampilan_ && tampilan_->kirim(json))) pesan_.halaman_pergi();
    // Null: the display is wanted no more, and closes.
    if (!pesan_.diminta() && jendela_) periksa_monitor();
    selesai(langkah.jawaban);
}

void LayarPelangganWindows::ikuti_lingkungan(const PenunjukCom<ICoreWebView2Environment>& lingkungan) {
    if (!lingkungan || lingkungan.get() == lingkungan_.get()) return;
    lingkungan_ = lingkungan;
    if (!jendela_) return;
    // Not inside the cashier view's callback that told of its new document.
    if (bahan_.nanti)
        static_cast<void>(bahan_.nanti([this, nomor = lingkungan_.get()] {
            if (menerima_ && jendela_ && lingkungan_.get() == nomor) bangun_tampilan();
        }));
}

void LayarPelangganWindows::lepas_tampilan() noexcept {
    tampilan_.reset();
    penanda_.reset();
    lingkungan_.reset();
    memuat_ = false;
    pesan_.halaman_pergi();
    if (jendela_) jendela_->batalkan_pewaktu();
}

void LayarPelangganWindows::periksa_monitor() noexcept {
    if (!menerima_) return;
    try {
        const auto monitor = daftar_monitor();
        if (!monitor) return;
        MONITORINFO kasir{};
        kasir.cbSize = sizeof kasir;
        if (!GetMonitorInfoW(MonitorFromWindow(bahan_.kasir, MONITOR_DEFAULTTONEAREST), &kasir)) return;
        std::optional<Persegi> layar;
        if (jendela_) {
            // A rectangle the OS cannot report stands as an empty one: the window is refitted.
            RECT sekarang{};
            layar = GetWindowRect(jendela_->hwnd(), &sekarang) ? ke_persegi(sekarang) : Persegi{};
        }
        const auto perubahan =
            perubahan_layar_pelanggan(layar, *monitor, ke_persegi(kasir.rcMonitor), pesan_.diminta());
        switch (perubahan.langkah) {
            case LangkahLayar::tetap:
                // In front of the taskbar of its monitor again, which another topmost window
                // (the taskbar itself, once clicked) may have put over it.
                if (jendela_) jendela_->ke_depan();
                return;
            case LangkahLayar::tutup:
                tutup_layar();
                return;
            case LangkahLayar::sesuaikan:
                jendela_->pindah(perubahan.tempat);
                jendela_->ke_depan();
                sesudah_perubahan_layar(pesan_, perubahan.langkah);
                return;
            case LangkahLayar::buka:
                break;
        }
        JendelaLayarPelanggan::Kabar kabar;
        kabar.ukuran = [this](const RECT& klien) {
            if (tampilan_) tampilan_->atur_batas(klien);
        };
        // Looked at after the message that told of it: the window may go with its monitor.
        kabar.monitor_berubah = [this] {
            if (bahan_.nanti) static_cast<void>(bahan_.nanti([this] { periksa_monitor(); }));
        };
        kabar.waktu_habis = [this] { waktu_habis(); };
        auto jendela = std::make_unique<JendelaLayarPelanggan>(bahan_.instans, perubahan.tempat, std::move(kabar));
        if (!jendela->hwnd()) return;  // tried again at the next look
        jendela_ = std::move(jendela);
        upaya_ = 0;
        sesudah_perubahan_layar(pesan_, LangkahLayar::buka);
        if (lingkungan_) bangun_tampilan();
    } catch (...) {
        // No memory for the monitor list or the window: the next look tries again.
    }
}

void LayarPelangganWindows::berhenti() noexcept {
    menerima_ = false;
    tutup_layar();
    lingkungan_.reset();
}

void LayarPelangganWindows::tutup_layar() noexcept {
    tampilan_.reset();
    penanda_.reset();
    jendela_.reset();
    memuat_ = false;
    upaya_ = 0;
    sesudah_perubahan_layar(pesan_, LangkahLayar::tutup);
}

void LayarPelangganWindows::bangun_tampilan() {
    tampilan_.reset();
    memuat_ = false;
    pesan_.halaman_pergi();
    if (!jendela_ || !lingkungan_) return;
    jendela_->batalkan_pewaktu();
    TampilanLayarPelanggan::Bahan b;
    b.lingkungan = lingkungan_;
    b.induk = jendela_->hwnd();
    b.konfigurasi = bahan_.konfigurasi;
    b.agen_pengguna = agen_pengguna_;
    // Reports of a view this keeper no longer holds are dropped: each names its own view.
    auto nomor = std::make_shared<int>(0);
    std::weak_ptr<int> milik = nomor;
    b.siap = [this, milik](bool berhasil) {
        if (berhasil || !bahan_.nanti) return;
        // Perhaps inside WebView2's callback: the view goes afterwards.
        static_cast<void>(bahan_.nanti([this, milik] {
            if (milik.expired() || !menerima_ || !jendela_) return;
            tampilan_.reset();
            penanda_.reset();
            bangun_lagi_ = true;
            static_cast<void>(jendela_->pasang_pewaktu(JEDA_BANGUN_LAGI_MS));
        }));
    };
    b.halaman_mulai = [this, milik] {
        if (milik.expired()) return;
        memuat_ = true;
        pesan_.halaman_pergi();
    };
    b.termuat = [this, milik](bool berhasil) {
        if (!milik.expired()) termuat(berhasil);
    };
    b.gagal = [this, milik](KegagalanLayar jenis) {
        if (!bahan_.nanti) return;
        static_cast<void>(bahan_.nanti([this, milik, jenis] {
            if (!milik.expired() && menerima_) gagal(jenis);
        }));
    };
    penanda_ = std::move(nomor);
    tampilan_ = TampilanLayarPelanggan::mulai(std::move(b));
}

void LayarPelangganWindows::termuat(bool berhasil) {
    if (!memuat_) return;  // the end of a navigation that was refused
    memuat_ = false;
    if (!berhasil) {
        // An error page: the service is out of reach. The page is asked for again.
        bangun_lagi_ = false;
        if (jendela_) static_cast<void>(jendela_->pasang_pewaktu(JEDA_MUAT_LAGI_MS));
        return;
    }
    upaya_ = 0;
    if (jendela_) jendela_->batalkan_pewaktu();
    if (const auto json = pesan_.halaman_dimuat())
        if (!(tampilan_ && tampilan_->kirim(*json))) pesan_.halaman_pergi();
}

void LayarPelangganWindows::gagal(KegagalanLayar jenis) {
    if (!jendela_) return;
    if (jenis == KegagalanLayar::peramban) {
        // The cashier's view is rebuilt with a new browser; the display follows it there.
        lepas_tampilan();
        return;
    }
    pesan_.halaman_pergi();
    if (upaya_ == 0 && tampilan_ && tampilan_->muat_ulang()) {
        upaya_ = 1;
        bangun_lagi_ = true;  // a reload that does not load in time is given up for a rebuild
        static_cast<void>(jendela_->pasang_pewaktu(BATAS_MUAT_ULANG_MS));
        return;
    }
    if (upaya_ <= 1) {
        upaya_ = 2;
        bangun_tampilan();
        return;
    }
    // It failed again after a rebuild: another rebuild, after a pause.
    tampilan_.reset();
    penanda_.reset();
    bangun_lagi_ = true;
    static_cast<void>(jendela_->pasang_pewaktu(JEDA_BANGUN_LAGI_MS));
}

void LayarPelangganWindows::waktu_habis() {
    if (!menerima_ || !jendela_) return;
    if (bangun_lagi_ || !tampilan_ || !tampilan_->muat_ulang()) {
        if (upaya_ < 2) upaya_ = 2;
        bangun_tampilan();
    }
}

}  // namespace pelanto
