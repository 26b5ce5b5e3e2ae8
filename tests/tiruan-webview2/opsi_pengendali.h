#pragma once
// ICoreWebView2ControllerOptions, from ICoreWebView2Environment10: a profile's name and
// whether it is InPrivate, kept as values. A controller made with them is reported (with
// TIRUAN_WEBVIEW2_LAPOR=1: "profil NAME inprivate 0|1"); every web view here has a browser
// context of its own either way, so two views of one profile do not share it as in Edge.

#include <string>

#include "webview2_c.h"

namespace tiruan {

class OpsiPengendali final
    : public ObjekTunggal<ICoreWebView2ControllerOptions, IID_ICoreWebView2ControllerOptions> {
public:
    OpsiPengendali();

    std::string profil;
    bool pribadi = false;
};

}  // namespace tiruan
