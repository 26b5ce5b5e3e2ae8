#include "windows/aplikasi/jendela_layar_pelanggan.h"

namespace pelanto {
namespace {

constexpr const wchar_t* NAMA_KELAS = L"PelantoVuzozLayarPelanggan";
constexpr UINT_PTR ID_WAKTU = 1;
// Never activated, never in the taskbar or Alt+Tab.
constexpr DWORD GAYA_EX = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
constexpr DWORD GAYA = WS_POPUP | WS_CLIPCHILDREN;

WNDCLASSEXW kelas_layar(HINSTANCE instans, WNDPROC prosedur) noexcept {
    WNDCLASSEXW kelas{};
    kelas.cbSize = sizeof kelas;
    kelas.lpfnWndProc = prosedur;
    kelas.hInstance = instans;
    kelas.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    kelas.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    kelas.lpszClassName = NAMA_KELAS;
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

JendelaLayarPelanggan::JendelaLayarPelanggan(HINSTANCE instans, Persegi tempat, Kabar kabar)
    : kabar_(std::move(kabar)), tempat_(tempat), kelas_(kelas_layar(instans, &JendelaLayarPelanggan::prosedur)) {
    if (!kelas_) return;
    hwnd_.reset(CreateWindowExW(GAYA_EX, NAMA_KELAS, L"", GAYA, tempat.kiri, tempat.atas, tempat.lebar(),
                                tempat.tinggi(), nullptr, nullptr, instans, this));
    if (!hwnd_) return;
    ShowWindow(hwnd_.get(), SW_SHOWNOACTIVATE);
}

JendelaLayarPelanggan::~JendelaLayarPelanggan() {
    batalkan_pewaktu();
    if (hwnd_) SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);  // nothing is told while it goes
    hwnd_.reset();
}

void JendelaLayarPelanggan::pindah(Persegi tempat) noexcept {
    tempat_ = tempat;
    if (hwnd_)
        static_cast<void>(SetWindowPos(hwnd_.get(), nullptr, tempat.kiri, tempat.atas, tempat.lebar(), tempat.tinggi(),
                                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER));
}

bool JendelaLayarPelanggan::pasang_pewaktu(unsigned tunda_ms) noexcept {
    return hwnd_ && SetTimer(hwnd_.get(), ID_WAKTU, tunda_ms, nullptr) != 0;
}

void JendelaLayarPelanggan::batalkan_pewaktu() noexcept {
    if (hwnd_) KillTimer(hwnd_.get(), ID_WAKTU);
}

LRESULT CALLBACK JendelaLayarPelanggan::prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept {
    try {
        if (pesan == WM_NCCREATE) {
            auto* diri = static_cast<JendelaLayarPelanggan*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(diri));
        }
        auto* diri = reinterpret_cast<JendelaLayarPelanggan*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        switch (pesan) {
            case WM_MOUSEACTIVATE:
                return MA_NOACTIVATE;  // a click or a touch on the display activates nothing
            case WM_CLOSE:
                return 0;  // the display goes with its monitor or the program, never by a key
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
