#pragma once
// The handlers of the six device commands. Each decodes its own arguments in the order of
// the command table, then does its work.

#include "inti/perintah.h"

namespace pelanto {

void jalankan_simpan(Panggilan panggilan, Layanan& layanan);
void jalankan_ambil(Panggilan panggilan, Layanan& layanan);
void jalankan_hapus(Panggilan panggilan, Layanan& layanan);
void jalankan_daftar_printer(Panggilan panggilan, Layanan& layanan);
void jalankan_cetak(Panggilan panggilan, Layanan& layanan);
void jalankan_layar_penuh(Panggilan panggilan, Layanan& layanan);

}  // namespace pelanto
