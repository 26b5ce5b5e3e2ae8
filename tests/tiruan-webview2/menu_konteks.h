#pragma once
// ContextMenuRequested, on ICoreWebView2_11, for the core web view that owns this object.
//
// Chromium's DevTools protocol reports no context menu, so a script of the stand-in's own,
// in an isolated world of every document (the page's scripts cannot see it), watches for the
// `contextmenu` event in its capturing phase and, once the event has been dispatched, reports
// through a binding of that world what was under the pointer: an editable field, an image,
// media, a link, a selection. For an event the page did not cancel the stand-in then raises
// ContextMenuRequested with a menu of its own making, named the way WebView2 names its items
// ("cut", "copy", "paste", "selectAll", "saveAs", ...), like the menus Edge shows but not
// copied from one. A menu the page cancelled (its own) raises nothing, as in WebView2; so
// does any menu while AreDefaultContextMenusEnabled is off (the stand-in's choice). No menu
// is ever drawn. With TIRUAN_WEBVIEW2_LAPOR set each request ends in one stderr line,
//   tiruan-webview2: menu konteks {"sasaran":{...},"diangkat":bool,"ditangani":bool,"tampil":[names]|null}
// where `tampil` is what WebView2 would show: null for no menu.
//
// The context-menu pair is part of the core web view's later interfaces (ICoreWebView2_11 and
// after), which the core web view hands out (see tampilan.h). UI thread only.

#include <string>

#include "daftar_penangan.h"
#include "sambungan_cdp.h"

namespace tiruan {

class MenuKonteks {
public:
    MenuKonteks();
    MenuKonteks(const MenuKonteks&) = delete;
    MenuKonteks& operator=(const MenuKonteks&) = delete;

    // ICoreWebView2_11's table: `dasar` (the core web view's ICoreWebView2 table, which it
    // begins with) and the context-menu pair, for an owner that is a Tampilan.
    static Tabel<ICoreWebView2_11> tabel_11(const Tabel<ICoreWebView2>* dasar);

    // The two DevTools commands that put the watcher into every new document, in order.
    Json ikatan() const;
    Json skrip() const;

    // An event of the page's session; true when it was the watcher's report, handled here.
    // `pengirim`: the web view the event is raised on; `sumber`: the page's address;
    // `menu_bawaan`: AreDefaultContextMenusEnabled.
    bool saat_acara(const std::string& metode, const Json& p, ICoreWebView2* pengirim, const std::string& sumber,
                    bool menu_bawaan);

    void kosongkan() noexcept { diminta.kosongkan(); }

    DaftarPenangan<ICoreWebView2ContextMenuRequestedEventHandler> diminta;

private:
    std::string dunia_, ikatan_;
    bool lapor_ = false;
};

}  // namespace tiruan
