#pragma once
// AcceleratorKeyPressed, on the controller, for the core web view that owns this object.
//
// Chromium's DevTools protocol reports no key to its client, so a script of the stand-in's
// own, in an isolated world of every document (the page's scripts cannot see it), listens
// for keydown and keyup in their capturing phase on the window and reports each key through
// a binding of that world. A test presses keys in the page with Input.dispatchKeyEvent (or a
// page automation library's keyboard). Keys that WebView2 counts as accelerators are raised:
// any key while Ctrl or Alt is held, Escape, and keys that make no character (function keys,
// arrows, Home, Delete, ...), never Shift. The arguments carry the Windows virtual key, the
// WM_KEYDOWN-style lParam and its PhysicalKeyStatus (scan codes through MapVirtualKeyW), and,
// as ICoreWebView2AcceleratorKeyPressedEventArgs2, IsBrowserAcceleratorKeyEnabled (starting
// at the settings' AreBrowserAcceleratorKeysEnabled).
//
// After the handlers ran, a key down that is not Handled and whose browser key is enabled
// does what the browser would: F5 and Ctrl+R (with or without Shift or Ctrl+F5) reload the
// page (Page.reload). Other browser keys (find, print, zoom, history, dev tools) do nothing
// visible here. What this cannot show: Edge's own routing of keys (a Handled key still
// reaches the page's listeners here, since the report is made after the page saw the key),
// keys pressed while the page has no focus, and keys typed into the program's own window.
// With TIRUAN_WEBVIEW2_LAPOR set each raised key ends in one stderr line,
//   tiruan-webview2: akselerator {"vk":116,"jenis":0,"ditangani":false,"peramban":true,"muat_ulang":true}
// UI thread only.

#include <string>

#include "daftar_penangan.h"
#include "sambungan_cdp.h"

namespace tiruan {

class TombolAkselerator {
public:
    TombolAkselerator();

    // The two DevTools commands that put the listener into every new document, in order.
    Json ikatan() const;
    Json skrip() const;

    // An event of the page's session; true when it was the listener's report, handled here.
    // `pengirim`: the controller the event is raised on (null: nobody to tell, the key only
    // does what the browser would); `kunci_peramban`: AreBrowserAcceleratorKeysEnabled.
    // `muat_ulang` is set when the page should be reloaded.
    bool saat_acara(const std::string& metode, const Json& p, ICoreWebView2Controller* pengirim, bool kunci_peramban,
                    bool& muat_ulang);

    void kosongkan() noexcept { ditekan.kosongkan(); }

    DaftarPenangan<ICoreWebView2AcceleratorKeyPressedEventHandler> ditekan;

private:
    std::string dunia_, ikatan_;
    bool lapor_ = false;
};

}  // namespace tiruan
