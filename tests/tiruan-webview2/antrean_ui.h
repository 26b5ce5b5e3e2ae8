#pragma once
// The UI thread's queue: a message-only window on the thread that asked for the
// environment. Closures posted from any thread run there, one at a time, in the order they
// were posted, the way WebView2 raises its events and completions.

#include <windows.h>

#include <functional>
#include <memory>

namespace tiruan {

class AntreanUi {
public:
    // The queue of the calling thread, made on first use; null when no window can be made.
    static std::shared_ptr<AntreanUi> milik_utas_ini();

    ~AntreanUi();
    AntreanUi(const AntreanUi&) = delete;
    AntreanUi& operator=(const AntreanUi&) = delete;

    // From any thread. False when the closure could not be posted (the thread's window is
    // gone); it is then dropped without running.
    bool kirim(std::function<void()> tugas) noexcept;

private:
    explicit AntreanUi(HWND hwnd) noexcept : hwnd_(hwnd) {}
    static LRESULT CALLBACK prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept;

    HWND hwnd_;
};

}  // namespace tiruan
