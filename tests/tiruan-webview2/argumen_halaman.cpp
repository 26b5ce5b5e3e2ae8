/*
 * Provides the function tables for the arguments of a completed navigation, a script dialog and a
 * starting download. The completed navigation is read-only, whereas the dialog and the download
 * also collect answers: a handler's setters change the object's fields, and the code that raised
 * the event reads those fields after the handlers return. Each constructor hands its table to
 * ObjekTunggal, so the table is built when the first object of that type is made and shared by
 * later ones.
 */
#include "argumen_halaman.h"

#include "teks.h"

namespace tiruan {
namespace {

using ISelesai = ICoreWebView2NavigationCompletedEventArgs;
using IDialog = ICoreWebView2ScriptDialogOpeningEventArgs;
using IUnduh = ICoreWebView2DownloadStartingEventArgs;

// Success and error status are stored separately and never checked against each other; the
// constructor's caller has to pass a pair that agrees.
const Tabel<ISelesai>* tabel_selesai() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<ISelesai>, ISelesai>();
        t.get_IsSuccess = [](ISelesai* p, BOOL* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenNavigasiSelesai>(p)->berhasil);
        };
        t.get_WebErrorStatus = [](ISelesai* p, COREWEBVIEW2_WEB_ERROR_STATUS* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenNavigasiSelesai>(p)->galat);
        };
        t.get_NavigationId = [](ISelesai* p, UINT64* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenNavigasiSelesai>(p)->id);
        };
        return t;
    }();
    return &t;
}

// Accepting and setting the result text are independent: put_ResultText does not accept the
// dialog, and Accept leaves the text alone. The raiser has to look at diterima as well as
// teks_hasil.
const Tabel<IDialog>* tabel_dialog() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IDialog>, IDialog>();
        t.get_Uri = [](IDialog* p, LPWSTR* keluar) -> HRESULT { return serahkan_teks(dari<ArgumenDialog>(p)->uri, keluar); };
        t.get_Kind = [](IDialog* p, COREWEBVIEW2_SCRIPT_DIALOG_KIND* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenDialog>(p)->jenis);
        };
        t.get_Message = [](IDialog* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenDialog>(p)->pesan, keluar);
        };
        // Only records the choice; nothing is sent to the page from here. There is no slot that
        // takes it back, so once one handler accepts, the dialog stays accepted.
        t.Accept = [](IDialog* p) -> HRESULT {
            dari<ArgumenDialog>(p)->diterima = true;
            return S_OK;
        };
        t.get_DefaultText = [](IDialog* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenDialog>(p)->teks_awal, keluar);
        };
        t.get_ResultText = [](IDialog* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenDialog>(p)->teks_hasil, keluar);
        };
        t.put_ResultText = [](IDialog* p, LPCWSTR nilai) -> HRESULT {
            // The conversion to UTF-8 may throw when memory runs out, and the exception must
            // become an HRESULT before it reaches the COM caller.
            return lindungi([&] {
                dari<ArgumenDialog>(p)->teks_hasil = ke_utf8(nilai);
                return S_OK;
            });
        };
        return t;
    }();
    return &t;
}

// Cancel and Handled are separate flags, both false at first, and setting one does not touch the
// other.
const Tabel<IUnduh>* tabel_unduh() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IUnduh>, IUnduh>();
        t.get_Cancel = [](IUnduh* p, BOOL* keluar) -> HRESULT { return tulis(keluar, dari<ArgumenUnduh>(p)->batal); };
        t.put_Cancel = [](IUnduh* p, BOOL nilai) -> HRESULT {
            dari<ArgumenUnduh>(p)->batal = nilai != FALSE;
            return S_OK;
        };
        t.get_Handled = [](IUnduh* p, BOOL* keluar) -> HRESULT { return tulis(keluar, dari<ArgumenUnduh>(p)->ditangani); };
        t.put_Handled = [](IUnduh* p, BOOL nilai) -> HRESULT {
            dari<ArgumenUnduh>(p)->ditangani = nilai != FALSE;
            return S_OK;
        };
        // Answers the path given at construction until a handler replaces it; there is one field,
        // so the proposed path is not kept after that.
        t.get_ResultFilePath = [](IUnduh* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenUnduh>(p)->jalur, keluar);
        };
        t.put_ResultFilePath = [](IUnduh* p, LPCWSTR nilai) -> HRESULT {
            return lindungi([&] {
                dari<ArgumenUnduh>(p)->jalur = ke_utf8(nilai);
                return S_OK;
            });
        };
        return t;
    }();
    return &t;
}

}  // namespace

ArgumenNavigasiSelesai::ArgumenNavigasiSelesai(bool b, COREWEBVIEW2_WEB_ERROR_STATUS g, UINT64 i)
    : ObjekTunggal(tabel_selesai()), berhasil(b), galat(g), id(i) {}

// The default text is copied into teks_awal before it is moved into teks_hasil, an order set by
// the field declarations in the class; swapping those would leave teks_awal with a moved-from
// string. Both start equal, so a prompt accepted without edits returns its default.
ArgumenDialog::ArgumenDialog(std::string u, COREWEBVIEW2_SCRIPT_DIALOG_KIND j, std::string p, std::string t)
    : ObjekTunggal(tabel_dialog()), uri(std::move(u)), jenis(j), pesan(std::move(p)), teks_awal(t), teks_hasil(std::move(t)) {}

ArgumenUnduh::ArgumenUnduh(std::string j) : ObjekTunggal(tabel_unduh()), jalur(std::move(j)) {}

}  // namespace tiruan
