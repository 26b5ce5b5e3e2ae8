// A page that is only busy is not a failure: the real program over the WebView2 stand-in, whose
// page stops answering while its script thread runs a long loop. The stand-in then raises
// ProcessFailed with RENDER_PROCESS_UNRESPONSIVE every few seconds (a DevTools evaluation of the
// page unanswered for 2 s, reported every 3 s; with TIRUAN_WEBVIEW2_CATAT_MACET=1 it writes
// "tiruan-webview2: unresponsive" for each, which is how the test knows the program was told).
//
// What the stand-in cannot show: WebView2's own measure of unresponsiveness (Edge's hang
// monitor, its timing and what it does to input), or a busy PC rather than a busy page; the
// render process a navigation away from a hung page gets is Chromium's choice here.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ASAL_LAYANAN, URL_LOKAL, bukanTargetCetak, halamanLayanan, sampai, siapkan } from './program.mjs';

const GARIS_GAGAL = 'Pelanto Vuzoz gagal dijalankan: ';
const BARIS_MACET = 'tiruan-webview2: unresponsive';
const HALAMAN_LAYANAN = '<!doctype html><html><head><title>Layanan</title></head><body><input id="pesanan"></body></html>';

let uji;
before(async () => {
  uji = await siapkan({ layanan: halamanLayanan(HALAMAN_LAYANAN) });
  await uji.layanan.mulai();
});
after(() => uji?.tutup());

// The program on the service page, with an open order typed into the page.
async function diLayananDenganPesanan() {
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_CATAT_MACET: '1' } });
  const target = await program.target(0);
  const sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(ASAL_LAYANAN);
  await sesi.nilai(`document.getElementById('pesanan').value = 'nasi goreng 2'; window.penanda = ${process.pid}`);
  return { program, target, sesi };
}

const macet = (program) => program.stderr.filter((b) => b === BARIS_MACET).length;

test('a page busy for 10 s stays where it is, with its open order and a working bridge', async () => {
  const { program, target, sesi } = await diLayananDenganPesanan();
  // The loop starts after this evaluation has answered.
  await sesi.nilai('setTimeout(() => { const t = Date.now(); while (Date.now() - t < 10000); }, 0), 1');
  // The program is told, more than once, while the page does not answer.
  await sampai(() => macet(program) >= 2, { ms: 20000, pesan: 'two unresponsive reports' });
  // Answered only once the loop is over: the same document, the order still typed in.
  assert.deepEqual(await sesi.nilai("[location.href, document.getElementById('pesanan').value, window.penanda]"),
    [ASAL_LAYANAN, 'nasi goreng 2', process.pid]);
  const kunci = `sibuk_${process.pid}`;
  assert.equal(await sesi.nilai(`PelantoPerangkat.simpan(${JSON.stringify(kunci)}, 'ada')
    .then(() => PelantoPerangkat.ambil(${JSON.stringify(kunci)}))`), 'ada');
  await sesi.nilai(`PelantoPerangkat.hapus(${JSON.stringify(kunci)})`);

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  // Only the page and the reports: no failure line, no second web view for the page.
  assert.deepEqual(program.stderr.filter((b) => b !== BARIS_MACET && bukanTargetCetak(b)), [`tiruan-webview2: target ${target}`]);
});

test('a page that never answers again is back at the local page after 30 s, in the same web view', async (t) => {
  const { program, target, sesi } = await diLayananDenganPesanan();
  const dokumen = [];
  await sesi.kirim('Page.enable');
  sesi.pada('Page.frameNavigated', ({ frame }) => { if (!frame.parentId) dokumen.push(frame.url); });
  const mulai = Date.now();
  await sesi.nilai('setTimeout(() => { for (;;); }, 0), 1');
  await program.barisStderr(new RegExp(`^${BARIS_MACET}$`), 20000);
  // The local page moves on to the service by itself: a fresh document, the hung one gone.
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 90000 });
  const lama = Date.now() - mulai;
  assert.ok(lama >= 30000, `back after ${lama} ms: not before 30 s of unresponsiveness`);
  t.diagnostic(`hung page to the service again through the local page: ${lama} ms`);
  assert.deepEqual(await sesi.nilai("[document.getElementById('pesanan').value, window.penanda ?? null]"), ['', null]);
  assert.deepEqual(dokumen, [URL_LOKAL, ASAL_LAYANAN]);
  assert.ok(macet(program) >= 5, `${macet(program)} unresponsive reports`);

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  assert.deepEqual(program.stderr.filter((b) => b !== BARIS_MACET && bukanTargetCetak(b)), [`tiruan-webview2: target ${target}`]);
  assert.deepEqual(program.stderr.filter((b) => b.startsWith(GARIS_GAGAL)), []);
});
