/*
 * Implements the settings object through one static function table that all instances use; its
 * entries find their object again with dari and read or write its public fields. Script execution
 * and the user agent go further than the plain booleans: after storing the value they call the
 * callback given to the constructor, if there is one. The switches from baca_sakelar are taken at
 * construction and decide both whether changes are reported and which interface versions
 * cari_antarmuka admits.
 */
#include "pengaturan.h"

#include "sakelar.h"
#include "teks.h"

namespace tiruan {
namespace {

using I = ICoreWebView2Settings6;

// The setters pass the stored bool, not the caller's BOOL, so IsZoomControlEnabled set to 5 is
// reported as "pengaturan IsZoomControlEnabled true". Setting the same value twice reports it
// twice, as nothing compares it with the old one.
void lapor(const Pengaturan* d, const char* nama, bool nilai) {
    if (d->lapor) tulis_stderr(std::string("pengaturan ") + nama + (nilai ? " true" : " false"));
}

// The getter and setter of one boolean property.
#define TIRUAN_SIFAT(nama, anggota)                                                        \
    t.get_##nama = [](I* p, BOOL* keluar) -> HRESULT {                                     \
        return tulis(keluar, dari<Pengaturan>(p)->anggota);                                \
    };                                                                                     \
    t.put_##nama = [](I* p, BOOL nilai) -> HRESULT {                                       \
        auto* d = dari<Pengaturan>(p);                                                     \
        d->anggota = nilai != FALSE;                                                       \
        lapor(d, #nama, d->anggota);                                                       \
        return S_OK;                                                                       \
    }

const Tabel<I>* tabel() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<I>, I>();
        TIRUAN_SIFAT(IsWebMessageEnabled, pesan_web);
        TIRUAN_SIFAT(AreDefaultScriptDialogsEnabled, dialog_bawaan);
        TIRUAN_SIFAT(IsStatusBarEnabled, bilah_status);
        TIRUAN_SIFAT(AreDevToolsEnabled, alat_pengembang);
        TIRUAN_SIFAT(AreDefaultContextMenusEnabled, menu_konteks);
        TIRUAN_SIFAT(AreHostObjectsAllowed, objek_hos);
        TIRUAN_SIFAT(IsZoomControlEnabled, kendali_zoom);
        TIRUAN_SIFAT(IsBuiltInErrorPageEnabled, halaman_galat_bawaan);
        TIRUAN_SIFAT(AreBrowserAcceleratorKeysEnabled, akselerator_peramban);
        TIRUAN_SIFAT(IsPasswordAutosaveEnabled, simpan_sandi);
        TIRUAN_SIFAT(IsGeneralAutofillEnabled, isi_otomatis);
        TIRUAN_SIFAT(IsPinchZoomEnabled, zoom_cubit);
        TIRUAN_SIFAT(IsSwipeNavigationEnabled, navigasi_usap);
        t.get_IsScriptEnabled = [](I* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<Pengaturan>(p)->skrip);
        };
        t.put_IsScriptEnabled = [](I* p, BOOL nilai) -> HRESULT {
            return lindungi([&] {
                auto* d = dari<Pengaturan>(p);
                d->skrip = nilai != FALSE;
                lapor(d, "IsScriptEnabled", d->skrip);
                // The field is stored before the callback runs, so code reached from the callback
                // already reads the new value. An empty std::function is skipped because calling
                // one throws std::bad_function_call.
                if (d->terapkan_skrip) d->terapkan_skrip(d->skrip);
                return S_OK;
            });
        };
        t.get_UserAgent = [](I* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<Pengaturan>(p)->agen_pengguna, keluar);
        };
        t.put_UserAgent = [](I* p, LPCWSTR nilai) -> HRESULT {
            // Null is refused before anything changes, so the old agent stays in place and the
            // callback is not run.
            if (nilai == nullptr) return E_POINTER;
            return lindungi([&] {
                auto* d = dari<Pengaturan>(p);
                d->agen_pengguna = ke_utf8(nilai);
                if (d->terapkan_agen) d->terapkan_agen(d->agen_pengguna);
                return S_OK;
            });
        };
        return t;
    }();
    return &t;
}

#undef TIRUAN_SIFAT

}  // namespace

Pengaturan::Pengaturan(std::function<void(const std::string&)> agen, std::function<void(bool)> skrip)
    : terapkan_agen(std::move(agen)), terapkan_skrip(std::move(skrip)) {
    // The switches are copied into the object, so a later change to them does not reach settings
    // that already exist.
    const Sakelar sakelar = baca_sakelar();
    lapor = sakelar.lapor;
    runtime_lama_ = sakelar.runtime_lama;
    pasang(com_, tabel(), this);
}

void* Pengaturan::cari_antarmuka(REFIID iid) noexcept {
    // Each settings interface begins with the table of the one before, so one pointer
    // serves them all.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICoreWebView2Settings) ||
        IsEqualIID(iid, IID_ICoreWebView2Settings2))
        return com();
    // With runtime_lama_ on, a query for Settings3 to Settings6 falls through to null while
    // Settings2 still succeeds. The table holds the later entries either way; only the query is
    // refused.
    if (!runtime_lama_ && (IsEqualIID(iid, IID_ICoreWebView2Settings3) || IsEqualIID(iid, IID_ICoreWebView2Settings4) ||
                           IsEqualIID(iid, IID_ICoreWebView2Settings5) || IsEqualIID(iid, IID_ICoreWebView2Settings6)))
        return com();
    return nullptr;
}

}  // namespace tiruan
