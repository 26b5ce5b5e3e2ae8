// WebView2.h includes "EventToken.h"; MinGW-w64 ships the same header as <eventtoken.h>, and
// the cross build runs on a case-sensitive file system. This folder is on the include path of
// the window host only.
#include <eventtoken.h>
