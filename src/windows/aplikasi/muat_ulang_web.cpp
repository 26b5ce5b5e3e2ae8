// Reloading the page by keyboard: F5 and Ctrl+R, the browser's own reload for those keys
// alone, while every other browser key stays off (kunci_tampilan.cpp). A cashier whose page
// broke mid-shift (the network dropped) gets it back without closing the program.

#include "inti/tombol_muat_ulang.h"
#include "windows/aplikasi/pemasangan_web.h"
#include "windows/aplikasi/penangan_com.h"

namespace pelanto {
namespace {

// The key as the cashier pressed it. The event carries no modifier state: the keyboard state
// of the UI thread, which WebView2 raises the event on while the key's message is handled,
// holds it.
HRESULT baca_tekan(ICoreWebView2AcceleratorKeyPressedEventArgs* argumen, TekanTombol& tekan) {
    UINT kunci = 0;
    HRESULT hr = argumen->get_VirtualKey(&kunci);
    if (FAILED(hr)) return hr;
    COREWEBVIEW2_PHYSICAL_KEY_STATUS status{};
    if (FAILED(hr = argumen->get_PhysicalKeyStatus(&status))) return hr;
    tekan.kunci_virtual = kunci;
    tekan.berulang = status.WasKeyDown != FALSE;
    tekan.ctrl = GetKeyState(VK_CONTROL) < 0;
    tekan.alt = GetKeyState(VK_MENU) < 0;
    tekan.shift = GetKeyState(VK_SHIFT) < 0;
    return S_OK;
}

HRESULT tangani_tombol(ICoreWebView2Controller* pengendali, ICoreWebView2AcceleratorKeyPressedEventArgs* argumen) {
    if (argumen == nullptr) return E_POINTER;
    COREWEBVIEW2_KEY_EVENT_KIND jenis{};
    HRESULT hr = argumen->get_KeyEventKind(&jenis);
    if (FAILED(hr)) return hr;
    // With Alt down a key comes as a system key: no reload either way.
    if (jenis != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN) return S_OK;
    TekanTombol tekan;
    if (FAILED(hr = baca_tekan(argumen, tekan))) return hr;
    if (!tombol_muat_ulang(tekan)) return S_OK;

    // The runtime reloads for this one key, the setting that turns browser keys off
    // notwithstanding.
    PenunjukCom<ICoreWebView2AcceleratorKeyPressedEventArgs2> argumen2;
    if (SUCCEEDED(argumen->QueryInterface(IID_ICoreWebView2AcceleratorKeyPressedEventArgs2,
                                          reinterpret_cast<void**>(argumen2.put()))) &&
        argumen2)
        return argumen2->put_IsBrowserAcceleratorKeyEnabled(TRUE);

    // A runtime too old to enable a single browser key: the page is reloaded here, and the
    // key marked handled so that the page does not see it either, as with the runtime's own.
    if (pengendali == nullptr) return E_POINTER;
    PenunjukCom<ICoreWebView2> web;
    if (FAILED(hr = pengendali->get_CoreWebView2(web.put()))) return hr;
    if (!web) return E_POINTER;
    if (FAILED(hr = web->Reload())) return hr;
    return argumen->put_Handled(TRUE);
}

}  // namespace

HRESULT pasang_muat_ulang_web(DaftarAcara& acara, const PenunjukCom<ICoreWebView2Controller>& pengendali) {
    auto penangan = buat_penangan<ICoreWebView2AcceleratorKeyPressedEventHandler>(
        [](ICoreWebView2Controller* pengirim, ICoreWebView2AcceleratorKeyPressedEventArgs* argumen) -> HRESULT {
            return tangani_tombol(pengirim, argumen);
        });
    return daftarkan(acara, pengendali, &ICoreWebView2Controller::add_AcceleratorKeyPressed,
                     &ICoreWebView2Controller::remove_AcceleratorKeyPressed, penangan);
}

}  // namespace pelanto
