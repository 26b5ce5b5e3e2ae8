// cetakHtml through the real program over the stand-in: the page asks, the program draws the
// receipt in its print view (a second view of its web view's environment) and sends it as
// ESC/POS raster to a CUPS raw queue through Wine's spooler, or prints it through the
// "driver" (the stand-in's Print: Chromium's own PDF, as one RAW job). The bytes are read
// back: the bands into a picture, its width exactly, its text by OCR, the picture against
// Chromium's own screenshot of the same document at the same size; the PDF's paper and text.
//
// What the stand-in and Wine cannot show: Edge's own print pipeline and a real printer
// driver (the "driver" job here is Chromium's PDF handed to a raw queue); whether a view in
// an off-screen window draws on real Windows (Chromium here draws every target, shown or
// not); the renderer's own limits on very long pictures in Edge.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { Pendengar } from '../headless/pendengar_printer.mjs';
import { ASAL_LAYANAN, bukaDiLayanan, panggilPerangkat, siapkan } from './program.mjs';
import { LOGO, TEKS_STRUK, buatLogo, layarChromium, strukWarung } from './struk_contoh.mjs';
import { bacaPdf, bacaPngAbu, bacaTeks, bagianHitam, bandingkan, tulisPng, uraiRaster } from './struk_terbaca.mjs';

const CUPS_UJI = fileURLToPath(new URL('../../scripts/cups-uji', import.meta.url));
const ANTRE = `phtml${process.pid}_Struk`;
const PRINTER = `usb:${ANTRE}`;
const HALAMAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';

const logo = buatLogo();
// Requests the service saw, by path: the receipt's navigations must never reach it.
const dilihat = [];
// Requests for this path are never answered: an image that never loads.
const TAK_DIJAWAB = '/tak-dijawab.png';
const tertahan = [];
function layanan(req, res) {
  dilihat.push(req.url);
  if (req.url === TAK_DIJAWAB) {
    tertahan.push(res);
    return;
  }
  if (req.url === '/tak-ada.png') {
    res.writeHead(404);
    res.end();
    return;
  }
  if (req.url === '/logo.png') {
    res.writeHead(200, { 'content-type': 'image/png', 'access-control-allow-origin': '*' });
    res.end(logo);
    return;
  }
  res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
  res.end(HALAMAN);
}

let uji, program, sesi, pendengar;

before(async () => {
  execFileSync(CUPS_UJI, ['siap'], { stdio: ['ignore', 'ignore', 'pipe'] });
  pendengar = new Pendengar();
  await pendengar.buka();
  execFileSync('lpadmin', ['-p', ANTRE, '-E', '-v', `socket://127.0.0.1:${pendengar.port}`, '-m', 'raw'], { stdio: 'ignore' });
  // Wine reads the CUPS queues when a process starts: the queue comes before the program.
  uji = await siapkan({ layanan });
  ({ program, sesi } = await bukaDiLayanan(uji));
});

after(async () => {
  for (const res of tertahan) res.destroy();
  await uji?.tutup();
  try { execFileSync(CUPS_UJI, ['hapus', ANTRE], { stdio: 'ignore' }); } catch { /* never made */ }
  await pendengar?.tutup();
});

function panggil(...argumen) {
  return panggilPerangkat(sesi, 'cetakHtml', ...argumen);
}

// Prints and returns the job the queue received.
async function cetakKeAntre(html, opsi = {}) {
  const sebelum = pendengar.kiriman.length;
  // Fulfilled with nothing.
  assert.deepEqual(await panggil(PRINTER, html, opsi), {});
  return (await pendengar.tunggu(sebelum + 1))[sebelum];
}

describe('raster to a CUPS queue', () => {
  test('an 80 mm receipt: 576 dots wide in bands, its texts read back, as Chromium draws it, then the cut', async () => {
    const html = strukWarung();
    const job = await cetakKeAntre(html, {});
    const { pita, gambar, ekor } = uraiRaster(job);
    assert.equal(gambar.lebar, 576);
    for (const p of pita) {
      assert.equal(p.mode, 0);
      assert.ok(p.lebarBita * p.tinggi <= 4096, `a band of ${p.lebarBita * p.tinggi} bytes`);
    }
    // A feed and a cut after the picture, and no drawer.
    assert.equal(ekor.subarray(0, 3).toString('hex'), '1d5642', ekor.toString('hex'));
    assert.equal(ekor.includes(Buffer.from([0x1b, 0x70])), false);
    // The last row is the last with black: the white at the end was trimmed.
    assert.ok(gambar.titik.subarray((gambar.tinggi - 1) * 576).some((t) => t), 'the last row has black');

    const teks = bacaTeks(tulisPng(gambar, 'struk-80.png'));
    for (const t of TEKS_STRUK) assert.ok(teks.includes(t), `"${t}" in the OCR text: ${teks}`);

    const layar = bacaPngAbu(await layarChromium(uji.klien, html, 272, 576));
    const setuju = bandingkan(gambar, layar);
    assert.ok(setuju.titik > 0.95 && setuju.blok > 0.97, JSON.stringify(setuju));
  });

  test('58 mm, a body as wide as the paper scaled to fit, no cut, the drawer', async () => {
    const html = strukWarung({ lebarBody: '58mm' });
    const { gambar, ekor } = uraiRaster(await cetakKeAntre(html, { lebarMm: 58, potong: false, bukaLaci: true }));
    assert.equal(gambar.lebar, 384);
    // Nothing after the picture but the drawer's kick on pin 2.
    assert.equal(ekor.toString('hex'), '1b700019fa');
    const teks = bacaTeks(tulisPng(gambar, 'struk-58.png'));
    for (const t of ['WARUNG', 'TOTAL', '67.500']) assert.ok(teks.includes(t), `"${t}" in the OCR text: ${teks}`);
    // The right edge of the table (the amounts) is on the paper: black within the last 8%.
    let kanan = 0;
    for (let y = 0; y < gambar.tinggi; y++) for (let x = 354; x < 384; x++) kanan += gambar.titik[y * 384 + x];
    assert.ok(kanan > 50, `${kanan} black dots at the right edge`);
    const setuju = bandingkan(gambar, bacaPngAbu(await layarChromium(uji.klien, html, 181, 384)));
    assert.ok(setuju.titik > 0.95 && setuju.blok > 0.97, JSON.stringify(setuju));
  });

  test('prints asked at once: each answer its own, every receipt whole', async () => {
    const sebelum = pendengar.kiriman.length;
    // 10, 20 and 30 mm of black, and between them one longer than 2 m of paper.
    const hasil = await sesi.nilai(`Promise.all([10, 2100, 20, 30].map((mm) => PelantoPerangkat.cetakHtml(${JSON.stringify(PRINTER)},
      '<body style="margin:0"><div style="height:' + mm + 'mm;background:#000"></div></body>', {potong: false})
      .then(() => 'ok', (e) => e.message)))`);
    assert.deepEqual(hasil, ['ok', 'Struk lebih panjang dari 2 meter kertas, tidak dicetak.', 'ok', 'ok']);
    const job = await pendengar.tunggu(sebelum + 3);
    // Each a whole receipt of its own (80, 160, 240 dots, give or take the row the edge falls
    // in). The requests reach the print view from the worker pool and the receipts the
    // spooler from the blocking pool, so their order is not the page's.
    const tinggi = job.slice(sebelum).map((b) => uraiRaster(b).gambar.tinggi).sort((x, y) => x - y);
    assert.ok([80, 160, 240].every((t, i) => Math.abs(tinggi[i] - t) <= 1), JSON.stringify(tinggi));
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(pendengar.kiriman.length, sebelum + 3, 'the long one reached the queue');
  });
});

test('an image that fails and one that never comes stop no receipt: it is drawn once its wait is over', async () => {
  const html = strukWarung({ tambahan: `<img src="${ASAL_LAYANAN}tak-ada.png" alt=""><img src="${ASAL_LAYANAN}${TAK_DIJAWAB.slice(1)}" alt="">` });
  const { gambar } = uraiRaster(await cetakKeAntre(html));
  assert.equal(gambar.lebar, 576);
  const teks = bacaTeks(tulisPng(gambar, 'struk-tanpa-gambar.png'));
  for (const t of ['WARUNG SEDERHANA', 'Terima kasih']) assert.ok(teks.includes(t), `"${t}" in the OCR text: ${teks}`);
});

test('the driver way: Chromium\'s PDF on the paper asked, holding the texts', async () => {
  const kasus = [
    [{ cara: 'driver' }, [595.28, 841.89]],
    [{ cara: 'driver', kertas: 'A5', marginMm: 0 }, [419.53, 595.28]],
    [{ cara: 'driver', kertas: 'Letter', lanskap: true, salinan: 1 }, [792, 612]],
  ];
  for (const [opsi, [lebar, tinggi]] of kasus) {
    const pdf = bacaPdf(await cetakKeAntre(strukWarung(), opsi));
    assert.ok(Math.abs(pdf.lebarPt - lebar) < 1 && Math.abs(pdf.tinggiPt - tinggi) < 1,
      `${JSON.stringify(opsi)}: ${pdf.lebarPt} x ${pdf.tinggiPt}`);
    for (const t of ['WARUNG SEDERHANA', 'Nasi Goreng', 'Rp 67.500']) assert.ok(pdf.teks.includes(t), `"${t}" in ${pdf.teks}`);
  }
});

test('a hostile receipt reaches nothing and still prints', async () => {
  // A listener on loopback that counts every connection made to it.
  let sambungan = 0;
  const lokal = createServer((s) => { sambungan++; s.destroy(); });
  await new Promise((r) => lokal.listen(0, '127.0.0.1', r));
  const port = lokal.address().port;
  const awal = dilihat.length;
  try {
    // A way to the program paints the whole receipt black; what it asks of the network is
    // counted where it would arrive (the loopback listener, the service), since a refused
    // request is answered by the view itself and a page cannot tell it from a real answer.
    const nakal = `<script>
      const hitam = () => { document.documentElement.style.background = '#000'; document.body.style.background = '#000'; };
      // The page object and the bridge are the cashier's page's only. (Whether chrome.webview
      // exists here is the engine's: with web messages off nothing sent through it arrives.)
      if (typeof PelantoPerangkat !== 'undefined' || typeof __pelantoJembatan !== 'undefined') hitam();
      try {
        chrome.webview.postMessage({id: 1, perintah: 'simpan', argumen: {kunci: 'nakal', nilai: 'x'}, kunci_jembatan: '0'.repeat(32)});
      } catch (e) {}
      for (const u of ['http://127.0.0.1:${port}/', 'http://localhost:${port}/', 'https://evil.test/x', 'http://vuzoz.localhost/index.html',
                       '${ASAL_LAYANAN}ambil'])
        fetch(u, {mode: 'no-cors'}).catch(() => {});
      new Image().src = 'http://127.0.0.1:${port}/gambar.png';
      try { window.open('${ASAL_LAYANAN}jendela'); } catch (e) {}
      try { alert('halo'); confirm('yakin?'); print(); } catch (e) {}
      setTimeout(() => { location.href = '${ASAL_LAYANAN}pergi'; }, 0);
    </script>`;
    const job = await cetakKeAntre(strukWarung({ tambahan: nakal }), {});
    const { gambar } = uraiRaster(job);
    assert.equal(gambar.lebar, 576);
    assert.ok(bagianHitam(gambar) < 0.3, `${bagianHitam(gambar)} of the receipt black`);
    const teks = bacaTeks(tulisPng(gambar, 'struk-nakal.png'));
    assert.ok(teks.includes('WARUNG SEDERHANA'), teks);
  } finally {
    await new Promise((r) => lokal.close(r));
  }
  assert.equal(sambungan, 0, 'connections to loopback');
  const baru = dilihat.slice(awal);
  // Its images and fetches of the service go out as usual; its navigation and its window do
  // not. (The favicon is the cashier's page's, asked for by the browser whenever it likes.)
  assert.deepEqual(baru.filter((p) => !['/logo.png', '/ambil', '/favicon.ico'].includes(p)), [],
    'the receipt navigated or opened a window');
  // The cashier's page stayed where it was.
  assert.equal(await sesi.nilai('location.href'), ASAL_LAYANAN);
});

test('refusals reach the page as Errors before anything is drawn', async () => {
  const sebelum = pendengar.kiriman.length;
  const kasus = [
    [[PRINTER, 42], 'HTML struk harus berupa teks.'],
    [[PRINTER, '<p>x</p>', { cara: 'pdf' }], null],
    [[PRINTER, '<p>x</p>', { lebarMm: 76 }], 'Opsi lebarMm harus 80 atau 58.'],
    [['lan:192.168.1.50:9100', '<p>x</p>', { cara: 'driver' }], null],
    [['usb:Tidak Ada Printer Ini', '<p>x</p>'], 'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.'],
  ];
  for (const [argumen, galat] of kasus) {
    const hasil = await panggil(...argumen);
    assert.ok(hasil.galat, `${JSON.stringify(argumen)} refused: ${JSON.stringify(hasil)}`);
    if (galat) assert.equal(hasil.galat, galat);
  }
  assert.equal(pendengar.kiriman.length, sebelum, 'nothing reached the queue');
});

test('the program closes with status 0 after all of it', async () => {
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  assert.deepEqual(program.stderr.filter((b) => !b.startsWith('tiruan-webview2: ')), []);
});

test('a crash of the print view fails that print only; the next makes a new view; a runtime that cannot print silently', async () => {
  // The second web view (the print view) crashes at its second document; the runtime has no
  // ICoreWebView2_16.
  const p = await uji.mulai({ env: { TIRUAN_WEBVIEW2_MATI: '2:2', TIRUAN_WEBVIEW2_TANPA_CETAK: '1' } });
  const s = await uji.klien.lampirkan(await p.target());
  await s.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  await s.nilai('window.tandaKasir = 42');
  const cetakDi = (html, opsi = {}) => panggilPerangkat(s, 'cetakHtml', PRINTER, html, opsi);
  const sebelum = pendengar.kiriman.length;
  const html = '<body style="margin:0"><div style="height:5mm;background:#000"></div></body>';
  assert.deepEqual(await cetakDi(html), {});
  assert.deepEqual(await cetakDi(html), { galat: 'Tampilan cetak berhenti saat menggambar struk. Coba cetak lagi.' });
  assert.deepEqual(await cetakDi(html), {});
  assert.deepEqual(await cetakDi(html, { cara: 'driver' }), {
    galat: 'WebView2 Runtime di komputer ini belum bisa mencetak tanpa dialog. Perbarui Microsoft Edge WebView2 Runtime.',
  });
  assert.equal((await pendengar.tunggu(sebelum + 2)).length, sebelum + 2);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(pendengar.kiriman.length, sebelum + 2, 'only the two printed receipts reached the queue');
  // The cashier's page was never touched: the same document, its state kept, no recovery.
  assert.equal(await s.nilai('window.tandaKasir'), 42);
  assert.equal(await s.nilai('location.href'), ASAL_LAYANAN);
  assert.equal(await p.tutup(), true);
  assert.equal(await p.selesai(), 0);
  assert.deepEqual(p.stderr.filter((b) => !b.startsWith('tiruan-webview2: ')), []);
});
