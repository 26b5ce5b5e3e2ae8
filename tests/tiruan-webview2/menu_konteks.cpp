/*
 * Raises ContextMenuRequested for a web view from what a script inside its pages reports. The
 * watcher from skrip() sends a JSON report of each contextmenu event through the binding that
 * ikatan() describes, and saat_acara() recognises that report by the binding's name. It turns the
 * report into a target, builds a menu to suit, passes both to the handlers in `diminta`, and then
 * reads back what they changed. The COM objects are small classes whose method tables hold
 * captureless lambdas that find their owner with dari<>. No menu is drawn: the outcome goes to
 * stderr when reporting is on.
 */
#include "menu_konteks.h"

#include <cstring>
#include <random>
#include <vector>

#include "sakelar.h"
#include "tampilan.h"
#include "teks.h"

namespace tiruan {
namespace {

using IButir = ICoreWebView2ContextMenuItem;
using IKumpulan = ICoreWebView2ContextMenuItemCollection;
using ISasaran = ICoreWebView2ContextMenuTarget;
using IArgumen = ICoreWebView2ContextMenuRequestedEventArgs;

class Kumpulan;

// One menu entry. The constructor sets everything but `anak`, which buat_menu() attaches
// afterwards to a submenu and leaves empty on other kinds.
class Butir final : public ObjekTunggal<IButir, IID_ICoreWebView2ContextMenuItem> {
public:
    Butir(std::string nama, std::string label, INT32 id, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND jenis);
    std::string nama, label;
    INT32 id;
    COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND jenis;
    Com<IKumpulan> anak;  // a submenu's items
};

// An ordered list that holds a reference to each of its items. One class serves both the top-level
// menu and a submenu. Handlers edit the list in place, so saat_acara() sees their changes without
// anything being copied back.
class Kumpulan final : public ObjekTunggal<IKumpulan, IID_ICoreWebView2ContextMenuItemCollection> {
public:
    Kumpulan();
    std::vector<Com<IButir>> isi;
};

// What lay under the pointer. For the link, its text, the media source and the selection, an empty
// string means absent: the get_Has methods work from that, so there are no separate flags to keep
// in step.
class Sasaran final : public ObjekTunggal<ISasaran, IID_ICoreWebView2ContextMenuTarget> {
public:
    Sasaran();
    COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND jenis = COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_PAGE;
    bool dapat_diedit = false, bingkai_utama = true;
    std::string halaman, bingkai, tautan, teks_tautan, sumber, seleksi;
};

// Carries one request out to the handlers and their answer back. They all receive the same object,
// so a later handler sees, and can overwrite, what an earlier one set.
class Argumen final : public ObjekTunggal<IArgumen, IID_ICoreWebView2ContextMenuRequestedEventArgs> {
public:
    Argumen(Com<IKumpulan> butir, Com<ISasaran> sasaran, POINT letak);
    Com<IKumpulan> butir;
    Com<ISasaran> sasaran;
    POINT letak;
    // Stays -1 until a handler picks a command; buat_menu() numbers its items from 50100, so none
    // of them has this value.
    INT32 perintah = -1;
    bool ditangani = false;
};

// The static table is built on the first call and shared by every Butir, so its lambdas keep no
// state and reach the item through `p`. It has to be static because the objects go on using it
// after this function returns. The three tables below are built the same way.
const Tabel<IButir>* tabel_butir() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IButir>, IButir>();
        t.get_Name = [](IButir* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<Butir>(p)->nama, keluar); };
        t.get_Label = [](IButir* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<Butir>(p)->label, keluar); };
        t.get_CommandId = [](IButir* p, INT32* keluar) -> HRESULT {
            return tulis(keluar, dari<Butir>(p)->id);
        };
        t.get_Kind = [](IButir* p, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND* keluar) -> HRESULT {
            return tulis(keluar, dari<Butir>(p)->jenis);
        };
        // This and the next answer are constants, since items carry no enabled or ticked state:
        // "undo" reads as enabled even when there is nothing to undo.
        t.get_IsEnabled = [](IButir*, BOOL* keluar) -> HRESULT { return tulis(keluar, true); };
        t.get_IsChecked = [](IButir*, BOOL* keluar) -> HRESULT { return tulis(keluar, false); };
        t.get_Children = [](IButir* p, IKumpulan** keluar) -> HRESULT { return serahkan(dari<Butir>(p)->anak, keluar); };
        return t;
    }();
    return &t;
}

const Tabel<IKumpulan>* tabel_kumpulan() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IKumpulan>, IKumpulan>();
        t.get_Count = [](IKumpulan* p, UINT32* keluar) -> HRESULT {
            return tulis(keluar, static_cast<UINT32>(dari<Kumpulan>(p)->isi.size()));
        };
        t.GetValueAtIndex = [](IKumpulan* p, UINT32 i, IButir** keluar) -> HRESULT {
            const auto& isi = dari<Kumpulan>(p)->isi;
            if (i >= isi.size()) return E_INVALIDARG;
            return serahkan(isi[i], keluar);
        };
        t.RemoveValueAtIndex = [](IKumpulan* p, UINT32 i) -> HRESULT {
            auto& isi = dari<Kumpulan>(p)->isi;
            if (i >= isi.size()) return E_INVALIDARG;
            // Drops the list's reference and moves later items down by one, so a loop that removes
            // several must run from the end or stay on the same index after each removal.
            isi.erase(isi.begin() + i);
            return S_OK;
        };
        t.InsertValueAtIndex = [](IKumpulan* p, UINT32 i, IButir* butir) -> HRESULT {
            if (butir == nullptr) return E_POINTER;
            // Growing the vector can throw, and a C++ exception must not leave a COM method, hence
            // the lindungi() wrapper.
            return lindungi([&]() -> HRESULT {
                auto& isi = dari<Kumpulan>(p)->isi;
                // An index equal to the size is allowed and appends, unlike in the two methods
                // above: with 9 items, 9 is accepted and 10 refused.
                if (i > isi.size()) return E_INVALIDARG;
                isi.insert(isi.begin() + i, Com<IButir>(butir, true));
                return S_OK;
            });
        };
        return t;
    }();
    return &t;
}

const Tabel<ISasaran>* tabel_sasaran() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<ISasaran>, ISasaran>();
        t.get_Kind = [](ISasaran* p, COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND* keluar) -> HRESULT {
            return tulis(keluar, dari<Sasaran>(p)->jenis);
        };
        t.get_IsEditable = [](ISasaran* p, BOOL* keluar) -> HRESULT { return tulis(keluar, dari<Sasaran>(p)->dapat_diedit); };
        t.get_IsRequestedForMainFrame = [](ISasaran* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<Sasaran>(p)->bingkai_utama);
        };
        t.get_PageUri = [](ISasaran* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<Sasaran>(p)->halaman, keluar); };
        t.get_FrameUri = [](ISasaran* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<Sasaran>(p)->bingkai, keluar); };
        t.get_HasLinkUri = [](ISasaran* p, BOOL* keluar) -> HRESULT { return tulis(keluar, !dari<Sasaran>(p)->tautan.empty()); };
        t.get_LinkUri = [](ISasaran* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<Sasaran>(p)->tautan, keluar); };
        t.get_HasLinkText = [](ISasaran* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, !dari<Sasaran>(p)->teks_tautan.empty());
        };
        t.get_LinkText = [](ISasaran* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<Sasaran>(p)->teks_tautan, keluar);
        };
        t.get_HasSourceUri = [](ISasaran* p, BOOL* keluar) -> HRESULT { return tulis(keluar, !dari<Sasaran>(p)->sumber.empty()); };
        t.get_SourceUri = [](ISasaran* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<Sasaran>(p)->sumber, keluar); };
        t.get_HasSelection = [](ISasaran* p, BOOL* keluar) -> HRESULT { return tulis(keluar, !dari<Sasaran>(p)->seleksi.empty()); };
        t.get_SelectionText = [](ISasaran* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<Sasaran>(p)->seleksi, keluar);
        };
        return t;
    }();
    return &t;
}

const Tabel<IArgumen>* tabel_argumen() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IArgumen>, IArgumen>();
        t.get_MenuItems = [](IArgumen* p, IKumpulan** keluar) -> HRESULT { return serahkan(dari<Argumen>(p)->butir, keluar); };
        t.get_ContextMenuTarget = [](IArgumen* p, ISasaran** keluar) -> HRESULT {
            return serahkan(dari<Argumen>(p)->sasaran, keluar);
        };
        t.get_Location = [](IArgumen* p, POINT* keluar) -> HRESULT {
            return tulis(keluar, dari<Argumen>(p)->letak);
        };
        t.put_SelectedCommandId = [](IArgumen* p, INT32 nilai) -> HRESULT {
            dari<Argumen>(p)->perintah = nilai;
            return S_OK;
        };
        t.get_SelectedCommandId = [](IArgumen* p, INT32* keluar) -> HRESULT {
            return tulis(keluar, dari<Argumen>(p)->perintah);
        };
        t.put_Handled = [](IArgumen* p, BOOL nilai) -> HRESULT {
            dari<Argumen>(p)->ditangani = nilai != FALSE;
            return S_OK;
        };
        t.get_Handled = [](IArgumen* p, BOOL* keluar) -> HRESULT { return tulis(keluar, dari<Argumen>(p)->ditangani); };
        return t;
    }();
    return &t;
}

// The constructors come after the tables because each needs its table function declared, while the
// table lambdas in turn need the complete class.
Butir::Butir(std::string n, std::string l, INT32 i, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND j)
    : ObjekTunggal(tabel_butir()), nama(std::move(n)), label(std::move(l)), id(i), jenis(j) {}
Kumpulan::Kumpulan() : ObjekTunggal(tabel_kumpulan()) {}
Sasaran::Sasaran() : ObjekTunggal(tabel_sasaran()) {}
Argumen::Argumen(Com<IKumpulan> b, Com<ISasaran> s, POINT l)
    : ObjekTunggal(tabel_argumen()), butir(std::move(b)), sasaran(std::move(s)), letak(l) {}

// The menu for what was under the pointer, in the order menus of this engine family list
// their items: link, image or media items first, then those of the kind, then the tools.
Com<IKumpulan> buat_menu(const Sasaran& s) {
    auto kumpulan = buat<Kumpulan>();
    auto& isi = dari<Kumpulan>(kumpulan.get())->isi;
    // Numbers run on through separators, submenus and their children, so an id depends on the
    // menu's make-up: "copy" is 50106 in a plain editable field but 50100 on selected text outside
    // a link. Code that looks for a command should match its name, not a fixed id.
    INT32 id = 50100;
    // The destination is a parameter so that a submenu's items draw on the same counter and stay
    // unique within the whole menu.
    auto tambah = [&](const char* nama, const char* label, std::vector<Com<IButir>>& ke) {
        ke.push_back(buat<Butir>(nama, label, id++, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND));
    };
    auto pemisah = [&] { isi.push_back(buat<Butir>("separator", "", id++, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR)); };
    // Tested apart from the kind, so a linked image gets both groups: the link's take 50100 to
    // 50102 and "saveImageAs" becomes 50103.
    if (!s.tautan.empty()) {
        tambah("openLinkInNewWindow", "Open link in new &window", isi);
        tambah("copyLinkLocation", "Copy &link", isi);
        pemisah();
    }
    if (s.jenis == COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_IMAGE) {
        tambah("saveImageAs", "Sa&ve image as", isi);
        tambah("copyImage", "Cop&y image", isi);
        tambah("copyImageLocation", "Copy image lin&k", isi);
        pemisah();
    } else if (s.jenis == COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_AUDIO ||
               s.jenis == COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_VIDEO) {
        tambah("loop", "&Loop", isi);
        tambah("showAllControls", "Show &controls", isi);
        tambah("saveMediaAs", "Sa&ve as", isi);
        pemisah();
    }
    // Editability is tested before the selection, so selected text inside an input gets the
    // editing commands, not the selected-text ones.
    if (s.dapat_diedit) {
        tambah("emoji", "&Emoji", isi);
        pemisah();
        tambah("undo", "&Undo", isi);
        tambah("redo", "&Redo", isi);
        pemisah();
        tambah("cut", "Cu&t", isi);
        tambah("copy", "&Copy", isi);
        tambah("paste", "&Paste", isi);
        tambah("pasteAndMatchStyle", "Paste as plain te&xt", isi);
        tambah("selectAll", "Select &all", isi);
    } else if (s.jenis == COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_SELECTED_TEXT) {
        tambah("copy", "&Copy", isi);
        tambah("copyLinkToHighlight", "Copy lin&k to highlight", isi);
        tambah("print", "&Print", isi);
    } else if (s.tautan.empty() && s.jenis == COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_PAGE) {
        // Reached for a plain page spot with no link. These items take 50100 to 50106, "copyLink"
        // inside the submenu 50107, the closing separator 50108 and "inspectElement" 50109.
        tambah("back", "&Back", isi);
        tambah("forward", "&Forward", isi);
        tambah("reload", "&Refresh", isi);
        pemisah();
        tambah("saveAs", "Save &as", isi);
        tambah("print", "&Print", isi);
        auto bagikan = buat<Butir>("share", "S&hare", id++, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SUBMENU);
        auto anak = buat<Kumpulan>();
        tambah("copyLink", "Copy &link", dari<Kumpulan>(anak.get())->isi);
        dari<Butir>(bagikan.get())->anak = std::move(anak);
        isi.push_back(std::move(bagikan));
    }
    pemisah();
    tambah("inspectElement", "&Inspect", isi);
    return kumpulan;
}

COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND jenis_dari(const std::string& jenis) {
    // These words must match the `jenis` values the watcher script sends. Its "halaman", like a
    // missing or unknown word, falls through to PAGE.
    if (jenis == "gambar") return COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_IMAGE;
    if (jenis == "teks") return COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_SELECTED_TEXT;
    if (jenis == "audio") return COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_AUDIO;
    if (jenis == "video") return COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_VIDEO;
    return COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_PAGE;
}

// The watcher, in its isolated world. It reads the event once dispatch is over, when the
// page's own listeners have had their say on `defaultPrevented`.
std::string skrip_pengamat(const std::string& ikatan) {
    // The binding's name is pasted as it is between single quotes, so it must hold no quote or
    // backslash. Where the binding is absent the script stops at once. Text in a field is cut from
    // its value, because getSelection() does not give it in every engine; types whose
    // selectionStart is null fall back to getSelection(). An image, video or audio element decides
    // `jenis` even when text is selected, though the selection is still sent. Coordinates are
    // rounded because saat_acara() reads them as integers.
    return R"JS((() => {
  const lapor = globalThis[')JS" + ikatan + R"JS('];
  if (typeof lapor !== 'function') return;
  const TEKS = ['text', 'search', 'url', 'tel', 'email', 'password', 'number'];
  const bidang = (el) => (el instanceof HTMLTextAreaElement ||
      (el instanceof HTMLInputElement && TEKS.includes(el.type))) && !el.readOnly && !el.disabled;
  const seleksi = (el) => {
    try {
      if (el && (el instanceof HTMLTextAreaElement || el instanceof HTMLInputElement) &&
          typeof el.selectionStart === 'number') return el.value.slice(el.selectionStart, el.selectionEnd);
    } catch (e) {}
    return String(getSelection() ?? '');
  };
  addEventListener('contextmenu', (e) => {
    setTimeout(() => {
      const t = e.target;
      const el = t instanceof Element ? t : (t && t.parentElement);
      const edit = !!el && (bidang(el) || el.isContentEditable);
      const a = el && el.closest('a[href]');
      const pilih = seleksi(el);
      let jenis = 'halaman', sumber = '';
      if (el instanceof HTMLImageElement) { jenis = 'gambar'; sumber = el.currentSrc || el.src; }
      else if (el instanceof HTMLVideoElement) { jenis = 'video'; sumber = el.currentSrc || el.src; }
      else if (el instanceof HTMLAudioElement) { jenis = 'audio'; sumber = el.currentSrc || el.src; }
      else if (pilih) jenis = 'teks';
      lapor(JSON.stringify({
        dicegah: e.defaultPrevented, x: Math.round(e.clientX), y: Math.round(e.clientY), edit, jenis,
        utama: window === top, bingkai: location.href, tautan: a ? a.href : '',
        teks_tautan: a ? a.textContent : '', sumber, seleksi: pilih,
      }));
    }, 0);
  }, true);
})();)JS";
}


// Defines the add and remove slots for one event; a table named `t` must be in scope. The list
// `diminta` is fixed in the body, so a second event passed through this macro would share the
// first one's handlers.
#define TIRUAN_ACARA_MENU(nama, H)                                                                     \
    t.add_##nama = [](ICoreWebView2_11* p, H* penangan, EventRegistrationToken* token) -> HRESULT {   \
        return lindungi([&] { return dari<Tampilan>(p)->menu_konteks.diminta.tambah(penangan, token); }); \
    };                                                                                                 \
    t.remove_##nama = [](ICoreWebView2_11* p, EventRegistrationToken token) -> HRESULT {               \
        return dari<Tampilan>(p)->menu_konteks.diminta.hapus(token);                                   \
    }

}  // namespace

// `dasar` must already be complete, because its slots are copied by value and later changes to it
// would not show here. Slots beyond the copied part keep what tabel_dasar() put there, apart from
// the event pair set below.
Tabel<ICoreWebView2_11> MenuKonteks::tabel_11(const Tabel<ICoreWebView2>* dasar) {
    auto t = tabel_dasar<Tabel<ICoreWebView2_11>, ICoreWebView2_11>();
    // ICoreWebView2_11's table starts with ICoreWebView2's, slot for slot. The owner is
    // found the same way through either interface.
    std::memcpy(static_cast<void*>(&t), dasar, sizeof *dasar);
    // These three must follow the memcpy, which has just overwritten them with the versions typed
    // for the base interface.
    t.QueryInterface = &tanya_com<ICoreWebView2_11>;
    t.AddRef = &tambah_ref_com<ICoreWebView2_11>;
    t.Release = &lepas_ref_com<ICoreWebView2_11>;
    TIRUAN_ACARA_MENU(ContextMenuRequested, ICoreWebView2ContextMenuRequestedEventHandler);
    return t;
}

#undef TIRUAN_ACARA_MENU

// Both names are chosen once per object and then reused, so the binding, the script and the check
// in saat_acara() agree. The reporting switch is also read just once, here.
MenuKonteks::MenuKonteks()
    : dunia_(nama_acak("tiruan-menu-")), ikatan_(nama_acak("__tiruanMenu")), lapor_(baca_sakelar().lapor) {}

// Shaped as the parameters of CDP's Runtime.addBinding. The context name must equal the worldName
// in skrip(); otherwise the watcher would find no function under its binding's name and quit
// without listening.
Json MenuKonteks::ikatan() const { return {{"name", ikatan_}, {"executionContextName", dunia_}}; }

Json MenuKonteks::skrip() const { return {{"source", skrip_pengamat(ikatan_)}, {"worldName", dunia_}}; }

bool MenuKonteks::saat_acara(const std::string& metode, const Json& p, ICoreWebView2* pengirim,
                             const std::string& sumber, bool menu_bawaan) {
    // False means the event is not for this object. From here on the result is true, even for a
    // report that can't be used, since the binding's name has already shown whose it is.
    if (metode != "Runtime.bindingCalled" || p.value("name", std::string()) != ikatan_) return false;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is dropped on the next line. A missing payload is read as "{}" and goes on with the
    // defaults below.
    const Json laporan = Json::parse(p.value("payload", std::string("{}")), nullptr, false);
    if (!laporan.is_object()) return true;

    auto sasaran = buat<Sasaran>();
    auto* s = dari<Sasaran>(sasaran.get());
    // value() fills in for missing keys but throws on a value of the wrong type, so the fields
    // sent by the script and the types read here must change together.
    s->jenis = jenis_dari(laporan.value("jenis", std::string()));
    s->dapat_diedit = laporan.value("edit", false);
    s->bingkai_utama = laporan.value("utama", true);
    // The page's address comes from the caller, while the frame's comes from the script's own
    // location.href; the two can differ for a menu opened inside an iframe.
    s->halaman = sumber;
    s->bingkai = laporan.value("bingkai", std::string());
    s->tautan = laporan.value("tautan", std::string());
    s->teks_tautan = laporan.value("teks_tautan", std::string());
    s->sumber = laporan.value("sumber", std::string());
    s->seleksi = laporan.value("seleksi", std::string());
    Json tentang{{"edit", s->dapat_diedit}, {"jenis", laporan.value("jenis", std::string())}, {"utama", s->bingkai_utama}};

    // `tampil` stays null when no built-in menu would appear: the page prevented it, built-in
    // menus are off, or a handler took it over.
    Json hasil{{"sasaran", tentang}, {"diangkat", false}, {"ditangani", false}, {"tampil", nullptr}};
    // A page that cancelled the event itself gets no menu, and the handlers are not called.
    if (laporan.value("dicegah", false)) {
        hasil["dicegah_halaman"] = true;
    } else if (menu_bawaan) {
        auto butir = buat_menu(*s);
        const POINT letak{laporan.value("x", 0), laporan.value("y", 0)};
        auto argumen = buat<Argumen>(butir, sasaran, letak);
        // Read before the call, because a handler may remove itself while running and leave the
        // list empty afterwards.
        const bool ada_penangan = !diminta.kosong();
        diminta.panggil(pengirim, argumen.get());
        hasil["diangkat"] = ada_penangan;
        // The handlers have returned by now, so their answer can be read straight away.
        const auto* a = dari<Argumen>(argumen.get());
        hasil["ditangani"] = a->ditangani;
        if (!a->ditangani) {
            Json tampil = Json::array();
            // Lists the top level as the handlers left it, separators included but not a submenu's
            // children. If one removed index 0 from the plain page menu, the list starts with
            // "forward" instead of "back".
            for (const auto& b : dari<Kumpulan>(a->butir.get())->isi) tampil.push_back(dari<Butir>(b.get())->nama);
            hasil["tampil"] = tampil;
        }
    }
    // The switch controls just this line; the handlers are called whether or not reporting is on.
    if (lapor_) tulis_stderr("menu konteks " + hasil.dump());
    return true;
}

}  // namespace tiruan
