/*
 * Implements the controller on top of a Tampilan reached through web: geometry setters store their
 * value and then go through tata_ulang, which sends the pixel size and scale to the view. One
 * object carries two tables, one for the base interface and one for Controller2 and Controller3
 * that starts as a copy of the first. Once tertutup is set, property setters fail with
 * KEADAAN_SALAH, while getters of stored values still answer. The constructor registers the
 * controller with the view, and tutup withdraws it before closing the view.
 */
#include "pengendali.h"

#include <cstdint>
#include <cstring>

#include "tampilan.h"
#include "teks.h"

namespace tiruan {
namespace {

using I = ICoreWebView2Controller;
const HRESULT KEADAAN_SALAH = HRESULT_FROM_WIN32(ERROR_INVALID_STATE);

const Tabel<I>* tabel() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<I>, I>();
        t.get_IsVisible = [](I* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->terlihat);
        };
        t.put_IsVisible = [](I* p, BOOL nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            const bool baru = nilai != FALSE;
            // Only a real change is reported, so this comparison has to come before the new state
            // is stored. Comparing bools makes 1 and 5 the same visible state.
            if (d->catat_terlihat && baru != d->terlihat)
                tulis_stderr("visible " + dari<Tampilan>(d->web.get())->target() + (baru ? " 1" : " 0"));
            d->terlihat = baru;
            return S_OK;
        };
        t.get_Bounds = [](I* p, RECT* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->batas);
        };
        t.put_Bounds = [](I* p, RECT nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->batas = nilai;
            d->tata_ulang();
            return S_OK;
        };
        t.get_ZoomFactor = [](I* p, double* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->zoom);
        };
        t.put_ZoomFactor = [](I* p, double nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->zoom = nilai;
            d->tata_ulang();
            return S_OK;
        };
        // Both values are stored before a single tata_ulang, so the view is not laid out in
        // between with the new bounds and the old zoom, as it would be with two separate setter
        // calls.
        t.SetBoundsAndZoomFactor = [](I* p, RECT batas, double zoom) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->batas = batas;
            d->zoom = zoom;
            d->tata_ulang();
            return S_OK;
        };
        // No focus is moved and the reason is ignored; the answer depends only on whether the
        // controller is closed.
        t.MoveFocus = [](I* p, COREWEBVIEW2_MOVE_FOCUS_REASON) -> HRESULT {
            return dari<Pengendali>(p)->tertutup ? KEADAAN_SALAH : S_OK;
        };
        t.get_ParentWindow = [](I* p, HWND* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->induk);
        };
        t.put_ParentWindow = [](I* p, HWND induk) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->induk = induk;
            return S_OK;
        };
        t.NotifyParentWindowPositionChanged = [](I* p) -> HRESULT {
            return dari<Pengendali>(p)->tertutup ? KEADAAN_SALAH : S_OK;
        };
        // Repeated calls are harmless: tutup returns at once when already closed, and the answer
        // is S_OK each time.
        t.Close = [](I* p) -> HRESULT {
            dari<Pengendali>(p)->tutup();
            return S_OK;
        };
        t.add_AcceleratorKeyPressed = [](I* p, ICoreWebView2AcceleratorKeyPressedEventHandler* h,
                                         EventRegistrationToken* token) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            return lindungi([&] { return dari<Tampilan>(d->web.get())->tombol.ditekan.tambah(h, token); });
        };
        t.remove_AcceleratorKeyPressed = [](I* p, EventRegistrationToken token) -> HRESULT {
            // There is no closed check, so a handler can still be removed after Close. That works
            // because tutup closes the view but does not release web.
            return dari<Tampilan>(dari<Pengendali>(p)->web.get())->tombol.ditekan.hapus(token);
        };
        t.get_CoreWebView2 = [](I* p, ICoreWebView2** keluar) -> HRESULT {
            // The output is cleared before the closed check, so a refused call leaves null there.
            // On success a temporary copy of web gives up its pointer through lepas: the caller
            // owns that reference and must release it, while web keeps its own.
            if (keluar == nullptr) return E_POINTER;
            *keluar = nullptr;
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            *keluar = Com<ICoreWebView2>(d->web).lepas();
            return S_OK;
        };
        return t;
    }();
    return &t;
}

// ICoreWebView2Controller2 and 3 on one table: the controller's, then the values.
const Tabel<ICoreWebView2Controller3>* tabel_3() {
    static const auto t = [] {
        using I3 = ICoreWebView2Controller3;
        auto t = tabel_dasar<Tabel<I3>, I3>();
        const auto* t1 = tabel();
        // The Controller3 table begins with the same entries in the same order as the base one, so
        // the base functions serve both. Only the size of the smaller table is copied; the entries
        // after it are filled in below.
        std::memcpy(static_cast<void*>(&t), t1, sizeof *t1);
        // The copy has just overwritten these three with the versions for the base interface, so
        // they must be set again for I3, after the memcpy.
        t.QueryInterface = &tanya_com<I3>;
        t.AddRef = &tambah_ref_com<I3>;
        t.Release = &lepas_ref_com<I3>;
        t.get_DefaultBackgroundColor = [](I3* p, COREWEBVIEW2_COLOR* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->latar);
        };
        t.put_DefaultBackgroundColor = [](I3* p, COREWEBVIEW2_COLOR nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->latar = nilai;
            return S_OK;
        };
        t.get_RasterizationScale = [](I3* p, double* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->skala_raster);
        };
        t.put_RasterizationScale = [](I3* p, double nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            // Written as a negation so that NaN is refused along with zero and negative scales; a
            // test for nilai <= 0 would let NaN through.
            if (!(nilai > 0)) return E_INVALIDARG;
            d->skala_raster = nilai;
            d->tata_ulang();
            return S_OK;
        };
        t.get_ShouldDetectMonitorScaleChanges = [](I3* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->deteksi_skala);
        };
        t.put_ShouldDetectMonitorScaleChanges = [](I3* p, BOOL nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->deteksi_skala = nilai != FALSE;
            return S_OK;
        };
        t.add_RasterizationScaleChanged = [](I3* p, ICoreWebView2RasterizationScaleChangedEventHandler* h,
                                             EventRegistrationToken* token) -> HRESULT {
            if (h == nullptr || token == nullptr) return E_POINTER;
            if (dari<Pengendali>(p)->tertutup) return KEADAAN_SALAH;
            // The counter is shared by all controllers: the first registration gets 1, the next 2,
            // whichever object asks. The handler itself is not kept, so the remove function below
            // has nothing to undo.
            static std::int64_t berikut = 1;
            token->value = berikut++;
            return S_OK;
        };
        t.remove_RasterizationScaleChanged = [](I3*, EventRegistrationToken) -> HRESULT { return S_OK; };
        t.get_BoundsMode = [](I3* p, COREWEBVIEW2_BOUNDS_MODE* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->mode_batas);
        };
        t.put_BoundsMode = [](I3* p, COREWEBVIEW2_BOUNDS_MODE nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            if (nilai != COREWEBVIEW2_BOUNDS_MODE_USE_RAW_PIXELS && nilai != COREWEBVIEW2_BOUNDS_MODE_USE_RASTERIZATION_SCALE)
                return E_INVALIDARG;
            d->mode_batas = nilai;
            d->tata_ulang();
            return S_OK;
        };
        return t;
    }();
    return &t;
}

}  // namespace

Pengendali::Pengendali(Com<ICoreWebView2> w, HWND i, bool c)
    : ObjekTunggal(tabel()), web(std::move(w)), induk(i), catat_terlihat(c) {
    pasang(lanjut_, tabel_3(), this);
    // Done last, when both tables are in place, so the view does not receive a pointer to a
    // controller that cannot yet answer calls.
    dari<Tampilan>(web.get())->pasang_pengendali(com());
}

void* Pengendali::cari_antarmuka(REFIID iid) noexcept {
    // Controller3 begins with Controller2's entries, so one pointer answers both ids. For an old
    // runtime they go on to ObjekTunggal's lookup like any other id.
    if (!dari<Tampilan>(web.get())->runtime_lama() &&
        (IsEqualIID(iid, IID_ICoreWebView2Controller2) || IsEqualIID(iid, IID_ICoreWebView2Controller3)))
        return &lanjut_.com;
    return ObjekTunggal::cari_antarmuka(iid);
}

// Bounds from left 100 to right 900 at scale 1.5 give 800 in raw pixel mode and 800 * 1.5 = 1200
// in rasterization scale mode.
double Pengendali::lebar_px() const noexcept {
    const double w = static_cast<double>(batas.right - batas.left);
    return mode_batas == COREWEBVIEW2_BOUNDS_MODE_USE_RASTERIZATION_SCALE ? w * skala_raster : w;
}

double Pengendali::tinggi_px() const noexcept {
    const double h = static_cast<double>(batas.bottom - batas.top);
    return mode_batas == COREWEBVIEW2_BOUNDS_MODE_USE_RASTERIZATION_SCALE ? h * skala_raster : h;
}

// The size is worked out afresh from the stored fields, so a setter must store its value before
// calling this. After closing it does nothing, which keeps the closed view untouched.
void Pengendali::tata_ulang() noexcept {
    if (tertutup) return;
    dari<Tampilan>(web.get())->ukuran_dari_pengendali(lebar_px(), tinggi_px(), px_per_css());
}

// Covers a controller released without Close; after Close this does nothing more.
Pengendali::~Pengendali() { tutup(); }

void Pengendali::tutup() noexcept {
    if (tertutup) return;
    // Set before the view is touched, so a call that comes back into the controller during closing
    // finds it closed and a nested tutup returns at once. The view then drops its pointer to this
    // controller before it closes.
    tertutup = true;
    dari<Tampilan>(web.get())->pasang_pengendali(nullptr);
    dari<Tampilan>(web.get())->tutup();
}

}  // namespace tiruan
