#pragma once
// Saves of one key from several processes at once, with one more process reading the key
// meanwhile: what the cross-process test and its figure program share. The program that
// includes this re-launches itself for each role, so its `main` first hands its command line
// to `jalankan_peran_serentak`:
//
//   --penulis <folder> <gerbang> <nomor pertama> <jumlah> <laporan>
//   --pembaca <folder> <gerbang> <penulis> <jumlah> <laporan>
//
// All children wait at one gate (named events `<gerbang>-siap`, `-mulai`, `-selesai`), so
// the saves overlap however long Wine takes to start each process. Each child writes its
// counts into its report file; the parent adds them up.

#include <windows.h>

#include <shellapi.h>  // after <windows.h>, which it needs

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "penyimpanan_bantu.h"
#include "perangkat/penyimpanan.h"
#include "proses_anak.h"

namespace pelanto::uji {

// A value that carries its own name: "<nomor>:" then a filler that depends on the number, so
// a mixture of two values, a cut or an empty file cannot pass for a value.
inline std::string nilai_bernomor(unsigned long long nomor, std::size_t panjang = 3000) {
    std::string teks = std::to_string(nomor) + ":";
    std::mt19937_64 acak(nomor);
    while (teks.size() < panjang) teks += static_cast<char>('a' + acak() % 26);
    return teks;
}

// The number of a whole value, or -1.
inline long long nomor_nilai(const std::string& teks) {
    const auto titik_dua = teks.find(':');
    if (titik_dua == std::string::npos || titik_dua == 0 || titik_dua > 18) return -1;
    if (teks.find_first_not_of("0123456789") != titik_dua) return -1;
    const unsigned long long nomor = std::stoull(teks.substr(0, titik_dua));
    return teks.size() == 3000 && teks == nilai_bernomor(nomor) ? static_cast<long long>(nomor) : -1;
}

inline std::string uraikan(const Hasil<std::optional<std::string>>& h) {
    if (!h) return "galat: " + h.pesan();
    if (!h.nilai()) return "<null>";
    return h.nilai()->substr(0, 40) + "... (" + std::to_string(h.nilai()->size()) + " bita)";
}

// Writer `w` (from 1) saves the numbers w * NOMOR_PENULIS + 1 … + jumlah, in order.
inline constexpr unsigned long long NOMOR_PENULIS = 1000000;

struct HasilSerentak {
    unsigned simpan = 0, simpan_gagal = 0;
    unsigned baca = 0, baca_kosong = 0, baca_rusak = 0;
    unsigned nilai_terbaca = 0;        // distinct values the reader saw
    std::string contoh_simpan_gagal;   // the first failed save's message
    std::string contoh_baca_rusak;     // the first damaged read, described
    std::string akhir;                 // the value read back at the end, described
    bool akhir_sah = false;            // it is the last save of one of the writers
    std::string galat;                 // why the run itself failed; empty when it ran
};

namespace serentak {

inline std::wstring angka(unsigned long long n) { return std::to_wstring(n); }

// The gate's three objects, made by the parent and opened by each child.
struct Gerbang {
    PeganganHandle siap, mulai, selesai;

    static Gerbang buat(const std::wstring& nama, unsigned anak) {
        return {PeganganHandle(CreateSemaphoreW(nullptr, 0, static_cast<LONG>(anak), (nama + L"-siap").c_str())),
                PeganganHandle(CreateEventW(nullptr, TRUE, FALSE, (nama + L"-mulai").c_str())),
                PeganganHandle(CreateEventW(nullptr, TRUE, FALSE, (nama + L"-selesai").c_str()))};
    }
    static Gerbang buka(const std::wstring& nama) {
        return {PeganganHandle(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, (nama + L"-siap").c_str())),
                PeganganHandle(OpenEventW(SYNCHRONIZE, FALSE, (nama + L"-mulai").c_str())),
                PeganganHandle(OpenEventW(SYNCHRONIZE, FALSE, (nama + L"-selesai").c_str()))};
    }
    explicit operator bool() const { return siap && mulai && selesai; }

    // The child is at the gate; true once it opens. The parent ends a child that it gives
    // up on, so the wait needs no bound of its own beyond a generous one.
    bool masuk() const {
        return ReleaseSemaphore(siap.get(), 1, nullptr) && WaitForSingleObject(mulai.get(), 600000) == WAIT_OBJECT_0;
    }
};

inline bool tulis_laporan(const std::wstring& jalur, const std::map<std::string, std::string>& isi) {
    std::string teks;
    for (const auto& [kunci, nilai] : isi) teks += kunci + " " + nilai + "\n";
    return tulis_mentah(jalur, Bita(teks.begin(), teks.end()));
}

inline std::map<std::string, std::string> baca_laporan(const std::wstring& jalur) {
    std::map<std::string, std::string> isi;
    const auto mentah = baca_mentah(jalur);
    if (!mentah) return isi;
    std::istringstream baris(std::string(mentah->begin(), mentah->end()));
    for (std::string satu; std::getline(baris, satu);) {
        const auto spasi = satu.find(' ');
        if (spasi != std::string::npos) isi[satu.substr(0, spasi)] = satu.substr(spasi + 1);
    }
    return isi;
}

inline unsigned bilangan(const std::map<std::string, std::string>& isi, const std::string& kunci) {
    const auto it = isi.find(kunci);
    return it == isi.end() ? 0 : static_cast<unsigned>(std::stoul(it->second));
}

inline int penulis(const std::wstring& folder, const std::wstring& nama_gerbang, unsigned long long pertama,
                   unsigned jumlah, const std::wstring& laporan) {
    const Gerbang gerbang = Gerbang::buka(nama_gerbang);
    if (!gerbang || !gerbang.masuk()) return 10;
    auto os = buat_penyimpanan_windows_uji({folder});
    unsigned gagal = 0;
    std::string contoh;
    for (unsigned i = 0; i < jumlah; ++i) {
        auto h = simpan(*os, konfigurasi().id_aplikasi, "k", nilai_bernomor(pertama + i));
        if (h) continue;
        if (gagal++ == 0) contoh = h.pesan();
    }
    const bool ok = tulis_laporan(laporan, {{"simpan", std::to_string(jumlah)},
                                            {"gagal", std::to_string(gagal)},
                                            {"contoh", contoh}});
    return ok ? 0 : 11;
}

// Reads until the gate's end is signalled. A read is damaged unless it answers a whole value
// of one writer, never older than one of that writer already read, or nothing before any
// value was read.
inline int pembaca(const std::wstring& folder, const std::wstring& nama_gerbang, unsigned jumlah_penulis,
                   unsigned jumlah, const std::wstring& laporan) {
    const Gerbang gerbang = Gerbang::buka(nama_gerbang);
    if (!gerbang || !gerbang.masuk()) return 10;
    auto os = buat_penyimpanan_windows_uji({folder});
    unsigned baca = 0, kosong = 0, rusak = 0;
    std::string contoh;
    std::map<unsigned long long, unsigned long long> terakhir;  // writer -> its latest read
    std::set<long long> terbaca;
    auto catat_rusak = [&](std::string apa) {
        if (rusak++ == 0) contoh = std::move(apa);
    };
    // A last read after the end is signalled, so even the shortest run reads once.
    for (bool akhir = false; !akhir;) {
        akhir = WaitForSingleObject(gerbang.selesai.get(), 0) == WAIT_OBJECT_0;
        auto h = ambil(*os, konfigurasi().id_aplikasi, "k");
        ++baca;
        if (!h || !h.nilai()) {
            if (h && terbaca.empty())
                ++kosong;
            else
                catat_rusak(uraikan(h));
            continue;
        }
        const long long nomor = nomor_nilai(*h.nilai());
        const unsigned long long w = nomor < 0 ? 0 : nomor / NOMOR_PENULIS, i = nomor < 0 ? 0 : nomor % NOMOR_PENULIS;
        if (w < 1 || w > jumlah_penulis || i < 1 || i > jumlah) {
            catat_rusak(uraikan(h));
        } else if (i < terakhir[w]) {
            catat_rusak("value " + std::to_string(nomor) + " after " + std::to_string(w * NOMOR_PENULIS + terakhir[w]));
        } else {
            terakhir[w] = i;
            terbaca.insert(nomor);
        }
    }
    const bool ok = tulis_laporan(laporan, {{"baca", std::to_string(baca)},
                                            {"kosong", std::to_string(kosong)},
                                            {"rusak", std::to_string(rusak)},
                                            {"terbaca", std::to_string(terbaca.size())},
                                            {"contoh", contoh}});
    return ok ? 0 : 11;
}

}  // namespace serentak

// The exit code of a child role, or -1 when the command line names none.
inline int jalankan_peran_serentak() {
    int n = 0;
    LPWSTR* arg = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!arg) return -1;
    std::vector<std::wstring> a(arg, arg + n);
    LocalFree(arg);
    if (a.size() != 7) return -1;
    if (a[1] == L"--penulis") return serentak::penulis(a[2], a[3], std::stoull(a[4]), std::stoul(a[5]), a[6]);
    if (a[1] == L"--pembaca") return serentak::pembaca(a[2], a[3], std::stoul(a[4]), std::stoul(a[5]), a[6]);
    return -1;
}

// Runs `jumlah_penulis` writer processes of `jumlah` saves each and one reader process
// against the store in `folder` (an empty folder standing in for the local application data
// folder), then reads the key back.
inline HasilSerentak jalankan_serentak(const std::wstring& folder, unsigned jumlah_penulis, unsigned jumlah) {
    using serentak::angka;
    HasilSerentak hasil;
    static unsigned putaran = 0;
    const std::wstring nama = L"Local\\pelanto-serentak-" + angka(GetCurrentProcessId()) + L"-" + angka(++putaran);
    const serentak::Gerbang gerbang = serentak::Gerbang::buat(nama, jumlah_penulis + 1);
    if (!gerbang) {
        hasil.galat = "gate objects: GetLastError " + std::to_string(GetLastError());
        return hasil;
    }
    auto laporan = [&](unsigned anak) { return folder + L"\\laporan-" + angka(anak) + L".txt"; };
    const std::wstring awal = L" \"" + folder + L"\" " + nama + L" ";

    std::vector<ProsesAnak> anak;
    anak.emplace_back(L"--pembaca" + awal + angka(jumlah_penulis) + L" " + angka(jumlah) + L" \"" + laporan(0) + L"\"");
    for (unsigned w = 1; w <= jumlah_penulis; ++w)
        anak.emplace_back(L"--penulis" + awal + angka(w * NOMOR_PENULIS + 1) + L" " + angka(jumlah) + L" \"" +
                          laporan(w) + L"\"");
    for (std::size_t i = 0; i < anak.size(); ++i) {
        if (!anak[i]) {
            hasil.galat = "child " + std::to_string(i) + ": CreateProcessW failed, GetLastError " +
                          std::to_string(anak[i].galat());
            return hasil;
        }
    }

    // Every child at the gate before any of them starts.
    std::vector<HANDLE> tunggu{gerbang.siap.get()};
    for (const auto& a : anak) tunggu.push_back(a.get());
    for (std::size_t i = 0; i < anak.size(); ++i) {
        const DWORD r = WaitForMultipleObjects(static_cast<DWORD>(tunggu.size()), tunggu.data(), FALSE, 600000);
        if (r == WAIT_OBJECT_0) continue;
        hasil.galat = r > WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + tunggu.size()
                          ? "child " + std::to_string(r - WAIT_OBJECT_0 - 1) + " ended before the gate, exit code " +
                                std::to_string(anak[r - WAIT_OBJECT_0 - 1].kode_keluar())
                          : "the children did not reach the gate (wait " + std::to_string(r) + ")";
        return hasil;
    }
    SetEvent(gerbang.mulai.get());

    std::vector<HANDLE> penulis;
    for (std::size_t i = 1; i < anak.size(); ++i) penulis.push_back(anak[i].get());
    if (WaitForMultipleObjects(static_cast<DWORD>(penulis.size()), penulis.data(), TRUE, 600000) == WAIT_TIMEOUT) {
        hasil.galat = "the writers did not finish within 10 minutes";
        return hasil;
    }
    SetEvent(gerbang.selesai.get());
    if (WaitForSingleObject(anak[0].get(), 600000) != WAIT_OBJECT_0) {
        hasil.galat = "the reader did not finish";
        return hasil;
    }
    for (std::size_t i = 0; i < anak.size(); ++i) {
        if (anak[i].kode_keluar() != 0) {
            hasil.galat = "child " + std::to_string(i) + " exit code " + std::to_string(anak[i].kode_keluar());
            return hasil;
        }
    }

    const auto baca = serentak::baca_laporan(laporan(0));
    hasil.baca = serentak::bilangan(baca, "baca");
    hasil.baca_kosong = serentak::bilangan(baca, "kosong");
    hasil.baca_rusak = serentak::bilangan(baca, "rusak");
    hasil.nilai_terbaca = serentak::bilangan(baca, "terbaca");
    hasil.contoh_baca_rusak = baca.count("contoh") ? baca.at("contoh") : "";
    for (unsigned w = 1; w <= jumlah_penulis; ++w) {
        const auto tulis = serentak::baca_laporan(laporan(w));
        hasil.simpan += serentak::bilangan(tulis, "simpan");
        hasil.simpan_gagal += serentak::bilangan(tulis, "gagal");
        if (hasil.contoh_simpan_gagal.empty() && tulis.count("contoh")) hasil.contoh_simpan_gagal = tulis.at("contoh");
    }

    auto os = buat_penyimpanan_windows_uji({folder});
    const auto akhir = ambil(*os, konfigurasi().id_aplikasi, "k");
    hasil.akhir = uraikan(akhir);
    if (akhir && akhir.nilai()) {
        const long long nomor = nomor_nilai(*akhir.nilai());
        hasil.akhir_sah = nomor >= 0 && nomor % NOMOR_PENULIS == jumlah && nomor / NOMOR_PENULIS >= 1 &&
                          nomor / NOMOR_PENULIS <= jumlah_penulis;
    }
    return hasil;
}

}  // namespace pelanto::uji
