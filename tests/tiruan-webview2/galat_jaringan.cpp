#include "galat_jaringan.h"

#include <map>

#include "pengaturan.h"
#include "tampilan.h"
#include "teks.h"

namespace tiruan {
namespace {

using IArgumen = ICoreWebView2ServerCertificateErrorDetectedEventArgs;

const Tabel<IArgumen>* tabel_sertifikat() {
    static const auto t = [] {
        auto t = tabel_dasar<Tabel<IArgumen>, IArgumen>();
        t.get_ErrorStatus = [](IArgumen* p, COREWEBVIEW2_WEB_ERROR_STATUS* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenSertifikat>(p)->status);
        };
        t.get_RequestUri = [](IArgumen* p, LPWSTR* keluar) -> HRESULT {
            return serahkan_teks(dari<ArgumenSertifikat>(p)->uri, keluar);
        };
        t.get_Action = [](IArgumen* p, COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION* keluar) -> HRESULT {
            return tulis(keluar, dari<ArgumenSertifikat>(p)->tindakan);
        };
        t.put_Action = [](IArgumen* p, COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION nilai) -> HRESULT {
            if (nilai < COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW ||
                nilai > COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT)
                return E_INVALIDARG;
            dari<ArgumenSertifikat>(p)->tindakan = nilai;
            return S_OK;
        };
        return t;
    }();
    return &t;
}

}  // namespace

COREWEBVIEW2_WEB_ERROR_STATUS status_dari_alasan_fetch(const std::string& alasan) {
    // Fetch.ErrorReason → Chromium's net error → WebView2's status by the status's documented
    // meaning. Edge's own table is not published; where Fetch merges several net errors
    // ("Failed"), the status is UNKNOWN, as for any net error the statuses do not name.
    static const std::map<std::string, COREWEBVIEW2_WEB_ERROR_STATUS> peta{
        {"Aborted", COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED},               // ERR_ABORTED
        {"TimedOut", COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT},                         // ERR_TIMED_OUT
        {"ConnectionClosed", COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED},      // ERR_CONNECTION_CLOSED
        {"ConnectionReset", COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET},         // ERR_CONNECTION_RESET
        {"ConnectionRefused", COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT},         // ERR_CONNECTION_REFUSED
        {"ConnectionAborted", COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED},     // ERR_CONNECTION_ABORTED
        {"ConnectionFailed", COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT},          // ERR_CONNECTION_FAILED
        {"NameNotResolved", COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED},   // ERR_NAME_NOT_RESOLVED
        {"InternetDisconnected", COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED},        // ERR_INTERNET_DISCONNECTED
        {"AddressUnreachable", COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE},    // ERR_ADDRESS_UNREACHABLE
    };
    const auto it = peta.find(alasan);
    return it == peta.end() ? COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN : it->second;
}

COREWEBVIEW2_WEB_ERROR_STATUS status_dari_galat_sertifikat(const std::string& galat) {
    static const std::map<std::string, COREWEBVIEW2_WEB_ERROR_STATUS> peta{
        {"ERR_CERT_COMMON_NAME_INVALID", COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT},
        {"ERR_CERT_DATE_INVALID", COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED},
        {"ERR_CERT_REVOKED", COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED},
        {"ERR_BAD_SSL_CLIENT_AUTH_CERT", COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS},
    };
    const auto it = peta.find(galat);
    // Every other certificate error (an untrusted authority, a weak key, no transparency...)
    // is the catch-all the status's documentation lists them under.
    return it == peta.end() ? COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID : it->second;
}

ArgumenSertifikat::ArgumenSertifikat(COREWEBVIEW2_WEB_ERROR_STATUS s, std::string u)
    : ObjekTunggal(tabel_sertifikat()), status(s), uri(std::move(u)) {}

// WebView2 with its built-in error page off shows a blank page for a failed navigation and
// reports it; on, Edge's page shows and the report follows its load. Chromium's error page
// stands in for Edge's (a stderr line says so, for a test to see); off, the request is
// aborted instead, which leaves no error page at all.
void Tampilan::jawaban_dijeda(const Json& p) {
    const std::string id = p.value("requestId", std::string());
    const std::string alasan = p.value("responseErrorReason", std::string());
    const Json& permintaan = p["request"];
    const std::string url = permintaan.value("url", std::string()) + permintaan.value("urlFragment", std::string());
    const bool utama = p.value("resourceType", std::string()) == "Document" && p.value("frameId", std::string()) == frame_utama_;
    const UINT64 nav = utama && id_tunggu_ != 0 && url == url_tunggu_ ? id_tunggu_ : 0;
    if (alasan.empty() || nav == 0) {
        if (alasan.empty()) kirim("Fetch.continueRequest", {{"requestId", id}});
        else kirim("Fetch.failRequest", {{"requestId", id}, {"errorReason", alasan}});
        return;
    }
    if (nav == id_sertifikat_) {  // cancelled for its certificate, and already reported
        id_tunggu_ = 0;
        kirim("Fetch.failRequest", {{"requestId", id}, {"errorReason", "Aborted"}});
        return;
    }
    const auto status = status_dari_alasan_fetch(alasan);
    if (status == COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED) {
        kirim("Fetch.failRequest", {{"requestId", id}, {"errorReason", alasan}});
        return;
    }
    if (pengaturan_->halaman_galat_bawaan) {
        tulis_stderr("built-in error page shown: " + alasan);
        galat_tunggu_ = status;
        kirim("Fetch.failRequest", {{"requestId", id}, {"errorReason", alasan}});
        return;
    }
    id_tunggu_ = 0;
    kirim("Fetch.failRequest", {{"requestId", id}, {"errorReason", "Aborted"}});
    selesai_navigasi(false, status, nav);
}

// WebView2 reports a top-level navigation's failure with the certificate's status first, then
// raises ServerCertificateErrorDetected (ICoreWebView2_14 docs), for every request. Only
// ALWAYS_ALLOW proceeds; DEFAULT shows Edge's TLS warning page for a navigation (a stderr
// line here) and cancels any other request.
void Tampilan::sertifikat_ditolak(const Json& p) {
    const long long acara = p.value("eventId", 0LL);
    const std::string url = p.value("requestURL", std::string());
    const auto status = status_dari_galat_sertifikat(p.value("errorType", std::string()));
    const UINT64 nav = id_tunggu_ != 0 && url == url_tunggu_ ? id_tunggu_ : 0;
    if (nav != 0) {
        id_sertifikat_ = nav;
        selesai_navigasi(false, status, nav);
        if (tertutup_) return;
    }
    auto argumen = buat<ArgumenSertifikat>(status, url);
    sertifikat_salah.panggil(com(), argumen.get());
    if (tertutup_) return;
    const auto tindakan = dari<ArgumenSertifikat>(argumen.get())->tindakan;
    const bool lanjut = tindakan == COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW;
    if (lanjut) {
        id_sertifikat_ = 0;
        tulis_stderr("certificate error proceeded past: " + p.value("errorType", std::string()));
    } else if (nav != 0 && tindakan == COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT) {
        tulis_stderr("built-in certificate error page shown: " + p.value("errorType", std::string()));
    }
    kirim("Security.handleCertificateError", {{"eventId", acara}, {"action", lanjut ? "continue" : "cancel"}});
}

}  // namespace tiruan
