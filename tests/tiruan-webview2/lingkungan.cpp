#include "lingkungan.h"

#include <vector>

#include "argumen_acara.h"
#include "opsi_pengendali.h"
#include "pengaturan_cetak.h"
#include "pengendali.h"
#include "tampilan.h"
#include "teks.h"

namespace tiruan {
namespace {

using I = ICoreWebView2Environment10;
using PenanganPengendali = ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;

const Tabel<ICoreWebView2Environment>* tabel() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<I>, I>();
        t.CreateCoreWebView2Controller = [](I* p, HWND induk, PenanganPengendali* h) -> HRESULT {
            return lindungi([&] { return dari<Lingkungan>(p)->buat_pengendali(induk, h); });
        };
        t.CreateCoreWebView2ControllerOptions = [](I*, ICoreWebView2ControllerOptions** keluar) -> HRESULT {
            if (keluar == nullptr) return E_POINTER;
            return lindungi([&] {
                *keluar = buat<OpsiPengendali>().lepas();
                return S_OK;
            });
        };
        t.CreateCoreWebView2ControllerWithOptions = [](I* p, HWND induk, ICoreWebView2ControllerOptions* opsi,
                                                       PenanganPengendali* h) -> HRESULT {
            if (opsi == nullptr) return E_INVALIDARG;
            return lindungi([&] { return dari<Lingkungan>(p)->buat_pengendali(induk, h, dari<OpsiPengendali>(opsi)); });
        };
        t.CreateWebResourceResponse = [](I*, IStream* isi, int status, LPCWSTR alasan, LPCWSTR tajuk,
                                         ICoreWebView2WebResourceResponse** keluar) -> HRESULT {
            if (keluar == nullptr) return E_POINTER;
            *keluar = nullptr;
            return lindungi([&] {
                *keluar = buat<TanggapanSumber>(isi, status, ke_utf8(alasan), ke_utf8(tajuk)).lepas();
                return S_OK;
            });
        };
        t.add_BrowserProcessExited = [](I* p, ICoreWebView2BrowserProcessExitedEventHandler* h,
                                         EventRegistrationToken* token) -> HRESULT {
            return lindungi([&] { return dari<Lingkungan>(p)->peramban_keluar.tambah(h, token); });
        };
        t.remove_BrowserProcessExited = [](I* p, EventRegistrationToken token) -> HRESULT {
            return dari<Lingkungan>(p)->peramban_keluar.hapus(token);
        };
        t.CreatePrintSettings = [](I*, ICoreWebView2PrintSettings** keluar) -> HRESULT {
            if (keluar == nullptr) return E_POINTER;
            return lindungi([&] {
                *keluar = reinterpret_cast<ICoreWebView2PrintSettings*>(buat<PengaturanCetak>().lepas());
                return S_OK;
            });
        };
        return t;
    }();
    // The later interfaces start with the first's table: one table serves them all.
    return reinterpret_cast<const Tabel<ICoreWebView2Environment>*>(&t);
}

void selesaikan(const Com<PenanganPengendali>& h, HRESULT hr, ICoreWebView2Controller* pengendali) {
    if (h) static_cast<void>(h->lpVtbl->Invoke(h.get(), hr, pengendali));
}

}  // namespace

Lingkungan::Lingkungan(std::shared_ptr<SambunganCdp> cdp, std::shared_ptr<AntreanUi> antrean, Sakelar sakelar)
    : ObjekTunggal(tabel()), cdp_(std::move(cdp)), antrean_(std::move(antrean)), sakelar_(std::move(sakelar)) {
    cdp_->dengar({}, [this](const std::string& metode, const Json& p) { saat_acara(metode, p); });
    cdp_->saat_putus([this] { putus(); });
    // Every new page pauses until it is looked at, so that a page one of our web views
    // opens can be closed before it loads anything.
    cdp_->kirim("Target.setAutoAttach", {{"autoAttach", true},
                                         {"waitForDebuggerOnStart", true},
                                         {"flatten", true},
                                         {"filter", Json::array({{{"type", "page"}, {"exclude", false}}})}});
}

void* Lingkungan::cari_antarmuka(REFIID iid) noexcept {
    if (IsEqualIID(iid, IID_ICoreWebView2Environment5)) return com();
    if (IsEqualIID(iid, IID_ICoreWebView2Environment6) && !sakelar_.tanpa_cetak && !sakelar_.runtime_lama) return com();
    // Profiles: the controller options (7 to 9 are not asked for; their methods are refused).
    if (IsEqualIID(iid, IID_ICoreWebView2Environment10) && !sakelar_.tanpa_cetak && !sakelar_.runtime_lama) return com();
    return ObjekTunggal::cari_antarmuka(iid);
}

Lingkungan::~Lingkungan() {
    cdp_->lupakan({});
    cdp_->saat_putus({});
    cdp_->tutup();
}

HRESULT Lingkungan::buat_pengendali(HWND induk, PenanganPengendali* h, const OpsiPengendali* opsi) {
    if (h == nullptr) return E_POINTER;
    if (sakelar_.lapor)
        tulis_stderr(opsi ? "profil " + opsi->profil + " inprivate " + (opsi->pribadi ? "1" : "0") : std::string("profil (bawaan)"));
    Com<PenanganPengendali> penangan(h, true);
    static int ke = 0;  // over the process, for the switch
    if (sakelar_.tak_selesai.kena(Gagal::pengendali, ++ke)) {
        // Held and never called, as a completion that never comes.
        ditahan_.push_back(penangan);
        tulis_stderr("controller completion withheld");
        return S_OK;
    }
    if (sakelar_.gagal == Gagal::pengendali || cdp_->putus()) {
        const HRESULT hr = sakelar_.gagal == Gagal::pengendali ? E_FAIL : HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
        antrean_->kirim([penangan, hr] { selesaikan(penangan, hr, nullptr); });
        return S_OK;
    }
    Com<ICoreWebView2Environment> diri = ambil();
    const bool skrip_gagal = sakelar_.gagal == Gagal::skrip;
    const Sakelar sakelar = sakelar_;
    const bool catat_macet = sakelar_.catat_macet;
    const bool catat_terlihat = sakelar_.catat_terlihat;
    const std::string profil = opsi ? opsi->profil : std::string();
    auto cdp = cdp_;
    cdp->kirim("Target.createBrowserContext", {{"disposeOnDetach", true}}, {},
               [=](const Json* hasil, const std::string&) {
        if (hasil == nullptr) return selesaikan(penangan, E_FAIL, nullptr);
        const std::string konteks = hasil->value("browserContextId", std::string());
        auto* l = dari<Lingkungan>(diri.get());
        // The page's session is the one the browser-level auto-attach opens for it: the page
        // waits there, before loading anything, until the web view has set it up.
        l->menunggu_[konteks] = [=](const std::string& target, const std::string& sesi) {
            Tampilan::Bahan bahan{l, cdp, konteks, target, sesi, skrip_gagal, catat_macet};
            bahan.nomor = ++l->tampilan_ke_;
            bahan.mati_ke = bahan.nomor == sakelar.mati_tampilan ? sakelar.mati_ke : 0;
            bahan.mati_tampilan = sakelar.mati_tampilan;
            bahan.selesai_ulang = sakelar.selesai_ulang > 0 && bahan.nomor >= sakelar.selesai_ulang;
            bahan.layar_terkunci = sakelar.layar_terkunci;
            bahan.catat_waktu = sakelar.catat_waktu;
            bahan.oklusi_mati = sakelar.oklusi_mati;
            bahan.runtime_lama = sakelar.runtime_lama;
            bahan.tanpa_cetak = sakelar.tanpa_cetak;
            bahan.tanpa_devtools = sakelar.tanpa_devtools;
            bahan.tak_selesai = sakelar.tak_selesai;
            Com<ICoreWebView2> web = buat<Tampilan>(std::move(bahan));
            dari<Tampilan>(web.get())->siapkan([penangan, web, induk, catat_terlihat](HRESULT hr) {
                if (FAILED(hr)) {
                    dari<Tampilan>(web.get())->tutup();
                    return selesaikan(penangan, hr, nullptr);
                }
                auto pengendali = buat<Pengendali>(web, induk, catat_terlihat);
                selesaikan(penangan, S_OK, pengendali.get());
            });
        };
        cdp->kirim("Target.createTarget", {{"url", "about:blank"}, {"browserContextId", konteks}}, {},
                   [=](const Json* hasil, const std::string&) {
            if (hasil == nullptr) {
                l->menunggu_.erase(konteks);
                return selesaikan(penangan, E_FAIL, nullptr);
            }
            // A view of a named profile (the program's print view) is told apart, so that the
            // tests' count of the cashier's views is not moved by it.
            tulis_stderr("target " + hasil->value("targetId", std::string()) + (profil.empty() ? "" : " profil " + profil));
        });
    });
    return S_OK;
}

void Lingkungan::saat_acara(const std::string& metode, const Json& p) {
    if (metode == "Browser.downloadWillBegin") {
        // The download's page is one of our web views' main frames (its frame id is the
        // target's); a web view that cancels it stops it.
        const std::string frame = p.value("frameId", std::string());
        for (Tampilan* t : tampilan_) {
            if (t->frame_utama() != frame) continue;
            Com<ICoreWebView2> tetap(t->com(), true);
            if (t->unduhan(p.value("url", std::string()), p.value("suggestedFilename", std::string())))
                cdp_->kirim("Browser.cancelDownload", {{"guid", p.value("guid", std::string())}, {"browserContextId", t->konteks()}});
            return;
        }
        return;
    }
    if (metode != "Target.attachedToTarget") return;
    const Json& info = p["targetInfo"];
    const std::string sesi = p.value("sessionId", std::string());
    const std::string target = info.value("targetId", std::string());
    const std::string konteks = info.value("browserContextId", std::string());
    if (const auto tunggu = menunggu_.find(konteks); tunggu != menunggu_.end() && info.value("type", "") == "page") {
        auto lanjut = std::move(tunggu->second);
        menunggu_.erase(tunggu);
        lanjut(target, sesi);
        return;
    }
    // A page in one of our web views' own browser contexts that is not that web view's
    // page: the web view opened it.
    for (Tampilan* t : tampilan_) {
        if (target == t->target() || konteks != t->konteks() || !t->hidup()) continue;
        Com<ICoreWebView2> tetap(t->com(), true);
        if (t->jendela_baru(info.value("url", std::string()))) {
            cdp_->kirim("Target.closeTarget", {{"targetId", target}});
            return;
        }
        break;
    }
    if (p.value("waitingForDebugger", false)) cdp_->kirim("Runtime.runIfWaitingForDebugger", Json::object(), sesi);
    cdp_->kirim("Target.detachFromTarget", {{"sessionId", sesi}});
}

void Lingkungan::putus() {
    std::vector<Com<ICoreWebView2>> semua;
    for (Tampilan* t : tampilan_) semua.emplace_back(t->com(), true);
    for (const auto& web : semua) dari<Tampilan>(web.get())->peramban_hilang();
    // The browser has released everything once its connection is gone: told after the web
    // views' own reports, in a callback of its own.
    antrean_->kirim([diri = ambil()] {
        try {
            auto argumen = buat<ArgumenPerambanKeluar>();
            dari<Lingkungan>(diri.get())->peramban_keluar.panggil(diri.get(), argumen.get());
        } catch (...) {
        }
    });
}

}  // namespace tiruan
