/*
 * Ties each device command's name to its fallback message and its handler, in one constant table
 * that callers read through a span.
 */
#include "perangkat/tabel_perintah.h"

#include "perangkat/perintah_perangkat.h"

namespace pelanto {

std::span<const Perintah> tabel_perintah() {
    // Static storage keeps the rows alive after the return; with an ordinary local array the
    // returned span would dangle. Being constexpr, the table needs no set-up at run time.
    static constexpr Perintah tabel[] = {
        {"simpan", "Gagal menyimpan ke penyimpanan aman.", &jalankan_simpan},
        {"ambil", "Gagal membaca penyimpanan aman.", &jalankan_ambil},
        {"hapus", "Gagal menghapus dari penyimpanan aman.", &jalankan_hapus},
        {"daftar_printer", "Gagal membaca daftar printer.", &jalankan_daftar_printer},
        {"cetak", "Gagal mencetak.", &jalankan_cetak},
        {"layar_penuh", "Gagal mengubah layar penuh.", &jalankan_layar_penuh},
        {"status_printer", "Gagal membaca status printer.", &jalankan_status_printer},
        {"cetak_html", "Gagal mencetak HTML.", &jalankan_cetak_html},
        {"buka_laci", "Gagal membuka laci.", &jalankan_buka_laci},
        {"bersihkan_antrean", "Gagal membersihkan antrean printer.", &jalankan_bersihkan_antrean},
        {"layar_pelanggan", "Gagal mengirim ke layar pelanggan.", &jalankan_layar_pelanggan},
        {"tunggu_laci_tertutup", "Gagal menunggu laci tertutup.", &jalankan_tunggu_laci_tertutup},
        {"daftar_port_com", "Gagal membaca daftar port COM.", &jalankan_daftar_port_com},
    };
    // The span takes its length from the array, so a new row needs no count changed.
    return tabel;
}

}  // namespace pelanto
