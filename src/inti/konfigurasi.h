#pragma once
// The compiled-in configuration: identity, the service hosts, the local content and the
// access rules. Built once, read-only afterwards, read from any thread without locks.

#include <string>
#include <string_view>
#include <vector>

namespace pelanto {

struct Aset {
    std::string_view jalur;  // "/index.html"
    std::string_view tipe;   // content type
    std::string_view isi;    // the bytes served
};

struct Izin {
    std::string nama;      // "allow-daftar-printer"
    std::string perintah;  // "daftar_printer"
    bool tolak = false;    // a deny permission
};

struct Kapabilitas {
    std::string id;
    std::vector<std::string> jendela;
    bool konten_lokal = false;
    std::vector<std::string> pola_url;  // "https://app.pelanto.id/*"
    std::vector<std::string> izin;
};

// One resolved entry of the rule table: command C may (or, for a deny entry, may not) be
// called from window `jendela` by a document that is either on the local origin or on
// `host_remote` over HTTPS on the default port.
struct AturanAkses {
    std::string perintah;
    std::string jendela;
    bool lokal = false;
    std::string host_remote;
    bool tolak = false;
};

struct Konfigurasi {
    std::string_view nama_produk;
    std::string_view versi;
    std::string_view id_aplikasi;
    std::string_view host_layanan;
    std::string_view host_layanan_lama;
    std::string_view host_lokal;  // the local origin is "http://" + host_lokal
    std::string_view alamat_layar_pelanggan;  // the page the customer's display shows

    std::vector<Aset> aset;
    std::vector<std::string> kapabilitas_aktif;  // identifiers; only these enter the rule table
    std::vector<Izin> katalog_izin;
    std::vector<Kapabilitas> kapabilitas;
    std::vector<AturanAkses> aturan;

    // nullptr where the asset map has no such path.
    const Aset* cari_aset(std::string_view jalur) const;
};

// The commands, in the order of the command table; a new one joins at the end.
inline constexpr std::string_view NAMA_PERINTAH[] = {
    "simpan",         "ambil",      "hapus",     "daftar_printer",   "cetak", "layar_penuh",
    "status_printer", "cetak_html", "buka_laci", "bersihkan_antrean", "layar_pelanggan",
    "tunggu_laci_tertutup", "daftar_port_com"};

// The rule table that follows from the permission catalogue and the capabilities: for each
// permission of each enabled capability (listed in `kapabilitas_aktif`), one entry per
// window for the local content, when the capability admits it, and one per remote pattern.
std::vector<AturanAkses> selesaikan_aturan(const Konfigurasi& k);

// Builds the configuration from the compiled-in values. Cannot fail on those values.
Konfigurasi bangun_konfigurasi();

// The one configuration of the process, built on first use.
const Konfigurasi& konfigurasi();

}  // namespace pelanto
