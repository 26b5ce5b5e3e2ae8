#pragma once
// The completed and event handlers that WebView2 calls back: one small template for every
// handler interface of the SDK (each is IUnknown plus one Invoke), wrapping a C++ callable.
// Invoke is the boundary: nothing thrown gets past it, a throw answers E_UNEXPECTED.

#include <atomic>
#include <functional>
#include <new>
#include <utility>

#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

// The IID of a handler interface; one line per interface the host uses.
template <class I>
struct IidPenangan;
#define PELANTO_IID_PENANGAN(I)                                 \
    template <>                                                 \
    struct IidPenangan<I> {                                     \
        static const IID& nilai() noexcept { return IID_##I; }  \
    }
PELANTO_IID_PENANGAN(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler);
PELANTO_IID_PENANGAN(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler);
PELANTO_IID_PENANGAN(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler);
PELANTO_IID_PENANGAN(ICoreWebView2NavigationStartingEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2NewWindowRequestedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2WebResourceRequestedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2WebMessageReceivedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2ProcessFailedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2ContentLoadingEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2BrowserProcessExitedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2ContextMenuRequestedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2AcceleratorKeyPressedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2NavigationCompletedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2PermissionRequestedEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2ScriptDialogOpeningEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2DownloadStartingEventHandler);
PELANTO_IID_PENANGAN(ICoreWebView2CallDevToolsProtocolMethodCompletedHandler);
PELANTO_IID_PENANGAN(ICoreWebView2PrintCompletedHandler);
PELANTO_IID_PENANGAN(ICoreWebView2ExecuteScriptCompletedHandler);
PELANTO_IID_PENANGAN(ICoreWebView2CapturePreviewCompletedHandler);
PELANTO_IID_PENANGAN(ICoreWebView2ServerCertificateErrorDetectedEventHandler);
#undef PELANTO_IID_PENANGAN

template <class I, class Invoke>
class PenanganDasar;

template <class I, class... A>
class PenanganDasar<I, HRESULT (STDMETHODCALLTYPE I::*)(A...)> final : public I {
public:
    using Fungsi = std::function<HRESULT(A...)>;
    explicit PenanganDasar(Fungsi fungsi) : fungsi_(std::move(fungsi)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** keluar) noexcept override {
        if (keluar == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidPenangan<I>::nilai())) {
            *keluar = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *keluar = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++hitungan_; }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const ULONG sisa = --hitungan_;
        if (sisa == 0) delete this;
        return sisa;
    }
    HRESULT STDMETHODCALLTYPE Invoke(A... argumen) noexcept override {
        try {
            return fungsi_(argumen...);
        } catch (...) {
            return E_UNEXPECTED;
        }
    }

private:
    ~PenanganDasar() = default;  // only Release ends it

    std::atomic<ULONG> hitungan_{1};
    Fungsi fungsi_;
};

template <class I>
using PenanganCom = PenanganDasar<I, decltype(&I::Invoke)>;

// A new handler holding one reference, which the returned pointer owns.
template <class I, class F>
PenunjukCom<I> buat_penangan(F&& fungsi) {
    return PenunjukCom<I>(new PenanganCom<I>(typename PenanganCom<I>::Fungsi(std::forward<F>(fungsi))));
}

}  // namespace pelanto
