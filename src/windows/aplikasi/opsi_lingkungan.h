#pragma once
// The options the web views' one environment is created with (ICoreWebView2EnvironmentOptions):
// the browser's additional arguments; every other option keeps WebView2's default. Read by
// the loader while it creates the environment; any thread.

#include <string>

#include "windows/aplikasi/webview2.h"
#include "windows/pegangan.h"

namespace pelanto {

// A new options object (one reference) with `argumen` as its AdditionalBrowserArguments;
// null when it could not be made.
PenunjukCom<ICoreWebView2EnvironmentOptions> buat_opsi_lingkungan(const std::wstring& argumen);

// The arguments the program starts the browser with (inti/argumen_peramban.h). When
// WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS, which WebView2 appends to them, gives its own
// --disable-features, this process's copy of it is given the same feature, or Chromium would
// read that list alone.
std::wstring argumen_peramban_program();

}  // namespace pelanto
