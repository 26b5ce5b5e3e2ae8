// One program per user session, in one process: the rule's objects under a name of the
// test's own, a main window of this process as the first launch's, and later launches on
// threads of their own (a mutex is held by a thread, so another thread of this process meets
// it as another launch would). Needs a display (run through dengan_layar.py). Another user or
// another session of this user cannot be made under Wine: there the rule's names differ by
// the SID and by the session's own namespace, which nothing here can show.

#include "windows/aplikasi/instans_tunggal.h"

#include <gtest/gtest.h>

#include <sddl.h>

#include <memory>
#include <thread>

#include "inti/catatan.h"
#include "inti/konfigurasi.h"
#include "windows/aplikasi/jendela_utama.h"
#include "windows/aplikasi/kelas_jendela_utama.h"
#include "windows/aplikasi/peluncuran_kedua.h"
#include "windows/keamanan_pengguna.h"
#include "windows/pegangan.h"

namespace pelanto {
namespace {

std::wstring awalan_uji() { return L"id.pelanto.vuzoz.uji." + std::to_wstring(GetCurrentProcessId()); }

// Runs `f` on a thread of its own while this thread goes on handling its messages (when
// `layani`, after `sibuk_ms` without them, like a busy program) or sits without them, like a
// hung program; returns what `f` returned.
template <class F>
auto di_utas_lain(F f, bool layani, DWORD sibuk_ms = 0) {
    decltype(f()) hasil{};
    const PeganganHandle selesai(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread utas([&] {
        hasil = f();
        SetEvent(selesai.get());
    });
    const HANDLE h = selesai.get();
    if (layani) {
        Sleep(sibuk_ms);
        while (MsgWaitForMultipleObjects(1, &h, FALSE, 60000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            MSG pesan;
            while (PeekMessageW(&pesan, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pesan);
        }
    }
    utas.join();
    return hasil;
}

Peluncuran luncurkan(bool layani, DWORD sibuk_ms = 0) {
    return di_utas_lain([] {
        InstansTunggal kedua(awalan_uji());
        return tentukan_peluncuran(kedua);
    }, layani, sibuk_ms);
}

void jalankan_antrean() {
    MSG pesan;
    while (PeekMessageW(&pesan, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pesan);
}

class InstansTunggalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pertama_.jadi_pemilik());
        jendela_ = std::make_unique<JendelaUtama>(GetModuleHandleW(nullptr), SW_SHOWNORMAL, konfigurasi(), catatan_);
        jalankan_antrean();
        hwnd_ = FindWindowW(NAMA_KELAS_JENDELA_UTAMA, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        pertama_.siap();
    }
    void TearDown() override {
        jendela_.reset();
        jalankan_antrean();
    }

    InstansTunggal pertama_{awalan_uji()};
    CatatanKosong catatan_;  // outlives the window
    std::unique_ptr<JendelaUtama> jendela_;
    HWND hwnd_ = nullptr;
};

TEST_F(InstansTunggalTest, PeluncuranKeduaMembawaJendelaKeDepan) {
    // Minimised, and another window of this desktop in the foreground.
    ShowWindow(hwnd_, SW_MINIMIZE);
    const HWND lain = CreateWindowExW(0, L"STATIC", L"lain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200,
                                      nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(lain, nullptr);
    SetForegroundWindow(lain);
    jalankan_antrean();
    ASSERT_TRUE(IsIconic(hwnd_));
    ASSERT_NE(GetForegroundWindow(), hwnd_);

    EXPECT_EQ(luncurkan(true), Peluncuran::diserahkan);
    jalankan_antrean();
    EXPECT_FALSE(IsIconic(hwnd_));
    EXPECT_EQ(GetForegroundWindow(), hwnd_);
    DestroyWindow(lain);

    // A window that is not minimised stays as it is, and the next launch hands over too.
    EXPECT_EQ(luncurkan(true), Peluncuran::diserahkan);
    EXPECT_FALSE(IsIconic(hwnd_));
}

// The main window lets the hand-over in from a launch of lower integrity (a normal start while
// the first runs as administrator). Windows answers a second allowance with "already allowed
// for this window"; Wine accepts the call and answers nothing, which a window of the test's
// own shows first (its first allowance must answer "none"), and there only the call is made.
TEST_F(InstansTunggalTest, PesanPenyerahanDiizinkanMelewatiIntegritas) {
    const UINT pesan = pesan_peluncuran_kedua();
    ASSERT_NE(pesan, 0u);
    const HWND milik_uji = CreateWindowExW(0, L"STATIC", L"uji", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
    ASSERT_NE(milik_uji, nullptr);
    CHANGEFILTERSTRUCT pertama{sizeof pertama, 99}, kedua{sizeof kedua, 99};
    const bool menjawab = ChangeWindowMessageFilterEx(milik_uji, pesan, MSGFLT_ALLOW, &pertama) &&
                          ChangeWindowMessageFilterEx(milik_uji, pesan, MSGFLT_ALLOW, &kedua) &&
                          pertama.ExtStatus == MSGFLTINFO_NONE && kedua.ExtStatus == MSGFLTINFO_ALREADYALLOWED_FORWND;
    DestroyWindow(milik_uji);
    if (!menjawab) GTEST_SKIP() << "this Windows (Wine) does not say whether a message is let in";
    CHANGEFILTERSTRUCT lagi{sizeof lagi, 99};
    ASSERT_TRUE(ChangeWindowMessageFilterEx(hwnd_, pesan, MSGFLT_ALLOW, &lagi));
    EXPECT_EQ(lagi.ExtStatus, static_cast<DWORD>(MSGFLTINFO_ALREADYALLOWED_FORWND));
}

TEST_F(InstansTunggalTest, JendelaYangTidakMenjawabMengakhiriPeluncuranKedua) {
    // This thread handles no message while the later launch waits: the hand-over times out,
    // and by then Windows (Wine, here) judges the window hung.
    EXPECT_EQ(luncurkan(false), Peluncuran::tak_dijawab);
}

TEST_F(InstansTunggalTest, JendelaYangSibukTetapMenerimaPenyerahan) {
    // Busy 7 s: long enough to be judged hung for a while (after 5 s), and answering within
    // the bound. Slow is not hung: the hand-over is taken, and the window comes forward.
    ShowWindow(hwnd_, SW_MINIMIZE);
    jalankan_antrean();
    EXPECT_EQ(luncurkan(true, 7000), Peluncuran::diserahkan);
    EXPECT_FALSE(IsIconic(hwnd_));
}

TEST(InstansTunggal, PemilikYangBerakhirMemberiJalan) {
    const auto jadi_pertama = [] {
        return di_utas_lain([] { return InstansTunggal(awalan_uji()).jadi_pemilik(); }, false);
    };
    // Given up on purpose, as a failed start does before its dialog.
    InstansTunggal pemilik(awalan_uji());
    ASSERT_TRUE(pemilik.jadi_pemilik());
    EXPECT_FALSE(jadi_pertama());
    pemilik.lepas();
    // Left behind by a thread that ended holding it, as by a program that crashed.
    InstansTunggal ditinggal(awalan_uji());
    std::thread([&] { EXPECT_TRUE(ditinggal.jadi_pemilik()); }).join();
    EXPECT_TRUE(jadi_pertama());
}

// Objects of the rule's names that this launch may not open (made by a copy started as
// administrator before they had a descriptor of their own) mean that another copy holds the
// rule, never that there is none: the launch does not become the first.
TEST(InstansTunggal, AksesDitolakBerartiSalinanLainMemegang) {
    const std::wstring sid = sid_pengguna();
    ASSERT_FALSE(sid.empty());
    // An empty DACL: nobody may open them, their maker included.
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &sd, nullptr));
    const PeganganLokal pemilik_sd(sd);
    SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
    const PeganganHandle mutex(CreateMutexW(&sa, FALSE, InstansTunggal::nama_mutex(awalan_uji(), sid).c_str()));
    const PeganganHandle peta(CreateFileMappingW(INVALID_HANDLE_VALUE, &sa, PAGE_READWRITE, 0, sizeof(LONG),
                                                 InstansTunggal::nama_pemilik(awalan_uji(), sid).c_str()));
    ASSERT_TRUE(mutex && peta);
    // Decided before the launch is asked: Wine grants access whatever the DACL (every program
    // runs as one all-powerful user there), so a refusal cannot be made under Wine.
    if (PeganganHandle(OpenMutexW(SYNCHRONIZE, FALSE, InstansTunggal::nama_mutex(awalan_uji(), sid).c_str())))
        GTEST_SKIP() << "this Windows (Wine) opens an object whose DACL is empty: refused access cannot be shown";
    EXPECT_FALSE(InstansTunggal(awalan_uji()).jadi_pemilik());
}

}  // namespace
}  // namespace pelanto
