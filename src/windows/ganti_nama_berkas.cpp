#include "windows/ganti_nama_berkas.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "windows/kompat_berkas.h"
#include "windows/pegangan.h"

namespace pelanto {
namespace {

std::atomic<int> tingkat_tersedia{ganti_nama_ex_hanya_baca};

// A rename record for SetFileInformationByHandle: the structure with the whole target path
// (NUL-terminated) in place of its one-character name; the caller sets the leading member.
template <class Info>
std::vector<std::uint8_t> info_ganti_nama(const std::wstring& tujuan) {
    const std::size_t ukuran_nama = tujuan.size() * sizeof(wchar_t);
    std::vector<std::uint8_t> penyangga(std::max(sizeof(Info), offsetof(Info, FileName) + ukuran_nama + sizeof(wchar_t)));
    auto* info = reinterpret_cast<Info*>(penyangga.data());
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(ukuran_nama);
    std::memcpy(penyangga.data() + offsetof(Info, FileName), tujuan.data(), ukuran_nama);
    return penyangga;
}

DWORD dengan_kelas_ex(HANDLE berkas, const std::wstring& tujuan, DWORD flag) {
    auto info = info_ganti_nama<kompat::InfoGantiNamaEx>(tujuan);
    reinterpret_cast<kompat::InfoGantiNamaEx*>(info.data())->Flags = flag;
    if (SetFileInformationByHandle(berkas, kompat::kelas_ganti_nama_ex, info.data(), static_cast<DWORD>(info.size())))
        return ERROR_SUCCESS;
    return GetLastError();
}

DWORD dengan_kelas_biasa(HANDLE berkas, const std::wstring& tujuan) {
    auto info = info_ganti_nama<FILE_RENAME_INFO>(tujuan);
    reinterpret_cast<FILE_RENAME_INFO*>(info.data())->ReplaceIfExists = TRUE;
    if (SetFileInformationByHandle(berkas, FileRenameInfo, info.data(), static_cast<DWORD>(info.size())))
        return ERROR_SUCCESS;
    return GetLastError();
}

// The target's attributes, opened without following a link.
PeganganBerkas buka_atribut(const std::wstring& jalur) noexcept {
    return PeganganBerkas(CreateFileW(jalur.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// Sets or clears the read-only attribute; true when it was the other way and is changed now.
bool ubah_hanya_baca(const std::wstring& jalur, bool hanya_baca) noexcept {
    const PeganganBerkas berkas = buka_atribut(jalur);
    FILE_BASIC_INFO dasar{};
    if (!berkas || !GetFileInformationByHandleEx(berkas.get(), FileBasicInfo, &dasar, sizeof dasar)) return false;
    if (((dasar.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) == hanya_baca) return false;
    FILE_BASIC_INFO baru{};  // zero times leave the times alone; zero attributes would too, hence NORMAL
    baru.FileAttributes = hanya_baca ? dasar.FileAttributes | FILE_ATTRIBUTE_READONLY
                                     : dasar.FileAttributes & ~FILE_ATTRIBUTE_READONLY;
    if (baru.FileAttributes == 0) baru.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(berkas.get(), FileBasicInfo, &baru, sizeof baru) != FALSE;
}

const CaraGantiNama& cara_windows() {
    static const CaraGantiNama cara{
        dengan_kelas_ex,
        dengan_kelas_biasa,
        [](const std::wstring& j) { return ubah_hanya_baca(j, false); },
        [](const std::wstring& j) { static_cast<void>(ubah_hanya_baca(j, true)); },
    };
    return cara;
}

// Tries `ganti` once more with the target's read-only attribute cleared, which stays cleared
// when the rename went through (the replaced file took it with it) and is put back when not.
template <class F>
DWORD tanpa_hanya_baca(const std::wstring& tujuan, const CaraGantiNama& cara, DWORD galat, F ganti) {
    if (!cara.lepas_hanya_baca(tujuan)) return galat;
    const DWORD lagi = ganti();
    if (lagi != ERROR_SUCCESS) cara.pasang_hanya_baca(tujuan);
    return lagi;
}

}  // namespace

DWORD ganti_nama_berkas_dengan(HANDLE berkas, const std::wstring& tujuan, const CaraGantiNama& cara,
                               std::atomic<int>& tingkat) noexcept {
    try {
        constexpr DWORD ganti_posix = kompat::ganti_nama_ganti_bila_ada | kompat::ganti_nama_posix;
        for (int t = tingkat.load(std::memory_order_relaxed); t > ganti_nama_biasa; --t) {
            const DWORD flag = t == ganti_nama_ex_hanya_baca ? ganti_posix | kompat::ganti_nama_abaikan_hanya_baca
                                                             : ganti_posix;
            const DWORD galat = cara.kelas_ex(berkas, tujuan, flag);
            if (!kompat::tidak_didukung(galat)) {
                // Without the flag a read-only target refuses: cleared, then once more.
                if (t == ganti_nama_ex && galat == ERROR_ACCESS_DENIED)
                    return tanpa_hanya_baca(tujuan, cara, galat, [&] { return cara.kelas_ex(berkas, tujuan, flag); });
                return galat;
            }
            // Refused as unknown: this Windows lacks this way; it is not tried again.
            int diharap = t;
            tingkat.compare_exchange_strong(diharap, t - 1, std::memory_order_relaxed);
        }
        const DWORD galat = cara.kelas_biasa(berkas, tujuan);
        if (galat != ERROR_ACCESS_DENIED) return galat;
        return tanpa_hanya_baca(tujuan, cara, galat, [&] { return cara.kelas_biasa(berkas, tujuan); });
    } catch (...) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD ganti_nama_berkas(HANDLE berkas, const std::wstring& tujuan) noexcept {
    try {
        return ganti_nama_berkas_dengan(berkas, tujuan, cara_windows(), tingkat_tersedia);
    } catch (...) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

bool ganti_nama_posix_tersedia() noexcept {
    return tingkat_tersedia.load(std::memory_order_relaxed) > ganti_nama_biasa;
}

}  // namespace pelanto
