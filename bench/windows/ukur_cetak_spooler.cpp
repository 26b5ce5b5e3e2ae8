// For the record: how long after EndDocPrinter returns a RAW job's bytes reach the printer,
// under Wine with a CUPS raw queue whose socket device is this program's own listener. It
// makes the same spooler calls as the printing seam, with a clock read right after
// EndDocPrinter, and prints the median, fastest and slowest time to the first and to the
// last byte. The queue comes from the environment:
//   PELANTO_UKUR_ANTRE  the CUPS queue (a Windows printer under Wine)
//   PELANTO_UKUR_PORT   the 127.0.0.1 port its socket:// device points at
//   PELANTO_UKUR_JUMLAH number of jobs (default 20; --singkat: 3)
// scripts/cups-uji ukur BUILD_DIR [JOBS] makes such a queue and runs this program.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "windows/pegangan_printer.h"

namespace {

using Jam = std::chrono::steady_clock;

double ms(Jam::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Ringkas {
    double median, tercepat, terlambat;
};
Ringkas ringkas(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// One job; returns the moment EndDocPrinter returned, or nothing on a failure.
bool cetak(const std::wstring& antre, const std::vector<std::uint8_t>& data, Jam::time_point& setelah_end_doc) {
    HANDLE mentah = nullptr;
    std::wstring nama = antre;
    if (!OpenPrinterW(nama.data(), &mentah, nullptr)) return false;
    const pelanto::PeganganPrinter printer(mentah);
    wchar_t nama_dokumen[] = L"Struk Pelanto Vuzoz";
    wchar_t jenis_data[] = L"RAW";
    DOC_INFO_1W info{nama_dokumen, nullptr, jenis_data};
    if (StartDocPrinterW(printer.get(), 1, reinterpret_cast<LPBYTE>(&info)) == 0) return false;
    DWORD tertulis = 0;
    const bool ok = StartPagePrinter(printer.get()) &&
                    WritePrinter(printer.get(), const_cast<std::uint8_t*>(data.data()), static_cast<DWORD>(data.size()),
                                 &tertulis) &&
                    tertulis == data.size();
    EndPagePrinter(printer.get());
    EndDocPrinter(printer.get());
    setelah_end_doc = Jam::now();
    return ok;
}

int jalankan(int argc, char** argv) {
    const char* antre = std::getenv("PELANTO_UKUR_ANTRE");
    const char* port = std::getenv("PELANTO_UKUR_PORT");
    if (!antre || !port) {
        std::fprintf(stderr, "set PELANTO_UKUR_ANTRE and PELANTO_UKUR_PORT, or run scripts/cups-uji ukur BUILD_DIR\n");
        return 2;
    }
    int jumlah = 20;
    if (const char* j = std::getenv("PELANTO_UKUR_JUMLAH")) jumlah = std::max(1, std::atoi(j));
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--singkat") == 0) jumlah = 3;

    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 1;
    pelanto::PeganganSoket dengar(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<u_short>(std::atoi(port)));
    if (!dengar || bind(dengar.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(dengar.get(), 4) != 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", port);
        return 1;
    }

    std::wstring nama(antre, antre + std::strlen(antre));
    std::vector<std::uint8_t> data(4096);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31);
    data[0] = 0x1B, data[1] = 0x40, data[2] = 0x00;

    std::vector<double> pertama, terakhir;
    for (int i = 0; i < jumlah; ++i) {
        Jam::time_point t0;
        if (!cetak(nama, data, t0)) {
            std::fprintf(stderr, "the spooler refused job %d for %s\n", i + 1, antre);
            return 1;
        }
        fd_set siap;
        FD_ZERO(&siap);
        FD_SET(dengar.get(), &siap);
        timeval batas{60, 0};
        if (select(0, &siap, nullptr, nullptr, &batas) != 1) {
            std::fprintf(stderr, "job %d never reached the listener\n", i + 1);
            return 1;
        }
        pelanto::PeganganSoket s(accept(dengar.get(), nullptr, nullptr));
        std::vector<std::uint8_t> diterima;
        char penyangga[65536];
        Jam::time_point t_pertama{};
        for (;;) {
            const int n = recv(s.get(), penyangga, sizeof penyangga, 0);
            if (n <= 0) break;
            if (diterima.empty()) t_pertama = Jam::now();
            diterima.insert(diterima.end(), penyangga, penyangga + n);
        }
        const auto t_akhir = Jam::now();
        if (diterima != data) {
            std::fprintf(stderr, "job %d arrived changed (%zu bytes)\n", i + 1, diterima.size());
            return 1;
        }
        pertama.push_back(ms(t_pertama - t0));
        terakhir.push_back(ms(t_akhir - t0));
    }
    const auto p = ringkas(pertama);
    const auto t = ringkas(terakhir);
    std::printf("EndDocPrinter -> bytes at the listener, %d RAW jobs of %zu bytes through CUPS under Wine:\n", jumlah,
                data.size());
    std::printf("  first byte: median %.1f ms (fastest %.1f, slowest %.1f)\n", p.median, p.tercepat, p.terlambat);
    std::printf("  last byte:  median %.1f ms (fastest %.1f, slowest %.1f)\n", t.median, t.tercepat, t.terlambat);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return jalankan(argc, argv);
    } catch (...) {
        return 1;
    }
}
