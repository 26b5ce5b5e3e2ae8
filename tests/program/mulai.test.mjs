// Start-up of the real program over the WebView2 stand-in: the local connection page that
// the program itself serves and shows, then the service once it answers.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { muatTeks } from '../browser/bantu.mjs';
import { ASAL_LAYANAN, URL_LOKAL, HOST_LAYANAN, penahan, sampai, siapkan } from './program.mjs';

const AGEN = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0 PelantoKasir/0.1.3 (windows) PelantoVuzoz/0.1.3 (Windows)';
const HALAMAN_LAYANAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';

let uji, teks;
before(async () => {
  teks = await muatTeks();
  uji = await siapkan({
    layanan: (req, res) => {
      if (req.url === '/') {
        res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        res.end(HALAMAN_LAYANAN);
      } else {
        res.writeHead(404);
        res.end();
      }
    },
  });
});
after(() => uji?.tutup());

// The sources of the scripts that ran in the page's main frame, in the order they were parsed.
async function skripHalaman(sesi) {
  const sumber = [];
  const id = [];
  const lepas = sesi.pada('Debugger.scriptParsed', (p) => { if (p.executionContextAuxData?.isDefault) id.push(p.scriptId); });
  await sesi.kirim('Debugger.enable');
  lepas();
  for (const scriptId of id) sumber.push((await sesi.kirim('Debugger.getScriptSource', { scriptId })).scriptSource);
  await sesi.kirim('Debugger.disable');
  return sumber;
}

test('the local page, its offline texts and retry, then the service with no way back', async () => {
  // The service's port takes connections and never answers: the first probe stays out, and
  // the page keeps its connecting texts.
  const tahan = await penahan(uji.layanan.port);
  const program = await uji.mulai();
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(URL_LOKAL);

  assert.deepEqual(await sesi.nilai(`[document.title, judul.textContent, pesan.textContent, ulang.hidden,
    navigator.userAgent, typeof PelantoPerangkat, typeof __pelantoJembatan]`),
  ['Pelanto Vuzoz', 'Menghubungkan ke Pelanto Vuzoz…', `Membuka ${HOST_LAYANAN}`, true, AGEN, 'undefined', 'object']);

  // Both document-start scripts, exactly as the program adds them (its key is its own), after
  // the stand-in's chrome.webview.
  const tanpaKunci = (s) => s.replace(/[0-9a-f]{32}/g, 'KUNCI');
  const skrip = (await skripHalaman(sesi)).map(tanpaKunci);
  const milikProgram = teks.skrip.map(tanpaKunci);
  assert.deepEqual(skrip.filter((s) => milikProgram.includes(s)), milikProgram);

  // The probe fails: the offline texts and the retry button; no probe reached a service.
  await tahan.tutup();
  await sampai(async () => (await sesi.nilai('judul.textContent')) === 'Tidak ada sambungan', { pesan: 'offline texts' });
  assert.deepEqual(await sesi.nilai('[pesan.textContent, ulang.hidden, ulang.textContent, location.href]'),
    ['Periksa internet komputer ini. Mencoba lagi otomatis setiap 5 detik.', false, 'Coba lagi', URL_LOKAL]);

  // The service answers; "Coba lagi" probes at once, and the window moves to the service.
  await uji.layanan.mulai();
  await sesi.nilai('ulang.click()');
  await sesi.sampaiDi(ASAL_LAYANAN);
  assert.equal(await sesi.nilai('document.title'), 'Layanan');
  const halaman = uji.layanan.diminta.find((d) => d.url === '/');
  assert.deepEqual(halaman, { url: '/', host: HOST_LAYANAN, agen: AGEN });

  // Going back does not return to the local page: it is in no history entry.
  const riwayat = await sesi.kirim('Page.getNavigationHistory');
  assert.deepEqual(riwayat.entries.map((e) => e.url), [ASAL_LAYANAN]);
  await sesi.nilai('history.back()');
  await new Promise((t) => setTimeout(t, 1000));
  assert.equal(await sesi.nilai('location.href'), ASAL_LAYANAN);

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});
