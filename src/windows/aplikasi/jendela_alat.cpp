#include "windows/aplikasi/jendela_alat.h"

namespace pelanto {
namespace {

constexpr UINT_PTR ID_WAKTU = 1;
// Never activated, never in the taskbar or Alt+Tab.
constexpr DWORD GAYA_EX = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
constexpr DWORD GAYA = WS_POPUP | WS_CLIPCHILDREN;

WNDCLASSEXW kelas_alat(HINSTANCE instans, const JendelaAlat::Bentuk& bentuk, WNDPROC prosedur) noexcept {
    WNDCLASSEXW kelas{};
    kelas.cbSize = sizeof kelas;
    kelas.lpfnWndProc = prosedur;
    kelas.hInstance = instans;
    kelas.hCursor = bentuk.kursor;
    kelas.hbrBackground = bentuk.latar;
    kelas.lpszClassName = bentuk.nama_kelas;
    return kelas;
}

template <class F>
void beri_kabar(const F& f) noexcept {
    try {
        if (f) f();
    } catch (...) {
    }
}

}  // namespace

JendelaAlat::JendelaAlat(HINSTANCE instans, const Bentuk& bentuk, Kabar kabar)
    : kabar_(std::move(kabar)),
      tempat_(bentuk.tempat),
      teratas_(bentuk.teratas),
      kelas_(kelas_alat(instans, bentuk, &JendelaAlat::prosedur)) {
    if (!kelas_) return;
    const DWORD gaya_ex = GAYA_EX | (bentuk.teratas ? WS_EX_TOPMOST : 0);
    const DWORD gaya = GAYA | (bentuk.tanpa_masukan ? WS_DISABLED : 0);
    hwnd_.reset(CreateWindowExW(gaya_ex, bentuk.nama_kelas, L"", gaya, tempat_.kiri, tempat_.atas, tempat_.lebar(),
                                tempat_.tinggi(), bentuk.pemilik, nullptr, instans, this));
    if (!hwnd_) return;
    // Shown, never activated: WS_VISIBLE is what WebView2 looks for before it draws.
    ShowWindow(hwnd_.get(), SW_SHOWNOACTIVATE);
}

JendelaAlat::~JendelaAlat() {
    batalkan_pewaktu();
    if (hwnd_) SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);  // nothing is told while it goes
    hwnd_.reset();
}

void JendelaAlat::pindah(Persegi tempat) noexcept {
    tempat_ = tempat;
    if (hwnd_)
        static_cast<void>(SetWindowPos(hwnd_.get(), nullptr, tempat.kiri, tempat.atas, tempat.lebar(), tempat.tinggi(),
                                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER));
}

void JendelaAlat::ke_depan() noexcept {
    if (hwnd_ && teratas_)
        static_cast<void>(SetWindowPos(hwnd_.get(), HWND_TOPMOST, 0, 0, 0, 0,
                                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER));
}

bool JendelaAlat::pasang_pewaktu(unsigned tunda_ms) noexcept {
    return hwnd_ && SetTimer(hwnd_.get(), ID_WAKTU, tunda_ms, nullptr) != 0;
}

void JendelaAlat::batalkan_pewaktu() noexcept {
    if (hwnd_) KillTimer(hwnd_.get(), ID_WAKTU);
}

LRESULT CALLBACK JendelaAlat::prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept {
    try {
        if (pesan == WM_NCCREATE) {
            auto* diri = static_cast<JendelaAlat*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(diri));
        }
        auto* diri = reinterpret_cast<JendelaAlat*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        switch (pesan) {
            case WM_MOUSEACTIVATE:
                return MA_NOACTIVATE;  // a click or a touch activates nothing
            case WM_SETCURSOR:
                // A click on a window that takes no input: DefWindowProc would beep.
                if (static_cast<short>(LOWORD(l)) == HTERROR && !IsWindowEnabled(hwnd)) {
                    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                    return TRUE;
                }
                break;
            case WM_CLOSE:
                return 0;  // the window goes with its owner, never by a key
            case WM_SHOWWINDOW:
                // A hide that Windows asks of an owned window because of another (its owner
                // minimised: SW_PARENTCLOSING), which DefWindowProc would carry out: the view
                // draws nothing in a hidden window, so it stays shown whatever the owner does.
                if (!w && l != 0) return 0;
                break;
            case WM_SIZE:
                if (diri && w != SIZE_MINIMIZED) {
                    RECT klien{};
                    if (GetClientRect(hwnd, &klien) && diri->kabar_.ukuran) diri->kabar_.ukuran(klien);
                }
                return 0;
            case WM_DPICHANGED:
                // The monitor's own rectangle, not Windows' suggestion, which keeps the
                // logical size: the keeper looks at the monitors again.
                if (diri) beri_kabar(diri->kabar_.monitor_berubah);
                return 0;
            case WM_DISPLAYCHANGE:
                if (diri) beri_kabar(diri->kabar_.monitor_berubah);
                break;
            case WM_TIMER:
                if (w != ID_WAKTU || diri == nullptr) break;
                KillTimer(hwnd, ID_WAKTU);  // one run per arming
                beri_kabar(diri->kabar_.waktu_habis);
                return 0;
            case WM_NCDESTROY:
                // Destroyed with its owner: nothing is left to destroy later.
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
