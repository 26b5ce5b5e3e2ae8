#include "windows/penyimpanan_windows.h"

#include <windows.h>

#include <dpapi.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "windows/ganti_nama_berkas.h"
#include "windows/kompat_berkas.h"
#include "windows/layanan_windows.h"
#include "windows/pegangan.h"

namespace pelanto {
namespace {

constexpr DWORD BAGI_SEMUA = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD POTONGAN_IO = 1u << 20;

// The codes with which Windows reports a file or its path as not found.
bool tidak_ditemukan(DWORD galat) {
    switch (galat) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return true;
        default: return false;
    }
}

StatusBerkas status_galat(DWORD galat) {
    return tidak_ditemukan(galat) ? StatusBerkas::tidak_ditemukan : StatusBerkas::gagal;
}

// Waiting for a turn until a deadline: pauses of 1, 2 and 4 ms, then 8 ms each, the last one
// cut short at the deadline.
class Giliran {
public:
    explicit Giliran(std::chrono::steady_clock::time_point batas) : batas_(batas) {}

    // Pauses before the next try; false, at once, when the deadline has passed.
    bool tunggu() {
        const auto sisa = batas_ - std::chrono::steady_clock::now();
        if (sisa <= std::chrono::steady_clock::duration::zero()) return false;
        const auto sisa_ms = std::chrono::ceil<std::chrono::milliseconds>(sisa).count();
        Sleep(static_cast<DWORD>(std::min<long long>(jeda_ms_, sisa_ms)));
        jeda_ms_ = std::min<DWORD>(jeda_ms_ * 2, 8);
        return true;
    }

private:
    std::chrono::steady_clock::time_point batas_;
    DWORD jeda_ms_ = 1;
};

// The length of the part of a `\\?\` path that no folder can be made in: `\\?\C:` or
// `\\?\UNC\server\share`.
std::size_t panjang_akar(const std::wstring& jalur) {
    constexpr std::wstring_view unc = L"\\\\?\\UNC\\";
    if (jalur.starts_with(unc)) {
        auto server = jalur.find(L'\\', unc.size());
        if (server == std::wstring::npos) return jalur.size();
        auto share = jalur.find(L'\\', server + 1);
        return share == std::wstring::npos ? jalur.size() : share;
    }
    return std::min<std::size_t>(jalur.size(), 6);  // \\?\C:
}

bool adalah_folder(const std::wstring& jalur) {
    const DWORD atribut = GetFileAttributesW(jalur.c_str());
    return atribut != INVALID_FILE_ATTRIBUTES && (atribut & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Makes one folder, its parents first when they are missing. An existing name counts only
// when it is a folder, so a file called "aman" is a failure.
bool buat_folder_berantai(const std::wstring& jalur, int sisa_tingkat) {
    if (CreateDirectoryW(jalur.c_str(), nullptr)) return true;
    DWORD galat = GetLastError();
    if (galat == ERROR_ALREADY_EXISTS) return adalah_folder(jalur);
    if (galat != ERROR_PATH_NOT_FOUND || sisa_tingkat == 0) return false;
    const auto pemisah = jalur.find_last_of(L'\\');
    if (pemisah == std::wstring::npos || pemisah <= panjang_akar(jalur)) return false;
    if (!buat_folder_berantai(jalur.substr(0, pemisah), sisa_tingkat - 1)) return false;
    if (CreateDirectoryW(jalur.c_str(), nullptr)) return true;
    return GetLastError() == ERROR_ALREADY_EXISTS && adalah_folder(jalur);
}

// CryptProtectData and CryptUnprotectData share their parameters: no description, entropy,
// reserved or prompt, and UI forbidden. The output is copied and released on every path.
template <class Fungsi>
std::optional<Bita> dpapi(Fungsi fungsi, std::span<const std::uint8_t> data) {
    if (data.size() > std::numeric_limits<DWORD>::max()) return std::nullopt;
    static const std::uint8_t kosong = 0;
    DATA_BLOB masuk{static_cast<DWORD>(data.size()), const_cast<BYTE*>(data.empty() ? &kosong : data.data())};
    DATA_BLOB keluar{0, nullptr};
    const BOOL ok = fungsi(&masuk, &keluar);
    PeganganLokal penyangga(keluar.pbData);
    if (!ok) return std::nullopt;
    return Bita(keluar.pbData, keluar.pbData + keluar.cbData);
}

class PenyimpananWindows final : public PenyimpananOS {
public:
    PenyimpananWindows(std::optional<std::wstring> folder_dasar, bool flush, std::chrono::milliseconds batas_tunggu)
        : folder_dasar_(std::move(folder_dasar)), flush_(flush), batas_tunggu_(batas_tunggu) {}

    std::optional<JalurOS> folder_data_lokal() override {
        if (folder_dasar_) return JalurOS(folder_dasar_->begin(), folder_dasar_->end());
        TeksCom jalur;  // SHGetKnownFolderPath hands the path out in CoTaskMem memory
        if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, jalur.put())) || !jalur)
            return std::nullopt;
        const std::wstring_view teks(jalur.get());
        return JalurOS(teks.begin(), teks.end());
    }

    bool buat_folder(const JalurOS& jalur) override {
        // Far more than a real path has; only bounds the climb.
        constexpr int TINGKAT_MAKS = 128;
        return buat_folder_berantai(jalur_panjang(jalur), TINGKAT_MAKS);
    }

    std::optional<Bita> lindungi(std::span<const std::uint8_t> data) override {
        return dpapi(
            [](DATA_BLOB* masuk, DATA_BLOB* keluar) {
                return CryptProtectData(masuk, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, keluar);
            },
            data);
    }

    std::optional<Bita> buka_lindungan(std::span<const std::uint8_t> data) override {
        return dpapi(
            [](DATA_BLOB* masuk, DATA_BLOB* keluar) {
                return CryptUnprotectData(masuk, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                          keluar);
            },
            data);
    }

    IsiBerkas baca_berkas(const JalurOS& jalur) override {
        PeganganBerkas berkas(CreateFileW(jalur_panjang(jalur).c_str(), GENERIC_READ, BAGI_SEMUA, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!berkas) return {status_galat(GetLastError()), {}};
        IsiBerkas hasil{StatusBerkas::ok, {}};
        // The size is only a hint: the file is read to its end, however long it has become.
        // The buffer follows it (with room to see the end) rather than a fixed large block,
        // since every large allocation is slow under Wine.
        LARGE_INTEGER ukuran{};
        std::size_t cadangan = 4096;
        if (GetFileSizeEx(berkas.get(), &ukuran) && ukuran.QuadPart > 0)
            cadangan = static_cast<std::size_t>(std::min<LONGLONG>(ukuran.QuadPart, 1LL << 24)) + 1;
        hasil.isi.reserve(cadangan);
        for (;;) {
            if (hasil.isi.size() == hasil.isi.capacity()) hasil.isi.reserve(hasil.isi.capacity() * 2);
            const std::size_t awal = hasil.isi.size();
            const DWORD ruang = static_cast<DWORD>(std::min<std::size_t>(hasil.isi.capacity() - awal, POTONGAN_IO));
            hasil.isi.resize(awal + ruang);
            DWORD terbaca = 0;
            if (!ReadFile(berkas.get(), hasil.isi.data() + awal, ruang, &terbaca, nullptr))
                return {status_galat(GetLastError()), {}};
            hasil.isi.resize(awal + terbaca);
            if (terbaca == 0) break;
        }
        return hasil;
    }

    bool tulis_lalu_ganti_nama(const JalurOS& sementara, const JalurOS& tujuan,
                               std::span<const std::uint8_t> data) override {
        Giliran giliran(std::chrono::steady_clock::now() + batas_tunggu_);
        const PeganganBerkas berkas = buka_sementara(jalur_panjang(sementara), giliran);
        if (!berkas) return false;
        while (!data.empty()) {
            const DWORD ingin = static_cast<DWORD>(std::min<std::size_t>(data.size(), POTONGAN_IO));
            DWORD tertulis = 0;
            if (!WriteFile(berkas.get(), data.data(), ingin, &tertulis, nullptr) || tertulis == 0) return false;
            data = data.subspan(tertulis);
        }
        // Without the flush, a power cut after the rename can leave the new name pointing at
        // data that never reached the disk.
        if (flush_ && !FlushFileBuffers(berkas.get())) return false;
        // Once renamed, the value is in place: closing the handle afterwards has nothing left
        // to fail.
        return ganti_nama_lewat_pegangan(berkas.get(), jalur_panjang(tujuan), giliran);
    }

    StatusBerkas hapus_berkas(const JalurOS& jalur) override {
        const std::wstring nama = jalur_panjang(jalur);
        Giliran giliran(std::chrono::steady_clock::now() + batas_tunggu_);
        DWORD galat = ERROR_SUCCESS;
        // A save holds the value file without sharing deletion from its rename to its close:
        // the delete waits for that moment to pass.
        for (;;) {
            if (DeleteFileW(nama.c_str())) return StatusBerkas::ok;
            galat = GetLastError();
            if (galat != ERROR_SHARING_VIOLATION || !giliran.tunggu()) break;
        }
        // Access denied: the read-only attribute, or a file that another holder has open.
        if (galat != ERROR_ACCESS_DENIED) return status_galat(galat);
        {
            PeganganBerkas berkas(CreateFileW(nama.c_str(), DELETE, BAGI_SEMUA, nullptr, OPEN_EXISTING,
                                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            if (!berkas) return status_galat(GetLastError());
            kompat::InfoHapusEx info{kompat::hapus_hapus | kompat::hapus_posix | kompat::hapus_abaikan_hanya_baca};
            if (SetFileInformationByHandle(berkas.get(), kompat::kelas_hapus_ex, &info, sizeof info))
                return StatusBerkas::ok;
            if (!kompat::tidak_didukung(GetLastError())) return StatusBerkas::gagal;
        }
        return hapus_tanpa_kelas_ex(nama);
    }

private:
    // The temporary file, created or truncated, owned by this save alone until its handle is
    // closed: it is shared for reading only, so that no other save can open it for writing,
    // truncate it or rename it away. Reading stays shared because the handle comes along in
    // the rename: between the rename and the close it is the value file's, which readers must
    // still be able to open. While another save owns the file, this one waits for its turn.
    static PeganganBerkas buka_sementara(const std::wstring& jalur, Giliran& giliran) {
        for (;;) {
            PeganganBerkas berkas(CreateFileW(jalur.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (berkas) return berkas;
            if (GetLastError() != ERROR_SHARING_VIOLATION || !giliran.tunggu()) return PeganganBerkas();
        }
    }

    // Renames the open file onto `tujuan`, replacing the value file that is there. Where a
    // holder of the old value file stands in the way (a Windows without POSIX renames), it
    // holds it only briefly: an `ambil` while it reads, a save between its rename and its
    // close; so the rename is tried again until they are done. Any other refusal is answered
    // at once.
    static bool ganti_nama_lewat_pegangan(HANDLE berkas, const std::wstring& tujuan, Giliran& giliran) {
        for (;;) {
            const DWORD galat = ganti_nama_berkas(berkas, tujuan);
            if (galat == ERROR_SUCCESS) return true;
            if (galat != ERROR_ACCESS_DENIED && galat != ERROR_SHARING_VIOLATION) return false;
            if (!giliran.tunggu()) return false;
        }
    }

    // Before Windows 10 1809 there is no flag to delete past the read-only attribute: clear
    // it, then delete; should the delete still be refused, the attribute is put back.
    static StatusBerkas hapus_tanpa_kelas_ex(const std::wstring& nama) {
        PeganganBerkas berkas(CreateFileW(nama.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                          BAGI_SEMUA, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!berkas) return status_galat(GetLastError());
        FILE_BASIC_INFO dasar{};
        if (!GetFileInformationByHandleEx(berkas.get(), FileBasicInfo, &dasar, sizeof dasar)) return StatusBerkas::gagal;
        const DWORD atribut_lama = dasar.FileAttributes;
        const bool hanya_baca = (atribut_lama & FILE_ATTRIBUTE_READONLY) != 0;
        // Zero times leave the times alone; zero attributes would too, hence NORMAL.
        auto ubah_atribut = [&](DWORD atribut) {
            FILE_BASIC_INFO baru{};
            baru.FileAttributes = atribut == 0 ? FILE_ATTRIBUTE_NORMAL : atribut;
            return SetFileInformationByHandle(berkas.get(), FileBasicInfo, &baru, sizeof baru) != FALSE;
        };
        if (hanya_baca && !ubah_atribut(atribut_lama & ~FILE_ATTRIBUTE_READONLY)) return StatusBerkas::gagal;
        FILE_DISPOSITION_INFO disposisi{TRUE};
        if (SetFileInformationByHandle(berkas.get(), FileDispositionInfo, &disposisi, sizeof disposisi))
            return StatusBerkas::ok;
        if (hanya_baca) ubah_atribut(atribut_lama);
        return StatusBerkas::gagal;
    }

    std::optional<std::wstring> folder_dasar_;
    bool flush_;
    std::chrono::milliseconds batas_tunggu_;
};

}  // namespace

std::wstring jalur_panjang(const JalurOS& jalur) {
    std::wstring teks(jalur.begin(), jalur.end());
    std::replace(teks.begin(), teks.end(), L'/', L'\\');
    if (teks.starts_with(L"\\\\?\\") || teks.starts_with(L"\\\\.\\")) return teks;
    if (teks.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + teks.substr(2);
    const bool drive = teks.size() >= 3 && teks[1] == L':' && teks[2] == L'\\' &&
                       ((teks[0] >= L'A' && teks[0] <= L'Z') || (teks[0] >= L'a' && teks[0] <= L'z'));
    return drive ? L"\\\\?\\" + teks : teks;
}

std::unique_ptr<PenyimpananOS> buat_penyimpanan_windows() {
    return std::make_unique<PenyimpananWindows>(std::nullopt, true, BATAS_TUNGGU_GILIRAN);
}

std::unique_ptr<PenyimpananOS> buat_penyimpanan_windows_uji(PilihanUjiPenyimpanan pilihan) {
    return std::make_unique<PenyimpananWindows>(std::move(pilihan.folder_dasar), pilihan.flush, pilihan.batas_tunggu);
}

}  // namespace pelanto
