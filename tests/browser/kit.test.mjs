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

// Compiles each source beside the declarations; answers the diagnostics' texts per source.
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
    const teks = (d) => ts.flattenDiagnosticMessageText(d.messageText, '\n');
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
    const sumber: 'printer' | 'jaringan' | 'spooler' = s.sumber;
    const antrean: number | null = s.antrean;
    console.log(k, sumber, antrean, s.pesan, s.siap);
  }
  const g: Pelanto.PesanGalat = 'Printer "Kasir Depan" tidak ditemukan di Windows.';
  console.log(versi, platform, tersimpan, kosong, g, cetakStruk, bukaLaciTunai);
}
`;
  assert.deepEqual(kompilasi([contoh]), [[]]);
});

test('the declarations refuse the mistakes they are there for', () => {
  const salah = [
    // The object may be absent, and statusPrinter may be missing from an older shell.
    "export const a = window.PelantoPerangkat.versi;",
    "export const b = (p: Pelanto.Perangkat) => p.statusPrinter('lan:10.0.0.5');",
    // The object is read-only.
    "export function c(p: Pelanto.Perangkat) { p.versi = '9'; }",
    // Names that are not in the answer.
    "export const d = async (p: Pelanto.Perangkat) => (await p.statusPrinter!('x')).keadaan === 'ready';",
    "export const e = async (p: Pelanto.Perangkat) => (await p.statusPrinter!('x')).sumber === 'driver';",
    "export const f: Pelanto.PesanStatus = 'Printer siap.';",
    // cetak fulfils with nothing.
    "export const g = async (p: Pelanto.Perangkat) => { const x: string = await p.cetak('x', ''); return x; };",
    // The new methods may be missing from an older shell; their options are what they are.
    "export const h = (p: Pelanto.Perangkat) => p.bukaLaci('usb:A');",
    "export const i = (p: Pelanto.Perangkat) => p.bersihkanAntrean!('lan:10.0.0.5').then((n) => n.length);",
    "export const j = (p: Pelanto.Perangkat) => p.bukaLaci!('usb:A', { pin: 3 });",
    "export const k = (p: Pelanto.Perangkat) => p.cetak('usb:A', '', { batasDetik: '30' });",
    "export const l = (p: Pelanto.Perangkat) => p.bukaLaci!('usb:A', { segera: 'ya' });",
  ];
  const hasil = kompilasi(salah);
  hasil.forEach((d, i) => assert.ok(d.length > 0, `compiles, but should not: ${salah[i]}`));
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
      'bukaLaci', 'bersihkanAntrean']);
});
