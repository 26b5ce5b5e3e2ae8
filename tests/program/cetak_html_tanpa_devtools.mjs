// cetakHtml on a PC whose managed policy turns developer tools off
// (DeveloperToolsAvailability=2): the stand-in refuses every DevTools call of the program
// (TIRUAN_WEBVIEW2_TANPA_DEVTOOLS), so the print view lays the receipt out by its own bounds
// and RasterizationScale, measures it by a script and draws it by CapturePreview. An 80 mm
// receipt still prints, 576 dots wide, every row read back by OCR, and the support log says
// once which way the view draws.
//
// What the stand-in cannot show: the HRESULT Edge answers under the policy (no public source
// names it: the stand-in answers E_ACCESSDENIED through the completion), whether Edge repaints
// a resized view before CapturePreview, and Edge's own limit on one preview's height.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { Pendengar } from '../headless/pendengar_printer.mjs';
import { ASAL_LAYANAN, barisCatatan, panggilPerangkat, siapkan } from './program.mjs';
import { BARIS_STRUK, buatLogo, strukWarung } from './struk_contoh.mjs';
import { bacaTeks, barisHilang, tulisPng, uraiRaster } from './struk_terbaca.mjs';

const CUPS_UJI = fileURLToPath(new URL('../../scripts/cups-uji', import.meta.url));
const ANTRE = `ptdev${process.pid}_Struk`;
const PRINTER = `usb:${ANTRE}`;
const HALAMAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';
const CARA_PRATINJAU = /tampilan cetak: digambar dengan CapturePreview/;

const logo = buatLogo();
function layanan(req, res) {
  if (req.url === '/logo.png') {
    res.writeHead(200, { 'content-type': 'image/png', 'access-control-allow-origin': '*' });
    res.end(logo);
    return;
  }
  res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
  res.end(HALAMAN);
}

let uji, pendengar;

before(async () => {
  execFileSync(CUPS_UJI, ['siap'], { stdio: ['ignore', 'ignore', 'pipe'] });
  pendengar = new Pendengar();
  await pendengar.buka();
  execFileSync('lpadmin', ['-p', ANTRE, '-E', '-v', `socket://127.0.0.1:${pendengar.port}`, '-m', 'raw'], { stdio: 'ignore' });
  uji = await siapkan({ layanan });
  await uji.layanan.mulai();
});

after(async () => {
  await uji?.tutup();
  try { execFileSync(CUPS_UJI, ['hapus', ANTRE], { stdio: 'ignore' }); } catch { /* never made */ }
  await pendengar?.tutup();
});

test('DevTools refused: two 80 mm receipts print by CapturePreview, read back whole, the way logged once', async () => {
  const sebelum = barisCatatan();
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_TANPA_DEVTOOLS: '1' } });
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  // The first finds the refusal at its first call; the second is drawn the other way at once.
  for (const ke of [1, 2]) {
    const n = pendengar.kiriman.length;
    assert.deepEqual(await panggilPerangkat(sesi, 'cetakHtml', PRINTER, strukWarung(), {}), {}, `receipt ${ke}`);
    const job = (await pendengar.tunggu(n + 1))[n];
    const { gambar } = uraiRaster(job);
    assert.equal(gambar.lebar, 576);
    const teks = bacaTeks(tulisPng(gambar, `struk-tanpa-devtools-${ke}.png`));
    assert.deepEqual(barisHilang(teks, BARIS_STRUK), [], `receipt ${ke}, every row in the OCR text: ${teks}`);
  }
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  const baru = barisCatatan().slice(sebelum.length === 0 ? 0 : barisCatatan().lastIndexOf(sebelum.at(-1)) + 1);
  assert.equal(baru.filter((b) => CARA_PRATINJAU.test(b)).length, 1, baru.join('\n'));
  assert.deepEqual(program.stderr.filter((b) => !b.startsWith('tiruan-webview2: ')), []);
});
