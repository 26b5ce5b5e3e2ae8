// statusPrinter through the real program over the stand-in: the page asks, the program's
// web view carries the call, real Winsock under Wine asks the ESC/POS printer emulator on a
// private address. Run by dalam_ruang.mjs inside a network namespace it made (the file name
// keeps it out of the folder run of program_ujung): the address 10.78.0.2 exists only
// there, port 9100 is the emulator, 9101 has no listener, 9103 drops every connect.
//
// The same program prints an HTML receipt to a COM-port printer: a COM port of the prefix
// that is a pseudo-terminal with the emulator behind it (kendali_port_com.mjs).
//
// What Wine cannot show: a Windows printer's state flags (Wine hands its programs no CUPS
// state, so only the spooler's "no flag" path can run; the flags are mapped and tested in
// the core); a real printer's own timing.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { after, before, test } from 'node:test';
import { DLE_EOT_124, KEADAAN_DIBACA, PrinterTiruan, status } from '../headless/kendali_printer_tiruan.mjs';
import { PortComTiruan } from '../headless/kendali_port_com.mjs';
import { RuangJaringan } from '../headless/ruang_jaringan.mjs';
import { berkas, bukaDiLayanan, halamanLayanan, panggilPerangkat, sampai, siapkan } from './program.mjs';
import { uraiRaster } from './struk_terbaca.mjs';

const ALAMAT = '10.78.0.2';
const PRINTER = `lan:${ALAMAT}:9100`;
const HALAMAN_LAYANAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';

let uji;
let program;
let sesi;
let printer;

// Calls a method of PelantoPerangkat in the program's page (panggilPerangkat).
function panggil(metode, ...argumen) {
  return panggilPerangkat(sesi, metode, ...argumen);
}

before(async () => {
  const ruang = new RuangJaringan(process.env.PELANTO_RUANG, berkas().prefix);
  printer = new PrinterTiruan((a) => a, ALAMAT, [9100]);
  await printer.siap();
  uji = await siapkan({ layanan: halamanLayanan(HALAMAN_LAYANAN, { semuaJalur: true }) });
  ({ program, sesi } = await bukaDiLayanan(uji));
  // Before the first lan: request: this process, the emulator, the program and the prefix's
  // wineserver are all inside the namespace.
  ruang.periksa(process.pid, printer.proses.pid);
});

after(async () => {
  await uji?.tutup();
  await printer?.tutup();
});

test('the page finds statusPrinter after the six methods', async () => {
  assert.deepEqual(await sesi.nilai('[typeof PelantoPerangkat.statusPrinter, Object.keys(PelantoPerangkat)]'), [
    'function',
    ['platform', 'versi', 'simpan', 'ambil', 'hapus', 'daftarPrinter', 'cetak', 'layarPenuh', 'statusPrinter',
      'cetakHtml', 'bukaLaci', 'bersihkanAntrean', 'layarPelanggan', 'tungguLaciTertutup',
      'daftarPortCom'],
  ]);
});

test('each state of the emulator reaches the page as its keadaan', async () => {
  const kasus = [
    ...KEADAAN_DIBACA,
    ['diam', status(false, 'tidak_diketahui', 'jaringan')],
  ];
  for (const [keadaan, harapan] of kasus) {
    await printer.atur(keadaan);
    assert.deepEqual(await panggil('statusPrinter', PRINTER), { nilai: harapan }, keadaan);
  }
  // Members in the order the shell wrote them.
  await printer.atur('siap');
  assert.deepEqual(Object.keys((await panggil('statusPrinter', PRINTER)).nilai),
    ['siap', 'keadaan', 'pesan', 'sumber', 'antrean', 'laci']);
});

test('the page opens the drawer, reads it open, and waits until it is closed', async () => {
  await printer.atur('siap');
  await printer.tutupLaci();
  assert.equal((await panggil('statusPrinter', PRINTER)).nilai.laci, 'tertutup');
  assert.deepEqual(await panggil('bukaLaci', PRINTER), {});
  let buka;
  for (let i = 0; i < 200 && !(buka = await printer.bacaLaci()).terbuka; i++) await new Promise((r) => setTimeout(r, 20));
  assert.equal(buka.terbuka, true);
  assert.equal((await panggil('statusPrinter', PRINTER)).nilai.laci, 'terbuka');
  assert.equal((await panggil('statusPrinter', PRINTER, { laciTerbukaSaat: 'tinggi' })).nilai.laci, 'tertutup');
  // The page waits; the drawer is closed under it once the wait has looked at it open (a
  // wait that settled at once would pass the rest too).
  const sebelum = (await printer.kiriman()).length;
  await sesi.nilai(`void (window.__laciSelesai = false, window.__laci = PelantoPerangkat.tungguLaciTertutup(
    ${JSON.stringify(PRINTER)}, { batasDetik: 30 }).then((nilai) => ({ nilai }), (e) => ({ galat: e.message }))
    .finally(() => { window.__laciSelesai = true; }))`);
  let dilihat = false;
  for (let n = sebelum + 1; !dilihat && n <= sebelum + 10; n++) {
    dilihat = (await printer.tungguKiriman(n)).slice(sebelum).some((k) => k.equals(Buffer.from([0x10, 0x04, 0x01])));
  }
  assert.ok(dilihat, 'the wait looked at the open drawer');
  assert.equal(await sesi.nilai('window.__laciSelesai'), false);
  await printer.tutupLaci();
  assert.deepEqual(await sesi.nilai('window.__laci'), {});
  // A refusal reaches the page as an Error with its message (the refusals themselves are
  // the core's, held by its own tests).
  assert.deepEqual(await panggil('tungguLaciTertutup', PRINTER, { batasDetik: 601 }),
    { galat: 'Batas waktu laci harus 1–600 detik.' });
});

test('no printer on the port, or no answer to the connect: offline from the network', async () => {
  for (const port of [9101, 9103]) {
    assert.deepEqual(await panggil('statusPrinter', `lan:${ALAMAT}:${port}`),
      { nilai: status(false, 'offline', 'jaringan') }, String(port));
  }
});

test('refusals reach the page as Errors with the identifier\'s messages', async () => {
  const kasus = [
    ['usb:Tidak Ada Printer Ini', 'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.'],
    ['lan:127.0.0.1', 'Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x).'],
    [`lan:${ALAMAT}:80`, 'Port printer harus 9100–9109.'],
    ['bt:00:11:22:33:44:55', 'Printer Bluetooth belum didukung di aplikasi Windows. Pasangkan printer di Pengaturan '
      + 'Windows lalu pilih dari daftar printer.'],
  ];
  for (const [id, galat] of kasus) assert.deepEqual(await panggil('statusPrinter', id), { galat }, id);
});

test('cetak right after statusPrinter still delivers its bytes exactly', async () => {
  await printer.atur('siap');
  // Every byte value, but never DLE EOT, which the printer would answer into a socket nobody reads.
  const struk = Buffer.concat([Buffer.from([0x1b, 0x40]), Buffer.from(Array.from({ length: 256 }, (_, i) => i)),
    randomBytes(60_000), Buffer.from([0x1d, 0x56, 0x00])]);
  for (let i = 0; i + 1 < struk.length; i++) if (struk[i] === 0x10 && struk[i + 1] === 0x04) struk[i + 1] = 0x05;
  const sebelum = (await printer.kiriman()).length;
  const hasil = await sesi.nilai(`(async () => {
    const s = await PelantoPerangkat.statusPrinter(${JSON.stringify(PRINTER)});
    if (!s.siap) return s;
    await PelantoPerangkat.cetak(${JSON.stringify(PRINTER)}, ${JSON.stringify(struk.toString('base64'))});
    return 'tercetak';
  })()`);
  assert.equal(hasil, 'tercetak');
  const kiriman = await printer.tungguKiriman(sebelum + 2);
  assert.equal(kiriman.length, sebelum + 2);
  assert.ok(kiriman[sebelum].equals(DLE_EOT_124), kiriman[sebelum].toString('hex'));
  assert.ok(kiriman[sebelum + 1].equals(struk), 'the receipt arrived byte for byte');
});

test('an HTML receipt to a 58 mm printer on a COM port arrives as 384-dot raster', async () => {
  // A COM port no other test of the prefix uses.
  const nomor = 150 + (process.pid % 40);
  const id = `com:COM${nomor}`;
  const port = await PortComTiruan.mulai(berkas().prefix, nomor);
  try {
    const html = '<!doctype html><meta charset="utf-8"><body style="margin:0;font:14px sans-serif">' +
      '<p>Warung Bu Sri</p><p>Es teh 2 x 5.000</p><div style="height:12px;background:#000"></div></body>';
    assert.deepEqual(await panggil('cetakHtml', id, html, { lebarMm: 58 }), {});
    const job = await sampai(async () => (await port.printer.kiriman()).find((b) => b[0] === 0x1b && b[1] === 0x40),
      { pesan: 'the receipt at the emulator behind the COM port' });
    const { gambar, ekor } = uraiRaster(job);
    assert.equal(gambar.lebar, 384);
    assert.ok(gambar.tinggi > 50, `${gambar.tinggi} rows`);
    assert.equal(ekor.subarray(0, 3).toString('hex'), '1d5642');
    assert.deepEqual(await panggil('cetakHtml', id, html, { cara: 'driver' }), {
      galat: 'Cara driver hanya untuk printer yang terpasang di Windows (usb:). Printer jaringan dicetak dengan cara raster.',
    });
  } finally {
    await port.tutup();
  }
});

test('the program closes with status 0 after all of it', async () => {
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  assert.deepEqual(program.stderr.filter((b) => !b.startsWith('tiruan-webview2: target ')), []);
});
