#include "inti/jembatan.h"

#include "inti/akses.h"
#include "inti/kunci_jembatan.h"

namespace pelanto {

Jembatan::Jembatan(const Konfigurasi& konfigurasi, std::string kunci, std::span<const Perintah> tabel,
                   Layanan& layanan, KolamKerja& kolam, PenulisGalat tulis_galat)
    : konfigurasi_(konfigurasi),
      kunci_(std::move(kunci)),
      tabel_(tabel),
      layanan_(layanan),
      kolam_(kolam),
      tulis_galat_(std::move(tulis_galat)) {}

Jembatan::Nasib Jembatan::terima(std::string_view pesan, std::optional<std::string_view> jendela,
                                 std::string_view url, std::shared_ptr<const PengirimJawaban> kirim) {
    auto json = nlohmann::json::parse(pesan, nullptr, false);
    if (json.is_discarded()) {
        tulis_galat_("Pesan jembatan yang bukan JSON diabaikan.");
        return Nasib::dibuang;
    }
    return terima_json(std::move(json), jendela, url, std::move(kirim));
}

Jembatan::Nasib Jembatan::terima_json(nlohmann::json pesan, std::optional<std::string_view> jendela,
                                      std::string_view url, std::shared_ptr<const PengirimJawaban> kirim) {
    if (!pesan.is_object()) {
        tulis_galat_("Pesan jembatan yang bukan objek diabaikan.");
        return Nasib::dibuang;
    }
    auto kunci = pesan.find("kunci_jembatan");
    if (kunci == pesan.end() || !kunci->is_string() || !kunci_sama(kunci_, kunci->get_ref<const std::string&>())) {
        tulis_galat_("Permintaan dengan kunci jembatan yang salah dibuang.");
        return Nasib::dibuang;
    }
    auto id = pesan.find("id");
    auto nama = pesan.find("perintah");
    if (id == pesan.end() || !(id->is_number() || id->is_string()) || nama == pesan.end() || !nama->is_string()) {
        tulis_galat_("Permintaan jembatan tanpa id atau nama perintah diabaikan.");
        return Nasib::dibuang;
    }
    const std::string& perintah = nama->get_ref<const std::string&>();

    if (!akses_diizinkan(konfigurasi_, perintah, jendela, url)) {
        Penjawab(std::move(*id), std::move(kirim), {})
            .jawab(gagal("Command " + perintah + " not allowed by ACL"));
        return Nasib::dijawab;
    }

    const Perintah* ditemukan = nullptr;
    for (const auto& p : tabel_)
        if (p.nama == perintah) ditemukan = &p;
    if (!ditemukan) {
        Penjawab(std::move(*id), std::move(kirim), {}).jawab(gagal("Command " + perintah + " not found"));
        return Nasib::dijawab;
    }

    nlohmann::json argumen;
    if (auto a = pesan.find("argumen"); a != pesan.end()) argumen = std::move(*a);
    Panggilan panggilan{ditemukan->nama, std::move(argumen),
                        jendela ? std::optional<std::string>(std::string(*jendela)) : std::nullopt,
                        Penjawab(std::move(*id), std::move(kirim), ditemukan->pesan_cadangan)};
    kolam_.kirim([p = std::move(panggilan), jalankan = ditemukan->jalankan, &layanan = layanan_]() mutable {
        jalankan(std::move(p), layanan);
    });
    return Nasib::dijawab;
}

}  // namespace pelanto
