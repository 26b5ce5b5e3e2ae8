// cetakHtml to a receipt printer on a COM port through the real program over the stand-in:
// the receipt drawn in the print view, its raster written by the Windows serial calls under
// Wine to a COM port of the prefix that is a pseudo-terminal, with the ESC/POS printer
// emulator behind it (kendali_port_com.mjs).
//
// What Wine cannot show: a real Bluetooth link's connect time and its drop, a USB adapter's
// driver, Windows' friendly names for the ports.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PortComTiruan } from '../headless/kendali_port_com.mjs';
import { berkas, bukaDiLayanan, panggilPerangkat, sampai, siapkan } from './program.mjs';
import { strukWarung } from './struk_contoh.mjs';
import { uraiRaster } from './struk_terbaca.mjs';

const NOMOR = 150 + (process.pid % 40);
const PRINTER = `com:COM${NOMOR}`;
const HALAMAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';

let uji, program, sesi, port;

before(async () => {
  port = await PortComTiruan.mulai(berkas().prefix, NOMOR);
  uji = await siapkan({
    layanan: (req, res) => {
      res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      res.end(HALAMAN);
    },
  });
  ({ program, sesi } = await bukaDiLayanan(uji));
});

after(async () => {
  await uji?.tutup();
  await port?.tutup();
});

test('a 58 mm receipt over com: reaches the printer as 384-dot raster bands, cut at its end', async () => {
  const html = strukWarung();
  assert.deepEqual(await panggilPerangkat(sesi, 'cetakHtml', PRINTER, html, { lebarMm: 58 }), {});
  const kiriman = await sampai(async () => {
    const k = await port.printer.kiriman();
    return k.length > 0 && k;
  }, { pesan: 'the receipt at the emulator' });
  const job = kiriman.find((b) => b[0] === 0x1b && b[1] === 0x40);
  assert.ok(job, 'a raster job reached the emulator');
  const { gambar, ekor } = uraiRaster(job);  // throws on a band cut short
  assert.equal(gambar.lebar, 384);
  assert.ok(gambar.tinggi > 100, `${gambar.tinggi} rows`);
  assert.equal(ekor.subarray(0, 3).toString('hex'), '1d5642');
});

test('the driver way is refused for a COM port as for a network printer', async () => {
  const hasil = await panggilPerangkat(sesi, 'cetakHtml', PRINTER, '<p>x</p>', { cara: 'driver' });
  assert.deepEqual(hasil, { galat: 'Cara driver hanya untuk printer yang terpasang di Windows (usb:). ' +
    'Printer jaringan dicetak dengan cara raster.' });
});

test('the program closes with status 0', async () => {
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});
