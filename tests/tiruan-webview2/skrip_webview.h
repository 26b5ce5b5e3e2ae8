#pragma once
// The page's `chrome.webview`, added before every other document-start script: postMessage
// sends the message as JSON through a DevTools binding (taken and removed from the page's
// global at document start), and messages from the host arrive as "message" events through
// a hidden global that only the host calls.

#include <string>

namespace tiruan {

std::string skrip_webview(const std::string& nama_ikatan, const std::string& nama_terima);

}  // namespace tiruan
