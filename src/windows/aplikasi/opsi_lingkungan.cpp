/*
 * Supplies the options a WebView2 environment is created with, and the browser arguments that go
 * into them. The options are a hand-written COM object that counts its own references and keeps
 * its texts as wide strings; each getter hands out a fresh copy and each text setter replaces the
 * stored one. The arguments turn off one browser feature, and working them out may also rewrite
 * this process's environment variable, so that has to happen before the environment is created.
 */
#include "windows/aplikasi/opsi_lingkungan.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <new>

#include "inti/argumen_peramban.h"
#include "windows/aplikasi/teks_lebar.h"

namespace pelanto {
namespace {

// The SDK version this program is built against: the oldest runtime it accepts, as the loader
// assumes when no options are given.
constexpr const wchar_t* VERSI_TARGET = L"144.0.3719.77";

// A copy of `teks` the caller frees with CoTaskMemFree, as the interface asks.
HRESULT salin(const std::wstring& teks, LPWSTR* keluar) noexcept {
    if (keluar == nullptr) return E_POINTER;
    // The terminating null is counted in: a text of 3 characters takes (3 + 1) * 2 = 8 bytes, and
    // an empty one still gets 2, so the caller receives a valid string, not null.
    const std::size_t bita = (teks.size() + 1) * sizeof(wchar_t);
    *keluar = static_cast<LPWSTR>(CoTaskMemAlloc(bita));
    if (*keluar == nullptr) return E_OUTOFMEMORY;
    std::copy(teks.c_str(), teks.c_str() + teks.size() + 1, *keluar);
    return S_OK;
}

class OpsiLingkungan final : public ICoreWebView2EnvironmentOptions {
public:
    explicit OpsiLingkungan(std::wstring argumen) : argumen_(std::move(argumen)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** keluar) noexcept override {
        if (keluar == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICoreWebView2EnvironmentOptions)) {
            *keluar = static_cast<ICoreWebView2EnvironmentOptions*>(this);
            AddRef();
            return S_OK;
        }
        *keluar = nullptr;
        // The output is nulled before refusing, as COM requires. Interfaces added to the class
        // must also be listed in the test above, or callers cannot reach them.
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++acuan_; }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        // The decremented value is kept in a local because the object may be gone by the return;
        // reading `acuan_` again there would touch freed memory.
        const ULONG n = --acuan_;
        if (n == 0) delete this;
        return n;
    }

    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* keluar) noexcept override {
        return salin(argumen_, keluar);
    }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR nilai) noexcept override {
        return simpan(nilai, argumen_);
    }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* keluar) noexcept override { return salin(bahasa_, keluar); }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR nilai) noexcept override { return simpan(nilai, bahasa_); }
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* keluar) noexcept override {
        return salin(versi_, keluar);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR nilai) noexcept override {
        return simpan(nilai, versi_);
    }
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* keluar) noexcept override {
        if (keluar == nullptr) return E_POINTER;
        *keluar = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL nilai) noexcept override {
        // Sign-on with the Windows account cannot be turned on: TRUE is refused, and FALSE is
        // accepted because it matches what the getter reports.
        return nilai ? E_INVALIDARG : S_OK;
    }

private:
    // Private, so that the object can end only through Release, not by a plain delete or on the
    // stack.
    ~OpsiLingkungan() = default;
    static HRESULT simpan(LPCWSTR nilai, std::wstring& ke) noexcept {
        try {
            // Null is stored as an empty text, since assigning a null pointer to a wstring is
            // undefined.
            ke = nilai ? nilai : L"";
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

    std::atomic<ULONG> acuan_{1};
    std::wstring argumen_;
    std::wstring bahasa_;
    std::wstring versi_ = VERSI_TARGET;
};

}  // namespace

PenunjukCom<ICoreWebView2EnvironmentOptions> buat_opsi_lingkungan(const std::wstring& argumen) {
    try {
        return PenunjukCom<ICoreWebView2EnvironmentOptions>(new OpsiLingkungan(argumen));
    } catch (...) {
        // Out of memory gives an empty pointer, which the caller has to check for.
        return {};
    }
}

std::wstring argumen_peramban_program() {
    static constexpr const wchar_t* NAMA = L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS";
    wchar_t buf[4096];
    const DWORD n = GetEnvironmentVariableW(NAMA, buf, static_cast<DWORD>(std::size(buf)));
    // On success the length excludes the terminator, so 4095 characters still fit; a longer value
    // returns the size needed, at least 4097, and is left untouched, as is an unset or empty one.
    if (n > 0 && n < std::size(buf)) {
        const std::string luar = ke_utf8(buf);
        // Only a value with its own --disable-features list that lacks this feature is rewritten,
        // because Chromium does not merge repeated lists of that switch.
        if (luar.find("--disable-features=") != std::string::npos && !fitur_mati(luar, FITUR_OKLUSI))
            static_cast<void>(SetEnvironmentVariableW(NAMA, ke_utf16(dengan_fitur_mati(luar, FITUR_OKLUSI)).c_str()));
    }
    return ke_utf16(dengan_fitur_mati("", FITUR_OKLUSI));
}

}  // namespace pelanto
