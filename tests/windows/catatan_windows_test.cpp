// The support log's Windows writer: two processes writing one folder at once, a writer killed
// while writing, a log held open by a reader, and the clock of its lines. Whatever happens,
// the folder holds only the log and its three older files, none past its limit, and every line
// but one cut by a kill is whole.
//
// The test program re-launches itself as a writing child:
// `--anak-catatan <folder> <tag> <count, 0: until killed> <file limit> <parent pid> <other tag or ->`.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "inti/catatan_berlatar.h"
#include "penyimpanan_bantu.h"
#include "proses_anak.h"
#include "windows/catatan_windows.h"
#include "windows/folder_catatan_windows.h"
#include "windows/ganti_nama_berkas.h"
#include "windows/layanan_windows.h"

#include <shellapi.h>  // after <windows.h>, which it needs

namespace pelanto {
namespace {

using namespace uji;
using namespace std::chrono_literals;

// A log in `folder` with a limit of `batas` bytes per file; `kapasitas` events may wait.
std::unique_ptr<CatatanBerlatar> catatan_di(const std::wstring& folder, std::uint64_t batas,
                                            std::size_t kapasitas = 1024) {
    std::shared_ptr<PenyimpananOS> os = buat_penyimpanan_windows();
    CaraFolderCatatan cara;
    cara.cari = [j = JalurOS(folder.begin(), folder.end())] { return std::optional<JalurOS>(j); };
    cara.buat = [os](const JalurOS& j) { return os->buat_folder(j); };
    return std::make_unique<CatatanBerlatar>(buat_folder_catatan_windows(std::move(cara)), &jam_windows,
                                             &waktu_setempat_windows,
                                             CatatanBerlatar::Pengaturan{kapasitas, batas});
}

// Texts joined by appending (g++ 12 warns wrongly about chains of string additions).
template <class... T>
std::string gabung(const T&... bagian) {
    std::string teks;
    (teks.append(std::string_view(bagian)), ...);
    return teks;
}

// "<tag> <n> xxx…": its length depends on n, so a cut or a mixture of two cannot pass.
std::string peristiwa_bernomor(const std::string& tag, unsigned long long n) {
    return gabung(tag, " ", std::to_string(n), " ", std::string(50 + n % 97, 'x'));
}

std::string baca(const std::wstring& jalur) {
    PeganganBerkas f(CreateFileW(jalur.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr));
    std::string isi;
    if (!f) return isi;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(f.get(), buf, sizeof buf, &n, nullptr) && n > 0) isi.append(buf, n);
    return isi;
}

std::wstring nama_lebar(int urutan) {
    const auto n = nama_berkas_catatan(urutan);
    return std::wstring(n.begin(), n.end());
}

// The folder's lines, oldest first, each without its CR LF; fails the test on a file past the
// limit or a name that is not the log's.
std::vector<std::string> baris_folder(const std::wstring& folder, std::uint64_t batas) {
    std::set<std::wstring> boleh;
    for (int u = 0; u <= JUMLAH_BERKAS_LAMA; ++u) boleh.insert(nama_lebar(u));
    for (const auto& nama : isi_folder(folder)) EXPECT_TRUE(boleh.contains(nama)) << "stray file in the log folder";
    std::vector<std::string> baris;
    for (int u = JUMLAH_BERKAS_LAMA; u >= 0; --u) {
        const std::string isi = baca(folder + L"\\" + nama_lebar(u));
        EXPECT_LE(isi.size(), batas) << "file " << u << " past its limit";
        std::size_t awal = 0;
        while (awal < isi.size()) {
            const auto akhir = isi.find("\r\n", awal);
            if (akhir == std::string::npos) {
                baris.push_back(isi.substr(awal) + "<tanpa akhir baris>");
                break;
            }
            baris.push_back(isi.substr(awal, akhir - awal));
            awal = akhir + 2;
        }
    }
    return baris;
}

const std::regex BARIS(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})\.(\d{3}) ([+-]\d{2}):(\d{2}) (.*))");

// The event of a whole line, or none.
std::optional<std::string> peristiwa(const std::string& baris) {
    std::smatch m;
    if (!std::regex_match(baris, m, BARIS)) return std::nullopt;
    return m[10].str();
}

// The tag and number of a whole numbered event, or none.
std::optional<std::pair<std::string, unsigned long long>> nomor(const std::string& baris) {
    const auto p = peristiwa(baris);
    if (!p) return std::nullopt;
    const auto s1 = p->find(' ');
    const auto s2 = p->find(' ', s1 + 1);
    if (s1 == std::string::npos || s2 == std::string::npos) return std::nullopt;
    const std::string tag = p->substr(0, s1);
    const std::string angka = p->substr(s1 + 1, s2 - s1 - 1);
    if (angka.empty() || angka.size() > 18 || !std::all_of(angka.begin(), angka.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const unsigned long long n = std::stoull(angka);
    if (*p != peristiwa_bernomor(tag, n)) return std::nullopt;
    return std::pair{tag, n};
}

// The events that line up two writing children: "mulai" from the parent, and each child's tag
// when it has written its share.
std::wstring nama_acara(DWORD induk, std::string_view nama) {
    return L"Local\\pelanto-catatan-uji-" + std::to_wstring(induk) + L"-" + lebar(nama);
}

// A writing child; see anak_catatan below.
ProsesAnak mulai_anak(const std::wstring& folder, const std::string& tag, unsigned long long jumlah,
                      std::uint64_t batas, const std::string& lawan = "-") {
    ProsesAnak anak(L"--anak-catatan \"" + folder + L"\" " + lebar(tag) + L" " + std::to_wstring(jumlah) + L" " +
                    std::to_wstring(batas) + L" " + std::to_wstring(GetCurrentProcessId()) + L" " + lebar(lawan));
    EXPECT_TRUE(anak) << "CreateProcessW failed with " << anak.galat();
    return anak;
}

DWORD tunggu_anak(const ProsesAnak& a) {
    EXPECT_EQ(WaitForSingleObject(a.get(), 300000), WAIT_OBJECT_0);
    return a.kode_keluar();
}

// Two processes rotate one folder at once: the bound holds, no line is torn or mixed, and the
// folder keeps, for each writer, an unbroken run of its newest events. Both start together,
// and each writes its last 50 events only once both have written the rest, so the newest
// lines are the two writers' side by side.
TEST(CatatanWindowsTest, DuaProsesBerbagiSatuFolder) {
    FolderUji dasar;
    const std::wstring folder = dasar.jalur() + L"\\log";
    constexpr std::uint64_t BATAS = 64 * 1024;
    constexpr unsigned long long JUMLAH = 20000;  // about 90 rotations between them
    const DWORD saya = GetCurrentProcessId();
    PeganganHandle mulai(CreateEventW(nullptr, TRUE, FALSE, nama_acara(saya, "mulai").c_str()));
    PeganganHandle selesai_a(CreateEventW(nullptr, TRUE, FALSE, nama_acara(saya, "A").c_str()));
    PeganganHandle selesai_b(CreateEventW(nullptr, TRUE, FALSE, nama_acara(saya, "B").c_str()));
    ASSERT_TRUE(mulai && selesai_a && selesai_b);
    const ProsesAnak a = mulai_anak(folder, "A", JUMLAH, BATAS, "B");
    const ProsesAnak b = mulai_anak(folder, "B", JUMLAH, BATAS, "A");
    ASSERT_TRUE(a && b);
    SetEvent(mulai.get());
    EXPECT_EQ(tunggu_anak(a), 0u) << "writer A lost events";
    EXPECT_EQ(tunggu_anak(b), 0u) << "writer B lost events";

    const auto baris = baris_folder(folder, BATAS);
    ASSERT_GT(baris.size(), 1000u);
    std::map<std::string, std::vector<unsigned long long>> per_tag;
    for (const auto& b : baris) {
        const auto n = nomor(b);
        ASSERT_TRUE(n) << "not a whole line: " << b.substr(0, 200);
        per_tag[n->first].push_back(n->second);
    }
    for (const auto& [tag, urut] : per_tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(urut.back(), JUMLAH + 49) << "the newest event is there";
        EXPECT_GE(urut.size(), 50u);
        for (std::size_t i = 1; i < urut.size(); ++i) ASSERT_EQ(urut[i], urut[i - 1] + 1) << "a gap or a reorder";
    }
    EXPECT_EQ(per_tag.size(), 2u);
}

// A writer killed while writing leaves every line whole but perhaps the last; the next writer
// takes the lock its death left and ends that line before its own.
TEST(CatatanWindowsTest, PenulisDibunuhSaatMenulis) {
    FolderUji dasar;
    const std::wstring folder = dasar.jalur() + L"\\log";
    const std::wstring aktif = folder + L"\\" + nama_lebar(0);
    for (int putaran = 0; putaran < 3; ++putaran) {
        SCOPED_TRACE(putaran);
        const ProsesAnak a = mulai_anak(folder, gabung("K", std::to_string(putaran)), 0, BATAS_BERKAS_CATATAN);
        ASSERT_TRUE(a);
        // Killed once it has written a while (a batch takes well under a millisecond).
        const auto batas_waktu = GetTickCount64() + 120000;
        while (baca(aktif).size() < 100'000u * (putaran + 1) && GetTickCount64() < batas_waktu) Sleep(5);
        ASSERT_TRUE(TerminateProcess(a.get(), 9));
        ASSERT_EQ(WaitForSingleObject(a.get(), 60000), WAIT_OBJECT_0);

        auto c = catatan_di(folder, BATAS_BERKAS_CATATAN);
        c->catat(gabung("sesudah ", std::to_string(putaran)));
        ASSERT_TRUE(c->tuntaskan(30s)) << "the dead writer's lock was never handed on";
        EXPECT_EQ(c->hilang(), 0u);

        const auto baris = baris_folder(folder, BATAS_BERKAS_CATATAN);
        ASSERT_FALSE(baris.empty());
        EXPECT_EQ(peristiwa(baris.back()), gabung("sesudah ", std::to_string(putaran)));
        int rusak = 0;
        for (const auto& b : baris)
            if (!nomor(b) && !(peristiwa(b) && peristiwa(b)->starts_with("sesudah "))) ++rusak;
        // One cut line per kill at most, ended by the next writer or rotated away as it was.
        EXPECT_LE(rusak, putaran + 1);
    }
}

// What a kill inside a line leaves (Wine writes a batch in one piece, so the kill above seldom
// cuts one): the next writer reads the log's last byte and ends that line before its own.
TEST(CatatanWindowsTest, BarisTerpotongDitutupPenulisBerikut) {
    FolderUji dasar;
    const std::wstring folder = dasar.jalur() + L"\\log";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring aktif = folder + L"\\" + nama_lebar(0);
    const std::string potongan = "2026-12-16 19:05:03.123 +07:00 perintah cetak gag";
    {
        PeganganBerkas f(CreateFileW(aktif.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        DWORD n = 0;
        ASSERT_TRUE(f && WriteFile(f.get(), potongan.data(), static_cast<DWORD>(potongan.size()), &n, nullptr));
    }
    auto c = catatan_di(folder, BATAS_BERKAS_CATATAN);
    c->catat("utuh");
    ASSERT_TRUE(c->tuntaskan(30s));
    const auto baris = baris_folder(folder, BATAS_BERKAS_CATATAN);
    ASSERT_EQ(baris.size(), 2u);
    EXPECT_EQ(baris[0], potongan);
    EXPECT_EQ(peristiwa(baris[1]), "utuh");
}

// The loss reported by a loss line ("<n> peristiwa catatan hilang"), or none for another line.
std::optional<std::uint64_t> laporan_hilang(const std::string& baris) {
    static const std::regex LAPORAN(R"((\d+) peristiwa catatan hilang)");
    const auto p = peristiwa(baris);
    std::smatch m;
    if (!p || !std::regex_match(*p, m, LAPORAN)) return std::nullopt;
    return std::stoull(m[1].str());
}

// A viewer that follows the log the way PowerShell's Get-Content -Wait does (reading and
// writing shared, deletion not) keeps it from being renamed on every Windows: the rotation is
// refused, and the log goes on past its limit up to twice it, losing only the lines past that.
// The loss is reported as it happens, in as many lines as the writer's batches make (a short
// report still fits under the ceiling where an event did not; one that does not fit stays
// owed): the reports add up to the events lost, each a whole line of its own.
TEST(CatatanWindowsTest, PenontonLogTidakMembungkamnya) {
    FolderUji dasar;
    const std::wstring folder = dasar.jalur() + L"\\a\\b\\log";  // made on first use
    const std::wstring aktif = folder + L"\\" + nama_lebar(0);
    constexpr std::uint64_t BATAS = 4096;
    auto c = catatan_di(folder, BATAS);
    for (int i = 0; i < 30; ++i) c->catat(peristiwa_bernomor("P", i));
    ASSERT_TRUE(c->tuntaskan(30s));
    ASSERT_EQ(c->hilang(), 0u);
    const auto sebelum = baca(aktif).size();
    ASSERT_GT(sebelum, BATAS / 2);

    {
        PeganganBerkas penonton(CreateFileW(aktif.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(penonton);
        // Past the limit but within the ceiling: every line is written, one batch at a time.
        int n = 30;
        while (baca(aktif).size() + 200 < 2 * BATAS) {
            c->catat(peristiwa_bernomor("P", n++));
            ASSERT_TRUE(c->tuntaskan(30s));
            ASSERT_EQ(c->hilang(), 0u) << "a line was lost below the ceiling, at " << baca(aktif).size() << " bytes";
        }
        EXPECT_GT(baca(aktif).size(), BATAS) << "the rotation went through under the viewer";
        // Past the ceiling: lost, and the log stays within it. One event a batch, so that the
        // lines are the same whatever the scheduling: while there is room for it, each batch
        // writes the report of the loss before it, and once there is none the loss is owed.
        for (int i = 0; i < 20; ++i) {
            c->catat(peristiwa_bernomor("P", n++));
            ASSERT_TRUE(c->tuntaskan(30s));
        }
        EXPECT_GT(c->hilang(), 0u);
        EXPECT_LE(baca(aktif).size(), 2 * BATAS);
        // What the viewer sees is whole lines only: the events, and the reports of the loss.
        for (const auto& b : baris_folder(folder, 2 * BATAS))
            EXPECT_TRUE(laporan_hilang(b) || nomor(b)) << "not a whole line: " << b.substr(0, 200);
    }
    const auto hilang = c->hilang();
    c->catat("lagi");
    ASSERT_TRUE(c->tuntaskan(30s));
    EXPECT_EQ(c->hilang(), hilang);
    const auto baris = baris_folder(folder, 2 * BATAS);
    ASSERT_FALSE(baris.empty());
    EXPECT_EQ(peristiwa(baris.back()), "lagi");
    std::uint64_t dilaporkan = 0;
    std::string laporan;
    for (const auto& b : baris) {
        if (const auto n = laporan_hilang(b)) {
            EXPECT_GT(*n, 0u);
            dilaporkan += *n;
            laporan += " " + std::to_string(*n);
        } else {
            EXPECT_TRUE(nomor(b) || b == baris.back()) << "not a whole line: " << b.substr(0, 200);
        }
    }
    std::cout << "[ catatan ] " << hilang << " lost, reported as:" << laporan << "\n";
    EXPECT_EQ(dilaporkan, hilang) << "the loss lines do not add up to the events lost";
    EXPECT_LE(baca(aktif).size(), BATAS) << "the log was not rotated once the viewer let go";
}

// The identity of an open file: its volume and index.
std::pair<DWORD, ULONGLONG> identitas(HANDLE berkas) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(berkas, &info)) return {0, 0};
    return {info.dwVolumeSerialNumber, (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// A reader holding an older file (sharing everything, as a tail does): where Windows renames
// with POSIX semantics the rotation replaces it under the reader and nothing stops; where it
// cannot (Wine 8 refuses the extended rename class with error 87, older Windows lack it), the
// plain rename may be refused, and the log then grows within its ceiling instead. Either way
// the folder stays bounded and nothing is lost below the ceiling: that holds on every
// platform, and which way it went is read from the files themselves (is the reader's file
// still the log's first older one?), not from the code's own probe. Wine moves the held file
// aside, so there the rotation goes through.
TEST(CatatanWindowsTest, PembacaBerkasLamaTidakMenghentikanPutaran) {
    FolderUji dasar;
    const std::wstring folder = dasar.jalur() + L"\\log";
    constexpr std::uint64_t BATAS = 4096;
    auto c = catatan_di(folder, BATAS);
    for (int i = 0; i < 60; ++i) c->catat(peristiwa_bernomor("Q", i));  // past one rotation
    ASSERT_TRUE(c->tuntaskan(30s));
    ASSERT_EQ(c->hilang(), 0u);
    const std::wstring satu = folder + L"\\" + nama_lebar(1);
    PeganganBerkas pembaca(CreateFileW(satu.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(pembaca);
    std::cout << "[ catatan ] renames with POSIX semantics: "
              << (ganti_nama_posix_tersedia() ? "yes" : "no (this Windows or Wine lacks them)") << "\n";
    // About 3,900 bytes more: one rotation's worth, never the ceiling's.
    for (int i = 60; i < 90; ++i) {
        c->catat(peristiwa_bernomor("Q", i));
        ASSERT_TRUE(c->tuntaskan(30s));
    }
    EXPECT_EQ(c->hilang(), 0u) << "a line was lost below the ceiling";
    PeganganBerkas sekarang(CreateFileW(satu.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    const bool diputar = !sekarang || identitas(sekarang.get()) != identitas(pembaca.get());
    std::cout << "[ catatan ] the rotation " << (diputar ? "moved the reader's file on" : "was refused") << "\n";
    EXPECT_LE(baca(folder + L"\\" + nama_lebar(0)).size(), diputar ? BATAS : 2 * BATAS);
    const auto baris = baris_folder(folder, 2 * BATAS);
    for (const auto& b : baris) EXPECT_TRUE(nomor(b)) << b.substr(0, 200);
}

// The line's time in this process's zone: 1000 plus the offset in minutes when it is local
// time and its offset takes it back to UTC; 1 or 2 when not.
int periksa_waktu_setempat() {
    SYSTEMTIME sebelum{};
    GetSystemTime(&sebelum);
    const WaktuSetempat w = waktu_setempat_windows(jam_windows());
    SYSTEMTIME lokal{};
    lokal.wYear = static_cast<WORD>(w.tahun);
    lokal.wMonth = static_cast<WORD>(w.bulan);
    lokal.wDay = static_cast<WORD>(w.hari);
    lokal.wHour = static_cast<WORD>(w.jam);
    lokal.wMinute = static_cast<WORD>(w.menit);
    lokal.wSecond = static_cast<WORD>(w.detik);
    FILETIME f_lokal{}, f_utc{};
    if (!SystemTimeToFileTime(&lokal, &f_lokal) || !SystemTimeToFileTime(&sebelum, &f_utc)) return 1;
    const auto angka = [](const FILETIME& f) {
        return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    const long long utc_dari_baris = angka(f_lokal) - w.selisih_menit * 600'000'000LL;
    if (std::llabs(utc_dari_baris - angka(f_utc)) >= 5 * 10'000'000LL) return 1;

    TIME_ZONE_INFORMATION tz{};
    const DWORD jenis = GetTimeZoneInformation(&tz);
    const long bias = tz.Bias + (jenis == TIME_ZONE_ID_DAYLIGHT ? tz.DaylightBias : jenis == TIME_ZONE_ID_STANDARD ? tz.StandardBias : 0);
    if (w.selisih_menit != -bias) return 2;
    return 1000 + w.selisih_menit;
}

// The line's time is local time, and its offset takes it back to UTC. On a machine in UTC an
// offset of 0 proves nothing, so under Wine the check runs in India's zone (+05:30, no
// daylight saving: a half hour that a whole-hour rounding or a dropped offset cannot pass),
// which Wine takes from the TZ of the Unix environment it starts in: CTest gives
// TZ=Asia/Kolkata. Windows ignores TZ; there the machine's own zone is checked.
TEST(CatatanWindowsTest, WaktuSetempatDenganSelisihnya) {
    const int keluar = periksa_waktu_setempat();
    ASSERT_NE(keluar, 1) << "the time is not local time";
    ASSERT_NE(keluar, 2) << "the offset is not the zone's";
    if (di_bawah_wine()) {
        EXPECT_EQ(keluar - 1000, 330) << "run under TZ=Asia/Kolkata, as CTest does";
    }
}

// The child: writes numbered events, `jumlah` of them (0: until killed, the parent is gone or
// a minute has passed); with a `lawan`, once the parent says "mulai", and then 50 more once
// that other child has written its share too. Exit status 0 when none was lost.
int anak_catatan(const std::wstring& folder, const std::string& tag, unsigned long long jumlah, std::uint64_t batas,
                 DWORD induk, const std::string& lawan) {
    // Room for every event: this child tests the file, not the queue.
    auto c = catatan_di(folder, batas, jumlah == 0 ? 4096 : jumlah + 50);
    if (lawan != "-") {
        PeganganHandle mulai(OpenEventW(SYNCHRONIZE, FALSE, nama_acara(induk, "mulai").c_str()));
        PeganganHandle milik(OpenEventW(EVENT_MODIFY_STATE, FALSE, nama_acara(induk, tag).c_str()));
        PeganganHandle milik_lawan(OpenEventW(SYNCHRONIZE, FALSE, nama_acara(induk, lawan).c_str()));
        if (!mulai || !milik || !milik_lawan || WaitForSingleObject(mulai.get(), 60000) != WAIT_OBJECT_0) return 5;
        for (unsigned long long n = 0; n < jumlah; ++n) c->catat(peristiwa_bernomor(tag, n));
        if (!c->tuntaskan(120s)) return 2;
        SetEvent(milik.get());
        if (WaitForSingleObject(milik_lawan.get(), 120000) != WAIT_OBJECT_0) return 6;
        for (unsigned long long n = jumlah; n < jumlah + 50; ++n) c->catat(peristiwa_bernomor(tag, n));
        if (!c->tuntaskan(120s)) return 2;
        return c->hilang() == 0 ? 0 : 1;
    }
    PeganganHandle proses_induk(OpenProcess(SYNCHRONIZE, FALSE, induk));
    const auto batas_waktu = GetTickCount64() + 60000;
    for (unsigned long long n = 0; jumlah == 0 || n < jumlah; ++n) {
        c->catat(peristiwa_bernomor(tag, n));
        if (jumlah == 0 && n % 512 == 511) {
            c->tuntaskan(10s);  // a pace the writer keeps up with, so the kill finds it writing
            if (GetTickCount64() > batas_waktu) return 4;
            if (proses_induk && WaitForSingleObject(proses_induk.get(), 0) == WAIT_OBJECT_0) return 3;
        }
    }
    if (!c->tuntaskan(120s)) return 2;
    return c->hilang() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace pelanto

int main(int argc, char** argv) {
    int jumlah = 0;
    LPWSTR* arg = CommandLineToArgvW(GetCommandLineW(), &jumlah);
    if (arg && jumlah == 8 && std::wstring_view(arg[1]) == L"--anak-catatan") {
        const std::wstring tag(arg[3]), lawan(arg[7]);
        const int keluar = pelanto::anak_catatan(arg[2], std::string(tag.begin(), tag.end()), std::stoull(arg[4]),
                                                 std::stoull(arg[5]), static_cast<DWORD>(std::stoul(arg[6])),
                                                 std::string(lawan.begin(), lawan.end()));
        LocalFree(arg);
        // Past the log's own end: its thread has written everything it will.
        ExitProcess(static_cast<UINT>(keluar));
    }
    LocalFree(arg);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
