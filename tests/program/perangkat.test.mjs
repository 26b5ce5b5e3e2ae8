// The device commands through the real program, on the service page: PelantoPerangkat calls
// the program over its web view, and the program does the work with Wine's DPAPI and files,
// Wine's spooler in front of CUPS raw queues of this test, and its own main window. One
// program serves every case.
//
// What the stand-in cannot show here: Chromium's page is not inside the program's window, so
// fullscreen is seen only in the window's rectangle and frame, never in the page's viewport;
// the execution-state request that goes with fullscreen leaves no trace under Wine; the
// values are protected by Wine's DPAPI, so a value file of another Windows account cannot be
// made (a damaged file stands in for it); a printer is a CUPS queue behind Wine's spooler,
// never a USB device.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash, randomBytes } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { Pendengar } from '../headless/pendengar_printer.mjs';
import { berkas, bukaDiLayanan, halamanLayanan, panggilPerangkat, sampai, siapkan } from './program.mjs';

const CUPS_UJI = fileURLToPath(new URL('../../scripts/cups-uji', import.meta.url));
const ID_APLIKASI = 'id.pelanto.vuzoz';
// Names of this process, so that a store or a CUPS server shared with other tests keeps apart.
const AWALAN_ANTRE = `puji${process.pid}_`;
const AWALAN_KUNCI = `uji${process.pid}_`;

const HALAMAN_LAYANAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';

const sidik = (b) => createHash('sha256').update(b).digest('hex');

// CUPS queues (letter case kept, compared without it by CUPS; the suffixes' first letters
// show the byte order), each with its own listener.
const antre = { zeta: `${AWALAN_ANTRE}Zeta`, alpha: `${AWALAN_ANTRE}alpha`, beta: `${AWALAN_ANTRE}Beta` };
const pendengar = {};
let lewatiCetak = false;

// Starts a CUPS server if none answers and makes the queues; the reason when it cannot.
async function siapkanPrinter() {
  try {
    execFileSync(CUPS_UJI, ['siap'], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {
    return `no CUPS server for the test queues: ${String(e.stderr ?? e.message).trim()}`;
  }
  for (const [k, nama] of Object.entries(antre)) {
    pendengar[k] = new Pendengar();
    await pendengar[k].buka();
    try {
      execFileSync('lpadmin', ['-p', nama, '-E', '-v', `socket://127.0.0.1:${pendengar[k].port}`, '-m', 'raw'],
        { stdio: 'ignore' });
    } catch {
      return 'lpadmin cannot make the test queues (it needs root)';
    }
  }
  return false;
}

let uji, program, sesi;

before(async () => {
  // Wine reads the CUPS queues when a process starts: the queues come before the program.
  lewatiCetak = await siapkanPrinter();
  uji = await siapkan({ layanan: halamanLayanan(HALAMAN_LAYANAN, { semuaJalur: true }) });
  ({ program, sesi } = await bukaDiLayanan(uji));
});

after(async () => {
  await uji?.tutup();
  for (const nama of Object.values(antre)) execFileSync(CUPS_UJI, ['hapus', nama], { stdio: 'ignore' });
  for (const p of Object.values(pendengar)) await p.tutup();
});

// Calls a method of PelantoPerangkat in the program's page (panggilPerangkat).
function panggil(metode, ...argumen) {
  return panggilPerangkat(sesi, metode, ...argumen);
}

describe('secure store: simpan, ambil, hapus', () => {
  const kunci = `${AWALAN_KUNCI}token`;
  const NILAI = 'Rahasia kasir Rp 25.000 · ñ ☕ 🍜 ' + 'struk-'.repeat(40);
  const PENUH = 'é'.repeat(32767) + 'ab';  // exactly 65,536 bytes of UTF-8
  let aman;
  const berkasNilai = () => join(aman, `${kunci}.bin`);
  const milikUji = () => readdirSync(aman).filter((n) => n.startsWith(AWALAN_KUNCI)).sort();

  before(async () => {
    // The storage folder exists from the first command with a valid key on.
    assert.deepEqual(await panggil('ambil', kunci), { nilai: null });
    const pengguna = join(berkas().prefix, 'drive_c', 'users');
    const ada = readdirSync(pengguna).map((u) => join(pengguna, u, 'AppData', 'Local', ID_APLIKASI, 'aman'))
      .filter((f) => existsSync(f));
    assert.equal(ada.length, 1, `one storage folder under ${pengguna}: ${ada}`);
    [aman] = ada;
  });

  test('a value goes to its own protected file, is read back, replaced and deleted', async () => {
    assert.deepEqual(milikUji(), []);
    assert.deepEqual(await panggil('simpan', kunci, NILAI), {});
    // Only the value file remains: the temporary file was renamed onto it.
    assert.deepEqual(milikUji(), [`${kunci}.bin`]);
    const isi = readFileSync(berkasNilai());
    for (const kode of ['utf8', 'utf16le']) {
      assert.equal(isi.includes(Buffer.from('Rahasia kasir', kode)), false, `the clear value (${kode}) in the file`);
    }
    assert.deepEqual(await panggil('ambil', kunci), { nilai: NILAI });

    // Each step, then what ambil answers.
    for (const [langkah, sesudah] of [
      [['simpan', kunci, 'nilai baru'], { nilai: 'nilai baru' }],
      [['simpan', kunci, ''], { nilai: '' }],
      [['simpan', kunci, PENUH], { nilai: PENUH }],
      [['hapus', kunci], { nilai: null }],
      [['hapus', kunci], { nilai: null }],
    ]) {
      assert.deepEqual(await panggil(...langkah), {}, langkah[0]);
      assert.deepEqual(await panggil('ambil', kunci), sesudah, `ambil after ${langkah[0]}`);
    }
    assert.equal(existsSync(berkasNilai()), false, 'the value file is gone after hapus');
    assert.deepEqual(milikUji(), []);
  });

  test('a value file that is not the protected value is refused, not read as text', async () => {
    const TIDAK_TERBUKA = 'Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?).';
    assert.deepEqual(await panggil('simpan', kunci, NILAI), {});
    const terlindung = readFileSync(berkasNilai());
    const rusak = Buffer.from(terlindung);
    rusak[rusak.length >> 1] ^= 0x5a;
    for (const [nama, isi] of [
      ['one byte changed', rusak],
      ['cut short', terlindung.subarray(0, terlindung.length - 16)],
      ['the clear value', Buffer.from(NILAI)],
      ['empty', Buffer.alloc(0)],
    ]) {
      writeFileSync(berkasNilai(), isi);
      assert.deepEqual(await panggil('ambil', kunci), { galat: TIDAK_TERBUKA }, nama);
    }
    writeFileSync(berkasNilai(), terlindung);
    assert.deepEqual(await panggil('ambil', kunci), { nilai: NILAI });
    assert.deepEqual(await panggil('hapus', kunci), {});
  });

  test('refusals reach the page as Errors and leave no file', async () => {
    for (const [langkah, galat] of [
      [['simpan', 'Token', 'x'], 'Kunci penyimpanan tidak sah.'],
      [['ambil', 'a'.repeat(41)], 'Kunci penyimpanan tidak sah.'],
      [['hapus', '../aman'], 'Kunci penyimpanan tidak sah.'],
      [['simpan', kunci, `${PENUH}x`], 'Nilai terlalu besar untuk disimpan.'],
    ]) {
      assert.deepEqual(await panggil(...langkah), { galat }, JSON.stringify(langkah).slice(0, 60));
    }
    assert.deepEqual(milikUji(), []);
  });
});

describe('printers: daftarPrinter and cetak', () => {
  const TIDAK_TERPASANG = 'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.';
  const base64 = (b) => Buffer.from(b).toString('base64');

  test('the queues are listed, sorted by bytes, as identifier, name and kind', async (t) => {
    if (lewatiCetak) return t.skip(lewatiCetak);
    const { nilai } = await panggil('daftarPrinter');
    assert.ok(Array.isArray(nilai), JSON.stringify(nilai));
    const semua = nilai.map((p) => p.nama);
    assert.deepEqual(semua, [...semua].sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b))));
    assert.deepEqual(nilai.filter((p) => p.nama.startsWith(AWALAN_ANTRE)).map((p) => [Object.keys(p), p]),
      [antre.beta, antre.zeta, antre.alpha].map((n) => [['id', 'nama', 'jenis'], { id: `usb:${n}`, nama: n, jenis: 'usb' }]));
  });

  test('cetak delivers exactly the bytes, 0x00 and ESC included; two calls at once both arrive', async (t) => {
    if (lewatiCetak) return t.skip(lewatiCetak);
    const struk = Buffer.concat([
      Buffer.from([0x1b, 0x40, 0x00, 0x1b, 0x61, 0x01]),
      Buffer.from('Kasir Depan\nTotal Rp 25.000\n'),
      Buffer.from(Array.from({ length: 256 }, (_, i) => i)),
      randomBytes(100_000),
      Buffer.from([0x1d, 0x56, 0x00]),
    ]);
    assert.deepEqual(await panggil('cetak', `usb:${antre.zeta}`, base64(struk)), {});
    const [diterima] = await pendengar.zeta.tunggu(1);
    assert.equal(diterima.length, struk.length);
    assert.equal(sidik(diterima), sidik(struk));

    const a = Buffer.concat([Buffer.from([0x00, 0x1b]), randomBytes(30_000)]);
    const b = Buffer.concat([Buffer.from([0x1b, 0x00]), randomBytes(40_000)]);
    const hasil = await sesi.nilai(`Promise.all([
      PelantoPerangkat.cetak(${JSON.stringify(`usb:${antre.alpha}`)}, ${JSON.stringify(base64(a))}),
      PelantoPerangkat.cetak(${JSON.stringify(`usb:${antre.beta}`)}, ${JSON.stringify(base64(b))}),
    ]).then((v) => v.length, (e) => e.message)`);
    assert.equal(hasil, 2);
    const [[dariAlpha], [dariBeta]] = await Promise.all([pendengar.alpha.tunggu(1), pendengar.beta.tunggu(1)]);
    assert.equal(sidik(dariAlpha), sidik(a));
    assert.equal(sidik(dariBeta), sidik(b));
  });

  test('a refused cetak reaches the page as an Error and prints nothing', async (t) => {
    if (lewatiCetak) return t.skip(lewatiCetak);
    const sebelum = pendengar.zeta.kiriman.length;
    for (const [printerId, data, galat] of [
      [`usb:${antre.zeta.toLowerCase()}`, base64('x'), TIDAK_TERPASANG],
      [`usb:${antre.zeta} `, base64('x'), TIDAK_TERPASANG],
      [`usb:${antre.zeta}`, 'QQ=', 'Data cetak tidak sah.'],
    ]) {
      assert.deepEqual(await panggil('cetak', printerId, data), { galat }, printerId);
    }
    // The next delivery to the queue is the next accepted receipt.
    const penanda = Buffer.from([0x1b, 0x40, 0x50, 0x00, 0x0a]);
    assert.deepEqual(await panggil('cetak', `usb:${antre.zeta}`, base64(penanda)), {});
    const kiriman = await pendengar.zeta.tunggu(sebelum + 1);
    assert.equal(sidik(kiriman[sebelum]), sidik(penanda));
  });
});

describe('layarPenuh on the main window', () => {
  const sama = (a, b) => JSON.stringify(a) === JSON.stringify(b);

  test('on covers the monitor without a frame; off restores the rectangle and the frame', async () => {
    const semula = await program.jendela();
    assert.equal(semula.berbingkai, true);
    assert.notDeepEqual(semula.kotak, semula.monitor);
    const [kiri, atas, kanan, bawah] = semula.monitor;

    // A second "on" must not take the fullscreen rectangle as the one to return to.
    for (let kali = 0; kali < 2; kali++) {
      assert.deepEqual(await panggil('layarPenuh', true), {});
      const j = await sampai(async () => {
        const j = await program.jendela();
        return sama(j.kotak, j.monitor) && !j.berbingkai && j;
      }, { pesan: 'the window covering the monitor' });
      assert.deepEqual(j.klien, [kanan - kiri, bawah - atas]);
      assert.equal(j.judul, semula.judul);
    }

    assert.deepEqual(await panggil('layarPenuh', false), {});
    await sampai(async () => sama(await program.jendela(), semula), { pesan: 'the earlier window' });
    // "Off" on a normal window changes nothing.
    assert.deepEqual(await panggil('layarPenuh', false), {});
    await new Promise((t) => setTimeout(t, 500));
    assert.deepEqual(await program.jendela(), semula);
  });
});

test('the program closes with status 0 after all of it', async () => {
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  assert.deepEqual(program.stderr.filter((b) => !b.startsWith('tiruan-webview2: target ')), []);
});
