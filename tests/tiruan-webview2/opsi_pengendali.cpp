/*
 * Fills the function table behind the controller options object: setters write straight into the
 * object's public profile name and InPrivate flag, getters read them back, and no other part of
 * the program is told of a change.
 */
#include "opsi_pengendali.h"

#include "teks.h"

namespace tiruan {
namespace {

using I = ICoreWebView2ControllerOptions;

const Tabel<I>* tabel() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<I>, I>();
        t.get_ProfileName = [](I* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<OpsiPengendali>(p)->profil, keluar);
        };
        // A null name is not refused but stored as an empty string, so ke_utf8 is not called with
        // null here.
        t.put_ProfileName = [](I* p, LPCWSTR nilai) -> HRESULT {
            return lindungi([&] {
                dari<OpsiPengendali>(p)->profil = nilai ? ke_utf8(nilai) : std::string();
                return S_OK;
            });
        };
        t.get_IsInPrivateModeEnabled = [](I* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<OpsiPengendali>(p)->pribadi);
        };
        t.put_IsInPrivateModeEnabled = [](I* p, BOOL nilai) -> HRESULT {
            dari<OpsiPengendali>(p)->pribadi = nilai != FALSE;
            return S_OK;
        };
        return t;
    }();
    return &t;
}

}  // namespace

OpsiPengendali::OpsiPengendali() : ObjekTunggal(tabel()) {}

}  // namespace tiruan
