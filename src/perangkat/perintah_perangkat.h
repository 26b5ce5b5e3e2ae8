#pragma once
// The handlers of the device commands. Each decodes its own arguments in the order of
// the command table, then does its work. A host that hands a command no service of its kind
// (no store, printer or blocking pool: a test host of the bridge alone) gets no crash: the
// handler returns unanswered once the arguments are decoded, and the responder answers the
// command's fixed message.

#include "inti/perintah.h"

namespace pelanto {

void jalankan_simpan(Panggilan panggilan, Layanan& layanan);
void jalankan_ambil(Panggilan panggilan, Layanan& layanan);
void jalankan_hapus(Panggilan panggilan, Layanan& layanan);
void jalankan_daftar_printer(Panggilan panggilan, Layanan& layanan);
void jalankan_cetak(Panggilan panggilan, Layanan& layanan);
void jalankan_layar_penuh(Panggilan panggilan, Layanan& layanan);
void jalankan_status_printer(Panggilan panggilan, Layanan& layanan);
void jalankan_cetak_html(Panggilan panggilan, Layanan& layanan);
void jalankan_buka_laci(Panggilan panggilan, Layanan& layanan);
void jalankan_bersihkan_antrean(Panggilan panggilan, Layanan& layanan);
void jalankan_layar_pelanggan(Panggilan panggilan, Layanan& layanan);
void jalankan_tunggu_laci_tertutup(Panggilan panggilan, Layanan& layanan);
void jalankan_daftar_port_com(Panggilan panggilan, Layanan& layanan);

}  // namespace pelanto
