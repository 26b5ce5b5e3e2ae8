/*
 * Turns a printer identifier and a block of bytes into one delivery and one answer for the
 * cashier. The identifier resolves to a Windows printer, a COM port or a network address, and the
 * outcome of that route becomes either success or a message. kirim_cetak takes the route without a
 * limit of its own; mulai_cetak_berbatas puts one deadline over it and answers through `selesai`.
 * Only a Windows job outlives that call, since the follower has to watch the queue. Network
 * deliveries on both paths share giliran_printer(), so they queue under the same key for the same
 * destination.
 */
#include "perangkat/kirim_cetak.h"

#include <algorithm>

#include "inti/argumen.h"
#include "perangkat/akhir_hari.h"
#include "perangkat/giliran_printer.h"
#include "perangkat/pengikut_pekerjaan.h"
#include "perangkat/printer_com.h"
#include "perangkat/utf16.h"

namespace pelanto {
namespace {

Hasil<Kosong> pesan_spooler(AkhirSpooler akhir, const std::string& nama) {
    switch (akhir) {
        case AkhirSpooler::terkirim: return Kosong{};
        case AkhirSpooler::tidak_terbuka: return gagal("Printer \"" + nama + "\" tidak ditemukan di Windows.");
        case AkhirSpooler::dokumen_ditolak: return gagal("Printer \"" + nama + "\" menolak pekerjaan cetak.");
        // Breaks to the return below the switch, so that an outcome with no case of its own ends
        // as a failure and not as success.
        case AkhirSpooler::gagal_menulis: break;
    }
    return gagal("Gagal mengirim data ke printer \"" + nama + "\".");
}

Hasil<Kosong> pesan_jaringan(AkhirJaringan akhir, const PrinterJaringan& tujuan) {
    switch (akhir) {
        case AkhirJaringan::terkirim: return Kosong{};
        case AkhirJaringan::tidak_tersambung:
            return gagal("Printer " + tulis_alamat(tujuan) + " tidak menjawab. Periksa printer menyala dan satu jaringan.");
        case AkhirJaringan::gagal_mengirim: break;
    }
    return gagal("Gagal mengirim data ke printer jaringan.");
}

Hasil<Kosong> pesan_ikuti(AkhirIkuti akhir, const std::string& nama, std::chrono::seconds batas) {
    const auto detik = std::to_string(batas.count());
    switch (akhir) {
        case AkhirIkuti::tercetak: return Kosong{};
        case AkhirIkuti::dibatalkan:
            return gagal("Struk tidak tercetak dalam " + detik + " detik dan sudah dibatalkan. Periksa printer \"" + nama +
                         "\", lalu cetak ulang.");
        case AkhirIkuti::dihapus:
            return gagal("Struk dihapus dari antrean printer \"" + nama + "\" sebelum tercetak. Cetak ulang bila masih perlu.");
        // The job could not be deleted, so this text does not ask for a reprint: the receipt could
        // then come out twice.
        case AkhirIkuti::mungkin_tercetak: break;
    }
    return gagal("Struk belum tercetak dalam " + detik +
                 " detik dan gagal dibatalkan: struk mungkin masih tercetak nanti. Periksa antrean printer \"" + nama +
                 "\".");
}

}  // namespace

Hasil<Kosong> kirim_cetak(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return tujuan.galat();
    if (const auto* windows = std::get_if<PrinterWindows>(&tujuan.nilai()))
        return kirim_ke_spooler(printer, windows->nama, data);
    if (const auto* com = std::get_if<PrinterCom>(&tujuan.nilai()))
        return kirim_ke_com(printer.port_com(), *com, data, std::nullopt);
    // std::get throws when the variant holds something else, so a further kind of printer needs
    // its own branch before this line, here and in mulai_cetak_berbatas.
    return kirim_ke_jaringan(printer, std::get<PrinterJaringan>(tujuan.nilai()), data);
}

Hasil<Kosong> kirim_ke_spooler(PrinterOS& printer, const std::string& nama, std::span<const std::uint8_t> data) {
    return pesan_spooler(printer.cetak_raw(utf8_ke_utf16(nama), data), nama);
}

std::string pesan_giliran_habis(const PrinterJaringan& tujuan) {
    return "Printer " + tulis_alamat(tujuan) + " masih sibuk dengan cetakan lain. Coba lagi sebentar lagi.";
}

Hasil<Kosong> kirim_ke_jaringan(PrinterOS& printer, const PrinterJaringan& tujuan, std::span<const std::uint8_t> data,
                                JamTunggu& jam) {
    // Declared before the turn, so it is destroyed after it: the delivery stays marked as running
    // until the turn has been given back.
    const KirimanBerjalan::Tanda berjalan(kiriman_berjalan());
    const auto giliran = giliran_printer().ambil(kunci_giliran(tujuan), jam.sekarang() + BATAS_TUNGGU_GILIRAN, jam,
                                                 [] { return kiriman_berjalan().dipotong(); });
    // An empty turn gives the busy message whatever ended the wait, and no connection is opened.
    if (!giliran) return gagal(pesan_giliran_habis(tujuan));
    return pesan_jaringan(printer.kirim_tcp(tujuan.alamat, tujuan.port, data), tujuan);
}

Hasil<std::chrono::seconds> baca_batas_detik(const nlohmann::json& nilai) {
    const auto detik = bilangan_bulat(nilai);
    // The empty check has to come first, as the comparisons dereference `detik`. 1 and 600 pass, 0
    // and 601 do not. The message spells the bounds out, so it must change together with the
    // constants.
    if (!detik || *detik < BATAS_DETIK_MIN || *detik > BATAS_DETIK_MAKS) return gagal("Batas waktu cetak harus 1–600 detik.");
    return std::chrono::seconds(*detik);
}

void mulai_cetak_berbatas(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data,
                          std::chrono::seconds batas, JamTunggu& jam, PengikutPekerjaan& pengikut,
                          std::function<void(Hasil<Kosong>)> selesai) {
    auto tujuan = urai_printer_id(printer_id, printer);
    if (!tujuan) return selesai(tujuan.galat());
    // The limit counts from here: the identifier is resolved, the delivery starts.
    const auto mulai = jam.sekarang();
    // A COM delivery runs to its end inside this call, so `selesai` is called before the function
    // returns.
    if (const auto* com = std::get_if<PrinterCom>(&tujuan.nilai()))
        return selesai(kirim_ke_com(printer.port_com(), *com, data, batas, jam));
    if (const auto* jaringan = std::get_if<PrinterJaringan>(&tujuan.nilai())) {
        // Held in an optional so that it can be ended before `selesai` runs, which a plain local
        // would outlast.
        std::optional<KirimanBerjalan::Tanda> berjalan(std::in_place, kiriman_berjalan());
        // The deadline is an absolute time, so waiting uses up the same limit as sending: with a
        // limit of 30 s and a turn that comes after 12 s, 18 s remain for the connection.
        auto giliran = giliran_printer().ambil(kunci_giliran(*jaringan), mulai + batas, jam,
                                               [] { return kiriman_berjalan().dipotong(); });
        if (!giliran) {
            berjalan.reset();
            return selesai(gagal(pesan_giliran_habis(*jaringan)));
        }
        // What is left of the limit once the turn came bounds the connection and the sending.
        const auto sisa = std::chrono::ceil<std::chrono::milliseconds>(mulai + batas - jam.sekarang());
        // Rounding up turns a remainder of 0.4 ms into 1 ms, and std::max does the same for a
        // deadline already reached, so the call gets a positive bound even then.
        auto hasil = pesan_jaringan(
            printer.kirim_tcp_berbatas(jaringan->alamat, jaringan->port, data, std::max(sisa, std::chrono::milliseconds(1))),
            *jaringan);
        // Turn first, mark second, the order in which kirim_ke_jaringan's locals end. Both go
        // before `selesai`, or the next delivery to this printer would wait for the callback too.
        giliran.reset();
        berjalan.reset();
        return selesai(std::move(hasil));
    }
    const auto nama = std::get<PrinterWindows>(tujuan.nilai()).nama;
    // Reserved before anything reaches the spooler, because a job printed without a place could
    // not be followed. On an early return below, the destructor of `tempat` gives the place back.
    auto tempat = pengikut.pesan_tempat();
    if (!tempat) return selesai(gagal(PESAN_TERLALU_BANYAK_DIIKUTI));
    const auto nama16 = utf8_ke_utf16(nama);
    // Marked from the moment the spooler gave the job its id, before its document ends:
    // from then on the queue cleaner leaves it to its follower.
    std::unique_ptr<TandaDiikuti> tanda;
    const auto cetakan = printer.cetak_raw_berid(
        nama16, data, [&](std::uint32_t id) { tanda = std::make_unique<TandaDiikuti>(nama16, id); });
    // Returning here also destroys `tanda` and `tempat`, so a job that failed is neither marked as
    // followed nor counted.
    if (cetakan.akhir != AkhirSpooler::terkirim) return selesai(pesan_spooler(cetakan.akhir, nama));
    // Covers a cetak_raw_berid that returned without calling the callback: the follower still gets
    // a mark, made from the returned id.
    if (!tanda) tanda = std::make_unique<TandaDiikuti>(nama16, cetakan.id_pekerjaan);
    // The follower keeps a pointer to `printer`, which must therefore live until the job's outcome
    // is known. Passing `mulai` as the current time makes the first look due at once, but nothing
    // happens until someone calls putar. The callback owns copies of what it needs, as this
    // function's locals are gone by then.
    pengikut.ikuti(std::move(tempat), std::move(tanda), printer, nama16, cetakan.id_pekerjaan, mulai, mulai + batas,
                   [selesai = std::move(selesai), nama, batas](AkhirIkuti akhir) { selesai(pesan_ikuti(akhir, nama, batas)); });
}

Hasil<Kosong> kirim_cetak_berbatas(PrinterOS& printer, std::string_view printer_id, std::span<const std::uint8_t> data,
                                   std::chrono::seconds batas, JamTunggu& jam) {
    PengikutPekerjaan pengikut(1);
    std::optional<Hasil<Kosong>> hasil;
    mulai_cetak_berbatas(printer, printer_id, data, batas, jam, pengikut, [&](Hasil<Kosong> h) { hasil = std::move(h); });
    // Skipped when the answer came during the call above. Otherwise each pass looks at the job and
    // sleeps until its next look; `hasil` is tested again after putar because the callback runs
    // inside it.
    while (!hasil) {
        const auto berikut = pengikut.putar(jam.sekarang());
        if (hasil || !berikut) break;
        jam.tunggu_sampai(*berikut);
    }
    // Without a result the follower has no job left and gave no answer, for instance because the
    // callback threw, which putar swallows.
    return hasil ? std::move(*hasil) : gagal("Gagal mencetak.");
}

}  // namespace pelanto
