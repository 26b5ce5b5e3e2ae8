/*
 * Runs a second web view on a fixed page address and passes JSON messages and reload requests to
 * it. The factory creates the object and asks for its controller; the base class later calls the
 * setup step, which registers the handlers, starts navigation and reports readiness. Until a core
 * web view exists, messages and reloads are refused with false.
 */
#include "windows/aplikasi/tampilan_layar_pelanggan.h"

#include "windows/aplikasi/kunci_tampilan.h"
#include "windows/aplikasi/pemasangan_cetak.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {

std::shared_ptr<TampilanLayarPelanggan> TampilanLayarPelanggan::mulai(Bahan bahan) {
    auto diri = std::make_shared<TampilanLayarPelanggan>(std::move(bahan));
    diri->minta_pengendali();
    return diri;
}

// The environment is copied but `siap` is moved into the base, so `bahan_.siap` must not be
// called; readiness goes through lapor_siap.
TampilanLayarPelanggan::TampilanLayarPelanggan(Bahan bahan)
    : TampilanKedua(bahan.lingkungan, bahan.induk, std::move(bahan.siap)), bahan_(std::move(bahan)) {}

bool TampilanLayarPelanggan::pasang() {
    const Konfigurasi& k = *bahan_.konfigurasi;
    const auto& w = web();
    // The chain stops at the first failure, and all of it precedes Navigate so that the first page
    // load already meets these handlers.
    if (FAILED(pasang_pengaturan_web(w, bahan_.agen_pengguna)) || FAILED(kunci_tampilan(w, acara())) ||
        FAILED(pasang_navigasi_layar(acara(), w, k, bahan_.halaman_mulai)) ||
        FAILED(pasang_penolakan_cetak(acara(), w)) ||
        FAILED(pasang_laporan_layar(acara(), w, bahan_.termuat, bahan_.gagal)))
        return false;
    // Script dialogs go to ScriptDialogOpening, which dismisses them (penolakan_cetak.cpp):
    // nobody at the display could answer one.
    PenunjukCom<ICoreWebView2Settings> pengaturan;
    if (FAILED(w->get_Settings(pengaturan.put())) || !pengaturan ||
        FAILED(pengaturan->put_AreDefaultScriptDialogsEnabled(FALSE)))
        return false;
    if (FAILED(w->Navigate(ke_utf16(k.alamat_layar_pelanggan).c_str()))) return false;
    // Navigate has only been accepted here; the page may still fail to load.
    lapor_siap(true);
    return true;
}

// The conversion can throw, which would end the program in a noexcept function, so it becomes
// false.
bool TampilanLayarPelanggan::kirim(const std::string& json) noexcept {
    if (!web()) return false;
    try {
        return SUCCEEDED(web()->PostWebMessageAsJson(ke_utf16(json).c_str()));
    } catch (...) {
        return false;
    }
}

bool TampilanLayarPelanggan::muat_ulang() noexcept { return web() && SUCCEEDED(web()->Reload()); }

}  // namespace pelanto
