#include "windows/aplikasi/jendela_cetak.h"

namespace pelanto {
namespace {

constexpr const wchar_t* NAMA_KELAS = L"PelantoVuzozCetak";
constexpr UINT_PTR ID_WAKTU = 1;
// Never activated, never in the taskbar or Alt+Tab.
constexpr DWORD GAYA_EX = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
constexpr DWORD GAYA = WS_POPUP | WS_CLIPCHILDREN;

// A place right of and below every monitor, so no part of the window is ever on a screen.
POINT tempat_di_luar_layar() noexcept {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return {x + 100, y + 100};
}

WNDCLASSEXW kelas_cetak(HINSTANCE instans, WNDPROC prosedur) noexcept {
    WNDCLASSEXW kelas{};
    kelas.cbSize = sizeof kelas;
    kelas.lpfnWndProc = prosedur;
    kelas.hInstance = instans;
    kelas.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    kelas.lpszClassName = NAMA_KELAS;
    return kelas;
}

}  // namespace

JendelaCetak::JendelaCetak(HINSTANCE instans, HWND pemilik, std::function<void()> waktu_habis)
    : waktu_habis_(std::move(waktu_habis)), kelas_(kelas_cetak(instans, &JendelaCetak::prosedur)) {
    if (!kelas_) return;
    const POINT tempat = tempat_di_luar_layar();
    // The size of a receipt's view; what is drawn does not depend on it.
    hwnd_.reset(CreateWindowExW(GAYA_EX, NAMA_KELAS, L"", GAYA, tempat.x, tempat.y, 400, 600, pemilik, nullptr,
                                instans, this));
    if (!hwnd_) return;
    // Shown, never activated: WS_VISIBLE is what WebView2 looks for before it draws.
    ShowWindow(hwnd_.get(), SW_SHOWNOACTIVATE);
}

JendelaCetak::~JendelaCetak() {
    batalkan_pewaktu();
    hwnd_.reset();
}

bool JendelaCetak::pasang_pewaktu(unsigned tunda_ms) noexcept {
    return hwnd_ && SetTimer(hwnd_.get(), ID_WAKTU, tunda_ms, nullptr) != 0;
}

void JendelaCetak::batalkan_pewaktu() noexcept {
    if (hwnd_) KillTimer(hwnd_.get(), ID_WAKTU);
}

LRESULT CALLBACK JendelaCetak::prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept {
    try {
        if (pesan == WM_NCCREATE) {
            auto* diri = static_cast<JendelaCetak*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(diri));
        }
        auto* diri = reinterpret_cast<JendelaCetak*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        switch (pesan) {
            case WM_MOUSEACTIVATE:
                return MA_NOACTIVATE;  // a click that somehow lands here activates nothing
            case WM_TIMER:
                if (w != ID_WAKTU || diri == nullptr) break;
                KillTimer(hwnd, ID_WAKTU);  // one run per arming
                if (diri->waktu_habis_) diri->waktu_habis_();
                return 0;
            case WM_NCDESTROY:
                // Destroyed with its owner, the main window: nothing is left to destroy later.
                SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
                if (diri) static_cast<void>(diri->hwnd_.release());
                break;
            default:
                break;
        }
    } catch (...) {
    }
    return DefWindowProcW(hwnd, pesan, w, l);
}

}  // namespace pelanto
