// urai_printer_id on any bytes, with a printer list the input also chooses (after its first
// NUL, read as UTF-16 names separated by U+0000, unpaired surrogates included). Besides not
// crashing: an accepted network identifier names a private address and a port 9100–9109;
// an accepted Windows name is one the list shows; every refusal is one of the fixed
// messages; resolution never prints and never connects. The first seven bytes also spell
// a well-formed "lan:" identifier whose expected outcome is known, since random bytes
// almost never hit an accepted one.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "perangkat/nama_printer.h"
#include "perangkat/printer_id.h"

namespace {

class PrinterTiruan final : public pelanto::PrinterOS {
public:
    std::optional<std::vector<std::u16string>> baca_nama_printer() override { return daftar; }
    pelanto::AkhirSpooler cetak_raw(const std::u16string&, std::span<const std::uint8_t>) override { std::abort(); }
    pelanto::AkhirJaringan kirim_tcp(std::array<std::uint8_t, 4>, std::uint16_t,
                                     std::span<const std::uint8_t>) override {
        std::abort();
    }
    pelanto::BacaanSpooler baca_spooler(const std::u16string&) override { std::abort(); }
    std::unique_ptr<pelanto::SambunganStatus> sambung_status(std::array<std::uint8_t, 4>, std::uint16_t,
                                                             std::chrono::milliseconds) override {
        std::abort();
    }
    pelanto::CetakanSpooler cetak_raw_berid(const std::u16string&, std::span<const std::uint8_t>,
                                            const std::function<void(std::uint32_t)>&) override {
        std::abort();
    }
    pelanto::AkhirJaringan kirim_tcp_berbatas(std::array<std::uint8_t, 4>, std::uint16_t, std::span<const std::uint8_t>,
                                              std::chrono::milliseconds) override {
        std::abort();
    }
    pelanto::BacaanPekerjaan baca_pekerjaan(const std::u16string&, std::uint32_t) override { std::abort(); }
    pelanto::AkhirHapusPekerjaan hapus_pekerjaan(const std::u16string&, std::uint32_t) override { std::abort(); }
    std::optional<std::vector<pelanto::PekerjaanSpooler>> daftar_pekerjaan(const std::u16string&) override {
        std::abort();
    }
    std::optional<std::u16string> pengguna_proses() override { std::abort(); }
    std::optional<std::vector<std::u16string>> daftar;
};

const std::set<std::string> PESAN = {
    "Gagal membaca daftar printer Windows.",
    "Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.",
    "Port printer tidak sah.",
    "Alamat IP printer tidak sah.",
    "Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x).",
    "Port printer harus 9100–9109.",
    "Printer Bluetooth belum didukung di aplikasi Windows. Pasangkan printer di Pengaturan Windows lalu pilih dari "
    "daftar printer.",
    "Printer tidak dikenal. Pilih ulang printer di halaman Printer struk.",
    "Nama port printer harus COM1 sampai COM255. Pilih ulang printer dari daftar port COM.",
    "Kecepatan port printer harus 1200, 2400, 4800, 9600, 19200, 38400, 57600, atau 115200.",
    "Ada teks berlebih setelah kecepatan port printer. Pilih ulang printer dari daftar port COM.",
};

bool lokal(const std::array<std::uint8_t, 4>& a) {
    return a[0] == 10 || (a[0] == 172 && (a[1] & 0xF0) == 16) || (a[0] == 192 && a[1] == 168) ||
           (a[0] == 169 && a[1] == 254);
}

// "lan:a.b.c.d", with ":port" (perhaps "+" and leading zeros) and perhaps a leading zero
// on the first number, from seven bytes; checked against the rules in their order.
void periksa_jaringan_tersusun(const std::uint8_t* b) {
    const std::array<std::uint8_t, 4> a{b[0], b[1], b[2], b[3]};
    const std::uint16_t port = static_cast<std::uint16_t>(b[4] | (b[5] << 8));
    const std::uint8_t bendera = b[6];
    std::string id = "lan:";
    if (bendera & 8) id += '0';
    id += std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
    if (bendera & 1) {
        id += ':';
        if (bendera & 2) id += '+';
        if (bendera & 4) id += "000";
        id += std::to_string(port);
    }
    const std::uint16_t port_akhir = (bendera & 1) ? port : 9100;

    PrinterTiruan printer;
    const auto hasil = pelanto::urai_printer_id(id, printer);
    std::string harapan;
    if (bendera & 8)
        harapan = "Alamat IP printer tidak sah.";
    else if (!lokal(a))
        harapan = "Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x).";
    else if (port_akhir < 9100 || port_akhir > 9109)
        harapan = "Port printer harus 9100–9109.";
    if (!harapan.empty()) {
        if (hasil.ok() || hasil.pesan() != harapan) std::abort();
        return;
    }
    if (!hasil.ok() || std::get<pelanto::PrinterJaringan>(hasil.nilai()) != pelanto::PrinterJaringan{a, port_akhir})
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 7) periksa_jaringan_tersusun(data);

    const std::string_view masukan(reinterpret_cast<const char*>(data), size);
    const auto nul = masukan.find('\0');
    const std::string_view id = masukan.substr(0, nul);

    PrinterTiruan printer;
    if (nul != std::string_view::npos) {
        std::vector<std::u16string> daftar(1);
        for (std::size_t i = nul + 1; i + 1 < size; i += 2) {
            const char16_t u = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
            if (u == 0)
                daftar.emplace_back();
            else
                daftar.back() += u;
        }
        // A list of one empty name stands for "Windows could not hand the list over".
        if (!(daftar.size() == 1 && daftar[0].empty())) printer.daftar = std::move(daftar);
    }

    const auto hasil = pelanto::urai_printer_id(id, printer);
    if (!hasil.ok()) {
        if (!PESAN.count(hasil.pesan())) std::abort();
        return 0;
    }
    if (const auto* j = std::get_if<pelanto::PrinterJaringan>(&hasil.nilai())) {
        if (!id.starts_with("lan:") || !lokal(j->alamat) || j->port < 9100 || j->port > 9109) std::abort();
        return 0;
    }
    if (const auto* c = std::get_if<pelanto::PrinterCom>(&hasil.nilai())) {
        // Accepted only as the list writes it, with the default speed or one written out.
        const auto dasar = "com:" + pelanto::nama_port(*c);
        if (id != dasar && id != dasar + ":" + std::to_string(c->baud)) std::abort();
        if (id == dasar && c->baud != pelanto::KECEPATAN_COM_BAWAAN) std::abort();
        return 0;
    }
    const auto& nama = std::get<pelanto::PrinterWindows>(hasil.nilai()).nama;
    const auto daftar = pelanto::nama_printer_windows(printer);
    if (!id.starts_with("usb:") || nama != id.substr(4) || nama.empty() || nama.starts_with("\\\\") || !daftar.ok())
        std::abort();
    bool ada = false;
    for (const auto& n : daftar.nilai()) ada = ada || n == nama;
    if (!ada) std::abort();
    return 0;
}
