#pragma once
// The browser's own arguments the program starts WebView2 with. Chromium's native window
// occlusion tracking counts a window that shows nothing of the screen (the print view's,
// placed beyond every monitor) and every window while the screen is locked as occluded, and
// then stops drawing it: a receipt would never be drawn. The feature is turned off for the one
// browser both web views share.
//
// WebView2 appends what WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS and the AdditionalBrowserArguments
// policy say to the program's own, and Chromium reads only the last --disable-features: a
// list given there must carry the feature too.

#include <string>
#include <string_view>

namespace pelanto {

inline constexpr std::string_view FITUR_OKLUSI = "CalculateNativeWinOcclusion";

// `argumen` (a browser command line's switches) with `fitur` in its --disable-features: added
// to the last one there is (the one Chromium reads), or a new one at the end. Unchanged when
// it is already there.
std::string dengan_fitur_mati(std::string_view argumen, std::string_view fitur);

// Whether the --disable-features Chromium reads from `argumen` (the last) names `fitur`.
bool fitur_mati(std::string_view argumen, std::string_view fitur);

// The support log's line, once per start, on how the print view draws, from the arguments
// the browser was started with.
std::string peristiwa_cara_gambar_cetak(std::string_view argumen);

}  // namespace pelanto
