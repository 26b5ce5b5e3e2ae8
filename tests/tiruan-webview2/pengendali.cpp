#include "pengendali.h"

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
            return S_OK;
        };
        t.get_ZoomFactor = [](I* p, double* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengendali>(p)->zoom);
        };
        t.put_ZoomFactor = [](I* p, double nilai) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->zoom = nilai;
            return S_OK;
        };
        t.SetBoundsAndZoomFactor = [](I* p, RECT batas, double zoom) -> HRESULT {
            auto* d = dari<Pengendali>(p);
            if (d->tertutup) return KEADAAN_SALAH;
            d->batas = batas;
            d->zoom = zoom;
            return S_OK;
        };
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
            return dari<Tampilan>(dari<Pengendali>(p)->web.get())->tombol.ditekan.hapus(token);
        };
        t.get_CoreWebView2 = [](I* p, ICoreWebView2** keluar) -> HRESULT {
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

}  // namespace

Pengendali::Pengendali(Com<ICoreWebView2> w, HWND i, bool c)
    : ObjekTunggal(tabel()), web(std::move(w)), induk(i), catat_terlihat(c) {
    dari<Tampilan>(web.get())->pasang_pengendali(com());
}

Pengendali::~Pengendali() { tutup(); }

void Pengendali::tutup() noexcept {
    if (tertutup) return;
    tertutup = true;
    dari<Tampilan>(web.get())->pasang_pengendali(nullptr);
    dari<Tampilan>(web.get())->tutup();
}

}  // namespace tiruan
