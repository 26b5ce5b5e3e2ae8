// Test helper, run under Wine: reads back what the installer left, through the Windows calls
// that Explorer and Apps & features use, and prints it as one JSON line.
//
//   periksa_pasang.exe pintasan FILE.lnk   {"target":…,"folder_kerja":…,"argumen":…}
//   periksa_pasang.exe versi FILE          {"versi_tetap":"a.b.c.d","versi_berkas":…,"versi_produk":…}
//   periksa_pasang.exe pesan TITLE SECONDS {"teks":[…]} once a top-level window with that title
//                                          shows, which is then answered with OK; {} if none came
//
// Failures print {"galat":"…"} and exit with status 1.

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../bantu/laporan_windows.h"

namespace {

using pelanto::uji::json_teks;

// Returns the exit status, so callers can report and leave in one statement. apa goes into the
// JSON unescaped and must hold no quotes or backslashes; the callers pass fixed function names.
int gagal(const char* apa, unsigned long kode) {
    std::printf("{\"galat\":\"%s 0x%08lx\"}\n", apa, kode);
    return 1;
}

// Loads the .lnk through the shell's own link object and prints the three stored fields, each
// escaped by json_teks.
int pintasan(const wchar_t* berkas) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return gagal("CoInitializeEx", 0);
    IShellLinkW* tautan = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&tautan));
    if (FAILED(hr)) return gagal("CoCreateInstance", static_cast<unsigned long>(hr));
    // The link object reads files through its second interface, IPersistFile; once Load has filled
    // it, the getters on tautan return the file's values.
    IPersistFile* persist = nullptr;
    hr = tautan->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
    if (FAILED(hr)) return gagal("QueryInterface", static_cast<unsigned long>(hr));
    hr = persist->Load(berkas, STGM_READ);
    if (FAILED(hr)) return gagal("Load", static_cast<unsigned long>(hr));
    // Empty from the start, so a getter that succeeds without writing anything prints as an empty
    // string.
    wchar_t target[MAX_PATH] = L"", kerja[MAX_PATH] = L"", argumen[1024] = L"";
    // SLGP_RAWPATH: the path as stored, without resolving the link (which could search the disk).
    if (FAILED(hr = tautan->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) return gagal("GetPath", static_cast<unsigned long>(hr));
    if (FAILED(hr = tautan->GetWorkingDirectory(kerja, MAX_PATH))) return gagal("GetWorkingDirectory", static_cast<unsigned long>(hr));
    if (FAILED(hr = tautan->GetArguments(argumen, 1024))) return gagal("GetArguments", static_cast<unsigned long>(hr));
    std::printf("{\"target\":%s,\"folder_kerja\":%s,\"argumen\":%s}\n", json_teks(target).c_str(),
                json_teks(kerja).c_str(), json_teks(argumen).c_str());
    // Both interfaces are released before CoUninitialize, which may unload the library that
    // implements them.
    persist->Release();
    tautan->Release();
    CoUninitialize();
    return 0;
}

// Looks up one named string in a version block, using the first language and code page pair the
// block lists. A missing pair or name gives an empty string, which the caller prints as "" and
// does not treat as a failure.
std::wstring nilai_versi(const std::vector<char>& data, const wchar_t* nama) {
    struct Terjemahan { WORD bahasa, kode_halaman; };
    Terjemahan* t = nullptr;
    UINT panjang = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&t), &panjang) ||
        panjang < sizeof *t)
        return {};
    wchar_t jalur[128];
    // The string table is named by the pair in hex: language 0x0409 with code page 0x04b0 makes
    // `\StringFileInfo\040904b0\FileVersion`.
    std::swprintf(jalur, 128, L"\\StringFileInfo\\%04x%04x\\%ls", t->bahasa, t->kode_halaman, nama);
    wchar_t* teks = nullptr;
    if (!VerQueryValueW(data.data(), jalur, reinterpret_cast<void**>(&teks), &panjang) || !teks) return {};
    // teks points into data; the conversion to std::wstring copies it out.
    return teks;
}

// Prints the binary version numbers and the version strings side by side, since the resource
// stores them separately and they can differ.
int versi(const wchar_t* berkas) {
    const DWORD ukuran = GetFileVersionInfoSizeW(berkas, nullptr);
    if (ukuran == 0) return gagal("GetFileVersionInfoSizeW", GetLastError());
    std::vector<char> data(ukuran);
    if (!GetFileVersionInfoW(berkas, 0, ukuran, data.data())) return gagal("GetFileVersionInfoW", GetLastError());
    VS_FIXEDFILEINFO* tetap = nullptr;
    UINT panjang = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&tetap), &panjang) || !tetap)
        return gagal("VerQueryValueW", GetLastError());
    // Each 32-bit half packs two 16-bit numbers, high word first: 0x00010002 in dwFileVersionMS
    // prints as 1.2.
    std::printf("{\"versi_tetap\":\"%u.%u.%u.%u\",\"versi_berkas\":%s,\"versi_produk\":%s}\n",
                unsigned{HIWORD(tetap->dwFileVersionMS)}, unsigned{LOWORD(tetap->dwFileVersionMS)},
                unsigned{HIWORD(tetap->dwFileVersionLS)}, unsigned{LOWORD(tetap->dwFileVersionLS)}, json_teks(nilai_versi(data, L"FileVersion")).c_str(),
                json_teks(nilai_versi(data, L"ProductVersion")).c_str());
    return 0;
}

// Called once per child window; tujuan carries the address of the caller's vector. Children
// without text are skipped, and text beyond 4095 characters is cut.
BOOL CALLBACK kumpulkan_teks(HWND anak, LPARAM tujuan) {
    wchar_t teks[4096];
    const int n = GetWindowTextW(anak, teks, 4096);
    if (n > 0) reinterpret_cast<std::vector<std::wstring>*>(tujuan)->emplace_back(teks, static_cast<std::size_t>(n));
    // FALSE would end the enumeration at this child.
    return TRUE;
}

// Polls about ten times a second for a window with exactly this title, of whatever class. Running
// out of time is a normal result with status 0, told apart by the bare {}; a detik of 0 gives that
// at once.
int pesan(const wchar_t* judul, int detik) {
    for (int i = 0; i < detik * 10; ++i) {
        if (HWND jendela = FindWindowW(nullptr, judul)) {
            Sleep(300);  // let the box finish laying out its texts
            std::vector<std::wstring> teks;
            // Returns only after the last callback, so the local vector can be passed by address.
            EnumChildWindows(jendela, kumpulkan_teks, reinterpret_cast<LPARAM>(&teks));
            std::string daftar;
            for (const auto& t : teks) {
                if (!daftar.empty()) daftar += ',';
                daftar += json_teks(t);
            }
            std::printf("{\"teks\":[%s]}\n", daftar.c_str());
            // Sent after the texts are read, because OK closes the box. Posting only queues the
            // message, so the helper does not wait for the box to go away.
            PostMessageW(jendela, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(100);
    }
    std::printf("{}\n");
    return 0;
}

}  // namespace

// An unknown command or a wrong number of arguments falls through to the usage line and status 2,
// distinct from the 1 of a failed Windows call.
int wmain(int argc, wchar_t** argv) {
    const std::wstring perintah = argc > 1 ? argv[1] : L"";
    if (perintah == L"pintasan" && argc == 3) return pintasan(argv[2]);
    if (perintah == L"versi" && argc == 3) return versi(argv[2]);
    // _wtoi turns text that is not a number into 0, which means no waiting.
    if (perintah == L"pesan" && argc == 4) return pesan(argv[2], _wtoi(argv[3]));
    std::printf("{\"galat\":\"usage: periksa_pasang pintasan FILE.lnk | versi FILE | pesan TITLE SECONDS\"}\n");
    return 2;
}
