/*
 * Turns one page message into a task on the worker pool. Text is parsed first and then takes the
 * same path as a message that arrives parsed: object shape, bridge key, id and command name,
 * access rules, table lookup. A message that fails before the access rules is dropped with a line
 * on stderr and gets no answer. After that point a refusal is answered at once, while an accepted
 * request takes its Penjawab along into the task. The configuration, services and pool are held by
 * reference and must outlive the bridge.
 */
#include "inti/jembatan.h"

#include "inti/akses.h"
#include "inti/kunci_jembatan.h"
#include "inti/peristiwa_catatan.h"

namespace pelanto {
namespace {

// A message dropped without an answer: its line on stderr, and its reason in the log.
Jembatan::Nasib buang(const PenulisGalat& tulis_galat, Catatan* catatan, std::string_view alasan) {
    tulis_galat(alasan);
    if (catatan) catatan->catat(peristiwa_pesan_dibuang(alasan));
    return Jembatan::Nasib::dibuang;
}

}  // namespace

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
    // The last argument turns exceptions off: malformed text comes back as a discarded value, so
    // nothing is thrown into the caller on the UI thread.
    auto json = nlohmann::json::parse(pesan, nullptr, false);
    if (json.is_discarded()) {
        return buang(tulis_galat_, layanan_.catatan, "Pesan jembatan yang bukan JSON diabaikan.");
    }
    return terima_json(std::move(json), jendela, url, std::move(kirim));
}

Jembatan::Nasib Jembatan::terima_json(nlohmann::json pesan, std::optional<std::string_view> jendela,
                                      std::string_view url, std::shared_ptr<const PengirimJawaban> kirim) {
    if (!pesan.is_object()) {
        return buang(tulis_galat_, layanan_.catatan, "Pesan jembatan yang bukan objek diabaikan.");
    }
    auto kunci = pesan.find("kunci_jembatan");
    // The key is checked before the id is read, so a message with a wrong key gets no answer at
    // all, not even an error.
    if (kunci == pesan.end() || !kunci->is_string() || !kunci_sama(kunci_, kunci->get_ref<const std::string&>())) {
        return buang(tulis_galat_, layanan_.catatan, "Permintaan dengan kunci jembatan yang salah dibuang.");
    }
    auto id = pesan.find("id");
    auto nama = pesan.find("perintah");
    if (id == pesan.end() || !(id->is_number() || id->is_string()) || nama == pesan.end() || !nama->is_string()) {
        return buang(tulis_galat_, layanan_.catatan, "Permintaan jembatan tanpa id atau nama perintah diabaikan.");
    }
    // A reference into `pesan`, which therefore has to stay alive and keep this member until the
    // last use below; moving the id out leaves it intact.
    const std::string& perintah = nama->get_ref<const std::string&>();

    // Access comes before the table lookup: a page that may not call a command gets the same
    // refusal whether or not the table has it.
    if (!akses_diizinkan(konfigurasi_, perintah, jendela, url)) {
        // The name is the page's own text, not the table's: logged here, while it lives.
        const std::string pesan = "Command " + perintah + " not allowed by ACL";
        if (layanan_.catatan) layanan_.catatan->catat(peristiwa_perintah_gagal(perintah, pesan));
        Penjawab(std::move(*id), std::move(kirim), {}).jawab(gagal(pesan));
        return Nasib::dijawab;
    }

    const Perintah* ditemukan = nullptr;
    for (const auto& p : tabel_)
        if (p.nama == perintah) ditemukan = &p;
    if (!ditemukan) {
        const std::string pesan = "Command " + perintah + " not found";
        if (layanan_.catatan) layanan_.catatan->catat(peristiwa_perintah_gagal(perintah, pesan));
        Penjawab(std::move(*id), std::move(kirim), {}).jawab(gagal(pesan));
        return Nasib::dijawab;
    }

    nlohmann::json argumen;
    if (auto a = pesan.find("argumen"); a != pesan.end()) argumen = std::move(*a);
    // The task runs after this call has returned, so the window label, a view of the caller's
    // text, is copied, and the name comes from the table instead of from `pesan`.
    Panggilan panggilan{ditemukan->nama, std::move(argumen),
                        jendela ? std::optional<std::string>(std::string(*jendela)) : std::nullopt,
                        Penjawab(std::move(*id), std::move(kirim), ditemukan->pesan_cadangan, ditemukan->nama,
                                 layanan_.catatan)};
    kolam_.kirim([p = std::move(panggilan), jalankan = ditemukan->jalankan, &layanan = layanan_]() mutable {
        jalankan(std::move(p), layanan);
    });
    // Here `dijawab` means the request was accepted: the task may not have started yet, and its
    // Penjawab carries the answer.
    return Nasib::dijawab;
}

}  // namespace pelanto
