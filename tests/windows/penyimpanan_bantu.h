/*
 * Gives tests a directory tree of their own and lets them inspect or plant files there directly.
 * FolderUji makes only the root and derives the deeper paths as text, so the store, or the test,
 * must create those folders before a value file can be planted. Paths stay in plain form while
 * they are joined, and take the long form only at the Win32 call.
 */
#pragma once
// What the secure store's Windows tests share: a throw-away folder standing in for the local
// application data folder, raw file access past the store, and Wine detection.

#include <windows.h>

#include <dpapi.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "inti/konfigurasi.h"
#include "perangkat/penyimpanan_os.h"
#include "windows/pegangan.h"
#include "windows/penyimpanan_windows.h"

namespace pelanto::uji {

// Wine 8 lacks some Windows file semantics; tests that need them skip there.
inline bool di_bawah_wine() {
    // GetModuleHandleW adds no reference, so there is nothing to free; only Wine's ntdll exports
    // this function.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Widens byte by byte, which is right for ASCII only; a UTF-8 sequence would become several wrong
// characters.
inline std::wstring lebar(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Every call goes through the `\\?\` form, so that con.bin and the like are files here too.
inline std::wstring panjang(const std::wstring& jalur) { return jalur_panjang(JalurOS(jalur.begin(), jalur.end())); }

inline void hapus_pohon(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE cari = FindFirstFileW(panjang(folder + L"\\*").c_str(), &data);
    if (cari != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring nama = data.cFileName;
            // In a do-while, continue still evaluates the condition, so the search moves on to the
            // next entry.
            if (nama == L"." || nama == L"..") continue;
            const std::wstring jalur = folder + L"\\" + nama;
            // DeleteFileW refuses a read-only file, and some tests leave one behind.
            SetFileAttributesW(panjang(jalur).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                hapus_pohon(jalur);
            else
                DeleteFileW(panjang(jalur).c_str());
        } while (FindNextFileW(cari, &data));
        // Closed before the removal below, since an open search keeps the folder in use.
        FindClose(cari);
    }
    RemoveDirectoryW(panjang(folder).c_str());
}

// A fresh, empty folder under the prefix's temporary folder, removed with all it holds.
class FolderUji {
public:
    FolderUji() {
        static std::atomic<unsigned> nomor{0};
        wchar_t temp[MAX_PATH + 1];
        const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
        // GetTempPathW ends its result with a backslash, so the name is appended directly. The
        // first two folders of process 1234 end in 1234-0 and 1234-1.
        jalur_ = std::wstring(temp, n) + L"pelanto-simpan-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(nomor++);
        if (!jalur_.empty() && jalur_.back() == L'\\') jalur_.pop_back();
        // Process ids are reused, so a run that was killed may have left a tree under this name.
        hapus_pohon(jalur_);
        CreateDirectoryW(panjang(jalur_).c_str(), nullptr);
    }
    ~FolderUji() { hapus_pohon(jalur_); }
    // A copy's destructor would delete the tree while the other object still uses it.
    FolderUji(const FolderUji&) = delete;
    FolderUji& operator=(const FolderUji&) = delete;

    const std::wstring& jalur() const { return jalur_; }
    std::wstring aplikasi() const { return jalur_ + L"\\" + lebar(konfigurasi().id_aplikasi); }
    std::wstring aman() const { return aplikasi() + L"\\aman"; }
    std::wstring berkas(std::string_view nama) const { return aman() + L"\\" + lebar(nama); }

private:
    std::wstring jalur_;
};

inline std::vector<std::wstring> isi_folder(const std::wstring& folder) {
    std::vector<std::wstring> nama;
    WIN32_FIND_DATAW data;
    HANDLE cari = FindFirstFileW(panjang(folder + L"\\*").c_str(), &data);
    // A missing folder gives the same empty list as an empty one.
    if (cari == INVALID_HANDLE_VALUE) return nama;
    do {
        if (std::wstring_view(data.cFileName) != L"." && std::wstring_view(data.cFileName) != L"..")
            nama.emplace_back(data.cFileName);
    } while (FindNextFileW(cari, &data));
    FindClose(cari);
    return nama;
}

inline std::optional<Bita> baca_mentah(const std::wstring& jalur) {
    // Sharing read, write and delete lets this open succeed beside a holder that itself permits
    // readers.
    PeganganBerkas berkas(CreateFileW(panjang(jalur).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!berkas) return std::nullopt;
    // One read of at most 1,048,576 bytes; an empty file gives an empty vector, not nullopt.
    Bita isi(1 << 20);
    DWORD n = 0;
    if (!ReadFile(berkas.get(), isi.data(), static_cast<DWORD>(isi.size()), &n, nullptr)) return std::nullopt;
    isi.resize(n);
    return isi;
}

inline bool tulis_mentah(const std::wstring& jalur, const Bita& isi) {
    // Share mode 0 makes this fail while the file is open elsewhere for reading or writing.
    PeganganBerkas berkas(CreateFileW(panjang(jalur).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD n = 0;
    return berkas && WriteFile(berkas.get(), isi.data(), static_cast<DWORD>(isi.size()), &n, nullptr) &&
           n == isi.size();
}

inline bool ada(const std::wstring& jalur) {
    return GetFileAttributesW(panjang(jalur).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// CryptProtectData as the store calls it, for value files made past the store.
inline Bita lindungi_mentah(const Bita& data) {
    DATA_BLOB masuk{static_cast<DWORD>(data.size()), const_cast<BYTE*>(data.data())};
    DATA_BLOB keluar{0, nullptr};
    const BOOL ok = CryptProtectData(&masuk, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &keluar);
    // Takes the output buffer before the check, so both returns release it, the second after
    // copying the bytes.
    PeganganLokal penyangga(keluar.pbData);
    if (!ok) return {};
    return Bita(keluar.pbData, keluar.pbData + keluar.cbData);
}

}  // namespace pelanto::uji
