#pragma once
// The one place the window host takes the WebView2 SDK from (the NuGet package that the
// bootstrap restores; see kompat/ for the one header MinGW-w64 names differently). The SDK's
// IID_ constants stand in for __uuidof, which MinGW's headers do not give these interfaces.

#include <windows.h>

#include <WebView2.h>
