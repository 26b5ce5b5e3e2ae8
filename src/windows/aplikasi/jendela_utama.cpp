#include "windows/aplikasi/jendela_utama.h"

#include <stdexcept>
#include <utility>

#include "inti/peristiwa_catatan.h"
#include "inti/tata_jendela.h"
#include "perangkat/akhir_hari.h"
#include "windows/aplikasi/cetak_html_windows.h"
#include "windows/aplikasi/gagal_dijalankan.h"
#include "windows/aplikasi/ikon_aplikasi.h"
#include "windows/aplikasi/kelas_jendela_utama.h"
#include "windows/aplikasi/layar_pelanggan_windows.h"
#include "windows/aplikasi/peluncuran_kedua.h"
#include "windows/aplikasi/tampilan_web.h"
#include "windows/aplikasi/teks_lebar.h"
#include "windows/akhir_proses.h"
#include "windows/layanan_windows.h"

namespace pelanto {
namespace {

constexpr const wchar_t* NAMA_KELAS = NAMA_KELAS_JENDELA_UTAMA;
constexpr UINT WM_PELANTO_NANTI = WM_APP + 1;        // lParam: TugasSekali*, owned by the message
constexpr UINT WM_PELANTO_LAYAR_PENUH = WM_APP + 2;  // wParam: 1 on, 0 off
constexpr UINT_PTR ID_WAKTU_PENGAWAS = 1;  // the web view supervisor's one timer
constexpr UINT_PTR ID_WAKTU_MONITOR = 2;   // the customer's display looks at the monitors
constexpr UINT JEDA_MONITOR_MS = 1000;
constexpr DWORD GAYA = WS_OVERLAPPEDWINDOW;
constexpr DWORD GAYA_EX = 0;

// The window size that gives the client area `klien` at `dpi` with the window's current style.
SIZE ukuran_jendela(HWND hwnd, Ukuran klien, UINT dpi) {
    RECT r{0, 0, klien.lebar, klien.tinggi};
    const DWORD gaya = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const DWORD gaya_ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (!AdjustWindowRectExForDpi(&r, gaya, FALSE, gaya_ex, dpi)) return {klien.lebar, klien.tinggi};
    return {r.right - r.left, r.bottom - r.top};
}

// Hands `kerja` to the UI thread of `tujuan`; false when the window is gone.
bool kirim_ke_jendela(HWND tujuan, TugasSekali kerja) noexcept {
    try {
        auto isi = std::make_unique<TugasSekali>(std::move(kerja));
        if (!PostMessageW(tujuan, WM_PELANTO_NANTI, 0, reinterpret_cast<LPARAM>(isi.get()))) return false;
        isi.release();
        return true;
    } catch (...) {
        return false;  // no memory for the task: it is lost, as with a closed window
    }
}

// The application icon at the system's large-icon size; none when it cannot be loaded, and
// the window then simply has no icon of its own.
HICON muat_ikon(HINSTANCE instans) {
    const int sisi_x = ukuran_ikon_besar(GetSystemMetrics(SM_CXICON));
    const int sisi_y = ukuran_ikon_besar(GetSystemMetrics(SM_CYICON));
    return static_cast<HICON>(
        LoadImageW(instans, MAKEINTRESOURCEW(PELANTO_ID_IKON_APLIKASI), IMAGE_ICON, sisi_x, sisi_y, LR_DEFAULTCOLOR));
}

}  // namespace

// What the web view is built from, kept to build it again after its browser process failed.
struct BahanTampilanWeb {
    TampilanWeb::Bahan isi;
};

JendelaUtama::JendelaUtama(HINSTANCE instans, int tampil, const Konfigurasi& konfigurasi, Catatan& catatan)
    : konfigurasi_(konfigurasi),
      catatan_(catatan),
      ikon_(muat_ikon(instans)),
      kelas_(kelas(instans, ikon_.get())) {
    if (!kelas_) throw std::runtime_error("kelas jendela gagal didaftarkan");

    const std::wstring judul = ke_utf16(konfigurasi_.nama_produk);
    // The size follows once the window knows the DPI of the monitor it lands on.
    HWND hwnd = CreateWindowExW(GAYA_EX, NAMA_KELAS, judul.c_str(), GAYA, CW_USEDEFAULT, CW_USEDEFAULT,
                                UKURAN_KLIEN_AWAL.lebar, UKURAN_KLIEN_AWAL.tinggi, nullptr, nullptr, instans, this);
    if (hwnd == nullptr) throw std::runtime_error("jendela utama gagal dibuat");
    tujuan_pos_ = hwnd;
    // A later launch may run with a lower integrity than this one (this one started as
    // administrator): its hand-over is let in. Not fatal: that launch shows its dialog then.
    static_cast<void>(izinkan_peluncuran_kedua(hwnd));
    // Without it a fullscreen window may stay off its monitor after a reconnect that changes
    // no display setting it would hear of otherwise: not fatal.
    if (WTSRegisterSessionNotification(hwnd, NOTIFY_FOR_THIS_SESSION)) kabar_sesi_.reset(hwnd);
    // Answers come from worker threads, so their way to the UI thread holds the window's
    // handle, not this object; on the UI thread the window is there to take them.
    generasi_ = std::make_unique<GenerasiDokumen>(
        [hwnd](TugasSekali kerja) { return kirim_ke_jendela(hwnd, std::move(kerja)); },
        [this](std::string jawaban) {
            if (tampilan_) tampilan_->kirim_jawaban(jawaban);
        });
    CetakHtmlWindows::Bahan cetak;
    cetak.instans = instans;
    cetak.pemilik = hwnd;
    cetak.konfigurasi = &konfigurasi_;
    cetak.catatan = &catatan_;
    cetak.nanti = [this](TugasSekali kerja) { return jalankan_nanti(std::move(kerja)); };
    // The print view is a second view of the cashier's web view's environment, whichever is current.
    cetak.lingkungan = [this] { return tampilan_ ? tampilan_->lingkungan() : PenunjukCom<ICoreWebView2Environment>(); };
    cetak_html_ = std::make_unique<CetakHtmlWindows>(std::move(cetak));
    LayarPelangganWindows::Bahan layar;
    layar.instans = instans;
    layar.kasir = hwnd;
    layar.konfigurasi = &konfigurasi_;
    layar.nanti = [this](TugasSekali kerja) { return jalankan_nanti(std::move(kerja)); };
    layar_ = std::make_unique<LayarPelangganWindows>(std::move(layar));
    menerima_ = true;
    atur_ukuran_awal();
    ShowWindow(hwnd_, tampil);
    static_cast<void>(UpdateWindow(hwnd_));
    // The display opens now where there is a monitor for it, its page once the web view's
    // environment exists. A change Windows reports (WM_DISPLAYCHANGE, a DPI change) is
    // looked at at once, and every monitor once a second besides: a monitor plugged in or
    // taken away, a resolution or DPI change, is acted on within 2 s even where Windows
    // reports nothing: a look comes at most one period after the change, as long as the UI
    // thread takes its messages (nothing on it blocks; a timer message never queues twice).
    layar_->periksa_monitor();
    static_cast<void>(SetTimer(hwnd_, ID_WAKTU_MONITOR, JEDA_MONITOR_MS, nullptr));
}

JendelaUtama::~JendelaUtama() {
    menerima_ = false;
    if (cetak_html_) cetak_html_->berhenti();
    tampilan_.reset();
    if (hwnd_) DestroyWindow(hwnd_);
}

WNDCLASSEXW JendelaUtama::kelas(HINSTANCE instans, HICON ikon) {
    WNDCLASSEXW kelas{};
    kelas.cbSize = sizeof kelas;
    kelas.style = CS_HREDRAW | CS_VREDRAW;
    kelas.lpfnWndProc = &JendelaUtama::prosedur;
    kelas.hInstance = instans;
    kelas.hIcon = ikon;
    kelas.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    kelas.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    kelas.lpszClassName = NAMA_KELAS;
    return kelas;
}

void JendelaUtama::atur_ukuran_awal() {
    const UINT dpi = GetDpiForWindow(hwnd_);
    const SIZE s = ukuran_jendela(hwnd_, skala_dpi(UKURAN_KLIEN_AWAL, dpi), dpi);
    const SIZE terkecil = ukuran_jendela(hwnd_, skala_dpi(UKURAN_KLIEN_MINIMUM, dpi), dpi);
    RECT usulan{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(hwnd_, &usulan) ||
        !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        static_cast<void>(SetWindowPos(hwnd_, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
        return;
    }
    // 1280 x 800 and its frame do not fit every cashier's screen (1366 x 768, 1024 x 768, or
    // 1920 x 1080 at 150 %): there the window takes the monitor's work area instead, so that
    // nothing of the page ends up under the taskbar or off the screen.
    const RECT& a = monitor.rcWork;
    const Persegi p = tempatkan_jendela({usulan.left, usulan.top, usulan.left + s.cx, usulan.top + s.cy},
                                        {s.cx, s.cy}, {terkecil.cx, terkecil.cy},
                                        {a.left, a.top, a.right, a.bottom});
    static_cast<void>(
        SetWindowPos(hwnd_, nullptr, p.kiri, p.atas, p.lebar(), p.tinggi(), SWP_NOZORDER | SWP_NOACTIVATE));
}

void JendelaUtama::batas_minimum(MINMAXINFO& info) const {
    const UINT dpi = GetDpiForWindow(hwnd_);
    const SIZE s = ukuran_jendela(hwnd_, skala_dpi(UKURAN_KLIEN_MINIMUM, dpi), dpi);
    info.ptMinTrackSize.x = s.cx;
    info.ptMinTrackSize.y = s.cy;
}

void JendelaUtama::mulai_tampilan_web(Jembatan& jembatan, std::vector<std::string> skrip, std::string agen_pengguna,
                                      std::optional<std::wstring> folder_profil) {
    auto bahan = std::make_unique<BahanTampilanWeb>();
    TampilanWeb::Bahan& b = bahan->isi;
    b.induk = hwnd_;
    b.konfigurasi = &konfigurasi_;
    b.catatan = &catatan_;
    b.jembatan = &jembatan;
    b.pengirim = [this] { return pengirim_jawaban(); };
    b.nanti = [this](std::function<void()> kerja) { return jalankan_nanti(std::move(kerja)); };
    b.skrip = std::move(skrip);
    b.agen_pengguna = std::move(agen_pengguna);
    b.folder_profil = std::move(folder_profil);
    layar_->atur_agen_pengguna(b.agen_pengguna);
    bahan_tampilan_ = std::move(bahan);
    TindakanTampilan& tindakan = *this;
    WaktuPengawas& waktu = *this;
    pengawas_ = std::make_unique<PengawasTampilan>(tindakan, waktu, catatan_);
    pengawas_->mulai();
}

void JendelaUtama::bangun(std::uint64_t nomor) {
    // Whatever came before goes first: its registrations, its controller, its environment,
    // and the print view of that environment.
    if (cetak_html_) cetak_html_->lepas_tampilan();
    tampilan_lama_.reset();
    tampilan_.reset();
    TampilanWeb::Bahan b = bahan_tampilan_->isi;
    // Every report names the web view that made it, so that the supervisor can tell an old
    // one's reports from the current one's.
    b.dokumen_baru = [this, nomor] {
        generasi_->dokumen_baru();
        if (pengawas_) pengawas_->dokumen_baru(nomor);
        // The display follows the web view to the environment it has now.
        if (layar_ && tampilan_) layar_->ikuti_lingkungan(tampilan_->lingkungan());
    };
    b.proses_gagal = [this, nomor](KegagalanProses jenis) {
        if (pengawas_) pengawas_->proses_gagal(nomor, jenis);
    };
    b.peramban_selesai = [this, nomor] {
        if (pengawas_) pengawas_->peramban_selesai(nomor);
    };
    b.gagal = [this, nomor](const std::string& pesan, bool bisa_diulang) {
        if (pengawas_) pengawas_->gagal_bangun(nomor, pesan, bisa_diulang);
    };
    b.menunggu_kasir = [this, nomor] {
        if (pengawas_) pengawas_->bangun_menunggu_kasir(nomor);
    };
    tampilan_ = TampilanWeb::mulai(std::move(b));
}

bool JendelaUtama::buka_halaman_lokal() { return tampilan_ && tampilan_->kembali_ke_halaman_lokal(); }

void JendelaUtama::tutup() {
    if (!tampilan_) return;
    // The print view shares its browser: it goes too, or the browser outlives the close.
    if (cetak_html_) cetak_html_->lepas_tampilan();
    // No answer for its documents reaches the web view built next.
    generasi_->dokumen_baru();
    if (layar_) layar_->lepas_tampilan();
    tampilan_lama_ = std::move(tampilan_);
    tampilan_lama_->tutup();
}

void JendelaUtama::menyerah(const std::string& sebab, bool saat_mulai) {
    if (saat_mulai) {
        gagal_mulai(sebab);
        return;
    }
    tulis_berhenti(sebab, catatan_);
    selesai(1);
}

std::uint64_t JendelaUtama::sekarang_ms() { return GetTickCount64(); }

bool JendelaUtama::pasang_pewaktu(std::uint64_t tunda_ms) {
    if (hwnd_ == nullptr || !menerima_) return false;
    const UINT tunda = tunda_ms > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM : static_cast<UINT>(tunda_ms);
    return SetTimer(hwnd_, ID_WAKTU_PENGAWAS, tunda, nullptr) != 0;
}

void JendelaUtama::batalkan_pewaktu() {
    if (hwnd_) KillTimer(hwnd_, ID_WAKTU_PENGAWAS);
}

bool JendelaUtama::kirim(std::function<void()> kerja) { return jalankan_nanti(std::move(kerja)); }

std::shared_ptr<const PengirimJawaban> JendelaUtama::pengirim_jawaban() const { return generasi_->pengirim(); }

CetakHtmlOS& JendelaUtama::cetak_html() noexcept { return *cetak_html_; }

LayarPelangganOS& JendelaUtama::layar_pelanggan() noexcept { return *layar_; }

bool JendelaUtama::jalankan_nanti(TugasSekali kerja) noexcept {
    if (!menerima_) return false;
    return kirim_ke_jendela(tujuan_pos_, std::move(kerja));
}

bool JendelaUtama::minta_layar_penuh(bool nyala) {
    if (!menerima_) return false;
    return PostMessageW(tujuan_pos_, WM_PELANTO_LAYAR_PENUH, nyala ? 1 : 0, 0) != FALSE;
}

void JendelaUtama::gagal_mulai(const std::string& pesan) noexcept {
    tulis_gagal_dijalankan(pesan, catatan_);
    selesai(1);
}

void JendelaUtama::hancurkan() noexcept {
    if (hwnd_) static_cast<void>(DestroyWindow(hwnd_));
}

void JendelaUtama::selesai(int kode) noexcept {
    menerima_ = false;
    if (kode_keluar_ == 0) kode_keluar_ = kode;
    // A later call (the window closing after a failure) must not turn the failure into 0.
    PostQuitMessage(kode_keluar_);
}

void JendelaUtama::terapkan_layar_penuh(bool nyala) {
    switch (langkah_layar_penuh(layar_penuh_, nyala)) {
        case LangkahLayarPenuh::tetap:
            break;
        case LangkahLayarPenuh::masuk: {
            WINDOWPLACEMENT tempat{};
            tempat.length = sizeof tempat;
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            if (!GetWindowPlacement(hwnd_, &tempat) ||
                !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
                break;
            tempat_semula_ = tempat;
            gaya_semula_ = GetWindowLongPtrW(hwnd_, GWL_STYLE);
            layar_penuh_ = true;
            catatan_.catat(peristiwa_layar_penuh(true));
            SetWindowLongPtrW(hwnd_, GWL_STYLE, gaya_semula_ & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
            tutupi_monitor();
            break;
        }
        case LangkahLayarPenuh::keluar:
            layar_penuh_ = false;
            catatan_.catat(peristiwa_layar_penuh(false));
            SetWindowLongPtrW(hwnd_, GWL_STYLE, gaya_semula_);
            static_cast<void>(SetWindowPlacement(hwnd_, &tempat_semula_));
            static_cast<void>(SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                                               SWP_FRAMECHANGED));
            break;
    }
    // Here, on the UI thread: Windows ties the request to the thread that makes it, so only
    // one thread can both make a request and later withdraw it. The request is made again
    // for a state the window already had.
    minta_status_eksekusi(nilai_status_eksekusi(nyala));
}

void JendelaUtama::tutupi_monitor() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    // The whole monitor, taskbar included.
    const RECT& r = monitor.rcMonitor;
    static_cast<void>(SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   SWP_NOOWNERZORDER | SWP_FRAMECHANGED));
}

LRESULT CALLBACK JendelaUtama::prosedur(HWND hwnd, UINT pesan, WPARAM w, LPARAM l) noexcept {
    try {
        if (pesan == WM_NCCREATE) {
            auto* diri = static_cast<JendelaUtama*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
            diri->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(diri));
        }
        auto* diri = reinterpret_cast<JendelaUtama*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (diri == nullptr) return DefWindowProcW(hwnd, pesan, w, l);
        return diri->tangani(pesan, w, l);
    } catch (...) {
        // Nothing may cross into Windows; a message whose handling failed gets the default.
        return DefWindowProcW(hwnd, pesan, w, l);
    }
}

LRESULT JendelaUtama::tangani(UINT pesan, WPARAM w, LPARAM l) {
    const HWND hwnd = hwnd_;
    if (const auto jawaban = sambut_peluncuran_kedua(hwnd, pesan, w, l)) {
        catatan_.catat(peristiwa_peluncuran_diserahkan());
        return *jawaban;
    }
    switch (pesan) {
        case WM_PELANTO_NANTI: {
            std::unique_ptr<TugasSekali> kerja(reinterpret_cast<TugasSekali*>(l));
            if (*kerja) (*kerja)();
            return 0;
        }
        case WM_TIMER:
            if (w == ID_WAKTU_MONITOR && layar_) layar_->periksa_monitor();
            if (w != ID_WAKTU_PENGAWAS) break;
            KillTimer(hwnd, ID_WAKTU_PENGAWAS);  // one run per arming
            if (pengawas_) pengawas_->waktu_habis();
            return 0;
        case WM_PELANTO_LAYAR_PENUH:
            terapkan_layar_penuh(w != 0);
            return 0;
        case WM_GETMINMAXINFO:
            batas_minimum(*reinterpret_cast<MINMAXINFO*>(l));
            return 0;
        case WM_DPICHANGED: {
            // Fullscreen covers the monitor whatever its new scale; Windows' suggestion keeps
            // the logical size, which no longer covers it.
            if (layar_penuh_) {
                tutupi_monitor();
                return 0;
            }
            // Windows suggests a rectangle that keeps the logical size on the new monitor.
            const RECT* r = reinterpret_cast<const RECT*>(l);
            static_cast<void>(SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                                           SWP_NOZORDER | SWP_NOACTIVATE));
            return 0;
        }
        case WM_DISPLAYCHANGE:
            // A resolution change, a monitor added or taken away: the monitor's rectangle moved.
            if (layar_penuh_) tutupi_monitor();
            if (layar_) layar_->periksa_monitor();
            break;
        case WM_EXITSIZEMOVE:
            // The cashier may have taken the window to the display's monitor.
            if (layar_) layar_->periksa_monitor();
            break;
        case WM_WTSSESSION_CHANGE:
            // A remote-desktop reconnect brings the client's displays, which may differ.
            if (layar_penuh_ && (w == WTS_REMOTE_CONNECT || w == WTS_CONSOLE_CONNECT)) tutupi_monitor();
            break;
        case WM_SIZE:
            if (tampilan_) {
                tampilan_->atur_terlihat(w != SIZE_MINIMIZED);
                RECT klien{};
                if (w != SIZE_MINIMIZED && GetClientRect(hwnd, &klien)) tampilan_->atur_batas(klien);
            }
            return 0;
        case WM_MOVE:
            if (tampilan_) tampilan_->induk_berpindah();
            return 0;
        case WM_SETFOCUS:
            if (tampilan_) tampilan_->beri_fokus();
            return 0;
        case WM_CLOSE:
            // The print view goes while its window, owned by this one, is still there.
            if (cetak_html_) cetak_html_->berhenti();
            break;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // Windows is ending the session: network receipts still going out get what
            // Windows' own limit leaves, the rest is cut, the log is ended, and the process
            // ends with status 0 well before Windows would show the cashier that this
            // program is preventing the shutdown.
            static_assert(TUNGGU_KIRIMAN_AKHIR_SESI + TUNGGU_KIRIMAN_TERPOTONG + TUNGGU_CATATAN_AKHIR <
                          BATAS_AKHIR_SESI_WINDOWS);
            if (w) {
                akhiri_hari(catatan_, kiriman_berjalan(), jalur_pengikut_proses().pengikut(), TUNGGU_KIRIMAN_AKHIR_SESI);
                akhiri_proses(catatan_, 0);
            }
            return 0;
        case WM_DESTROY:
            menerima_ = false;
            kabar_sesi_.reset();
            KillTimer(hwnd, ID_WAKTU_MONITOR);
            // The display's view goes before the environment it was made from.
            if (layar_) layar_->berhenti();
            if (pengawas_) pengawas_->berhenti();
            // The print view goes before the environment it was made from.
            if (cetak_html_) cetak_html_->berhenti();
            // Registrations go first, then the controller closes; then the loop ends.
            tampilan_.reset();
            tampilan_lama_.reset();
            selesai(0);
            return 0;
        case WM_NCDESTROY:
            hwnd_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, pesan, w, l);
}

}  // namespace pelanto
