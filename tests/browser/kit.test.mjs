// The developers' kit: the TypeScript declarations of PelantoPerangkat compile under the
// strictest settings with the kit manual's examples, they reject the mistakes they exist to
// catch, and they list the object's members in the order the page gets them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

const AKAR = fileURLToPath(new URL('../../', import.meta.url));
const DTS = join(AKAR, 'kit/pelanto-perangkat.d.ts');

// The kit manual's TypeScript examples, as written there, one after the other in one source.
function contohReadme() {
  const readme = readFileSync(join(AKAR, 'kit/README.md'), 'utf8');
  const blok = [...readme.matchAll(/```ts\n([\s\S]*?)```/g)].map((m) => m[1]);
  assert.ok(blok.length >= 1, 'the kit manual has TypeScript examples');
  return blok.map((b) => b.replaceAll('./pelanto-perangkat.d.ts', DTS)).join('\n');
}

// Compiles each source beside the declarations; answers each source's diagnostics as
// "TS<code>: <text>".
function kompilasi(sumber) {
  const folder = mkdtempSync(join(tmpdir(), 'pelanto-kit-'));
  try {
    const berkas = sumber.map((isi, i) => {
      const nama = join(folder, `contoh${i}.ts`);
      writeFileSync(nama, isi);
      return nama;
    });
    const program = ts.createProgram([DTS, ...berkas], {
      strict: true, noEmit: true, noUnusedLocals: true, exactOptionalPropertyTypes: true,
      target: ts.ScriptTarget.ES2020, lib: ['lib.es2020.d.ts', 'lib.dom.d.ts'], types: [],
    });
    const teks = (d) => `TS${d.code}: ${ts.flattenDiagnosticMessageText(d.messageText, '\n')}`;
    const umum = ts.getPreEmitDiagnostics(program).filter((d) => !d.file || !berkas.includes(d.file.fileName));
    assert.deepEqual(umum.map(teks), [], 'the declarations themselves compile');
    return berkas.map((b) => ts.getPreEmitDiagnostics(program, program.getSourceFile(b)).map(teks));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('the declarations and the kit manual\'s examples compile in strict mode', () => {
  const contoh = `${contohReadme()}
// Every result shape, read as the page reads it.
export async function semua(p: Pelanto.Perangkat): Promise<void> {
  const versi: string = p.versi;
  const platform: 'windows' = p.platform;
  const tersimpan: string | null = await p.ambil('meja');
  const kosong: void = await p.simpan('meja', '4');
  await p.hapus('meja');
  for (const { id, nama, jenis } of await p.daftarPrinter()) console.log(id.slice(4) === nama, jenis === 'usb');
  await p.cetak('lan:192.168.1.50:9100', 'G0A=');
  await p.cetak('usb:Kasir Depan', 'G0A=', { batasDetik: 30 });
  await p.cetak('usb:Kasir Depan', 'G0A=', {});
  await p.layarPenuh(true);
  await p.bukaLaci?.('usb:Kasir Depan');
  await p.bukaLaci?.('lan:192.168.1.50', { pin: 5, segera: true });
  const dihapus: number | undefined = await p.bersihkanAntrean?.('usb:Kasir Depan');
  const g2: Pelanto.PesanGalat = 'Printer jaringan tidak memiliki antrean.';
  console.log(dihapus, g2);
  const s = await p.statusPrinter?.('usb:Kasir Depan');
  if (s) {
    const k: 'siap' | 'kertas_hampir_habis' | 'kertas_habis' | 'tutup_terbuka' | 'offline' | 'dijeda' | 'galat'
      | 'tidak_diketahui' = s.keadaan;
    const sumber: 'printer' | 'jaringan' | 'spooler' | 'port' = s.sumber;
    const antrean: number | null = s.antrean;
    const laci: 'terbuka' | 'tertutup' | 'tidak_diketahui' = s.laci;
    console.log(k, sumber, antrean, laci, s.pesan, s.siap);
  }
  await p.statusPrinter?.('lan:192.168.1.50', { laciTerbukaSaat: 'tinggi' });
  const tertutup: void = await p.tungguLaciTertutup?.('lan:192.168.1.50', { batasDetik: 600, laciTerbukaSaat: 'rendah' });
  await p.tungguLaciTertutup?.('lan:192.168.1.50');
  const g3: Pelanto.PesanGalat = 'Laci masih terbuka setelah 30 detik.';
  const g4: Pelanto.PesanGalat = 'Printer 192.168.1.50:9100 tidak melaporkan keadaan laci.';
  console.log(tertutup, g3, g4);
  const tanpaNilai: void = await p.cetakHtml?.('usb:Kasir Depan', '<p>Rp 58.000</p>', {
    cara: 'raster', lebarMm: 58, titik: 384, potong: false, bukaLaci: true,
    kertas: 'Letter', salinan: 99, lanskap: true, marginMm: 0,
  });
  await p.cetakHtml?.('lan:192.168.1.50', '<p></p>');
  for (const { printerId, nama } of (await p.daftarPortCom?.()) ?? []) {
    await p.cetak(printerId, 'G0A=', { batasDetik: 30 });
    console.log(nama);
  }
  await p.cetakHtml?.('com:COM5:115200', '<p></p>', { lebarMm: 58 });
  const g5: Pelanto.PesanGalat = 'Port COM5 sedang dipakai program lain. Tutup program itu, lalu coba lagi.';
  console.log(g5);
  const g: Pelanto.PesanGalat = 'Printer "Kasir Depan" tidak ditemukan di Windows.';
  const h: Pelanto.PesanGalat = 'Opsi cetak "lebarMM" tidak dikenal.';
  console.log(versi, platform, tersimpan, kosong, tanpaNilai, g, h, cetakStruk, cetakStrukHtml, cetakFaktur, bukaLaciTunai,
    bukaLaciLaluTunggu, daftarSemuaPrinter, idDipilih);
}
`;
  assert.deepEqual(kompilasi([contoh]), [[]]);
});

// Each mistake must be refused for its own reason: a source that fails to compile for any
// other (a typo in the test, a name the declarations lost) proves nothing about the mistake.
test('the declarations refuse the mistakes they are there for', () => {
  const salah = [
    // The object may be absent (possibly undefined), and statusPrinter and cetakHtml may be
    // missing from an older shell (cannot invoke a possibly undefined object).
    ["export const a = window.PelantoPerangkat.versi;", 18048],
    ["export const b = (p: Pelanto.Perangkat) => p.statusPrinter('lan:10.0.0.5');", 2722],
    ["export const b2 = (p: Pelanto.Perangkat) => p.cetakHtml('lan:10.0.0.5', '<p>x</p>');", 2722],
    // The object is read-only.
    ["export function c(p: Pelanto.Perangkat) { p.versi = '9'; }", 2540],
    // Names that are not in the answer: a comparison that can never be true.
    ["export const d = async (p: Pelanto.Perangkat) => (await p.statusPrinter!('x')).keadaan === 'ready';", 2367],
    ["export const e = async (p: Pelanto.Perangkat) => (await p.statusPrinter!('x')).sumber === 'driver';", 2367],
    ["export const f: Pelanto.PesanStatus = 'Printer siap.';", 2322],
    // cetak and cetakHtml fulfil with nothing.
    ["export const g = async (p: Pelanto.Perangkat) => { const x: string = await p.cetak('x', ''); return x; };", 2322],
    ["export const h = async (p: Pelanto.Perangkat) => { const x: string = await p.cetakHtml!('x', ''); return x; };", 2322],
    // The options: a width or a way the shell refuses, a misspelt member, a string for a number.
    ["export const i = (p: Pelanto.Perangkat) => p.cetakHtml!('x', '', { lebarMm: 72 });", 2322],
    ["export const j = (p: Pelanto.Perangkat) => p.cetakHtml!('x', '', { cara: 'pdf' });", 2322],
    ["export const k = (p: Pelanto.Perangkat) => p.cetakHtml!('x', '', { bukalaci: true });", 2561],
    ["export const l = (p: Pelanto.Perangkat) => p.cetakHtml!('x', '', { salinan: '2' });", 2322],
    // The document is a string.
    ["export const m = (p: Pelanto.Perangkat) => p.cetakHtml!('x', document.body);", 2345],
    // bukaLaci and bersihkanAntrean may be missing from an older shell; their options and
    // results are what they are.
    ["export const n = (p: Pelanto.Perangkat) => p.bukaLaci('usb:A');", 2722],
    ["export const o = (p: Pelanto.Perangkat) => p.bersihkanAntrean!('usb:A').then((n) => n.length);", 2339],
    ["export const q = (p: Pelanto.Perangkat) => p.bukaLaci!('usb:A', { pin: 3 });", 2322],
    ["export const r = (p: Pelanto.Perangkat) => p.cetak('usb:A', '', { batasDetik: '30' });", 2322],
    ["export const s = (p: Pelanto.Perangkat) => p.bukaLaci!('usb:A', { segera: 'ya' });", 2322],
    // tungguLaciTertutup may be missing from an older shell; the polarity is one of two words.
    ["export const t = (p: Pelanto.Perangkat) => p.tungguLaciTertutup('lan:10.0.0.5');", 2722],
    ["export const u = (p: Pelanto.Perangkat) => p.tungguLaciTertutup!('x', { laciTerbukaSaat: 'high' });", 2322],
    ["export const v = (p: Pelanto.Perangkat) => p.statusPrinter!('x', { laciTerbukaSaat: 'LOW' });", 2322],
    ["export const w = async (p: Pelanto.Perangkat) => (await p.statusPrinter!('x')).laci === 'open';", 2367],
    // daftarPortCom may be missing from an older shell; its entries carry printerId, not id.
    ["export const x = (p: Pelanto.Perangkat) => p.daftarPortCom();", 2722],
    ["export const y = async (p: Pelanto.Perangkat) => (await p.daftarPortCom!())[0].id;", 2339],
  ];
  const hasil = kompilasi(salah.map(([sumber]) => sumber));
  hasil.forEach((d, i) => {
    const [sumber, kode] = salah[i];
    assert.deepEqual(d.map((t) => t.slice(0, t.indexOf(':'))), [`TS${kode}`], `${sumber}\n${d.join('\n')}`);
  });
});

test('the declared members are the object\'s, in its order', () => {
  const sumber = ts.createSourceFile(DTS, readFileSync(DTS, 'utf8'), ts.ScriptTarget.ES2020, true);
  let anggota;
  const cari = (n) => {
    if (ts.isInterfaceDeclaration(n) && n.name.text === 'Perangkat') anggota = n.members.map((m) => m.name.getText());
    ts.forEachChild(n, cari);
  };
  cari(sumber);
  // The order the page gets (checked against the installed object in perangkat.test.mjs).
  assert.deepEqual(anggota,
    ['platform', 'versi', 'simpan', 'ambil', 'hapus', 'daftarPrinter', 'cetak', 'layarPenuh', 'statusPrinter',
      'cetakHtml', 'bukaLaci', 'bersihkanAntrean', 'layarPelanggan', 'tungguLaciTertutup', 'daftarPortCom']);
});
