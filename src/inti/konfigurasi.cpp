/*
 * Builds the process's configuration and flattens its permissions into the rule table. The
 * catalogue gets an allow and a deny entry per command, the one capability picks names from it,
 * and selesaikan_aturan joins the two into rules. That order matters, since each step reads what
 * the one before has filled in. The result is built once, on the first call of konfigurasi().
 */
#include "inti/konfigurasi.h"

#include <algorithm>

#include "inti/teks_tertanam.h"
#include "konfigurasi_terbangun.h"

namespace pelanto {
namespace {

// The patterns are "https://" + host + "/*": they admit every page of that host over HTTPS
// on the default port, whatever its path, query or fragment.
std::string host_pola(std::string_view pola) {
    pola.remove_prefix(std::string_view("https://").size());
    pola.remove_suffix(std::string_view("/*").size());
    return std::string(pola);
}

}  // namespace

const Aset* Konfigurasi::cari_aset(std::string_view jalur) const {
    for (const auto& a : aset)
        if (a.jalur == jalur) return &a;
    return nullptr;
}

std::vector<AturanAkses> selesaikan_aturan(const Konfigurasi& k) {
    std::vector<AturanAkses> aturan;
    for (const auto& kap : k.kapabilitas) {
        if (std::find(k.kapabilitas_aktif.begin(), k.kapabilitas_aktif.end(), kap.id) == k.kapabilitas_aktif.end())
            continue;
        for (const auto& nama_izin : kap.izin) {
            for (const auto& izin : k.katalog_izin) {
                // A permission name that the catalogue lacks matches nothing and adds no rule,
                // without any error.
                if (izin.nama != nama_izin) continue;
                for (const auto& jendela : kap.jendela) {
                    if (kap.konten_lokal) aturan.push_back(AturanAkses{izin.perintah, jendela, true, {}, izin.tolak});
                    for (const auto& pola : kap.pola_url)
                        aturan.push_back(AturanAkses{izin.perintah, jendela, false, host_pola(pola), izin.tolak});
                }
            }
        }
    }
    return aturan;
}

Konfigurasi bangun_konfigurasi() {
    using namespace terbangun;
    Konfigurasi k;
    k.nama_produk = NAMA_PRODUK;
    k.versi = VERSI;
    k.id_aplikasi = ID_APLIKASI;
    k.host_layanan = HOST_LAYANAN;
    k.host_layanan_lama = HOST_LAYANAN_LAMA;
    k.host_lokal = HOST_LOKAL;
    k.alamat_layar_pelanggan = ALAMAT_LAYAR_PELANGGAN;

    k.aset.push_back(Aset{"/index.html", "text/html; charset=utf-8", teks_index_html()});

    // An allow and a deny permission for each command: the command's name with every
    // underscore turned into a hyphen.
    for (auto perintah : NAMA_PERINTAH) {
        std::string nama(perintah);
        for (char& c : nama)
            if (c == '_') c = '-';
        k.katalog_izin.push_back(Izin{"allow-" + nama, std::string(perintah), false});
        k.katalog_izin.push_back(Izin{"deny-" + nama, std::string(perintah), true});
    }

    Kapabilitas remote;
    remote.id = "remote";
    remote.jendela = {"utama"};
    remote.konten_lokal = true;
    remote.pola_url = {"https://" + std::string(HOST_LAYANAN) + "/*", "https://" + std::string(HOST_LAYANAN_LAMA) + "/*"};
    // Only allow entries are granted. With one window, local content and two patterns, each yields
    // three rules: 13 commands make 39, none of them a deny.
    for (const auto& izin : k.katalog_izin)
        if (!izin.tolak) remote.izin.push_back(izin.nama);
    k.kapabilitas.push_back(remote);
    k.kapabilitas_aktif = {"remote"};

    // Has to come last: it reads the catalogue, the capabilities and the enabled list, and does
    // not follow later changes to them.
    k.aturan = selesaikan_aturan(k);
    return k;
}

const Konfigurasi& konfigurasi() {
    // Initialization of a local static is thread-safe, so the first call may come from any thread.
    static const Konfigurasi k = bangun_konfigurasi();
    return k;
}

}  // namespace pelanto
