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

// How far this Windows goes, learnt from its answers: the extended class with the read-only
// flag, the extended class without it, or only the plain class. It only ever goes down.
enum Tingkat : int { plain = 0, ex = 1, ex_hanya_baca = 2 };
std::atomic<int> tingkat_tersedia{ex_hanya_baca};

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

// The target's read-only attribute, cleared for as long as this lives unless `tetap()` is
// called: a rename that replaced the file took the attribute with it.
class HanyaBacaDilepas {
public:
    explicit HanyaBacaDilepas(const std::wstring& jalur) noexcept {
        berkas_.reset(CreateFileW(jalur.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        FILE_BASIC_INFO dasar{};
        if (!berkas_ || !GetFileInformationByHandleEx(berkas_.get(), FileBasicInfo, &dasar, sizeof dasar)) return;
        if ((dasar.FileAttributes & FILE_ATTRIBUTE_READONLY) == 0) return;
        lama_ = dasar.FileAttributes;
        dilepas_ = atur(lama_ & ~FILE_ATTRIBUTE_READONLY);
    }
    ~HanyaBacaDilepas() {
        if (dilepas_) static_cast<void>(atur(lama_));
    }
    HanyaBacaDilepas(const HanyaBacaDilepas&) = delete;
    HanyaBacaDilepas& operator=(const HanyaBacaDilepas&) = delete;

    bool dilepas() const noexcept { return dilepas_; }
    void tetap() noexcept { dilepas_ = false; }

private:
    // Zero times leave the times alone; zero attributes would too, hence NORMAL.
    bool atur(DWORD atribut) noexcept {
        FILE_BASIC_INFO baru{};
        baru.FileAttributes = atribut == 0 ? FILE_ATTRIBUTE_NORMAL : atribut;
        return SetFileInformationByHandle(berkas_.get(), FileBasicInfo, &baru, sizeof baru) != FALSE;
    }

    PeganganBerkas berkas_;
    DWORD lama_ = 0;
    bool dilepas_ = false;
};

}  // namespace

DWORD ganti_nama_berkas(HANDLE berkas, const std::wstring& tujuan) noexcept {
    try {
        constexpr DWORD ganti_posix = kompat::ganti_nama_ganti_bila_ada | kompat::ganti_nama_posix;
        for (int t = tingkat_tersedia.load(std::memory_order_relaxed); t > plain; --t) {
            const DWORD galat =
                dengan_kelas_ex(berkas, tujuan, t == ex_hanya_baca ? ganti_posix | kompat::ganti_nama_abaikan_hanya_baca
                                                                   : ganti_posix);
            if (!kompat::tidak_didukung(galat)) {
                if (t == ex && galat == ERROR_ACCESS_DENIED) {
                    // Without the flag a read-only target refuses: cleared, then once more.
                    HanyaBacaDilepas hanya_baca(tujuan);
                    if (!hanya_baca.dilepas()) return galat;
                    const DWORD lagi = dengan_kelas_ex(berkas, tujuan, ganti_posix);
                    if (lagi == ERROR_SUCCESS) hanya_baca.tetap();
                    return lagi;
                }
                return galat;
            }
            // Refused as unknown: this Windows lacks this way; it is not tried again.
            int diharap = t;
            tingkat_tersedia.compare_exchange_strong(diharap, t - 1, std::memory_order_relaxed);
        }
        const DWORD galat = dengan_kelas_biasa(berkas, tujuan);
        if (galat != ERROR_ACCESS_DENIED) return galat;
        HanyaBacaDilepas hanya_baca(tujuan);
        if (!hanya_baca.dilepas()) return galat;
        const DWORD lagi = dengan_kelas_biasa(berkas, tujuan);
        if (lagi == ERROR_SUCCESS) hanya_baca.tetap();
        return lagi;
    } catch (...) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

bool ganti_nama_posix_tersedia() noexcept { return tingkat_tersedia.load(std::memory_order_relaxed) > plain; }

}  // namespace pelanto
