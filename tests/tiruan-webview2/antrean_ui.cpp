/*
 * Runs closures on the thread that owns a message-only window: kirim posts a heap-held closure to
 * that window, and prosedur runs it when the owning thread dispatches messages. Without a message
 * loop there, nothing queued runs.
 */
#include "antrean_ui.h"

namespace tiruan {
namespace {

constexpr wchar_t NAMA_KELAS[] = L"TiruanWebView2Antrean";
constexpr UINT WM_TUGAS = WM_APP + 0x57;  // lParam: std::function<void()>*, owned by the message

HINSTANCE modul_ini() noexcept {
    HMODULE modul = nullptr;
    // Finds the module containing this code, DLL or program, by its own address; the reference
    // count stays unchanged, so no FreeLibrary is due.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&modul_ini), &modul);
    return modul;
}

}  // namespace

std::shared_ptr<AntreanUi> AntreanUi::milik_utas_ini() {
    thread_local std::shared_ptr<AntreanUi> antrean;
    if (antrean) return antrean;
    const HINSTANCE modul = modul_ini();
    WNDCLASSEXW kelas{};
    kelas.cbSize = sizeof kelas;
    kelas.lpfnWndProc = &AntreanUi::prosedur;
    kelas.hInstance = modul;
    kelas.lpszClassName = NAMA_KELAS;
    RegisterClassExW(&kelas);  // already registered by another thread: that is fine
    HWND hwnd = CreateWindowExW(0, NAMA_KELAS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, modul, nullptr);
    // The thread_local stays empty on failure, so the next call tries again.
    if (hwnd == nullptr) return nullptr;
    antrean.reset(new AntreanUi(hwnd));
    return antrean;
}

// DestroyWindow works only on the creating thread, so the last reference must be dropped there.
AntreanUi::~AntreanUi() { DestroyWindow(hwnd_); }

bool AntreanUi::kirim(std::function<void()> tugas) noexcept {
    try {
        auto isi = std::make_unique<std::function<void()>>(std::move(tugas));
        if (!PostMessageW(hwnd_, WM_TUGAS, 0, reinterpret_cast<LPARAM>(isi.get()))) return false;
        // Released only after a successful post; until then a failure frees the closure here.
        isi.release();
        return true;
    } catch (...) {
        return false;
    }
}

LRESULT CALLBACK AntreanUi::prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept {
    if (pesan != WM_TUGAS) return DefWindowProcW(hwnd, pesan, w, l);
    std::unique_ptr<std::function<void()>> tugas(reinterpret_cast<std::function<void()>*>(l));
    try {
        (*tugas)();
    } catch (...) {
        // A closure that throws loses the rest of its work; the queue goes on.
    }
    return 0;
}

}  // namespace tiruan
