/*
 * Switches off browser features through a web view's settings object and thins its context menu
 * each time one is requested. kunci_tampilan fetches the settings, applies the fixed switches and
 * then registers the menu handler, stopping at the first call that fails. From then on WebView2
 * drives the work: a request has its item names read, pilih_menu_konteks says which of them stay,
 * and the others are removed. Nothing is kept here between requests; what undoes the registration
 * goes to the caller's `acara`.
 */
#include "windows/aplikasi/kunci_tampilan.h"

#include <string>
#include <vector>

#include "inti/menu_konteks.h"
#include "windows/aplikasi/penangan_com.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {
namespace {

// The newer settings interface `I`, or none when the runtime predates it.
template <class I>
PenunjukCom<I> antarmuka(ICoreWebView2Settings* pengaturan, const IID& iid) {
    // `iid` must be the id of `I`, since the cast to void** hides a mismatch from the compiler. A
    // failed query gives an empty pointer, which the callers' `if` takes as a group of settings to
    // skip, not as an error.
    PenunjukCom<I> hasil;
    if (FAILED(pengaturan->QueryInterface(iid, reinterpret_cast<void**>(hasil.put())))) hasil.reset();
    return hasil;
}

HRESULT kunci_pengaturan(ICoreWebView2Settings* pengaturan) {
    HRESULT hr;
    // These two sit on the base interface, so no query comes first. A setter that fails ends the
    // function, with the earlier switches already set and the later ones untouched.
    if (FAILED(hr = pengaturan->put_IsZoomControlEnabled(FALSE))) return hr;
    if (FAILED(hr = pengaturan->put_IsStatusBarEnabled(FALSE))) return hr;
    if (auto p3 = antarmuka<ICoreWebView2Settings3>(pengaturan, IID_ICoreWebView2Settings3)) {
        if (FAILED(hr = p3->put_AreBrowserAcceleratorKeysEnabled(FALSE))) return hr;
    }
    if (auto p4 = antarmuka<ICoreWebView2Settings4>(pengaturan, IID_ICoreWebView2Settings4)) {
        if (FAILED(hr = p4->put_IsGeneralAutofillEnabled(FALSE))) return hr;
        if (FAILED(hr = p4->put_IsPasswordAutosaveEnabled(FALSE))) return hr;
    }
    if (auto p5 = antarmuka<ICoreWebView2Settings5>(pengaturan, IID_ICoreWebView2Settings5)) {
        if (FAILED(hr = p5->put_IsPinchZoomEnabled(FALSE))) return hr;
    }
    if (auto p6 = antarmuka<ICoreWebView2Settings6>(pengaturan, IID_ICoreWebView2Settings6)) {
        if (FAILED(hr = p6->put_IsSwipeNavigationEnabled(FALSE))) return hr;
    }
    return S_OK;
}

// Thins the menu the runtime is about to show, or shows none.
HRESULT pangkas_menu(ICoreWebView2ContextMenuRequestedEventArgs* argumen) {
    PenunjukCom<ICoreWebView2ContextMenuTarget> sasaran;
    HRESULT hr = argumen->get_ContextMenuTarget(sasaran.put());
    if (FAILED(hr)) return hr;
    // Success without an object counts as a failure too, so the menu ends up hidden rather than
    // shown unthinned.
    if (!sasaran) return E_POINTER;
    BOOL dapat_diedit = FALSE;
    if (FAILED(hr = sasaran->get_IsEditable(&dapat_diedit))) return hr;

    PenunjukCom<ICoreWebView2ContextMenuItemCollection> butir;
    if (FAILED(hr = argumen->get_MenuItems(butir.put()))) return hr;
    if (!butir) return E_POINTER;
    UINT32 jumlah = 0;
    if (FAILED(hr = butir->get_Count(&jumlah))) return hr;
    std::vector<std::string> nama;
    nama.reserve(jumlah);
    for (UINT32 i = 0; i < jumlah; ++i) {
        PenunjukCom<ICoreWebView2ContextMenuItem> satu;
        if (FAILED(hr = butir->GetValueAtIndex(i, satu.put()))) return hr;
        if (!satu) return E_POINTER;
        TeksCom n;
        if (FAILED(hr = satu->get_Name(n.put()))) return hr;
        // An item without a name still gets an entry, an empty one: `nama[i]` has to stay the name
        // of item i, because the choice is applied by index.
        nama.push_back(n.get() ? ke_utf8(n.get()) : std::string());
    }

    // With four items of which 0 and 2 stay, the loop below removes 3, then 1. The old item 2
    // slides down to index 1, but its turn has already passed.
    const PilihanMenuKonteks pilihan = pilih_menu_konteks(dapat_diedit != FALSE, nama);
    // Handled with no menu of our own: nothing shows.
    if (!pilihan.tampil) return argumen->put_Handled(TRUE);
    // From the last item back, so that every index still names its item.
    for (UINT32 i = jumlah; i-- > 0;)
        if (!pilihan.simpan[i] && FAILED(hr = butir->RemoveValueAtIndex(i))) return hr;
    return S_OK;
}

HRESULT pasang_menu_konteks(const PenunjukCom<ICoreWebView2>& web, ICoreWebView2Settings* pengaturan,
                            DaftarAcara& acara) {
    PenunjukCom<ICoreWebView2_11> web11;
    if (FAILED(web->QueryInterface(IID_ICoreWebView2_11, reinterpret_cast<void**>(web11.put()))) || !web11) {
        // A runtime older than the context-menu event: its menu cannot be thinned, so none.
        return pengaturan->put_AreDefaultContextMenusEnabled(FALSE);
    }
    auto penangan = buat_penangan<ICoreWebView2ContextMenuRequestedEventHandler>(
        [](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* argumen) noexcept -> HRESULT {
            return pangkas_menu_konteks(argumen);
        });
    EventRegistrationToken token{};
    const HRESULT hr = web11->add_ContextMenuRequested(penangan.get(), &token);
    if (FAILED(hr)) return hr;
    // A token means something only to the object that issued it, so the removal captures `web11`
    // along with it. It is added only once the registration has succeeded.
    acara.tambah([web11, token] { static_cast<void>(web11->remove_ContextMenuRequested(token)); });
    return S_OK;
}

}  // namespace

HRESULT pangkas_menu_konteks(ICoreWebView2ContextMenuRequestedEventArgs* argumen) noexcept {
    if (argumen == nullptr) return E_POINTER;
    HRESULT hr;
    // Building the list of names allocates and can throw; an exception leaving this noexcept
    // function would end the process.
    try {
        hr = pangkas_menu(argumen);
    } catch (...) {
        hr = E_UNEXPECTED;
    }
    // A menu that could not be read or thinned in full is not shown at all.
    if (FAILED(hr)) static_cast<void>(argumen->put_Handled(TRUE));
    return hr;
}

HRESULT kunci_tampilan(const PenunjukCom<ICoreWebView2>& web, DaftarAcara& acara) {
    PenunjukCom<ICoreWebView2Settings> pengaturan;
    HRESULT hr = web->get_Settings(pengaturan.put());
    if (FAILED(hr)) return hr;
    if (!pengaturan) return E_POINTER;
    if (FAILED(hr = kunci_pengaturan(pengaturan.get()))) return hr;
    // The settings go along because, without the menu event, the menu is switched off there
    // instead.
    return pasang_menu_konteks(web, pengaturan.get(), acara);
}

}  // namespace pelanto
