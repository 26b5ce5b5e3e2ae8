// The main window without its web view: size, decorations, icon, and fullscreen requests
// arriving from another thread. Needs a display (run through dengan_layar.py).

#include "windows/aplikasi/jendela_utama.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace pelanto {
namespace {

// Runs what the UI thread's queue holds, as the event loop would.
void jalankan_antrean() {
    MSG pesan;
    while (PeekMessageW(&pesan, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pesan);
}

// The execution state the UI thread last asked for: Windows answers a request with the one
// before it. Leaves ES_CONTINUOUS alone asked for.
DWORD status_eksekusi_terakhir() { return SetThreadExecutionState(ES_CONTINUOUS); }

bool sama(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

HWND jendela_kita() { return FindWindowW(L"PelantoVuzozUtama", nullptr); }

bool minta_dari_utas_lain(JendelaUtama& jendela, bool nyala) {
    bool hasil = false;
    std::thread([&] { hasil = jendela.minta_layar_penuh(nyala); }).join();
    return hasil;
}

class JendelaUtamaTest : public ::testing::Test {
protected:
    void SetUp() override {
        jendela_ = std::make_unique<JendelaUtama>(GetModuleHandleW(nullptr), SW_SHOWNORMAL, konfigurasi());
        jalankan_antrean();
        hwnd_ = jendela_kita();
        ASSERT_NE(hwnd_, nullptr);
    }
    void TearDown() override {
        jendela_.reset();
        jalankan_antrean();  // the WM_QUIT of the closed window, among others
    }

    RECT persegi() const {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        return r;
    }

    std::unique_ptr<JendelaUtama> jendela_;
    HWND hwnd_ = nullptr;
};

TEST_F(JendelaUtamaTest, JendelaBiasa) {
    wchar_t judul[64];
    GetWindowTextW(hwnd_, judul, 64);
    EXPECT_STREQ(judul, L"Pelanto Vuzoz");
    const LONG_PTR gaya = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    EXPECT_EQ(gaya & WS_OVERLAPPEDWINDOW, static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW))
        << "title bar, system menu, sizing border, minimise and maximise boxes";
    EXPECT_TRUE(IsWindowVisible(hwnd_));

    const UINT dpi = GetDpiForWindow(hwnd_);
    RECT klien{};
    GetClientRect(hwnd_, &klien);
    EXPECT_EQ(klien.right, MulDiv(1280, static_cast<int>(dpi), 96));
    EXPECT_EQ(klien.bottom, MulDiv(800, static_cast<int>(dpi), 96));

    // The class icon: resource 32512 at the system's large-icon size.
    const HICON ikon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd_, GCLP_HICON));
    ASSERT_NE(ikon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(ikon, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXICON) < 1 ? 32 : GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST_F(JendelaUtamaTest, LayarPenuhDiterapkanDiUtasUi) {
    const RECT semula = persegi();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor));
    status_eksekusi_terakhir();

    ASSERT_TRUE(minta_dari_utas_lain(*jendela_, true));
    // Accepted, not yet applied: the change and the execution-state request belong to the UI
    // thread and wait in its queue; the asking thread made none.
    EXPECT_TRUE(sama(semula, persegi()));
    EXPECT_EQ(status_eksekusi_terakhir(), ES_CONTINUOUS);

    jalankan_antrean();
    const RECT penuh = persegi();
    EXPECT_TRUE(sama(penuh, monitor.rcMonitor)) << "the whole monitor";
    EXPECT_EQ(GetWindowLongPtrW(hwnd_, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_EQ(status_eksekusi_terakhir(), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);

    // Asked again: nothing moves, and the request is made again.
    ASSERT_TRUE(minta_dari_utas_lain(*jendela_, true));
    jalankan_antrean();
    EXPECT_TRUE(sama(penuh, persegi()));
    EXPECT_EQ(status_eksekusi_terakhir(), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);

    // Off: the placement and decorations from before the first request come back.
    ASSERT_TRUE(minta_dari_utas_lain(*jendela_, false));
    jalankan_antrean();
    EXPECT_TRUE(sama(semula, persegi()));
    EXPECT_EQ(GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_OVERLAPPEDWINDOW, static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
    ASSERT_TRUE(minta_dari_utas_lain(*jendela_, false));
    jalankan_antrean();
    EXPECT_EQ(status_eksekusi_terakhir(), ES_CONTINUOUS) << "off withdraws, also when already off";
    EXPECT_TRUE(sama(semula, persegi()));
}

// A display change under a fullscreen window (a new scale, a monitor swapped or resized, a
// remote-desktop reconnect) leaves it covering the monitor; a normal window takes Windows'
// suggestion on a DPI change and is left alone by the others. The messages are sent here as
// Windows would send them: Wine's virtual desktop changes no scale and has no remote session.
TEST_F(JendelaUtamaTest, LayarPenuhMenutupiMonitorSetelahTampilanBerubah) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor));
    ASSERT_TRUE(minta_dari_utas_lain(*jendela_, true));
    jalankan_antrean();
    ASSERT_TRUE(sama(persegi(), monitor.rcMonitor));

    RECT usulan{40, 30, 940, 830};  // Windows' suggestion: the logical size at the new scale
    struct Kasus {
        const char* nama;
        UINT pesan;
        WPARAM w;
        LPARAM l;
    };
    const Kasus kasus[] = {
        {"WM_DPICHANGED", WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&usulan)},
        {"WM_DISPLAYCHANGE", WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768)},
        {"remote-desktop reconnect", WM_WTSSESSION_CHANGE, WTS_REMOTE_CONNECT, 1},
        {"console reconnect", WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, 1},
    };
    for (const auto& k : kasus) {
        // What the change leaves: the window no longer where the monitor is.
        SetWindowPos(hwnd_, nullptr, 100, 100, 700, 700, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_FALSE(sama(persegi(), monitor.rcMonitor));
        SendMessageW(hwnd_, k.pesan, k.w, k.l);
        EXPECT_TRUE(sama(persegi(), monitor.rcMonitor)) << k.nama;
        EXPECT_EQ(GetWindowLongPtrW(hwnd_, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0) << k.nama;
    }

    ASSERT_TRUE(minta_dari_utas_lain(*jendela_, false));
    jalankan_antrean();
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&usulan));
    EXPECT_TRUE(sama(persegi(), usulan));
    for (const auto& k : kasus) {
        if (k.pesan == WM_DPICHANGED) continue;
        SendMessageW(hwnd_, k.pesan, k.w, k.l);
        EXPECT_TRUE(sama(persegi(), usulan)) << k.nama << " moves no normal window";
    }
}

// Whether an answer waits in the UI thread's queue; it stays there.
bool ada_jawaban_menunggu() {
    MSG pesan;
    return PeekMessageW(&pesan, nullptr, WM_APP + 1, WM_APP + 1, PM_NOREMOVE) != FALSE;
}

TEST_F(JendelaUtamaTest, SetelahDitutupTidakMenerimaLagi) {
    auto kirim = jendela_->pengirim_jawaban();
    const auto jawab = [&] { std::thread([&] { (*kirim)("{\"id\":1,\"ok\":true,\"nilai\":null}"); }).join(); };
    // While the window lives, an answer from another thread reaches its queue.
    jawab();
    EXPECT_TRUE(ada_jawaban_menunggu());
    jalankan_antrean();
    ASSERT_FALSE(ada_jawaban_menunggu());

    DestroyWindow(hwnd_);
    jalankan_antrean();
    EXPECT_FALSE(minta_dari_utas_lain(*jendela_, true));
    EXPECT_FALSE(jendela_->jalankan_nanti([] {}));
    // An answer for a closed window is dropped (and its copy freed), from any thread.
    jawab();
    EXPECT_FALSE(ada_jawaban_menunggu());
}

TEST_F(JendelaUtamaTest, KerjaNantiBerjalanSetelahPesanSelesai) {
    std::vector<int> urutan;
    ASSERT_TRUE(jendela_->jalankan_nanti([&] { urutan.push_back(2); }));
    urutan.push_back(1);  // the caller goes on before the work runs
    jalankan_antrean();
    EXPECT_EQ(urutan, (std::vector<int>{1, 2}));
}

TEST_F(JendelaUtamaTest, KegagalanMulaiTetapGagal) {
    jendela_->gagal_mulai("uji");
    EXPECT_FALSE(minta_dari_utas_lain(*jendela_, true));
    DestroyWindow(hwnd_);  // the window closing afterwards must not turn the failure into 0
    MSG pesan;
    int kode = -1;
    while (PeekMessageW(&pesan, nullptr, 0, 0, PM_REMOVE)) {
        if (pesan.message == WM_QUIT) kode = static_cast<int>(pesan.wParam);
        else DispatchMessageW(&pesan);
    }
    EXPECT_EQ(kode, 1);
}

}  // namespace
}  // namespace pelanto
