#pragma once
// The event arguments the stand-in raises, and the web resource request and response they
// carry. Each holds plain values that the core web view reads back once the handlers have
// returned. Methods the program does not call answer E_NOTIMPL.

#include <optional>
#include <string>

#include "webview2_c.h"

namespace tiruan {

class PermintaanSumber final
    : public ObjekTunggal<ICoreWebView2WebResourceRequest, IID_ICoreWebView2WebResourceRequest> {
public:
    PermintaanSumber(std::string uri, std::string metode);
    std::string uri, metode;
};

class TanggapanSumber final
    : public ObjekTunggal<ICoreWebView2WebResourceResponse, IID_ICoreWebView2WebResourceResponse> {
public:
    TanggapanSumber(IStream* isi, int status, std::string alasan, std::string tajuk);
    Com<IStream> isi;
    int status;
    std::string alasan;
    std::string tajuk;  // "Name: value" lines joined by CRLF
};

class ArgumenSumber final : public ObjekTunggal<ICoreWebView2WebResourceRequestedEventArgs,
                                                IID_ICoreWebView2WebResourceRequestedEventArgs> {
public:
    ArgumenSumber(std::string uri, std::string metode, COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks);
    Com<ICoreWebView2WebResourceRequest> permintaan;
    Com<ICoreWebView2WebResourceResponse> tanggapan;  // set by a handler
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT konteks;
};

class ArgumenNavigasi final : public ObjekTunggal<ICoreWebView2NavigationStartingEventArgs,
                                                  IID_ICoreWebView2NavigationStartingEventArgs> {
public:
    ArgumenNavigasi(std::string uri, bool dialihkan, UINT64 id);
    std::string uri;
    bool dialihkan;
    UINT64 id;
    bool batal = false;
};

class ArgumenJendelaBaru final : public ObjekTunggal<ICoreWebView2NewWindowRequestedEventArgs,
                                                     IID_ICoreWebView2NewWindowRequestedEventArgs> {
public:
    ArgumenJendelaBaru(std::string uri, bool oleh_pengguna);
    std::string uri;
    bool oleh_pengguna;
    bool ditangani = false;
};

class ArgumenPesan final : public ObjekTunggal<ICoreWebView2WebMessageReceivedEventArgs,
                                               IID_ICoreWebView2WebMessageReceivedEventArgs> {
public:
    ArgumenPesan(std::string sumber, std::string json);
    std::string sumber, json;
};

class ArgumenProsesGagal final : public ObjekTunggal<ICoreWebView2ProcessFailedEventArgs,
                                                     IID_ICoreWebView2ProcessFailedEventArgs> {
public:
    explicit ArgumenProsesGagal(COREWEBVIEW2_PROCESS_FAILED_KIND jenis);
    COREWEBVIEW2_PROCESS_FAILED_KIND jenis;
};

// The browser went: its exit was not a normal one.
class ArgumenPerambanKeluar final : public ObjekTunggal<ICoreWebView2BrowserProcessExitedEventArgs,
                                                       IID_ICoreWebView2BrowserProcessExitedEventArgs> {
public:
    ArgumenPerambanKeluar();
};

class ArgumenMemuat final : public ObjekTunggal<ICoreWebView2ContentLoadingEventArgs,
                                                IID_ICoreWebView2ContentLoadingEventArgs> {
public:
    ArgumenMemuat(bool halaman_galat, UINT64 id);
    bool halaman_galat;
    UINT64 id;
};

}  // namespace tiruan
