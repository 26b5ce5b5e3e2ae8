// The customer's display of the real program over the WebView2 stand-in. With two monitors
// side by side (Xephyr, dua_layar.mjs): no display until the cashier page sends one; then it
// opens on the monitor the cashier's window is not on, covers it, is a topmost tool window
// (again in front at the next look when another topmost window came over it) that takes no
// input, even on a window inside it as the web view's are; the cashier page's layarPelanggan
// reaches the display page's message handler, in order; the display page has no page object
// and what it posts reaches no bridge; a crash of the display page brings it back showing the
// latest message while the cashier's page is untouched; null closes it.
// With one monitor (the usual virtual desktop): no display, layarPelanggan answers false.
//
// What Wine and the stand-in cannot show: a monitor plugged in or out, or a DPI change, while
// the program runs (Xephyr's screens are fixed; the placement rule behind it is the native
// table test, and the monitors are looked at again once a second); where the display page is
// drawn (Chromium's page is not inside the program's window); touch on the display; the real
// taskbar over a window that is not topmost; Edge's own windows inside the display.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { ASAL_LAYANAN, Chromium, Layanan, Program, panggilPerangkat, sampai, siapkan } from './program.mjs';
import { bukaDuaLayar } from './dua_layar.mjs';

const ALAMAT_LAYAR = `${ASAL_LAYANAN}layar-pelanggan`;
const HALAMAN_KASIR = '<!doctype html><html><head><title>Kasir</title></head><body><h1>Kasir</h1></body></html>';
// The display page as the kit's manual has it, keeping what it got for the test to read.
const HALAMAN_LAYAR = `<!doctype html><html><head><title>Layar pelanggan</title></head><body>
<p id="isi"></p><script>
  window.__diterima = [];
  window.chrome.webview.addEventListener('message', (acara) => {
    window.__diterima.push(acara.data);
    document.getElementById('isi').textContent = JSON.stringify(acara.data);
  });
</script></body></html>`;

function layanan(req, res) {
  const halaman = req.url === '/' ? HALAMAN_KASIR : req.url === '/layar-pelanggan' ? HALAMAN_LAYAR : null;
  res.writeHead(halaman ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
  res.end(halaman ?? '');
}

// A session of the display page once it shows ALAMAT_LAYAR, loaded.
async function sesiLayar(klien, chromium) {
  const target = await sampai(async () => (await chromium.halaman()).find((t) => t.url === ALAMAT_LAYAR),
    { ms: 60000, pesan: 'the display page' });
  const sesi = await klien.lampirkan(target.id);
  await sesi.sampaiDi(ALAMAT_LAYAR, { ms: 60000 });
  return sesi;
}

describe('two monitors side by side', () => {
  let layar, svc, chromium, klien, program;
  before(async () => {
    layar = await bukaDuaLayar([[1280, 800], [1024, 768]]);
    svc = await Layanan.buat(layanan);
    await svc.mulai();
    chromium = await Chromium.buka({ portHttps: svc.port });
    klien = await chromium.klien();
    program = await Program.mulai({ layar, chromium });
  });
  after(async () => {
    await program?.akhiri();
    try { klien?.tutup(); } catch { /* already closed */ }
    await chromium?.tutup();
    await svc?.tutup();
    await layar?.tutup();
  });

  test('no display until the cashier page sends one; then it covers the other monitor', async () => {
    const kasir = await klien.lampirkan(await program.target(0));
    await kasir.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
    // The monitors are looked at once a second: two looks with a second monitor, no display.
    await new Promise((terima) => setTimeout(terima, 2500));
    assert.equal(await program.layar(), null, 'no display before the page asked for one');
    assert.equal((await chromium.halaman()).some((t) => t.url === ALAMAT_LAYAR), false);
    assert.equal(await kasir.nilai('PelantoPerangkat.layarPelanggan({ meja: 0 })'), true);
    const tampil = await sesiLayar(klien, chromium);
    await sampai(async () => JSON.stringify(await tampil.nilai('__diterima')) === '[{"meja":0}]',
      { pesan: 'the first message, kept for the load' });
    const jendela = await program.jendela();
    const l = await sampai(() => program.layar(), { pesan: 'the display window' });
    assert.deepEqual(jendela.monitor, [0, 0, 1280, 800], 'the cashier\'s window on the first monitor');
    assert.deepEqual({ kotak: l.kotak, monitor: l.monitor, klien: l.klien, berbingkai: l.berbingkai },
      { kotak: [1280, 0, 2304, 768], monitor: [1280, 0, 2304, 768], klien: [1024, 768], berbingkai: false });
    assert.deepEqual([l.alat, l.tanpa_aktif, l.terlihat, l.depan], [true, true, true, false]);
    assert.equal(jendela.depan, true, 'the cashier\'s window is still the foreground window');
  });

  test('the display is topmost, and in front again at the next look after another topmost window came over it', async () => {
    assert.equal((await program.layar()).teratas, true);
    // Another topmost window (the taskbar) in front of it.
    assert.equal(await program.turunkanLayar(), true);
    assert.equal((await program.layar()).teratas, false);
    await sampai(async () => (await program.layar()).teratas, { pesan: 'the display topmost again' });
  });

  test('the display takes no input: a click and a key at a window inside it, as the web view\'s are, reach nothing', async () => {
    assert.equal((await program.layar()).masukan, false);
    // The cashier's window stays in front.
    assert.deepEqual(await program.klikLayar(), { klik: false, tombol: false, depan: true });
  });

  test('layarPelanggan reaches the display page in order; the display page has no page object, and its messages do nothing', async () => {
    const kasir = await klien.lampirkan(await program.target(0));
    const tampil = await sesiLayar(klien, chromium);
    assert.deepEqual(await tampil.nilai('[typeof PelantoPerangkat, typeof __pelantoJembatan]'), ['undefined', 'undefined']);
    const semula = await program.jendela();
    // Messages that would be commands if this were the cashier's page: fullscreen, without the
    // bridge key and with a made-up one. A bridge wired to the display would drop each with
    // its stderr line; none comes.
    const GARIS = 'Permintaan dengan kunci jembatan yang salah dibuang.';
    await tampil.nilai(`chrome.webview.postMessage({ id: 1, perintah: 'layar_penuh', argumen: { nyala: true } }); 1`);
    await tampil.nilai(`chrome.webview.postMessage({ id: 2, perintah: 'layar_penuh', argumen: { nyala: true },
      kunci_jembatan: '0123456789abcdef0123456789abcdef' }); 1`);
    const pesanan = [1, 2, 3].map((n) => ({ meja: 7, item: [{ nama: 'Nasi goreng', jumlah: n }], total: 25000 * n }));
    const hasil = await kasir.nilai(`Promise.all(${JSON.stringify(pesanan)}.map((p) => PelantoPerangkat.layarPelanggan(p)))`);
    assert.deepEqual(hasil, [true, true, true]);
    await sampai(async () => (await tampil.nilai('__diterima.length')) >= 3, { pesan: 'three messages' });
    assert.deepEqual((await tampil.nilai('__diterima')).slice(-3), pesanan);
    // Refusals, with their messages, reach nothing.
    assert.deepEqual(await panggilPerangkat(kasir, 'layarPelanggan', 'x'.repeat(65535)),
      { galat: 'Pesan layar pelanggan lebih dari 64 KiB.' });
    assert.deepEqual(await kasir.nilai(`PelantoPerangkat.layarPelanggan(10n).catch((e) => e.message)`),
      'Pesan layar pelanggan tidak bisa dijadikan JSON.');
    assert.deepEqual(await panggilPerangkat(kasir, 'layarPelanggan', 'x'.repeat(65534)), { nilai: true });
    await sampai(async () => (await tampil.nilai('__diterima.at(-1).length')) === 65534, { pesan: 'the 64 KiB message' });
    const j = await program.jendela();
    assert.equal(j.berbingkai, semula.berbingkai, 'the display\'s message changed nothing of the cashier\'s window');
    assert.deepEqual(program.stderr.filter((b) => b === GARIS), [], 'the display\'s messages reached a bridge');
  });

  test('a crash of the display page: back with the latest message; the cashier\'s page untouched', async () => {
    const kasir = await klien.lampirkan(await program.target(0));
    await kasir.nilai('window.__penanda = "tetap"; 1');
    const terakhir = { meja: 9, item: [{ nama: 'Es teh', jumlah: 2 }], total: 10000 };
    assert.equal(await kasir.nilai(`PelantoPerangkat.layarPelanggan(${JSON.stringify(terakhir)})`), true);
    const tampil = await sesiLayar(klien, chromium);
    await sampai(async () => JSON.stringify(await tampil.nilai('__diterima.at(-1)')) === JSON.stringify(terakhir),
      { pesan: 'the latest message before the crash' });
    const rusak = tampil.tunggu('Inspector.targetCrashed');
    await tampil.kirim('Inspector.enable');
    tampil.kirim('Page.crash').catch(() => {});
    await rusak;
    // A new document of the display page, whose only message is the latest, given again.
    const baru = await sampai(async () => {
      const s = await sesiLayar(klien, chromium);
      const d = await s.nilai('__diterima');
      return d.length === 1 && s;
    }, { ms: 60000, pesan: 'the display page back' });
    assert.deepEqual(await baru.nilai('__diterima'), [terakhir]);
    assert.deepEqual(await kasir.nilai('[location.href, window.__penanda]'), [ASAL_LAYANAN, 'tetap']);
    assert.equal(await kasir.nilai('PelantoPerangkat.layarPelanggan({ meja: 10 })'), true);
    await sampai(async () => (await baru.nilai('__diterima.at(-1).meja')) === 10, { pesan: 'a message after the crash' });
  });

  test('the browser gone: the display follows the cashier\'s rebuilt web view, with the latest message', async () => {
    const terakhir = { meja: 12, item: [{ nama: 'Sate', jumlah: 1 }], total: 30000 };
    let kasir = await klien.lampirkan(await program.target(0));
    assert.equal(await kasir.nilai(`PelantoPerangkat.layarPelanggan(${JSON.stringify(terakhir)})`), true);
    try { klien.tutup(); } catch { /* already closed */ }
    await chromium.mulaiUlang();
    klien = await chromium.klien();
    // The cashier's view comes back by itself (the local page, then the service).
    const target = await sampai(async () => (await chromium.halaman()).find((t) => t.url === ASAL_LAYANAN),
      { ms: 90000, pesan: 'the cashier\'s page on the new browser' });
    kasir = await klien.lampirkan(target.id);
    await kasir.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
    const tampil = await sesiLayar(klien, chromium);
    await sampai(async () => JSON.stringify(await tampil.nilai('__diterima')) === JSON.stringify([terakhir]),
      { ms: 30000, pesan: 'the latest message on the rebuilt display' });
    assert.equal(await kasir.nilai('PelantoPerangkat.layarPelanggan({ meja: 13 })'), true);
    await sampai(async () => (await tampil.nilai('__diterima.at(-1).meja')) === 13, { pesan: 'a message after the rebuild' });
    const l = await program.layar();
    assert.deepEqual([l.kotak, l.depan], [[1280, 0, 2304, 768], false]);
  });

  test('layarPelanggan(null) closes the display; the next message opens it with that message alone', async () => {
    // The cashier's page on the browser of the test before.
    const target = (await chromium.halaman()).find((t) => t.url === ASAL_LAYANAN);
    const kasir = await klien.lampirkan(target.id);
    assert.equal(await kasir.nilai('PelantoPerangkat.layarPelanggan(null)'), true);
    await sampai(async () => (await program.layar()) === null, { pesan: 'the display closed' });
    await sampai(async () => !(await chromium.halaman()).some((t) => t.url === ALAMAT_LAYAR), { pesan: 'the display page gone' });
    const pesan = { meja: 21 };
    assert.equal(await kasir.nilai(`PelantoPerangkat.layarPelanggan(${JSON.stringify(pesan)})`), true);
    const tampil = await sesiLayar(klien, chromium);
    await sampai(async () => JSON.stringify(await tampil.nilai('__diterima')) === JSON.stringify([pesan]),
      { pesan: 'the new message alone' });
    const l = await program.layar();
    assert.deepEqual([l.kotak, l.teratas, l.masukan], [[1280, 0, 2304, 768], true, false]);
  });
});

describe('one monitor', () => {
  let uji;
  before(async () => {
    uji = await siapkan({ layanan });
    await uji.layanan.mulai();
  });
  after(() => uji?.tutup());

  test('no display: layarPelanggan answers false', async () => {
    const program = await uji.mulai();
    const kasir = await uji.klien.lampirkan(await program.target(0));
    await kasir.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
    assert.deepEqual(await panggilPerangkat(kasir, 'layarPelanggan', { meja: 1 }), { nilai: false });
    assert.equal(await program.layar(), null);
    assert.equal((await uji.chromium.halaman()).some((t) => t.url === ALAMAT_LAYAR), false);
  });
});
