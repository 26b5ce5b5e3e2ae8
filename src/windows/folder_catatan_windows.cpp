#include "windows/folder_catatan_windows.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "windows/ganti_nama_berkas.h"
#include "windows/keamanan_pengguna.h"
#include "windows/pegangan.h"
#include "windows/penyimpanan_windows.h"

namespace pelanto {
namespace {

// How long a writer waits for another process's writer before it gives up on a batch.
constexpr DWORD TUNGGU_KUNCI_MS = 5000;
constexpr DWORD BERBAGI_SEMUA = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring lebar(const JalurOS& jalur) { return std::wstring(jalur.begin(), jalur.end()); }

// "Local\pelanto-vuzoz-catatan-<FNV-1a of the path>": one lock per folder in the session.
std::wstring nama_kunci(const std::wstring& folder) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (wchar_t c : folder) h = (h ^ static_cast<std::uint16_t>(c)) * 0x100000001b3ULL;
    wchar_t teks[64];
    std::swprintf(teks, 64, L"Local\\pelanto-vuzoz-catatan-%016llx", static_cast<unsigned long long>(h));
    return teks;
}

class FolderCatatanWindows final : public FolderCatatan {
public:
    explicit FolderCatatanWindows(CaraFolderCatatan cara) : cara_(std::move(cara)) {}

    bool kunci() noexcept override {
        if (!siapkan()) return false;
        switch (WaitForSingleObject(mutex_.get(), TUNGGU_KUNCI_MS)) {
            case WAIT_OBJECT_0:
            case WAIT_ABANDONED:  // its owner died: the lock is ours, a cut line is ended by the core
                return true;
            default:
                return false;
        }
    }

    void lepas() noexcept override { static_cast<void>(ReleaseMutex(mutex_.get())); }

    std::optional<UjungBerkas> periksa(std::string_view nama) noexcept override {
        try {
            return periksa_berkas(jalur(nama));
        } catch (...) {
            return std::nullopt;  // no memory for the path
        }
    }

    bool tambahkan(std::string_view nama, std::string_view isi) noexcept override {
        try {
            return tambahkan_ke(jalur(nama), isi);
        } catch (...) {
            return false;
        }
    }

    HasilGantiNama ganti_nama(std::string_view dari, std::string_view ke) noexcept override {
        try {
            // Opened by handle, so that the file renamed is the one opened; a reader that holds
            // it without sharing deletion refuses the open.
            PeganganBerkas berkas(CreateFileW(jalur(dari).c_str(), DELETE | SYNCHRONIZE, BERBAGI_SEMUA, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!berkas)
                return GetLastError() == ERROR_FILE_NOT_FOUND ? HasilGantiNama::tidak_ada : HasilGantiNama::gagal;
            return ganti_nama_berkas(berkas.get(), jalur(ke)) == ERROR_SUCCESS ? HasilGantiNama::ok
                                                                               : HasilGantiNama::gagal;
        } catch (...) {
            return HasilGantiNama::gagal;
        }
    }

private:
    static std::optional<UjungBerkas> periksa_berkas(const std::wstring& j) {
        PeganganBerkas berkas(CreateFileW(j.c_str(), GENERIC_READ, BERBAGI_SEMUA, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!berkas) {
            const DWORD galat = GetLastError();
            if (galat == ERROR_FILE_NOT_FOUND || galat == ERROR_PATH_NOT_FOUND) return UjungBerkas{};
            return std::nullopt;
        }
        LARGE_INTEGER ukuran{};
        if (!GetFileSizeEx(berkas.get(), &ukuran)) return std::nullopt;
        UjungBerkas ujung{static_cast<std::uint64_t>(ukuran.QuadPart), true};
        if (ujung.ukuran == 0) return ujung;
        LARGE_INTEGER mundur{};
        mundur.QuadPart = -1;
        char akhir = 0;
        DWORD terbaca = 0;
        if (!SetFilePointerEx(berkas.get(), mundur, nullptr, FILE_END) ||
            !ReadFile(berkas.get(), &akhir, 1, &terbaca, nullptr) || terbaca != 1)
            return std::nullopt;
        ujung.akhir_baris = akhir == '\n';
        return ujung;
    }

    bool tambahkan_ke(const std::wstring& j, std::string_view isi) {
        PeganganBerkas berkas(buka_untuk_menambah(j));
        // The folder went while the program ran (someone cleaned up): made again once.
        if (!berkas && GetLastError() == ERROR_PATH_NOT_FOUND && buat_folder()) berkas.reset(buka_untuk_menambah(j));
        if (!berkas) return false;
        while (!isi.empty()) {
            const DWORD potong = static_cast<DWORD>(std::min<std::size_t>(isi.size(), 1u << 20));
            DWORD tertulis = 0;
            if (!WriteFile(berkas.get(), isi.data(), potong, &tertulis, nullptr) || tertulis == 0) return false;
            isi.remove_prefix(tertulis);
        }
        return true;
    }

    static HANDLE buka_untuk_menambah(const std::wstring& j) {
        return CreateFileW(j.c_str(), FILE_APPEND_DATA, BERBAGI_SEMUA, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }

    // The folder and the lock, once; tried again at the next batch while either is missing.
    bool siapkan() noexcept {
        if (mutex_) return true;
        try {
            if (folder_.empty()) {
                auto f = cara_.cari ? cara_.cari() : std::nullopt;
                if (!f || f->empty()) return false;
                folder_ = lebar(*f);
            }
            if (!buat_folder()) return false;
            // This user's alone, so that writers started as administrator and normally share it.
            // A lock that exists but may not be opened (made by an older copy started as
            // administrator) is held by a writer this one cannot wait for: the batch is lost,
            // counted, and the lock is asked for again at the next one.
            KeamananPengguna keamanan;
            mutex_.reset(CreateMutexW(keamanan.atribut(), FALSE, nama_kunci(folder_).c_str()));
            return static_cast<bool>(mutex_);
        } catch (...) {
            return false;
        }
    }

    bool buat_folder() noexcept {
        try {
            return cara_.buat && cara_.buat(JalurOS(folder_.begin(), folder_.end()));
        } catch (...) {
            return false;
        }
    }

    // A full path, as a rename by handle needs.
    std::wstring jalur(std::string_view nama) const {
        std::wstring j = folder_;
        if (!j.empty() && j.back() != L'\\') j += L'\\';
        j.append(nama.begin(), nama.end());  // file names of the log are ASCII
        return jalur_panjang(JalurOS(j.begin(), j.end()));
    }

    const CaraFolderCatatan cara_;
    std::wstring folder_;
    PeganganHandle mutex_;
};

}  // namespace

std::unique_ptr<FolderCatatan> buat_folder_catatan_windows(CaraFolderCatatan cara) {
    return std::make_unique<FolderCatatanWindows>(std::move(cara));
}

}  // namespace pelanto
