#include "windows/aplikasi/instans_tunggal.h"

#include "windows/aplikasi/kelas_jendela_utama.h"
#include "windows/aplikasi/peluncuran_kedua.h"
#include "windows/keamanan_pengguna.h"

namespace pelanto {
namespace {

volatile LONG* sebagai_pid(const PeganganPeta& peta) { return static_cast<volatile LONG*>(peta.get()); }

// The answer to the call that just returned `h` (read before anything else may change it).
JawabanObjek jawaban(HANDLE h) noexcept {
    if (h != nullptr) return JawabanObjek::ada;
    switch (GetLastError()) {
        case ERROR_ACCESS_DENIED:
            return JawabanObjek::ditolak;
        case ERROR_FILE_NOT_FOUND:
            return JawabanObjek::tidak_ada;
        default:
            return JawabanObjek::gagal;
    }
}

// Makes or opens the rule's object with `buat`; refused, opens an existing one with `buka`,
// which asks only for what this launch needs of it.
template <class Buat, class Buka>
KeadaanAturan dapatkan(PeganganHandle& pegangan, Buat buat, Buka buka) {
    HANDLE h = buat();
    const JawabanObjek j = jawaban(h);
    pegangan.reset(h);
    return tentukan_aturan(j, [&] {
        HANDLE dibuka = buka();
        const JawabanObjek jb = jawaban(dibuka);
        pegangan.reset(dibuka);
        return jb;
    });
}

}  // namespace

std::wstring InstansTunggal::nama_mutex(const std::wstring& awalan, const std::wstring& sid) {
    return L"Local\\" + awalan + L".instans." + sid;
}

std::wstring InstansTunggal::nama_pemilik(const std::wstring& awalan, const std::wstring& sid) {
    return L"Local\\" + awalan + L".pemilik." + sid;
}

InstansTunggal::InstansTunggal(const std::wstring& awalan) noexcept {
    KeadaanAturan mutex = KeadaanAturan::tanpa_aturan, peta = KeadaanAturan::tanpa_aturan;
    try {
        const std::wstring sid = sid_pengguna();
        if (!sid.empty()) {
            // Both made if missing, opened if another launch made them first; this user's
            // alone, so that a start as administrator and a normal one share them. Refused
            // whole (Windows asks for full access to an existing object), each is opened with
            // the access this launch needs: waiting on the mutex; reading and writing the
            // holder's process id.
            KeamananPengguna keamanan(sid);
            const std::wstring nama_m = nama_mutex(awalan, sid), nama_p = nama_pemilik(awalan, sid);
            mutex = dapatkan(
                mutex_, [&] { return CreateMutexW(keamanan.atribut(), FALSE, nama_m.c_str()); },
                [&] { return OpenMutexW(SYNCHRONIZE, FALSE, nama_m.c_str()); });
            peta = dapatkan(
                peta_,
                [&] {
                    return CreateFileMappingW(INVALID_HANDLE_VALUE, keamanan.atribut(), PAGE_READWRITE, 0,
                                              sizeof(LONG), nama_p.c_str());
                },
                [&] { return OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, nama_p.c_str()); });
            if (peta_) pemilik_.reset(MapViewOfFile(peta_.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(LONG)));
        }
    } catch (...) {
    }
    // Objects of the rule's names that this launch may not use at all are another copy's (one
    // of an earlier version started as administrator): it holds the rule. Only objects that
    // cannot be had at all (none there, none may be made) leave the launch without one.
    mutex_ditolak_ = mutex == KeadaanAturan::dipegang_lain;
    peta_ditolak_ = peta == KeadaanAturan::dipegang_lain;
    tanpa_aturan_ = mutex == KeadaanAturan::tanpa_aturan || (!pemilik_ && !peta_ditolak_);
}

bool InstansTunggal::jadi_pemilik() {
    if (mutex_ditolak_) return false;
    if (tanpa_aturan_ || memegang_) return true;
    // Abandoned: the holder ended without giving the rule up (it crashed, or was ended).
    const DWORD hasil = WaitForSingleObject(mutex_.get(), 0);
    if (hasil != WAIT_OBJECT_0 && hasil != WAIT_ABANDONED) return false;
    memegang_ = true;
    return true;
}

void InstansTunggal::siap() noexcept {
    if (memegang_ && pemilik_) InterlockedExchange(sebagai_pid(pemilik_), static_cast<LONG>(GetCurrentProcessId()));
}

std::optional<std::uint64_t> InstansTunggal::jendela_pertama() {
    if (tanpa_aturan_) return std::nullopt;
    // Memory this launch may not read leaves the holder's process unknown: any shown main
    // window of this desktop is then the first's.
    const DWORD pid = pemilik_ ? static_cast<DWORD>(InterlockedCompareExchange(sebagai_pid(pemilik_), 0, 0)) : 0;
    if (pemilik_ && pid == 0) return std::nullopt;  // the holder is not ready yet
    // Only this desktop's windows are seen, which is where the user works.
    for (HWND h = nullptr; (h = FindWindowExW(nullptr, h, NAMA_KELAS_JENDELA_UTAMA, nullptr)) != nullptr;) {
        DWORD milik = 0;
        GetWindowThreadProcessId(h, &milik);
        if ((pid == 0 || milik == pid) && IsWindowVisible(h)) return reinterpret_cast<std::uintptr_t>(h);
    }
    return std::nullopt;
}

HasilSerah InstansTunggal::serahkan(std::uint64_t jendela, std::chrono::milliseconds batas) {
    const HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(jendela));
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    // This launch was just started by the user and may take the foreground: it lets the
    // first take it instead.
    if (pid != 0) static_cast<void>(AllowSetForegroundWindow(pid));
    DWORD_PTR jawaban = 0;
    const UINT pesan = pesan_peluncuran_kedua();
    // The whole bound even for a window that Windows comes to judge hung meanwhile: a busy
    // window gets its chance to answer, and whether it is hung is asked afterwards.
    const LRESULT terkirim =
        pesan == 0 ? 0
                   : SendMessageTimeoutW(h, pesan, 0, 0, SMTO_NORMAL | SMTO_ERRORONEXIT,
                                         static_cast<UINT>(batas.count()), &jawaban);
    if (terkirim != 0 && static_cast<LRESULT>(jawaban) == JAWABAN_PELUNCURAN_KEDUA) return HasilSerah::dijawab;
    // Blocked by Windows (a first of higher integrity whose window lets no such message in),
    // said at once with error 5: a post would be dropped the same way.
    if (terkirim == 0 && GetLastError() == ERROR_ACCESS_DENIED && IsWindow(h)) return HasilSerah::ditolak;
    // A window still there did not answer (hung, or busy); one that went was ending.
    return IsWindow(h) ? HasilSerah::tak_dijawab : HasilSerah::jendela_hilang;
}

void InstansTunggal::serahkan_nanti(std::uint64_t jendela) {
    // Posted, not sent: a posted message stays in the window's queue after this launch has
    // ended (Wine drops a sent one whose sender gave up). The foreground permission given
    // before the send may have lapsed by the time it is taken: Windows then flashes the
    // window's taskbar button instead.
    const HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(jendela));
    const UINT pesan = pesan_peluncuran_kedua();
    if (pesan != 0) static_cast<void>(PostMessageW(h, pesan, 0, 0));
}

bool InstansTunggal::macet(std::uint64_t jendela) {
    return IsHungAppWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(jendela))) != FALSE;
}

std::chrono::milliseconds InstansTunggal::sekarang() {
    return std::chrono::milliseconds(static_cast<long long>(GetTickCount64()));
}

void InstansTunggal::tidur(std::chrono::milliseconds lama) { Sleep(static_cast<DWORD>(lama.count())); }

void InstansTunggal::lepas() noexcept {
    if (!memegang_) return;
    memegang_ = false;
    if (pemilik_) InterlockedCompareExchange(sebagai_pid(pemilik_), 0, static_cast<LONG>(GetCurrentProcessId()));
    ReleaseMutex(mutex_.get());
}

}  // namespace pelanto
