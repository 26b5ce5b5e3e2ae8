// A host of the stand-in's own tests: loads WebView2Loader.dll from its folder (the stand-in)
// and drives it as a program would, one command per line of standard input (JSON), each
// answered by one line on standard output (JSON, with the command's "no"); events of the
// web views come as lines of their own ({"acara": ...}). Everything runs on the one UI
// thread that owns the environment; a reader thread only posts the lines to it.
//
// Commands: {"no", "perintah": ...}
//   lingkungan                               create the environment
//   pengendali {"v"}                         a controller; the web view is known as v from then on
//   daftar {"v", "batal_setelah"?, "terima_dialog"?, "teks_prompt"?, "batal_unduh"?,
//           "tombol": {"peramban": [vk...], "ditangani": [vk...]}?}
//                                            every event of v, reported; navigations after the
//                                            first `batal_setelah` ones are cancelled; with
//                                            "sertifikat" ("izinkan"|"batal") certificate errors
//                                            are answered ALWAYS_ALLOW or CANCEL
//   pengaturan {"v", "nama", "nilai"}        a boolean setting (AreDefaultScriptDialogsEnabled, ...)
//   teks {"v", "html"} | navigasi {"v", "url"} | muat_ulang {"v"} | tutup {"v"}
//   skrip {"v", "skrip"}                     AddScriptToExecuteOnDocumentCreated → {"hr", "id"}
//   cdp {"v", "metode", "parameter"}         CallDevToolsProtocolMethod → {"hr", "hasil"}
//   qi {"v", "antarmuka": "16"|"4"|"11"|"lingkungan6"}
//   cetak {"v", "printer", "lebar", "tinggi", "lanskap", "margin", "latar", "kepala", "salinan", "rentang"}
//                                            Print → {"hr", "status"}
//   pratinjau {"v", "lebar", "tinggi", "skala", "terlihat"}
//                                            ICoreWebView2Controller3 (raw px bounds lebar × tinggi,
//                                            RasterizationScale skala), IsVisible, then
//                                            CapturePreview (PNG) → {"hr", "lebar", "tinggi"} of the PNG
//   keluar
#include <windows.h>

#include <WebView2.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <type_traits>

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

// The lParam of this message owns a heap-allocated std::string. WM_APP and above is left to
// applications, so the number cannot clash with a system message.
constexpr UINT WM_BARIS = WM_APP + 1;

std::string utf8(const wchar_t* w) {
    if (!w) return {};
    // Length -1 makes Windows count the terminator: "ab" gives n = 3 and a string of 2, and the
    // second call puts its final zero on the string's own terminator. Empty text gives n = 1 and
    // needs no second call; a failure gives 0 and also ends as an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}
std::wstring utf16(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}
// Runs a getter that returns CoTaskMemAlloc text and frees the block here, so callers only see a
// std::string. A failed call and a null result both give an empty string, which callers cannot
// tell from text that really is empty.
std::string ambil_teks(std::function<HRESULT(LPWSTR*)> f) {
    LPWSTR p = nullptr;
    if (FAILED(f(&p)) || !p) return {};
    std::string s = utf8(p);
    CoTaskMemFree(p);
    return s;
}
// The flush lets the other side of a pipe see the line at once, since stdout is buffered there.
// dump without indentation keeps the JSON on one line, and newlines inside strings are escaped, so
// one line is one message.
void tulis(const Json& j) {
    const std::string s = j.dump() + "\n";
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}
std::string heks(HRESULT hr) {
    // Eight digits are padded with zeros, so S_OK is 0x00000000 and E_INVALIDARG 0x80070057: ten
    // characters and a terminator.
    char b[16];
    std::snprintf(b, sizeof b, "0x%08lX", static_cast<unsigned long>(hr));
    return b;
}

// A handler of any of WebView2's one-method interfaces, over a function.
template <class I, class... A>
class Penangan final : public I {
public:
    explicit Penangan(std::function<HRESULT(A...)> f) : f_(std::move(f)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** p) override {
        *p = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++n_; }
    // The new count is kept in s, because n_ must not be read once the object has deleted itself.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG s = --n_;
        if (s == 0) delete this;
        return s;
    }
    HRESULT STDMETHODCALLTYPE Invoke(A... a) override { return f_(a...); }

private:
    std::function<HRESULT(A...)> f_;
    // Starts at one, the reference of whoever created the object.
    std::atomic<ULONG> n_{1};
};
// std::type_identity_t keeps the function out of template deduction, so a lambda can convert to
// std::function. Without it the compiler would try to match the lambda's own type against
// std::function and fail. Each call therefore names the interface and the argument types of Invoke
// itself.
template <class I, class... A>
I* penangan(std::type_identity_t<std::function<HRESULT(A...)>> f) {
    return new Penangan<I, A...>(std::move(f));
}

// A pointer written through put is taken over without AddRef, which suits COM out-parameters, as
// they come with a reference. A pointer received as a callback argument is only lent and needs
// AddRef before it is stored this way.
template <class T>
struct Ptr {  // one reference
    T* p = nullptr;
    Ptr() = default;
    Ptr(const Ptr& o) : p(o.p) { if (p) p->AddRef(); }
    // The new reference is taken before the old one is dropped, so assigning an object to itself
    // cannot bring its count to zero in between.
    Ptr& operator=(const Ptr& o) { if (o.p) o.p->AddRef(); if (p) p->Release(); p = o.p; return *this; }
    ~Ptr() { if (p) p->Release(); }
    T* operator->() const { return p; }
    // The old object is released and the slot nulled first, so a call that fails without writing
    // leaves null, not a pointer to something already released.
    T** put() { if (p) p->Release(); p = nullptr; return &p; }
};

using FungsiLingkungan = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                                  ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

struct Tampilan {
    Ptr<ICoreWebView2Controller> pengendali;
    Ptr<ICoreWebView2> web;
};

// These are used without a lock, because the commands and callbacks stay on the UI thread. utas_ui
// is also read by the reader thread, but it is set before that thread starts.
Ptr<ICoreWebView2Environment> lingkungan;
std::map<std::string, Tampilan> tampilan;
HWND induk = nullptr;
DWORD utas_ui = 0;

// Copies the command's number into the result, so answers that come out of order can still be
// matched. A command without "no" is answered with 0.
void jawab(const Json& perintah, Json hasil) {
    hasil["no"] = perintah.value("no", 0);
    tulis(hasil);
}

// Subscribes to the events of v, which must already have its controller and web view from
// pengendali. The handlers capture v and their options by value, since they run after c is gone.
// All subscriptions write the same token, which is not kept, as no handler is removed one by one.
void daftar(const std::string& v, const Json& c) {
    ICoreWebView2* web = tampilan[v].web.p;
    EventRegistrationToken t;
    const int batas = c.value("batal_setelah", -1);
    // The counter is shared because std::function may copy the lambda, and the copies must go on
    // counting the same navigations. Each daftar starts a new one at 0.
    auto mulai = std::make_shared<int>(0);
    web->add_NavigationStarting(
        penangan<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*>(
            [v, batas, mulai](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* a) {
                const std::string uri = ambil_teks([&](LPWSTR* p) { return a->get_Uri(p); });
                UINT64 id = 0;
                a->get_NavigationId(&id);
                // With batas 1 the first start sees 0 >= 1 and goes on, and the second sees 1 >= 1
                // and is cancelled; batas 0 cancels from the first. At the default -1 the && stops
                // early, so nothing is cancelled or counted.
                const bool batal = batas >= 0 && (*mulai)++ >= batas;
                if (batal) a->put_Cancel(TRUE);
                tulis({{"acara", "NavigationStarting"}, {"v", v}, {"uri", uri.substr(0, 60)}, {"id", id}, {"batal", batal}});
                return S_OK;
            }),
        &t);
    web->add_NavigationCompleted(
        penangan<ICoreWebView2NavigationCompletedEventHandler, ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*>(
            [v](ICoreWebView2* w, ICoreWebView2NavigationCompletedEventArgs* a) {
                BOOL ok = FALSE;
                a->get_IsSuccess(&ok);
                COREWEBVIEW2_WEB_ERROR_STATUS st{};
                a->get_WebErrorStatus(&st);
                UINT64 id = 0;
                a->get_NavigationId(&id);
                const std::string src = ambil_teks([&](LPWSTR* p) { return w->get_Source(p); });
                tulis({{"acara", "NavigationCompleted"}, {"v", v}, {"berhasil", ok != FALSE}, {"galat", static_cast<int>(st)},
                       {"id", id}, {"sumber", src.substr(0, 60)}});
                return S_OK;
            }),
        &t);
    // "izinkan" or "batal": ServerCertificateErrorDetected answered ALWAYS_ALLOW or CANCEL.
    if (const std::string sertifikat = c.value("sertifikat", std::string()); !sertifikat.empty()) {
        // This is a raw pointer, not a Ptr, so the Release at the end of the block has to stay. A
        // view without ICoreWebView2_14 gets no certificate handler, and the command still goes
        // on.
        ICoreWebView2_14* web14 = nullptr;
        if (SUCCEEDED(web->QueryInterface(IID_ICoreWebView2_14, reinterpret_cast<void**>(&web14)))) {
            // Any other non-empty word means cancel.
            const bool izinkan = sertifikat == "izinkan";
            web14->add_ServerCertificateErrorDetected(
                penangan<ICoreWebView2ServerCertificateErrorDetectedEventHandler, ICoreWebView2*,
                         ICoreWebView2ServerCertificateErrorDetectedEventArgs*>(
                    [v, izinkan](ICoreWebView2*, ICoreWebView2ServerCertificateErrorDetectedEventArgs* a) {
                        COREWEBVIEW2_WEB_ERROR_STATUS st{};
                        a->get_ErrorStatus(&st);
                        const std::string uri = ambil_teks([&](LPWSTR* p) { return a->get_RequestUri(p); });
                        a->put_Action(izinkan ? COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW
                                              : COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL);
                        tulis({{"acara", "ServerCertificateErrorDetected"}, {"v", v}, {"galat", static_cast<int>(st)},
                               {"uri", uri.substr(0, 60)}});
                        return S_OK;
                    }),
                &t);
            web14->Release();
        }
    }
    web->add_ProcessFailed(
        penangan<ICoreWebView2ProcessFailedEventHandler, ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs*>(
            [v](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* a) {
                COREWEBVIEW2_PROCESS_FAILED_KIND k{};
                a->get_ProcessFailedKind(&k);
                tulis({{"acara", "ProcessFailed"}, {"v", v}, {"jenis", static_cast<int>(k)}});
                return S_OK;
            }),
        &t);
    const bool terima = c.value("terima_dialog", false);
    const std::string teks_prompt = c.value("teks_prompt", std::string());
    web->add_ScriptDialogOpening(
        penangan<ICoreWebView2ScriptDialogOpeningEventHandler, ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs*>(
            [v, terima, teks_prompt](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs* a) {
                COREWEBVIEW2_SCRIPT_DIALOG_KIND k{};
                a->get_Kind(&k);
                const std::string pesan = ambil_teks([&](LPWSTR* p) { return a->get_Message(p); });
                // The text is set ahead of Accept, and only when one was given. Without
                // terima_dialog nothing accepts, and WebView2 treats the dialog as cancelled.
                if (!teks_prompt.empty()) a->put_ResultText(utf16(teks_prompt).c_str());
                if (terima) a->Accept();
                tulis({{"acara", "ScriptDialogOpening"}, {"v", v}, {"jenis", static_cast<int>(k)}, {"pesan", pesan}});
                return S_OK;
            }),
        &t);
    web->add_PermissionRequested(
        penangan<ICoreWebView2PermissionRequestedEventHandler, ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs*>(
            [v](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* a) {
                a->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
                tulis({{"acara", "PermissionRequested"}, {"v", v}});
                return S_OK;
            }),
        &t);
    web->add_NewWindowRequested(
        penangan<ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs*>(
            [v](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* a) {
                a->put_Handled(TRUE);
                tulis({{"acara", "NewWindowRequested"}, {"v", v}});
                return S_OK;
            }),
        &t);
    Ptr<ICoreWebView2_4> web4;
    if (SUCCEEDED(web->QueryInterface(IID_ICoreWebView2_4, reinterpret_cast<void**>(web4.put())))) {
        // Downloads are cancelled unless the command sets this to false.
        const bool batal = c.value("batal_unduh", true);
        web4->add_DownloadStarting(
            penangan<ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs*>(
                [v, batal](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* a) {
                    a->put_Cancel(batal);
                    tulis({{"acara", "DownloadStarting"}, {"v", v}});
                    return S_OK;
                }),
            &t);
    }
    const Json tombol = c.value("tombol", Json::object());
    const auto daftar_vk = [](const Json& j) {
        std::set<UINT> s;
        for (const auto& x : j) s.insert(x.get<UINT>());
        return s;
    };
    const auto peramban = daftar_vk(tombol.value("peramban", Json::array()));
    const auto ditangani = daftar_vk(tombol.value("ditangani", Json::array()));
    tampilan[v].pengendali->add_AcceleratorKeyPressed(
        penangan<ICoreWebView2AcceleratorKeyPressedEventHandler, ICoreWebView2Controller*,
                 ICoreWebView2AcceleratorKeyPressedEventArgs*>(
            [v, peramban, ditangani](ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs* a) {
                COREWEBVIEW2_KEY_EVENT_KIND k{};
                a->get_KeyEventKind(&k);
                UINT vk = 0;
                a->get_VirtualKey(&vk);
                INT lp = 0;
                a->get_KeyEventLParam(&lp);
                COREWEBVIEW2_PHYSICAL_KEY_STATUS s{};
                a->get_PhysicalKeyStatus(&s);
                Ptr<ICoreWebView2AcceleratorKeyPressedEventArgs2> a2;
                BOOL awal = FALSE;
                if (SUCCEEDED(a->QueryInterface(IID_ICoreWebView2AcceleratorKeyPressedEventArgs2,
                                                reinterpret_cast<void**>(a2.put())))) {
                    // The starting value is read before it is changed, so peramban_awal tells what
                    // the event brought, not what this handler set. It stays false if the second
                    // interface is not there.
                    a2->get_IsBrowserAcceleratorKeyEnabled(&awal);
                    if (peramban.count(vk)) a2->put_IsBrowserAcceleratorKeyEnabled(TRUE);
                }
                if (ditangani.count(vk)) a->put_Handled(TRUE);
                // The lParam goes out unsigned, because a key going up has bit 31 set and would
                // print as negative: 0xC03F0001 is 3225354241 here, not -1069613055.
                tulis({{"acara", "AcceleratorKeyPressed"}, {"v", v}, {"jenis", static_cast<int>(k)}, {"vk", vk},
                       {"lparam", static_cast<UINT32>(lp)}, {"pindai", s.ScanCode}, {"lepas", s.IsKeyReleased != 0},
                       {"menu", s.IsMenuKeyDown != 0}, {"peramban_awal", awal != FALSE}});
                return S_OK;
            }),
        &t);
}

// Runs one command on the UI thread. Calls that finish later capture c by value and answer from
// their completion handler; if the call itself fails to start, the answer is given at once
// instead. This keeps to one answer only as long as a failed start does not also call the handler.
// Exceptions, such as for a field of the wrong type, go up to main.
void jalankan(const Json& c) {
    const std::string perintah = c.value("perintah", std::string());
    const std::string v = c.value("v", std::string());
    if (perintah == "lingkungan") {
        // The bare name is looked up beside the program before the system folders. The step
        // through void* keeps compilers from warning about a cast between unlike function types.
        auto* f = reinterpret_cast<FungsiLingkungan>(reinterpret_cast<void*>(
            GetProcAddress(LoadLibraryW(L"WebView2Loader.dll"), "CreateCoreWebView2EnvironmentWithOptions")));
        const HRESULT hr = f(nullptr, nullptr, nullptr,
            penangan<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT, ICoreWebView2Environment*>(
                [c](HRESULT hr, ICoreWebView2Environment* e) {
                    // e is only lent for the length of the callback, so it gets a reference of its
                    // own before it is stored; put releases any earlier environment.
                    if (e) { e->AddRef(); *lingkungan.put() = e; }
                    jawab(c, {{"hr", heks(hr)}});
                    return S_OK;
                }));
        if (FAILED(hr)) jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "pengendali") {
        const HRESULT hr = lingkungan->CreateCoreWebView2Controller(induk,
            penangan<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*>(
                [c, v](HRESULT hr, ICoreWebView2Controller* p) {
                    if (p) {
                        p->AddRef();
                        *tampilan[v].pengendali.put() = p;
                        // Unlike p, this pointer comes back with its own reference, so there is no
                        // AddRef.
                        p->get_CoreWebView2(tampilan[v].web.put());
                    }
                    jawab(c, {{"hr", heks(hr)}});
                    return S_OK;
                }));
        if (FAILED(hr)) jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "daftar") {
        daftar(v, c);
        jawab(c, {{"hr", heks(S_OK)}});
    } else if (perintah == "pengaturan") {
        Ptr<ICoreWebView2Settings> s;
        tampilan[v].web->get_Settings(s.put());
        Ptr<ICoreWebView2Settings3> s3;
        s->QueryInterface(IID_ICoreWebView2Settings3, reinterpret_cast<void**>(s3.put()));
        const std::string nama = c.value("nama", std::string());
        const BOOL nilai = c.value("nilai", false);
        // This remains the answer for an unknown name, and for AreBrowserAcceleratorKeysEnabled
        // when the settings object has no ICoreWebView2Settings3.
        HRESULT hr = E_INVALIDARG;
        if (nama == "AreDefaultScriptDialogsEnabled") hr = s->put_AreDefaultScriptDialogsEnabled(nilai);
        else if (nama == "IsBuiltInErrorPageEnabled") hr = s->put_IsBuiltInErrorPageEnabled(nilai);
        else if (nama == "AreBrowserAcceleratorKeysEnabled" && s3.p) hr = s3->put_AreBrowserAcceleratorKeysEnabled(nilai);
        jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "skrip") {
        const HRESULT hr = tampilan[v].web->AddScriptToExecuteOnDocumentCreated(
            utf16(c.value("skrip", std::string())).c_str(),
            penangan<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>(
                [c](HRESULT hr, LPCWSTR id) {
                    jawab(c, {{"hr", heks(hr)}, {"id", utf8(id)}});
                    return S_OK;
                }));
        if (FAILED(hr)) jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "teks") {
        // The answer tells only whether the navigation was taken on; how it ended comes as a
        // NavigationCompleted event, if daftar was run for v.
        jawab(c, {{"hr", heks(tampilan[v].web->NavigateToString(utf16(c.value("html", std::string())).c_str()))}});
    } else if (perintah == "navigasi") {
        jawab(c, {{"hr", heks(tampilan[v].web->Navigate(utf16(c.value("url", std::string())).c_str()))}});
    } else if (perintah == "muat_ulang") {
        jawab(c, {{"hr", heks(tampilan[v].web->Reload())}});
    } else if (perintah == "tutup") {
        // Close needs the controller, so it comes before the erase that drops both references. The
        // name v can then be given to a new controller.
        const HRESULT hr = tampilan[v].pengendali->Close();
        tampilan.erase(v);
        jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "cdp") {
        // A command without "parameter" sends an empty JSON object. The result is passed on as a
        // string holding JSON, so the receiver has to parse it a second time.
        const HRESULT hr = tampilan[v].web->CallDevToolsProtocolMethod(
            utf16(c.value("metode", std::string())).c_str(), utf16(c.value("parameter", std::string("{}"))).c_str(),
            penangan<ICoreWebView2CallDevToolsProtocolMethodCompletedHandler, HRESULT, LPCWSTR>(
                [c](HRESULT hr, LPCWSTR hasil) {
                    jawab(c, {{"hr", heks(hr)}, {"hasil", utf8(hasil)}});
                    return S_OK;
                }));
        if (FAILED(hr)) jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "pratinjau") {
        Ptr<ICoreWebView2Controller3> p3;
        HRESULT hr = tampilan[v].pengendali->QueryInterface(IID_ICoreWebView2Controller3, reinterpret_cast<void**>(p3.put()));
        // Each step runs only while hr is good, so the first failure skips the rest and is
        // answered at the end.
        if (SUCCEEDED(hr)) hr = p3->put_BoundsMode(COREWEBVIEW2_BOUNDS_MODE_USE_RAW_PIXELS);
        if (SUCCEEDED(hr)) hr = p3->put_RasterizationScale(c.value("skala", 1.0));
        // The bounds mode set above makes these physical pixels: lebar 800 with skala 2 is a view
        // 800 pixels wide in which the page lays out 400 CSS pixels.
        if (SUCCEEDED(hr)) hr = p3->put_Bounds(RECT{0, 0, c.value("lebar", 100L), c.value("tinggi", 100L)});
        if (SUCCEEDED(hr)) hr = p3->put_IsVisible(c.value("terlihat", true) ? TRUE : FALSE);
        Ptr<IStream> aliran;
        // TRUE makes the stream free its memory with its last reference. The completion handler
        // holds a copy of aliran, so the stream outlives this block until the capture is done.
        if (SUCCEEDED(hr)) hr = CreateStreamOnHGlobal(nullptr, TRUE, aliran.put());
        if (SUCCEEDED(hr))
            hr = tampilan[v].web->CapturePreview(
                COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_PNG, aliran.p,
                penangan<ICoreWebView2CapturePreviewCompletedHandler, HRESULT>([c, aliran](HRESULT hr) {
                    // The PNG's IHDR: width and height, big-endian, at bytes 16 and 20.
                    unsigned char kepala[24] = {};
                    ULONG dibaca = 0;
                    LARGE_INTEGER nol{};
                    // Writing and reading share one position in the stream, so it goes back to the
                    // start first.
                    aliran.p->Seek(nol, STREAM_SEEK_SET, nullptr);
                    aliran.p->Read(kepala, sizeof kepala, &dibaca);
                    // The bytes 00 00 03 20 give 3 × 256 + 32 = 800.
                    auto be = [&](int i) { return (kepala[i] << 24) | (kepala[i + 1] << 16) | (kepala[i + 2] << 8) | kepala[i + 3]; };
                    // Fewer than 24 bytes, as when the capture wrote nothing, give 0 for both
                    // sizes instead of numbers from half a header.
                    jawab(c, {{"hr", heks(hr)}, {"lebar", dibaca == 24 ? be(16) : 0}, {"tinggi", dibaca == 24 ? be(20) : 0}});
                    return S_OK;
                }));
        if (FAILED(hr)) jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "qi") {
        const std::string a = c.value("antarmuka", std::string());
        Ptr<IUnknown> p;
        HRESULT hr = E_INVALIDARG;
        if (a == "lingkungan6") hr = lingkungan->QueryInterface(IID_ICoreWebView2Environment6, reinterpret_cast<void**>(p.put()));
        else if (a == "16") hr = tampilan[v].web->QueryInterface(IID_ICoreWebView2_16, reinterpret_cast<void**>(p.put()));
        else if (a == "11") hr = tampilan[v].web->QueryInterface(IID_ICoreWebView2_11, reinterpret_cast<void**>(p.put()));
        else if (a == "4") hr = tampilan[v].web->QueryInterface(IID_ICoreWebView2_4, reinterpret_cast<void**>(p.put()));
        else if (a == "pengendali3") hr = tampilan[v].pengendali->QueryInterface(IID_ICoreWebView2Controller3, reinterpret_cast<void**>(p.put()));
        jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "cetak") {
        Ptr<ICoreWebView2Environment6> e6;
        Ptr<ICoreWebView2_16> w16;
        HRESULT hr = lingkungan->QueryInterface(IID_ICoreWebView2Environment6, reinterpret_cast<void**>(e6.put()));
        if (SUCCEEDED(hr)) hr = tampilan[v].web->QueryInterface(IID_ICoreWebView2_16, reinterpret_cast<void**>(w16.put()));
        Ptr<ICoreWebView2PrintSettings> s;
        Ptr<ICoreWebView2PrintSettings2> s2;
        if (SUCCEEDED(hr)) hr = e6->CreatePrintSettings(s.put());
        if (SUCCEEDED(hr)) hr = s->QueryInterface(IID_ICoreWebView2PrintSettings2, reinterpret_cast<void**>(s2.put()));
        // Past this point e6, w16, s and s2 have all been obtained, so the settings below need no
        // null checks.
        if (FAILED(hr)) return jawab(c, {{"hr", heks(hr)}});
        // Each put's failure is told back, for the range checks.
        Json gagal = Json::array();
        // Collects the names of refused settings, which go back as "tolak" with the print's
        // status. A refusal does not stop the command: Print is still called.
        auto periksa = [&](const char* nama, HRESULT h) { if (FAILED(h)) gagal.push_back(nama); };
        periksa("printer", s2->put_PrinterName(utf16(c.value("printer", std::string())).c_str()));
        if (c.contains("lebar")) periksa("lebar", s->put_PageWidth(c["lebar"].get<double>()));
        if (c.contains("tinggi")) periksa("tinggi", s->put_PageHeight(c["tinggi"].get<double>()));
        if (c.contains("margin")) {
            const double m = c["margin"].get<double>();
            // The other three sides get the same m, so one check speaks for all and "margin" is
            // listed once at most.
            periksa("margin", s->put_MarginTop(m));
            s->put_MarginBottom(m);
            s->put_MarginLeft(m);
            s->put_MarginRight(m);
        }
        s->put_Orientation(c.value("lanskap", false) ? COREWEBVIEW2_PRINT_ORIENTATION_LANDSCAPE
                                                     : COREWEBVIEW2_PRINT_ORIENTATION_PORTRAIT);
        s->put_ShouldPrintBackgrounds(c.value("latar", true));
        s->put_ShouldPrintHeaderAndFooter(c.value("kepala", false));
        if (c.contains("salinan")) periksa("salinan", s2->put_Copies(c["salinan"].get<int>()));
        if (c.contains("rentang")) periksa("rentang", s2->put_PageRanges(utf16(c["rentang"].get<std::string>()).c_str()));
        hr = w16->Print(s.p, penangan<ICoreWebView2PrintCompletedHandler, HRESULT, COREWEBVIEW2_PRINT_STATUS>(
            [c, gagal](HRESULT hr, COREWEBVIEW2_PRINT_STATUS st) {
                jawab(c, {{"hr", heks(hr)}, {"status", static_cast<int>(st)}, {"tolak", gagal}});
                return S_OK;
            }));
        if (FAILED(hr)) jawab(c, {{"hr", heks(hr)}});
    } else if (perintah == "keluar") {
        // The answer is written before the loop can end. Lines already posted are still run,
        // because Windows delivers WM_QUIT only when no posted message is left.
        jawab(c, {{"hr", heks(S_OK)}});
        PostQuitMessage(0);
    } else {
        jawab(c, {{"galat", "unknown command"}});
    }
}

}  // namespace

int main() {
    utas_ui = GetCurrentThreadId();
    induk = CreateWindowExW(0, L"STATIC", L"tuan rumah", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before the reader posts
    // Blocking reads stay off the UI thread, which has to keep pumping messages for the web view
    // callbacks to run. The thread is detached because getline may still be waiting when main
    // returns. The end of input stops only this reader; the program itself leaves on keluar.
    std::thread([] {
        std::string baris;
        while (std::getline(std::cin, baris)) {
            if (baris.empty()) continue;
            PostThreadMessageW(utas_ui, WM_BARIS, 0, reinterpret_cast<LPARAM>(new std::string(baris)));
        }
    }).detach();
    tulis({{"siap", true}});
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // A message posted to the thread has no window, so DispatchMessageW would drop it; it has
        // to be taken here.
        if (m.hwnd == nullptr && m.message == WM_BARIS) {
            // Takes over the string the reader allocated, so it is freed even when the command
            // throws.
            std::unique_ptr<std::string> baris(reinterpret_cast<std::string*>(m.lParam));
            try {
                jalankan(Json::parse(*baris));
            } catch (const std::exception& e) {
                // This line carries no "no", since the command may not even have parsed. The loop
                // then goes on with the next message.
                tulis({{"galat", e.what()}});
            }
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    // The web views and controllers are released first, then the environment that made them, all
    // while main is still running and not during static destruction.
    tampilan.clear();
    *lingkungan.put() = nullptr;
    return 0;
}
