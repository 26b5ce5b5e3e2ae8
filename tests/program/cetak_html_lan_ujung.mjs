// cetakHtml to a network receipt printer through the real program over the stand-in: the
// receipt drawn in the print view, its raster sent by Winsock under Wine to the ESC/POS
// printer emulator on a private address. Run by dalam_ruang.mjs inside a network namespace
// it made: 10.78.0.2 exists only there, port 9100 is the emulator.
//
// What the stand-in and Wine cannot show: a real printer's receive buffer and timing (the
// emulator takes every byte at once); whether a view in an off-screen window draws on real
// Windows.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { PrinterTiruan } from '../headless/kendali_printer_tiruan.mjs';
import { RuangJaringan } from '../headless/ruang_jaringan.mjs';
import { berkas, bukaDiLayanan, panggilPerangkat, sampai, siapkan } from './program.mjs';
import { BARIS_STRUK, buatLogo, layarChromium, strukWarung } from './struk_contoh.mjs';
import { bacaPngAbu, bacaTeks, bandingkan, barisHilang, tulisPng, uraiRaster } from './struk_terbaca.mjs';

const ALAMAT = '10.78.0.2';
const PRINTER = `lan:${ALAMAT}:9100`;
const HALAMAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';
const logo = buatLogo();

let uji, program, sesi, printer;

before(async () => {
  const ruang = new RuangJaringan(process.env.PELANTO_RUANG, berkas().prefix);
  printer = new PrinterTiruan((a) => a, ALAMAT, [9100]);
  await printer.siap();
  uji = await siapkan({
    layanan: (req, res) => {
      const png = req.url === '/logo.png';
      res.writeHead(200, { 'content-type': png ? 'image/png' : 'text/html; charset=utf-8', 'access-control-allow-origin': '*' });
      res.end(png ? logo : HALAMAN);
    },
  });
  ({ program, sesi } = await bukaDiLayanan(uji));
  ruang.periksa(process.pid, printer.proses.pid);
});

after(async () => {
  await uji?.tutup();
  await printer?.tutup();
});

test('an 80 mm receipt over lan: reaches the emulator as 576-dot bands holding its texts', async () => {
  await printer.atur('siap');
  const sebelum = (await printer.kiriman()).length;
  const html = strukWarung();
  assert.deepEqual(await panggilPerangkat(sesi, 'cetakHtml', PRINTER, html, { bukaLaci: true }), {});
  const kiriman = await sampai(async () => {
    const k = await printer.kiriman();
    return k.length > sebelum && k;
  }, { pesan: 'the receipt at the emulator' });
  // The receipt is the connection that starts with ESC @ (a status query may come first).
  const job = kiriman.slice(sebelum).find((b) => b[0] === 0x1b && b[1] === 0x40);
  assert.ok(job, 'a raster job reached the emulator');
  const { gambar, ekor } = uraiRaster(job);
  assert.equal(gambar.lebar, 576);
  assert.equal(ekor.subarray(0, 3).toString('hex'), '1d5642');
  assert.equal(ekor.subarray(-5).toString('hex'), '1b700019fa');
  const teks = bacaTeks(tulisPng(gambar, 'struk-lan.png'));
  assert.deepEqual(barisHilang(teks, BARIS_STRUK), [], `every row in the OCR text: ${teks}`);
  const setuju = bandingkan(gambar, bacaPngAbu(await layarChromium(uji.klien, html, 272, 576)));
  assert.ok(setuju.titik > 0.95 && setuju.blok > 0.97, JSON.stringify(setuju));
});

// A receipt near the 2 m bound (about 1.1 MB of raster) to a printer that takes bytes only as
// fast as it prints them, 90 mm a second at 576 dots (51,840 bytes a second): the send takes
// about 22 s, past the 10 s a single send was once allowed, and arrives whole. The namespace's
// socket buffers are bounded to a printer's few KiB first (they belong to the namespace this
// whole test runs in), or Linux's megabytes would hide the slow reader from the sender.
test('a receipt of nearly 2 m reaches a printer reading at its printing pace whole', async () => {
  const SYSCTL = ['net.ipv4.tcp_wmem', 'net.ipv4.tcp_rmem'];
  const semula = SYSCTL.map((k) => execFileSync('sysctl', ['-n', k], { encoding: 'utf8' }).trim().split(/\s+/).join(' '));
  for (const k of SYSCTL) execFileSync('sysctl', ['-q', '-w', `${k}=4096 16384 16384`]);
  await printer.baca({ bps: 51_840 });
  try {
    const sebelum = (await printer.kiriman()).length;
    // 7,300 CSS px of rows, about 15,450 dots at 2.117 dots a px; a black bar ends it, so no
    // white rows are trimmed from the end.
    const baris = Array.from({ length: 365 }, (_, i) => `<p style="margin:0;height:20px">Baris ${i + 1}</p>`).join('');
    const html = `<!doctype html><meta charset="utf-8"><body style="margin:0;font:14px sans-serif">${baris}` +
      '<div style="height:12px;background:#000"></div></body>';
    assert.deepEqual(await panggilPerangkat(sesi, 'cetakHtml', PRINTER, html, {}), {});
    const kiriman = await sampai(async () => {
      const k = await printer.kiriman();
      return k.length > sebelum && k;
    }, { pesan: 'the long receipt at the emulator' });
    const job = kiriman.slice(sebelum).find((b) => b[0] === 0x1b && b[1] === 0x40);
    assert.ok(job, 'a raster job reached the emulator');
    const { gambar, ekor } = uraiRaster(job);  // throws on a band cut short
    assert.equal(gambar.lebar, 576);
    assert.ok(gambar.tinggi > 15_000 && gambar.tinggi <= 16_000, `${gambar.tinggi} rows`);
    assert.ok(job.length > 1_080_000, `${job.length} bytes`);
    // The black bar is the last thing drawn, then the cut.
    const akhir = gambar.titik.subarray((gambar.tinggi - 1) * 576, gambar.tinggi * 576);
    assert.ok(akhir.reduce((n, t) => n + t, 0) > 500, 'the last row is the black bar');
    assert.equal(ekor.toString('hex'), '1d564218');
  } finally {
    await printer.baca({});
    SYSCTL.forEach((k, i) => execFileSync('sysctl', ['-q', '-w', `${k}=${semula[i]}`]));
  }
});

test('the program closes with status 0', async () => {
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});
