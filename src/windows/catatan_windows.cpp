/*
 * Assembles the background log from a folder finder, a folder maker and two clock functions.
 * Timestamps travel as one 64-bit tick count, which is split into calendar fields and a UTC offset
 * only when local time is asked for.
 */
#include "windows/catatan_windows.h"

#include <windows.h>

#include <string>

#include "perangkat/folder_aplikasi.h"
#include "windows/folder_catatan_windows.h"
#include "windows/layanan_windows.h"

namespace pelanto {

std::unique_ptr<CatatanBerlatar> buat_catatan_windows(std::string_view id_aplikasi) {
    std::shared_ptr<PenyimpananOS> os = buat_penyimpanan_windows();
    CaraFolderCatatan cara;
    // The lambdas run later, so they own what they use: the identifier is copied out of its view,
    // and both share the storage object.
    cara.cari = [os, id = std::string(id_aplikasi)]() -> std::optional<JalurOS> {
        auto folder = folder_aplikasi(*os, id);
        if (folder) tambah_komponen(*folder, "log");
        return folder;
    };
    cara.buat = [os](const JalurOS& folder) { return os->buat_folder(folder); };
    return std::make_unique<CatatanBerlatar>(buat_folder_catatan_windows(std::move(cara)), &jam_windows, &waktu_setempat_windows);
}

std::int64_t jam_windows() noexcept {
    FILETIME f{};
    GetSystemTimePreciseAsFileTime(&f);
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
}

WaktuSetempat waktu_setempat_windows(std::int64_t detak) noexcept {
    FILETIME utc{};
    utc.dwLowDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(detak) & 0xFFFFFFFFu);
    utc.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(detak) >> 32);
    SYSTEMTIME s_utc{}, s_lokal{};
    FILETIME lokal{};
    WaktuSetempat w;
    // A moment Windows cannot represent, such as a negative tick count, returns the default value.
    // If only the local conversion fails, UTC is used with offset 0.
    if (!FileTimeToSystemTime(&utc, &s_utc)) return w;
    // The offset is the difference at this moment, so daylight saving time is in it.
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &s_utc, &s_lokal) || !SystemTimeToFileTime(&s_lokal, &lokal))
        s_lokal = s_utc, lokal = utc;
    const auto ke_angka = [](const FILETIME& f) {
        return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    // 100-ns units; local time moves in whole minutes from UTC, so rounding removes the
    // milliseconds SystemTimeToFileTime dropped.
    const long long selisih = ke_angka(lokal) - ke_angka(utc);
    // Half a minute is added away from zero because division truncates. At UTC+7 with 5,000 ticks
    // dropped, 251,999,995,000 becomes 252,299,995,000, which gives 420; plain division would give
    // 419.
    const long long menit = (selisih + (selisih < 0 ? -300'000'000LL : 300'000'000LL)) / 600'000'000LL;
    w.tahun = s_lokal.wYear;
    w.bulan = s_lokal.wMonth;
    w.hari = s_lokal.wDay;
    w.jam = s_lokal.wHour;
    w.menit = s_lokal.wMinute;
    w.detik = s_lokal.wSecond;
    w.milidetik = s_lokal.wMilliseconds;
    w.selisih_menit = static_cast<int>(menit);
    return w;
}

}  // namespace pelanto
