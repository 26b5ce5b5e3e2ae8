#include "windows/port_com_windows.h"

#include <windows.h>

#include <devguid.h>
#include <setupapi.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "windows/pegangan.h"

namespace pelanto {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows strings are UTF-16");

using Waktu = SambunganStatus::Waktu;

DWORD ms_sampai(Waktu batas) {
    const auto sisa = std::chrono::ceil<std::chrono::milliseconds>(batas - std::chrono::steady_clock::now()).count();
    return sisa <= 0 ? 0 : static_cast<DWORD>(std::min<long long>(sisa, 0x7FFFFFFF));
}

// A port opened with FILE_FLAG_OVERLAPPED: every read and write has its own event and is
// waited for with a bound, so nothing here blocks on a printer that stopped reading.
class SambunganComWindows final : public SambunganCom {
public:
    SambunganComWindows(PeganganBerkas port, PeganganHandle peristiwa, std::uint32_t baud)
        : port_(std::move(port)), peristiwa_(std::move(peristiwa)),
          // About a second of the line: 10 bits a byte (start, 8 data, stop).
          bita_per_tawaran_(std::max<std::size_t>(64, baud / 10)) {}

    bool kirim(std::span<const std::uint8_t> bita) override {
        const auto batas = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!bita.empty()) {
            const auto diambil = tawarkan(bita, batas);
            if (diambil <= 0) return false;
            bita = bita.subspan(static_cast<std::size_t>(diambil));
        }
        return true;
    }

    // The port is set to hand over at once what has come (ReadIntervalTimeout MAXDWORD with
    // no total time-out), so waiting is a look every few milliseconds until `batas`.
    std::optional<std::vector<std::uint8_t>> terima(Waktu batas) override {
        for (;;) {
            std::vector<std::uint8_t> isi(256);
            OVERLAPPED o{};
            o.hEvent = peristiwa_.get();
            DWORD dibaca = 0;
            if (!ReadFile(port_.get(), isi.data(), static_cast<DWORD>(isi.size()), &dibaca, &o)) {
                if (GetLastError() != ERROR_IO_PENDING) return std::nullopt;
                if (WaitForSingleObject(o.hEvent, ms_sampai(batas) + 50) != WAIT_OBJECT_0) {
                    CancelIoEx(port_.get(), &o);
                }
                if (!GetOverlappedResult(port_.get(), &o, &dibaca, TRUE) &&
                    GetLastError() != ERROR_OPERATION_ABORTED)
                    return std::nullopt;
            }
            if (dibaca > 0) {
                isi.resize(dibaca);
                return isi;
            }
            const auto tunggu = ms_sampai(batas);
            if (tunggu == 0) return std::vector<std::uint8_t>{};
            Sleep(std::min<DWORD>(tunggu, 5));
        }
    }

    long long tawarkan(std::span<const std::uint8_t> potongan, Waktu tenggat) override {
        const auto jumlah = static_cast<DWORD>(std::min(potongan.size(), bita_per_tawaran_));
        OVERLAPPED o{};
        o.hEvent = peristiwa_.get();
        DWORD ditulis = 0;
        if (WriteFile(port_.get(), potongan.data(), jumlah, &ditulis, &o)) return ditulis;
        if (GetLastError() != ERROR_IO_PENDING) return -1;
        if (WaitForSingleObject(o.hEvent, ms_sampai(tenggat)) != WAIT_OBJECT_0) CancelIoEx(port_.get(), &o);
        // After a cancel the count is what went out before it (often nothing: the printer
        // holds the line with XOFF or has stopped taking bytes).
        if (!GetOverlappedResult(port_.get(), &o, &ditulis, TRUE) && GetLastError() != ERROR_OPERATION_ABORTED)
            return -1;
        return ditulis;
    }

    // Polled rather than waited for: FlushFileBuffers would wait for the queue without a
    // bound and cannot be given one. (Under Wine a port that is a pseudo-terminal tells 0:
    // Linux counts no output queue for one.)
    std::optional<std::uint64_t> antrean_kirim() override {
        DWORD galat = 0;
        COMSTAT keadaan{};
        if (!ClearCommError(port_.get(), &galat, &keadaan)) return std::nullopt;
        return keadaan.cbOutQue;
    }

private:
    PeganganBerkas port_;
    PeganganHandle peristiwa_;  // manual-reset, used by one operation at a time
    const std::size_t bita_per_tawaran_;
};

AkhirBukaCom akhir_dari_galat(DWORD galat) {
    switch (galat) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_NAME: return AkhirBukaCom::tidak_ada;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return AkhirBukaCom::dipakai;
        default: return AkhirBukaCom::tidak_tersambung;
    }
}

// 8 data bits, no parity, one stop bit. Flow control: the printer may pause us with XOFF
// (fOutX); we never send XON/XOFF ourselves (fInX off), since those bytes would land inside
// raster data. No hardware handshake: a Bluetooth link or a USB adapter paces by its own
// transfer, and a CTS or DSR line that a three-wire cable does not carry would hold every
// receipt. DTR and RTS are raised so a printer that watches them sees the computer ready.
bool setel_port(HANDLE port, std::uint32_t baud) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(port, &dcb)) return false;
    dcb.BaudRate = baud;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = TRUE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = FALSE;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    if (!SetCommState(port, &dcb)) return false;
    COMMTIMEOUTS waktu{};
    waktu.ReadIntervalTimeout = MAXDWORD;  // with both totals 0: a read returns at once with what has come
    if (!SetCommTimeouts(port, &waktu)) return false;
    // Whatever the printer sent before this use is not an answer to it. What the port still
    // holds to send is left alone: it is an earlier use's receipt or kick on its way out (under
    // Wine a port that is a pseudo-terminal would throw away what its reader has not taken).
    PurgeComm(port, PURGE_RXCLEAR);
    return true;
}

// CreateFileW on a Bluetooth port connects the link and can hang for long; it runs on a
// thread of its own, and a caller that stops waiting leaves the handle to that thread to
// close when it finally returns.
struct Pembukaan {
    std::mutex kunci;
    std::condition_variable selesai_cv;
    bool selesai = false;
    bool ditinggal = false;
    HANDLE port = INVALID_HANDLE_VALUE;
    DWORD galat = 0;
};

void buka_di_utas(std::shared_ptr<Pembukaan> p, std::wstring nama) noexcept {
    const HANDLE h = CreateFileW(nama.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OVERLAPPED, nullptr);
    const DWORD galat = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    std::lock_guard<std::mutex> g(p->kunci);
    if (p->ditinggal) {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        return;
    }
    p->port = h;
    p->galat = galat;
    p->selesai = true;
    p->selesai_cv.notify_all();
}

class PortComWindows final : public PortComOS {
public:
    std::optional<std::vector<PortComTerpasang>> baca_port_com() override;
    BukaanCom buka_com(unsigned nomor, std::uint32_t baud, std::chrono::milliseconds batas) override;
};

BukaanCom PortComWindows::buka_com(unsigned nomor, std::uint32_t baud, std::chrono::milliseconds batas) {
    auto p = std::make_shared<Pembukaan>();
    try {
        std::thread(buka_di_utas, p, L"\\\\.\\COM" + std::to_wstring(nomor)).detach();
    } catch (...) {
        return {AkhirBukaCom::tidak_tersambung, nullptr};
    }
    PeganganBerkas port;
    {
        std::unique_lock<std::mutex> g(p->kunci);
        if (!p->selesai_cv.wait_for(g, batas, [&] { return p->selesai; })) {
            p->ditinggal = true;
            return {AkhirBukaCom::tidak_tersambung, nullptr};
        }
        if (p->port == INVALID_HANDLE_VALUE) return {akhir_dari_galat(p->galat), nullptr};
        port.reset(p->port);
    }
    if (!setel_port(port.get(), baud)) return {AkhirBukaCom::gagal_disetel, nullptr};
    PeganganHandle peristiwa(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!peristiwa) return {AkhirBukaCom::tidak_tersambung, nullptr};
    return {AkhirBukaCom::terbuka, std::make_unique<SambunganComWindows>(std::move(port), std::move(peristiwa), baud)};
}

// A REG_SZ value as text; none when it is missing, of another type, or not read.
std::optional<std::u16string> baca_teks_registri(HKEY kunci, const wchar_t* nama) {
    DWORD jenis = 0;
    DWORD ukuran = 0;
    if (RegQueryValueExW(kunci, nama, nullptr, &jenis, nullptr, &ukuran) != ERROR_SUCCESS || jenis != REG_SZ)
        return std::nullopt;
    std::vector<wchar_t> isi(ukuran / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(kunci, nama, nullptr, &jenis, reinterpret_cast<BYTE*>(isi.data()), &ukuran) != ERROR_SUCCESS)
        return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(isi.data()));
}

struct SifatKunciRegistri {
    static HKEY kosong() noexcept { return nullptr; }
    static void lepas(HKEY h) noexcept { RegCloseKey(h); }
};
using KunciRegistri = Pegangan<HKEY, SifatKunciRegistri>;

struct SifatDaftarPerangkat {
    static HDEVINFO kosong() noexcept { return INVALID_HANDLE_VALUE; }
    static void lepas(HDEVINFO h) noexcept { SetupDiDestroyDeviceInfoList(h); }
};
using DaftarPerangkat = Pegangan<HDEVINFO, SifatDaftarPerangkat>;

// The ports: every value of HKLM\HARDWARE\DEVICEMAP\SERIALCOMM (what the serial drivers
// report present now, Bluetooth's and USB adapters' alike). Their names: each present device
// of the Ports class (GUID_DEVCLASS_PORTS) whose device key's "PortName" is that port gives
// its friendly name (SPDRP_FRIENDLYNAME, "Standard Serial over Bluetooth link (COM5)").
std::optional<std::vector<PortComTerpasang>> PortComWindows::baca_port_com() {
    std::vector<PortComTerpasang> daftar;
    KunciRegistri serialcomm;
    const auto buka = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                                    serialcomm.put());
    if (buka == ERROR_SUCCESS) {
        for (DWORD i = 0;; ++i) {
            wchar_t nama[256];
            DWORD panjang_nama = 256;
            DWORD jenis = 0;
            wchar_t isi[256] = {};
            DWORD ukuran = sizeof isi - sizeof(wchar_t);
            const auto hasil = RegEnumValueW(serialcomm.get(), i, nama, &panjang_nama, nullptr, &jenis,
                                             reinterpret_cast<BYTE*>(isi), &ukuran);
            if (hasil == ERROR_NO_MORE_ITEMS) break;
            if (hasil != ERROR_SUCCESS) {
                if (hasil == ERROR_MORE_DATA) continue;
                return std::nullopt;
            }
            if (jenis != REG_SZ) continue;
            daftar.push_back({std::u16string(reinterpret_cast<const char16_t*>(isi)), {}});
        }
    } else if (buka != ERROR_FILE_NOT_FOUND) {
        return std::nullopt;
    }

    DaftarPerangkat perangkat(SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT));
    if (!perangkat) return daftar;
    for (DWORD i = 0;; ++i) {
        SP_DEVINFO_DATA info{};
        info.cbSize = sizeof info;
        if (!SetupDiEnumDeviceInfo(perangkat.get(), i, &info)) break;
        KunciRegistri kunci(SetupDiOpenDevRegKey(perangkat.get(), &info, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_QUERY_VALUE));
        if (kunci.get() == INVALID_HANDLE_VALUE) {
            static_cast<void>(kunci.release());
            continue;
        }
        const auto port = baca_teks_registri(kunci.get(), L"PortName");
        if (!port) continue;
        wchar_t ramah[512] = {};
        DWORD jenis = 0;
        std::u16string nama;
        if (SetupDiGetDeviceRegistryPropertyW(perangkat.get(), &info, SPDRP_FRIENDLYNAME, &jenis,
                                              reinterpret_cast<BYTE*>(ramah), sizeof ramah - sizeof(wchar_t), nullptr) &&
            jenis == REG_SZ)
            nama = reinterpret_cast<const char16_t*>(ramah);
        auto ada = std::find_if(daftar.begin(), daftar.end(), [&](const auto& p) { return p.port == *port; });
        if (ada != daftar.end()) {
            if (ada->nama.empty()) ada->nama = nama;
        } else {
            daftar.push_back({*port, nama});
        }
    }
    return daftar;
}

}  // namespace

std::unique_ptr<PortComOS> buat_port_com_windows() { return std::make_unique<PortComWindows>(); }

}  // namespace pelanto
