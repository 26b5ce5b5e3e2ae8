/*
 * Turns the key reports of a page script into AcceleratorKeyPressed events and decides whether the
 * page should reload. The commands from ikatan and skrip share one random binding name and one
 * random world name, so the script finds its reporting function and saat_acara recognises its
 * calls. There the JSON payload is filtered by akselerator, translated into a virtual key, lParam
 * and key status, and put into an Argumen that the handlers may change. Its two flags are read for
 * the reload decision only after the handlers have returned.
 */
#include "tombol_akselerator.h"

#include "sakelar.h"
#include "teks.h"

namespace tiruan {
namespace {

using IArgumen = ICoreWebView2AcceleratorKeyPressedEventArgs2;

// Holds the data of one key event. The table's functions write only ditangani and peramban, and
// saat_acara reads both back afterwards.
class Argumen final : public ObjekTunggal<IArgumen, IID_ICoreWebView2AcceleratorKeyPressedEventArgs2> {
public:
    Argumen(COREWEBVIEW2_KEY_EVENT_KIND j, UINT vk, INT lp, COREWEBVIEW2_PHYSICAL_KEY_STATUS s, bool peramban);
    COREWEBVIEW2_KEY_EVENT_KIND jenis;
    UINT vk;
    INT lparam;
    COREWEBVIEW2_PHYSICAL_KEY_STATUS status;
    bool ditangani = false;
    bool peramban;

private:
    void* cari_antarmuka(REFIID iid) noexcept override {
        // The second interface begins with the first's table.
        if (IsEqualIID(iid, IID_ICoreWebView2AcceleratorKeyPressedEventArgs)) return com();
        return ObjekTunggal::cari_antarmuka(iid);
    }
};

// The table is built on first use and shared by every Argumen; being static, it keeps its address
// after the call returns.
const Tabel<IArgumen>* tabel_argumen() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IArgumen>, IArgumen>();
        t.get_KeyEventKind = [](IArgumen* p, COREWEBVIEW2_KEY_EVENT_KIND* keluar) -> HRESULT {
            return tulis(keluar, dari<Argumen>(p)->jenis);
        };
        t.get_VirtualKey = [](IArgumen* p, UINT* keluar) -> HRESULT { return tulis(keluar, dari<Argumen>(p)->vk); };
        t.get_KeyEventLParam = [](IArgumen* p, INT* keluar) -> HRESULT { return tulis(keluar, dari<Argumen>(p)->lparam); };
        t.get_PhysicalKeyStatus = [](IArgumen* p, COREWEBVIEW2_PHYSICAL_KEY_STATUS* keluar) -> HRESULT {
            return tulis(keluar, dari<Argumen>(p)->status);
        };
        t.get_Handled = [](IArgumen* p, BOOL* keluar) -> HRESULT { return tulis(keluar, dari<Argumen>(p)->ditangani); };
        t.put_Handled = [](IArgumen* p, BOOL nilai) -> HRESULT {
            dari<Argumen>(p)->ditangani = nilai != FALSE;
            return S_OK;
        };
        t.get_IsBrowserAcceleratorKeyEnabled = [](IArgumen* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<Argumen>(p)->peramban);
        };
        t.put_IsBrowserAcceleratorKeyEnabled = [](IArgumen* p, BOOL nilai) -> HRESULT {
            dari<Argumen>(p)->peramban = nilai != FALSE;
            return S_OK;
        };
        return t;
    }();
    return &t;
}

Argumen::Argumen(COREWEBVIEW2_KEY_EVENT_KIND j, UINT v, INT lp, COREWEBVIEW2_PHYSICAL_KEY_STATUS s, bool p)
    : ObjekTunggal(tabel_argumen()), jenis(j), vk(v), lparam(lp), status(s), peramban(p) {}

// The listener, in its isolated world: every key, as the page's document got it.
std::string skrip_pendengar(const std::string& ikatan) {
    // The binding name is spliced in as a quoted property key, so it must hold no quote or
    // backslash; the prefix and hex digits from nama_acak meet that. Where the binding is absent,
    // the script adds no listener.
    return R"JS((() => {
  const lapor = globalThis[')JS" + ikatan + R"JS('];
  if (typeof lapor !== 'function') return;
  const kirim = (e) => lapor(JSON.stringify({
    naik: e.type === 'keyup', kode: e.keyCode, kunci: e.key, tombol: e.code, ulang: e.repeat,
    ctrl: e.ctrlKey, alt: e.altKey, shift: e.shiftKey, lokasi: e.location,
  }));
  addEventListener('keydown', kirim, true);
  addEventListener('keyup', kirim, true);
})();)JS";
}

// WebView2's rule: Ctrl or Alt held, Escape, or a key that makes no character; never Shift.
bool akselerator(const Json& k) {
    const std::string kunci = k.value("kunci", std::string());
    if (kunci == "Shift") return false;
    if (k.value("ctrl", false) || k.value("alt", false) || kunci == "Escape") return true;
    // These names are longer than one character, so the length test below would take them for
    // accelerators. Ctrl+Enter has already returned true above.
    static const char* const BERAKSARA[] = {"Enter", "Tab", "Backspace", "Unidentified", "Dead", "Process"};
    for (const char* b : BERAKSARA)
        if (kunci == b) return false;
    // F5 is two ASCII bytes and passes; a is one byte and fails; é is two bytes, but the first is
    // 0xC3 with its high bit set, so it fails too.
    return kunci.size() > 1 && (kunci[0] & 0x80) == 0;  // a name, not one (maybe multibyte) character
}

// Tells whether the key carries Windows' extended-key flag, which separates the arrow keys, for
// example, from the numeric pad keys with the same scan codes.
bool diperpanjang(const std::string& tombol, int lokasi) {
    static const char* const TOMBOL[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp",
                                         "PageDown", "Insert", "Delete", "NumpadEnter", "NumpadDivide", "ContextMenu"};
    for (const char* t : TOMBOL)
        if (tombol == t) return true;
    return lokasi == 2 && (tombol == "ControlRight" || tombol == "AltRight");
}

}  // namespace

TombolAkselerator::TombolAkselerator()
    : dunia_(nama_acak("tiruan-tombol-")), ikatan_(nama_acak("__tiruanTombol")), lapor_(baca_sakelar().lapor) {}

Json TombolAkselerator::ikatan() const { return {{"name", ikatan_}, {"executionContextName", dunia_}}; }

Json TombolAkselerator::skrip() const { return {{"source", skrip_pendengar(ikatan_)}, {"worldName", dunia_}}; }

bool TombolAkselerator::saat_acara(const std::string& metode, const Json& p, ICoreWebView2Controller* pengirim,
                                   bool kunci_peramban, bool& muat_ulang) {
    // Cleared ahead of the early returns, so the caller's flag cannot keep an old value.
    muat_ulang = false;
    if (metode != "Runtime.bindingCalled" || p.value("name", std::string()) != ikatan_) return false;
    // With exceptions off, a broken payload becomes a discarded value, which is no object. The
    // event still counts as handled, because the binding name matched.
    const Json k = Json::parse(p.value("payload", std::string("{}")), nullptr, false);
    if (!k.is_object() || !akselerator(k)) return true;

    const bool naik = k.value("naik", false);
    const bool alt = k.value("alt", false), ctrl = k.value("ctrl", false);
    const UINT vk = k.value("kode", 0u);
    const std::string kunci = k.value("kunci", std::string());
    // Alt without Ctrl, and F10, come as system keys (WM_SYSKEYDOWN), as in Windows.
    const bool sistem = (alt && !ctrl) || vk == VK_F10;
    const auto jenis = naik ? (sistem ? COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_UP : COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP)
                            : (sistem ? COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN : COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN);
    COREWEBVIEW2_PHYSICAL_KEY_STATUS s{};
    s.RepeatCount = 1;
    s.ScanCode = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    s.IsExtendedKey = diperpanjang(k.value("tombol", std::string()), k.value("lokasi", 0));
    s.IsMenuKeyDown = alt;
    // A key going up was down just before, and so was one that auto-repeats; only a first press
    // gives false.
    s.WasKeyDown = naik || k.value("ulang", false);
    s.IsKeyReleased = naik;
    // F5 with scan code 0x3F gives 0x003F0001 going down and 0xC03F0001 going up, where bits 30
    // and 31 are added.
    const UINT32 lparam = s.RepeatCount | (s.ScanCode & 0xFF) << 16 | (s.IsExtendedKey ? 1u : 0u) << 24 |
                          (s.IsMenuKeyDown ? 1u : 0u) << 29 | (s.WasKeyDown ? 1u : 0u) << 30 |
                          (s.IsKeyReleased ? 1u : 0u) << 31;

    auto argumen = buat<Argumen>(jenis, vk, static_cast<INT>(lparam), s, kunci_peramban);
    if (pengirim) ditekan.panggil(pengirim, reinterpret_cast<ICoreWebView2AcceleratorKeyPressedEventArgs*>(argumen.get()));
    const auto* a = dari<Argumen>(argumen.get());
    // The key code of a letter key is its capital letter, so 'R' matches with or without Shift.
    const bool tombol_muat = vk == VK_F5 || (ctrl && !alt && vk == 'R');
    muat_ulang = !naik && tombol_muat && !a->ditangani && a->peramban;
    if (lapor_)
        tulis_stderr("akselerator " + Json{{"vk", vk},
                                           {"jenis", static_cast<int>(jenis)},
                                           {"ditangani", a->ditangani},
                                           {"peramban", a->peramban},
                                           {"muat_ulang", muat_ulang}}
                                          .dump());
    return true;
}

}  // namespace tiruan
