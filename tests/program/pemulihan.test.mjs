// Recovery of the real program's web view over the WebView2 stand-in: a render process that
// crashed and a browser process that exited both bring the window back to the local page and
// on to the service, with a working device bridge; a web view that keeps failing is given up.
//
// What the stand-in cannot show here: a crash raises ProcessFailed only as RENDER_PROCESS_EXITED
// (from Inspector.targetCrashed) or BROWSER_PROCESS_EXITED (from its DevTools connection
// closing), and the environment's BrowserProcessExited at that same moment, not when a real
// browser's last process has let go of the profile folder; never the other kinds (a busy page's
// RENDER_PROCESS_UNRESPONSIVE: sibuk.test.mjs); Edge's own error page after a crash, and the new
// browser process that WebView2 starts, are Chromium's here (the test starts it again itself,
// with a fresh profile).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ASAL_LAYANAN, URL_LOKAL, bukanTargetCetak, halamanLayanan, isiDialog, sampai, siapkan } from './program.mjs';

const GARIS_GAGAL = 'Pelanto Vuzoz gagal dijalankan: ';
// Giving up on a web view that had worked is no failed start: a line and a dialog of its own.
const GARIS_BERHENTI = 'Pelanto Vuzoz berhenti karena web view tidak bisa dipulihkan: ';
const DIALOG_BERHENTI = {
  judul: 'Pelanto Vuzoz',
  teks: ['Pelanto Vuzoz berhenti', 'Tampilan web tidak bisa dipulihkan. Buka Pelanto Vuzoz lagi untuk melanjutkan.'],
  tombol: [[1, 'Tutup']],
  ikon: true,
};
const HALAMAN_LAYANAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';

let uji;
before(async () => {
  uji = await siapkan({ layanan: halamanLayanan(HALAMAN_LAYANAN) });
  await uji.layanan.mulai();
});
after(() => uji?.tutup());

// A value stored through the program, read back, as the page sees it.
async function simpanAmbil(sesi, kunci, nilai) {
  return sesi.nilai(`PelantoPerangkat.simpan(${JSON.stringify(kunci)}, ${JSON.stringify(nilai)})
    .then(() => PelantoPerangkat.ambil(${JSON.stringify(kunci)}))`);
}

// Kills the page's render process from the test's own session; the call itself gets no answer.
async function rusakkanPenampil(sesi) {
  const rusak = sesi.tunggu('Inspector.targetCrashed');
  await sesi.kirim('Inspector.enable');
  sesi.kirim('Page.crash').catch(() => {});
  await rusak;
}

// With the service down the local page stays, saying it is offline; once the service is back,
// its retry button moves the window on to the service.
async function lokalLaluLayanan(sesi) {
  await sesi.sampaiDi(URL_LOKAL);
  await sampai(async () => (await sesi.nilai('judul.textContent')) === 'Tidak ada sambungan', { pesan: 'offline texts' });
  await uji.layanan.mulai();
  await sesi.nilai('ulang.click()');
  await sesi.sampaiDi(ASAL_LAYANAN);
}

test('a crashed renderer, then a browser gone: back to the local page, the service, and a working bridge', async () => {
  const program = await uji.mulai();
  const target = await program.target(0);
  let sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(ASAL_LAYANAN);
  const kunci = `pulih_${process.pid}`;
  assert.equal(await simpanAmbil(sesi, kunci, 'sebelum'), 'sebelum');

  // Fullscreen, before any failure: a window made afresh would have its frame again.
  const semula = await program.jendela();
  assert.equal(semula.berbingkai, true);
  await sesi.nilai('PelantoPerangkat.layarPenuh(true)');
  const penuh = await sampai(async () => { const j = await program.jendela(); return !j.berbingkai && j; },
    { pesan: 'fullscreen' });
  assert.deepEqual(penuh.kotak, penuh.monitor);

  // The renderer crashes on the service page: the same target shows the local page again.
  await uji.layanan.tutup();
  await rusakkanPenampil(sesi);
  await lokalLaluLayanan(sesi);
  assert.equal(await sesi.nilai('document.title'), 'Layanan');
  assert.equal(await sesi.nilai(`PelantoPerangkat.ambil(${JSON.stringify(kunci)})`), 'sebelum');
  assert.equal(await simpanAmbil(sesi, kunci, 'setelah_penampil'), 'setelah_penampil');
  assert.deepEqual(await program.jendela(), penuh);

  // The browser process exits: a new environment and a new page in the same window.
  await uji.layanan.tutup();
  await uji.mulaiUlangChromium();
  const targetBaru = await program.target(1);
  assert.notEqual(targetBaru, target);
  sesi = await uji.klien.lampirkan(targetBaru);
  await lokalLaluLayanan(sesi);
  // The new web view has the document-start scripts and the message handler: the value went
  // through the program's store, not the browser's fresh profile.
  assert.equal(await sesi.nilai(`PelantoPerangkat.ambil(${JSON.stringify(kunci)})`), 'setelah_penampil');
  assert.equal(await simpanAmbil(sesi, kunci, 'setelah_peramban'), 'setelah_peramban');
  assert.equal(await sesi.nilai(`PelantoPerangkat.hapus(${JSON.stringify(kunci)}).then(() => PelantoPerangkat.ambil(${JSON.stringify(kunci)}))`), null);

  // Still the window that went fullscreen before both failures: it leaves fullscreen for the
  // place it had then.
  assert.deepEqual(await program.jendela(), penuh);
  await sesi.nilai('PelantoPerangkat.layarPenuh(false)');
  await sampai(async () => (await program.jendela()).berbingkai, { pesan: 'the frame back' });
  assert.deepEqual(await program.jendela(), semula);

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  // Nothing failed for good: the two pages, and not a line more.
  assert.deepEqual(program.stderr.filter(bukanTargetCetak), [`tiruan-webview2: target ${target}`, `tiruan-webview2: target ${targetBaru}`]);
  assert.deepEqual((await uji.klien.kirim('Target.getBrowserContexts')).browserContextIds, []);
});

test('the third failure within a minute: the stop line, the window and its page gone, the dialog, status 1', async () => {
  const program = await uji.mulai();
  const target = await program.target(0);
  const sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(ASAL_LAYANAN);
  // Two crashes are recovered from, each back on the service page.
  for (let i = 0; i < 2; i++) {
    await rusakkanPenampil(sesi);
    await sesi.sampaiDi(ASAL_LAYANAN);
  }
  assert.deepEqual(program.stderr.filter((b) => b.startsWith(GARIS_BERHENTI)), []);
  await rusakkanPenampil(sesi);
  // Nothing runs behind the dialog: the window and its page go first.
  await sampai(async () => !(await uji.chromium.halaman()).some((h) => h.id === target), { pesan: `page ${target} gone` });
  assert.deepEqual(isiDialog(await program.dialog()), DIALOG_BERHENTI);
  assert.equal(await program.selesai(), 1);
  assert.deepEqual(program.stderr.filter(bukanTargetCetak), [`tiruan-webview2: target ${target}`, `${GARIS_BERHENTI}web view gagal berulang kali`]);
});

test('a browser slow to come back is tried again; one that stays away is given up after the tries of one rebuild', async () => {
  // The stand-in waits this long for a browser when it makes an environment.
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_TUNGGU_MS: '4000' } });
  const target = await program.target(0);
  let sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(ASAL_LAYANAN);
  const tanpaPeramban = () => program.stderr.filter((b) => /no DevTools endpoint/.test(b)).length;

  // The browser exits and is not back when the new web view is built: that try fails, and a
  // later one finds the browser back. A failed try is no failure of the web view.
  try { uji.klien.tutup(); } catch { /* already closed */ }
  await uji.chromium.hentikan();
  await program.barisStderr(/no DevTools endpoint/);
  await uji.mulaiUlangChromium();
  const targetBaru = await program.target(1);
  sesi = await uji.klien.lampirkan(targetBaru);
  await sesi.sampaiDi(ASAL_LAYANAN);
  assert.equal(await simpanAmbil(sesi, `lambat_${process.pid}`, 'kembali'), 'kembali');
  await sesi.nilai(`PelantoPerangkat.hapus(${JSON.stringify(`lambat_${process.pid}`)})`);
  assert.deepEqual(program.stderr.filter((b) => b.startsWith(GARIS_GAGAL)), []);
  const sebelum = tanpaPeramban();

  // The browser exits once more within the minute, the second failure only, and stays away:
  // four tries, 1, 2 and 4 s apart, then the stop with the last try's reason, and status 1.
  try { uji.klien.tutup(); } catch { /* already closed */ }
  await uji.chromium.hentikan();
  assert.deepEqual(isiDialog(await program.dialog()), DIALOG_BERHENTI);
  assert.equal(await program.selesai(90000), 1);
  assert.equal(tanpaPeramban() - sebelum, 4);
  assert.match(program.stderr.at(-1), new RegExp(`^${GARIS_BERHENTI}lingkungan WebView2 gagal dibuat \\(0x[0-9A-F]{8}\\)$`));
  assert.deepEqual(program.stderr.filter((b) => b.startsWith(GARIS_GAGAL)), []);
  await uji.mulaiUlangChromium();
});
