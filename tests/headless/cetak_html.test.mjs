// cetak_html through the headless host's bridge under Wine: the refusals, each with its
// message, in the order the shell tests them (one row per kind of check; the checks' own
// tables are native). The headless host has no print view (no web
// view at all), so a request that passes every check ends in the command's fixed message;
// the drawing and the driver's print are shown by the program's own tests over the stand-in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { adaHos, bukaHos } from './hos.mjs';

const LAYANAN = 'https://app.pelanto.id/kasir';
const lewati = adaHos() ? false : 'PELANTO_HEADLESS is not set (CTest sets it)';
const HTML = '<p>Nasi Goreng Rp 25.000</p>';

test('cetak_html refuses each fault with its message, in order', { skip: lewati }, async () => {
  const hos = await bukaHos();
  try {
    const kasus = [
      [{ html: HTML, opsi: {} }, 'invalid args `printerId` for command `cetak_html`: command cetak_html missing required key printerId'],
      [{ printerId: 'bt:', html: 5, opsi: { lebarMm: 57 } }, 'HTML struk harus berupa teks.'],
      [{ printerId: 'bt:', html: 'a'.repeat(2 * 1024 * 1024 + 1), opsi: 5 }, 'HTML struk terlalu besar (lebih dari 2 MiB).'],
      [{ printerId: 'bt:', html: HTML, opsi: { bukalaci: true } }, 'Opsi cetak "bukalaci" tidak dikenal.'],
      // One option's own message: the options' checks reach the page. Every option's message
      // is in the native tables (opsi_cetak_html_test, cetak_html_perintah_test).
      [{ printerId: 'bt:', html: HTML, opsi: { salinan: 100 } }, 'Opsi salinan harus bilangan bulat 1 sampai 99.'],
      [{ printerId: 'bt:', html: HTML },
        'Printer Bluetooth belum didukung di aplikasi Windows. Pasangkan printer di Pengaturan Windows lalu pilih dari daftar printer.'],
      [{ printerId: 'lan:8.8.8.8', html: HTML, opsi: { cara: 'driver' } },
        'Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x).'],
      [{ printerId: 'usb:Tidak Ada Printer Begini', html: HTML },
        'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.'],
      [{ printerId: 'lan:192.168.1.50', html: HTML, opsi: { cara: 'driver' } },
        'Cara driver hanya untuk printer yang terpasang di Windows (usb:). Printer jaringan dicetak dengan cara raster.'],
      // Every check passed: no print view here, so the fixed message.
      [{ printerId: 'lan:192.168.1.50:9101', html: HTML, opsi: { lebarMm: 58, bukaLaci: true } }, 'Gagal mencetak HTML.'],
      [{ printerId: 'lan:10.0.0.5', html: '' }, 'Gagal mencetak HTML.'],
    ];
    for (const [argumen, galat] of kasus) {
      const { data } = await hos.minta({
        perintah: 'cetak_html', argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: LAYANAN,
      });
      assert.deepEqual(data, { id: hos.nomor, ok: false, galat }, JSON.stringify(argumen).slice(0, 120));
    }
  } finally {
    await hos.tutup();
  }
});
