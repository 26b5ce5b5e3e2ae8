#pragma once
// A top-level navigation that fails on the network or on a certificate, as WebView2 reports
// it: the status WebView2 gives for Chromium's error, and the arguments of
// ServerCertificateErrorDetected. Sources for the mapping are in README.md.

#include <string>

#include "webview2_c.h"

namespace tiruan {

// The status for a failure that CDP's Fetch domain reports at the response stage
// (Fetch.ErrorReason, itself a grouping of Chromium's net errors).
COREWEBVIEW2_WEB_ERROR_STATUS status_dari_alasan_fetch(const std::string& alasan);

// The status for a certificate error that CDP's Security.certificateError names
// (Chromium's net error, "ERR_CERT_DATE_INVALID" and the like).
COREWEBVIEW2_WEB_ERROR_STATUS status_dari_galat_sertifikat(const std::string& galat);

class ArgumenSertifikat final : public ObjekTunggal<ICoreWebView2ServerCertificateErrorDetectedEventArgs,
                                                    IID_ICoreWebView2ServerCertificateErrorDetectedEventArgs> {
public:
    ArgumenSertifikat(COREWEBVIEW2_WEB_ERROR_STATUS status, std::string uri);
    COREWEBVIEW2_WEB_ERROR_STATUS status;
    std::string uri;
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION tindakan = COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT;
};

}  // namespace tiruan
