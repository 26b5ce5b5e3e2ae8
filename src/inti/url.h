#pragma once
// The parts of a URL that the navigation decision and the access check look at, read the
// way the URL Standard reads them. The web view hands over canonical URLs, so there is no
// IDNA work: a host that is not ASCII after percent-decoding is refused, as is anything
// this reader cannot take apart.

#include <optional>
#include <string>
#include <string_view>

namespace pelanto {

struct BagianUrl {
    std::string skema;  // lower case, without the ':'
    bool khusus = false;  // http, https, ws, wss, ftp, file
    bool ada_host = false;
    std::string host;  // ASCII lower case, as the standard serialises it
    int port = -1;     // the port, or the scheme's default; -1 where there is none
};

// The text that the reader judges: leading and trailing C0 controls and spaces removed, and
// tabs and line breaks removed anywhere, as the URL Standard's parser does first.
std::string bersihkan_url(std::string_view url);

// nullopt: not a URL this reader accepts. Reads bersihkan_url(url).
std::optional<BagianUrl> urai_url(std::string_view url);

}  // namespace pelanto
