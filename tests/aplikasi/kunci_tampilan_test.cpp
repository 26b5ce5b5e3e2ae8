/*
 * Hands pangkas_menu_konteks, which thins the web view's context menu, a request built from stack
 * fakes and checks what it leaves behind. The fake event arguments give out a fake target and a
 * fake item collection, and the collection gives out fake items, so the function makes its usual
 * COM calls without a web view. A value of Gagal picks the call that fails. A table of cases then
 * compares three results: the returned HRESULT, the handled flag and the names still in the
 * collection. The fakes hold plain pointers to one another, so they must stay alive until the call
 * has returned.
 */
#include "windows/aplikasi/kunci_tampilan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace pelanto {
namespace {

// The one step of reading or thinning the menu that fails, if any.
enum class Gagal { tidak, sasaran, dapat_diedit, butir, jumlah, satu_butir, nama, hapus };

// IUnknown for fakes that live on the test's stack.
template <class I>
struct Palsu : I {
    // Refuses whatever interface is asked for, IUnknown included, and nulls the out pointer as COM
    // requires, so the code under test has to manage with the interface it was handed.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** keluar) override {
        *keluar = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: Release does not reach 0 and deletes nothing, since the fake belongs to the
    // test's stack frame. Reference balance is not something these fakes measure.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Returns a string the way a COM getter does, in CoTaskMemAlloc memory that the caller owns and
// frees with CoTaskMemFree. The size is in bytes and counts the terminator: "cut" takes (3 + 1) *
// 2 = 8.
HRESULT teks_keluar(const std::wstring& teks, LPWSTR* keluar) {
    const std::size_t ukuran = (teks.size() + 1) * sizeof(wchar_t);
    *keluar = static_cast<LPWSTR>(CoTaskMemAlloc(ukuran));
    if (*keluar == nullptr) return E_OUTOFMEMORY;
    std::memcpy(*keluar, teks.c_str(), ukuran);
    return S_OK;
}

// A menu item with a name and nothing else. A method answering E_NOTIMPL has no value to give; if
// pangkas_menu_konteks comes to depend on one, it needs a real answer here first.
struct Butir final : Palsu<ICoreWebView2ContextMenuItem> {
    std::wstring nama;
    bool gagal = false;
    HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* k) override { return gagal ? E_FAIL : teks_keluar(nama, k); }
    HRESULT STDMETHODCALLTYPE get_Label(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CommandId(INT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Icon(IStream**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Children(ICoreWebView2ContextMenuItemCollection**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_CustomItemSelected(ICoreWebView2CustomItemSelectedEventHandler*,
                                                     EventRegistrationToken*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE remove_CustomItemSelected(EventRegistrationToken) override { return E_NOTIMPL; }
};

// The item list. Removals change isi in place, so after the call it holds the leftover menu. The
// items are borrowed and must outlive it.
struct Kumpulan final : Palsu<ICoreWebView2ContextMenuItemCollection> {
    std::vector<Butir*> isi;
    Gagal gagal = Gagal::tidak;
    HRESULT STDMETHODCALLTYPE get_Count(UINT32* k) override {
        if (gagal == Gagal::jumlah) return E_FAIL;
        *k = static_cast<UINT32>(isi.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 i, ICoreWebView2ContextMenuItem** k) override {
        // Fails inside the list, at "undo", so a function that removed items while reading would
        // already have dropped "emoji" or, going backwards, "inspectElement".
        if (gagal == Gagal::satu_butir && i == 1) return E_FAIL;
        if (i >= isi.size()) return E_INVALIDARG;
        *k = isi[i];
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32 i) override {
        // Fails on the second removal, with the first already done: a menu half thinned.
        if (gagal == Gagal::hapus && ++dihapus == 2) return E_FAIL;
        if (i >= isi.size()) return E_INVALIDARG;
        // Later items move down by one, so indices above i that a caller noted earlier are stale
        // after this; removing from the end keeps the lower ones valid.
        isi.erase(isi.begin() + i);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32, ICoreWebView2ContextMenuItem*) override { return E_NOTIMPL; }
    // Counts removal attempts, and only in the Gagal::hapus case, because the && above skips the
    // increment otherwise.
    int dihapus = 0;
};

struct Sasaran final : Palsu<ICoreWebView2ContextMenuTarget> {
    bool dapat_diedit = false;
    bool gagal = false;
    HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsEditable(BOOL* k) override {
        if (gagal) return E_FAIL;
        *k = dapat_diedit ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_IsRequestedForMainFrame(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_PageUri(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FrameUri(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HasLinkUri(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_LinkUri(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HasLinkText(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_LinkText(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HasSourceUri(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_SourceUri(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HasSelection(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_SelectionText(LPWSTR*) override { return E_NOTIMPL; }
};

struct Argumen final : Palsu<ICoreWebView2ContextMenuRequestedEventArgs> {
    Kumpulan* kumpulan = nullptr;
    Sasaran* sasaran = nullptr;
    Gagal gagal = Gagal::tidak;
    bool ditangani = false;
    HRESULT STDMETHODCALLTYPE get_MenuItems(ICoreWebView2ContextMenuItemCollection** k) override {
        if (gagal == Gagal::butir) return E_FAIL;
        *k = kumpulan;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ContextMenuTarget(ICoreWebView2ContextMenuTarget** k) override {
        if (gagal == Gagal::sasaran) return E_FAIL;
        *k = sasaran;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Location(POINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_SelectedCommandId(INT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL v) override {
        ditangani = v != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Handled(BOOL* k) override {
        *k = ditangani ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

TEST(KunciTampilanTest, MenuDipangkasAtauTidakTampil) {
    const std::vector<std::wstring> menu = {L"emoji", L"undo", L"cut", L"copy", L"paste", L"pasteAndMatchStyle",
                                            L"selectAll", L"inspectElement"};
    // Names have to match whole: "pasteAndMatchStyle" goes while "paste" stays.
    const std::vector<std::wstring> sunting = {L"cut", L"copy", L"paste", L"selectAll"};
    struct Kasus {
        const char* nama;
        bool dapat_diedit;
        Gagal gagal;
        bool berhasil;
        bool ditangani;
        std::vector<std::wstring> sisa;  // the items left for the runtime to show
    };
    // In the removal case the list has lost just "inspectElement": index 7 goes first, then
    // removing "pasteAndMatchStyle" at index 5 fails. This pins the order of removal from the end
    // to the front.
    const Kasus kasus[] = {
        {"a field", true, Gagal::tidak, true, false, sunting},
        // Nothing edited: handled, the runtime's list left as it was (it shows nothing).
        {"the page", false, Gagal::tidak, true, true, menu},
        // Any step failing: no menu at all rather than the browser's, even half thinned.
        {"target unreadable", true, Gagal::sasaran, false, true, menu},
        {"editable unreadable", true, Gagal::dapat_diedit, false, true, menu},
        {"items unreadable", true, Gagal::butir, false, true, menu},
        {"count unreadable", true, Gagal::jumlah, false, true, menu},
        {"one item unreadable", true, Gagal::satu_butir, false, true, menu},
        {"a name unreadable", true, Gagal::nama, false, true, menu},
        {"a removal failing", true, Gagal::hapus, false, true,
         {L"emoji", L"undo", L"cut", L"copy", L"paste", L"pasteAndMatchStyle", L"selectAll"}},
    };
    for (const auto& k : kasus) {
        // Sized before pointers are taken: growing the vector later could move the items and leave
        // kumpulan.isi dangling. The fakes are new for each case because removals alter the list.
        std::vector<Butir> butir(menu.size());
        Kumpulan kumpulan;
        for (std::size_t i = 0; i < menu.size(); ++i) {
            butir[i].nama = menu[i];
            kumpulan.isi.push_back(&butir[i]);
        }
        // The unreadable name is "copy", an item that would be kept, with items to remove on both
        // sides of it. The list is still expected whole, so the names must be read before the
        // first removal.
        butir[3].gagal = k.gagal == Gagal::nama;
        kumpulan.gagal = k.gagal;
        Sasaran sasaran;
        sasaran.dapat_diedit = k.dapat_diedit;
        sasaran.gagal = k.gagal == Gagal::dapat_diedit;
        Argumen argumen;
        argumen.kumpulan = &kumpulan;
        argumen.sasaran = &sasaran;
        argumen.gagal = k.gagal;

        // A failure is still expected to come with the handled flag set: the HRESULT reports the
        // error, the flag keeps the menu from showing.
        EXPECT_EQ(SUCCEEDED(pangkas_menu_konteks(&argumen)), k.berhasil) << k.nama;
        EXPECT_EQ(argumen.ditangani, k.ditangani) << k.nama;
        std::vector<std::wstring> sisa;
        // Reads the field rather than get_Name, which would fail for "copy" in the name case.
        for (const auto* b : kumpulan.isi) sisa.push_back(b->nama);
        EXPECT_EQ(sisa, k.sisa) << k.nama;
    }
    EXPECT_EQ(pangkas_menu_konteks(nullptr), E_POINTER);
}

}  // namespace
}  // namespace pelanto
