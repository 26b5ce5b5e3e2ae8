#pragma once
// The real SDK header in its C form. CINTERFACE comes from the build, for every file of the
// stand-in, so that Windows' own interfaces (IUnknown, IStream) take the same form.

#include "com.h"

#include <WebView2.h>
