// The printing seam on real Winsock and the real spooler under Wine. Network printing goes
// to loopback listeners of the test's own only; the connect time-out runs inside a network
// namespace made by tests/windows/batas-waktu-jaringan (PELANTO_UJI_ALAMAT_SENYAP names an
// address whose SYNs are dropped there). Spooler printing through CUPS queues is driven
// through the headless host by tests/headless/printer.test.mjs.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "perangkat/kirim_cetak.h"
#include "perangkat/status_printer.h"
#include "windows/layanan_windows.h"
#include "windows/pegangan_printer.h"

namespace pelanto {
namespace {

using Bita = std::vector<std::uint8_t>;
using Jam = std::chrono::steady_clock;
constexpr std::array<std::uint8_t, 4> LOOPBACK{127, 0, 0, 1};

class Winsock : public ::testing::Environment {
public:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    }
};
const auto* const winsock = ::testing::AddGlobalTestEnvironment(new Winsock);

// A listening socket on 127.0.0.1, at a port the system picked.
class SoketDengar {
public:
    SoketDengar() {
        soket_.reset(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int panjang = sizeof a;
        if (!soket_ || bind(soket_.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(soket_.get(), 4) != 0 || getsockname(soket_.get(), reinterpret_cast<sockaddr*>(&a), &panjang) != 0)
            throw std::runtime_error("listener");
        port = ntohs(a.sin_port);
    }
    // The first connection, waiting up to 30 seconds for it; an empty handle when none came.
    PeganganSoket terima() const {
        fd_set siap;
        FD_ZERO(&siap);
        FD_SET(soket_.get(), &siap);
        timeval batas{30, 0};
        if (select(0, &siap, nullptr, nullptr, &batas) != 1) return PeganganSoket();
        return PeganganSoket(accept(soket_.get(), nullptr, nullptr));
    }

    std::uint16_t port = 0;

private:
    PeganganSoket soket_;
};

// A printer's port on 127.0.0.1: takes one connection (waiting up to 30 seconds for it) and
// keeps what arrives until the sender closes; or, `membaca` false, reads nothing and holds
// the connection until selesai().
class Pendengar {
public:
    explicit Pendengar(bool membaca = true) {
        port = dengar_.port;
        utas_ = std::thread([this, membaca] {
            PeganganSoket s = dengar_.terima();
            if (!s) return;
            tersambung = true;
            if (!membaca) {
                WaitForSingleObject(berhenti_.get(), 120'000);
                return;
            }
            char penyangga[65536];
            for (;;) {
                const int n = recv(s.get(), penyangga, sizeof penyangga, 0);
                if (n <= 0) break;
                diterima.insert(diterima.end(), penyangga, penyangga + n);
            }
        });
    }
    ~Pendengar() { selesai(); }
    // Waits for the connection to end; afterwards `diterima` and `tersambung` are final.
    void selesai() {
        SetEvent(berhenti_.get());
        if (utas_.joinable()) utas_.join();
    }

    std::uint16_t port = 0;
    Bita diterima;
    bool tersambung = false;

private:
    SoketDengar dengar_;
    PeganganHandle berhenti_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::thread utas_;
};

// A loopback port that was free a moment ago and has no listener.
std::uint16_t port_tertutup() {
    PeganganSoket s(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int panjang = sizeof a;
    if (!s || bind(s.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s.get(), reinterpret_cast<sockaddr*>(&a), &panjang) != 0)
        throw std::runtime_error("port");
    return ntohs(a.sin_port);
}

Bita struk(std::size_t n) {
    Bita b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    if (n >= 3) b[0] = 0x1B, b[1] = 0x40, b[2] = 0x00;
    return b;
}

TEST(KirimKeJaringan, BitaPersisSampaiLaluDitutup) {
    const Bita kasus[] = {{}, {0x00}, {0x1B, 0x40, 0x00, 'A', 0x0A, 0x1D, 0x56, 0x00}, struk(524'288)};
    auto printer = buat_printer_windows();
    for (const auto& data : kasus) {
        SCOPED_TRACE(data.size());
        Pendengar pendengar;
        auto hasil = kirim_ke_jaringan(*printer, PrinterJaringan{LOOPBACK, pendengar.port}, data);
        pendengar.selesai();  // returns only once the sender closed the connection
        EXPECT_TRUE(hasil.ok()) << hasil.pesan();
        EXPECT_TRUE(pendengar.tersambung);  // an empty receipt still connects
        EXPECT_EQ(pendengar.diterima, data);
    }
}

TEST(KirimKeJaringan, PortDitolakMenjawabSegera) {
    const std::uint16_t port = port_tertutup();
    auto printer = buat_printer_windows();
    const auto mulai = Jam::now();
    auto hasil = kirim_ke_jaringan(*printer, PrinterJaringan{LOOPBACK, port}, struk(100));
    const auto lama = Jam::now() - mulai;
    ASSERT_FALSE(hasil.ok());
    EXPECT_EQ(hasil.pesan(), "Printer 127.0.0.1:" + std::to_string(port) +
                                 " tidak menjawab. Periksa printer menyala dan satu jaringan.");
    EXPECT_LT(lama, std::chrono::seconds(4)) << "a refusal must not wait for the 5-second time-out";
}

// Delivery is checked against a printer that stops reading: the send must give up once no
// byte has moved for the 10-second stall bound rather than hang. Receipts are at most 512 KiB, which loopback buffers
// swallow whole, so the seam is handed more than the kernel can hold.
TEST(KirimKeJaringan, PrinterBerhentiMembacaBerakhirSetelahBatasKirim) {
    Pendengar pendengar(false);
    auto printer = buat_printer_windows();
    const Bita banyak(256u << 20, 0x1B);
    const auto mulai = Jam::now();
    const auto akhir = printer->kirim_tcp(LOOPBACK, pendengar.port, banyak);
    const auto lama = Jam::now() - mulai;
    pendengar.selesai();
    EXPECT_EQ(akhir, AkhirJaringan::gagal_mengirim);
    EXPECT_GE(lama, std::chrono::milliseconds(9'500));
    EXPECT_LT(lama, std::chrono::seconds(60));
}

// With a limit the whole delivery is bounded by it as well: a printer that stops reading ends
// it after the limit, not after the 10-second stall bound; a reading printer gets every byte.
TEST(KirimKeJaringan, BatasCetakMenggantikanBatasKirim) {
    auto printer = buat_printer_windows();
    {
        Pendengar pendengar;
        const Bita data = struk(100'000);
        EXPECT_EQ(printer->kirim_tcp_berbatas(LOOPBACK, pendengar.port, data, std::chrono::seconds(5)),
                  AkhirJaringan::terkirim);
        pendengar.selesai();
        EXPECT_EQ(pendengar.diterima, data);
    }
    Pendengar pendengar(false);
    const Bita banyak(256u << 20, 0x1B);
    const auto mulai = Jam::now();
    const auto akhir = printer->kirim_tcp_berbatas(LOOPBACK, pendengar.port, banyak, std::chrono::seconds(2));
    const auto lama = Jam::now() - mulai;
    pendengar.selesai();
    EXPECT_EQ(akhir, AkhirJaringan::gagal_mengirim);
    EXPECT_GE(lama, std::chrono::milliseconds(1'900));
    EXPECT_LT(lama, std::chrono::milliseconds(9'000)) << "the limit, not the 10-second stall bound";
    EXPECT_EQ(printer->kirim_tcp_berbatas(LOOPBACK, port_tertutup(), Bita{0x1B}, std::chrono::seconds(5)),
              AkhirJaringan::tidak_tersambung);
}

// The job calls of a printer that is not installed, and the account name. Jobs of a real
// queue are driven through CUPS by tests/headless/printer.test.mjs; Wine hands each job to
// CUPS as its document ends, so no job ever waits in its queue.
TEST(PekerjaanSpoolerWindows, PrinterYangTidakAdaDanNamaPengguna) {
    auto printer = buat_printer_windows();
    const std::u16string tidak_ada = u"Pelanto Tidak Ada 7f3a";
    EXPECT_EQ(printer->baca_pekerjaan(tidak_ada, 1).akhir, AkhirBacaPekerjaan::gagal_membaca);
    EXPECT_EQ(printer->hapus_pekerjaan(tidak_ada, 1), AkhirHapusPekerjaan::ditolak);
    EXPECT_EQ(printer->daftar_pekerjaan(tidak_ada), std::nullopt);
    const auto pengguna = printer->pengguna_proses();
    ASSERT_TRUE(pengguna.has_value());
    EXPECT_FALSE(pengguna->empty());
    EXPECT_EQ(pengguna->find(u'\0'), std::u16string::npos);
}

TEST(KirimKeJaringan, BatasWaktuSambungLimaDetik) {
    const char* senyap = std::getenv("PELANTO_UJI_ALAMAT_SENYAP");
    if (senyap == nullptr)
        GTEST_SKIP() << "needs a network namespace that drops SYNs; tests/windows/batas-waktu-jaringan runs this "
                        "test inside one";
    // Only loopback: outside its namespace this can at worst be refused at once, and fail.
    ASSERT_EQ(std::string(senyap), "127.0.0.1:9100");
    auto printer = buat_printer_windows();
    const auto mulai = Jam::now();
    auto hasil = kirim_ke_jaringan(*printer, PrinterJaringan{LOOPBACK, 9100}, struk(10));
    const auto lama = Jam::now() - mulai;
    ASSERT_FALSE(hasil.ok());
    EXPECT_EQ(hasil.pesan(), "Printer 127.0.0.1:9100 tidak menjawab. Periksa printer menyala dan satu jaringan.");
    EXPECT_GE(lama, std::chrono::milliseconds(4'900));
    EXPECT_LT(lama, std::chrono::seconds(30));
}

// A status connection on real Winsock, to a loopback port of the test's own that answers
// each request with one byte, closes when told, and notes when the client closed.
class PrinterStatusLoopback {
public:
    explicit PrinterStatusLoopback(bool tutup_setelah_satu) {
        port = dengar_.port;
        utas_ = std::thread([this, tutup_setelah_satu] {
            PeganganSoket s = dengar_.terima();
            if (!s) return;
            char minta[3];
            for (;;) {
                int ada = 0;
                while (ada < 3) {
                    const int n = recv(s.get(), minta + ada, 3 - ada, 0);
                    if (n <= 0) {
                        klien_menutup = n == 0;
                        return;
                    }
                    ada += n;
                }
                const char balas = 0x12;
                send(s.get(), &balas, 1, 0);
                if (tutup_setelah_satu) return;  // the owner closes the connection
            }
        });
    }
    ~PrinterStatusLoopback() {
        if (utas_.joinable()) utas_.join();
    }
    void selesai() { utas_.join(); }

    std::uint16_t port = 0;
    bool klien_menutup = false;

private:
    SoketDengar dengar_;
    std::thread utas_;
};

TEST(StatusJaringanWindows, MembacaBalasanMenungguBatasLaluMenutup) {
    auto printer = buat_printer_windows();
    PrinterStatusLoopback loopback(false);
    auto sambungan = printer->sambung_status(LOOPBACK, loopback.port, std::chrono::milliseconds(2000));
    ASSERT_NE(sambungan, nullptr);
    const Bita minta{0x10, 0x04, 0x01};
    ASSERT_TRUE(sambungan->kirim(minta));
    EXPECT_EQ(sambungan->terima(Jam::now() + std::chrono::seconds(10)), Bita{0x12});
    // Nothing waiting: a deadline already past only looks; a later one is waited for.
    EXPECT_EQ(sambungan->terima(Jam::time_point{}), Bita{});
    const auto mulai = Jam::now();
    EXPECT_EQ(sambungan->terima(mulai + std::chrono::milliseconds(500)), Bita{});
    EXPECT_GE(Jam::now() - mulai, std::chrono::milliseconds(450));
    sambungan.reset();
    loopback.selesai();
    EXPECT_TRUE(loopback.klien_menutup) << "the connection closes when its owner goes";
}

TEST(StatusJaringanWindows, PrinterMenutupAtauMenolak) {
    auto printer = buat_printer_windows();
    {
        PrinterStatusLoopback loopback(true);
        auto sambungan = printer->sambung_status(LOOPBACK, loopback.port, std::chrono::milliseconds(2000));
        ASSERT_NE(sambungan, nullptr);
        ASSERT_TRUE(sambungan->kirim(Bita{0x10, 0x04, 0x02}));
        loopback.selesai();
        EXPECT_EQ(sambungan->terima(Jam::now() + std::chrono::seconds(10)), Bita{0x12});
        EXPECT_EQ(sambungan->terima(Jam::now() + std::chrono::seconds(10)), std::nullopt);
    }
    EXPECT_EQ(printer->sambung_status(LOOPBACK, port_tertutup(), std::chrono::milliseconds(2000)), nullptr);
}

TEST(StatusSpoolerWindows, PrinterYangTidakAdaTidakDitemukan) {
    auto printer = buat_printer_windows();
    EXPECT_EQ(printer->baca_spooler(u"Pelanto Tidak Ada").akhir, AkhirBacaSpooler::tidak_terbuka);
    auto hasil = status_spooler(*printer, "Pelanto Tidak Ada");
    ASSERT_FALSE(hasil.ok());
    EXPECT_EQ(hasil.pesan(), "Printer \"Pelanto Tidak Ada\" tidak ditemukan di Windows.");
}

TEST(KirimKeSpooler, PrinterYangTidakAdaTidakDitemukan) {
    // CUPS queue names hold no spaces, so no printer of that name can exist under Wine.
    auto printer = buat_printer_windows();
    auto hasil = kirim_ke_spooler(*printer, "Pelanto Tidak Ada", struk(10));
    ASSERT_FALSE(hasil.ok());
    EXPECT_EQ(hasil.pesan(), "Printer \"Pelanto Tidak Ada\" tidak ditemukan di Windows.");
}

TEST(PeganganPrinter, PemindahanMenutupYangLama) {
    auto soket_terbuka = [](SOCKET s) {
        int jenis = 0;
        int panjang = sizeof jenis;
        return getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&jenis), &panjang) == 0;
    };
    const SOCKET a = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const SOCKET b = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(a, INVALID_SOCKET);
    ASSERT_NE(b, INVALID_SOCKET);
    {
        PeganganSoket pa(a);
        PeganganSoket pb(b);
        pa = std::move(pb);
        EXPECT_FALSE(soket_terbuka(a));
        EXPECT_TRUE(soket_terbuka(b));
        EXPECT_FALSE(pb);
    }
    EXPECT_FALSE(soket_terbuka(b));
    EXPECT_EQ(PeganganSoket().get(), INVALID_SOCKET);
    EXPECT_EQ(PeganganPrinter().get(), nullptr);
}

}  // namespace
}  // namespace pelanto
