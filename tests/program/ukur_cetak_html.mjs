// Figures of cetakHtml through the real program over the WebView2 stand-in, under Wine (run by
// hand; not a test):
//
//   node --experimental-websocket tests/program/ukur_cetak_html.mjs [PRINTS] [LEAK_PRINTS] [PNG]
//
// with PELANTO_PROGRAM set as for the tests in this folder (see program.mjs) and a CUPS server
// (scripts/cups-uji). It prints, for the 80 mm receipt of struk_contoh.mjs sent as raster to a
// CUPS raw queue:
// - the page's call -> the whole job at the queue's device (a loopback listener behind CUPS's
//   socket backend), median and p95 over PRINTS prints (default 50), one after another; and
//   the part of it until the page's promise fulfils (the job handed to Wine's spooler);
// - the first print after start (the print view made), page call -> promise fulfilled;
// - beside it, in the same run and to the same queue, a raw `cetak` of the very bytes that
//   receipt became, page call -> promise fulfilled, median and p95 over as many calls, and the
//   difference of the medians: the cost of drawing;
// - where a print's time goes by the program's own clock (its stage marks, one stderr line a
//   print under PELANTO_TANDA_CETAK=1, so the same figures come over Edge): per stage, median
//   and p95 over the PRINTS prints, and the first print's: the command's arrival to the
//   print's start in the print view (the printer looked up, the hand-over to the window),
//   the set-up calls, the load, the wait for fonts and images, measuring, the capture (drawn
//   and handed over), the image out of the answer, decoding, black and white with the raster,
//   the spooler hand-off, the answer;
// - the same by the stand-in's clock (TIRUAN_WEBVIEW2_CATAT_WAKTU): the print view's setup calls, the document's
//   load (navigation let through -> its completion), measuring (the wait for fonts and
//   images included), drawing (Page.captureScreenshot), and the rest (the page's call and
//   answer over the bridge, decoding the PNG, black and white, raster, handing to the
//   spooler);
// - the bytes of one receipt;
// - the program's private memory before and after LEAK_PRINTS more prints (default 200);
// and writes one printed receipt as PNG (default struk-80mm.png in the system's temporary folder).
//
// What these figures include that a cashier's PC does not have: Wine, the stand-in's DevTools
// round trips (the drawing is Chromium's screenshot handed over as base64 PNG), CUPS between
// Wine's spooler and the printer, and Chromium started by the script.
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Pendengar } from '../headless/pendengar_printer.mjs';
import { ASAL_LAYANAN, sampai, siapkan } from './program.mjs';
import { median, memori, persentil, prosesProgram } from './proses_program.mjs';
import { buatLogo, strukWarung } from './struk_contoh.mjs';
import { tulisPng, uraiRaster } from './struk_terbaca.mjs';

const [PRINTS = 50, LEAK_PRINTS = 200] = process.argv.slice(2, 4).map(Number);
const PNG = process.argv[4] ?? join(tmpdir(), 'struk-80mm.png');
const CUPS_UJI = fileURLToPath(new URL('../../scripts/cups-uji', import.meta.url));
const ANTRE = `pukur${process.pid}_Struk`;
const HALAMAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';
for (const sinyal of ['SIGINT', 'SIGTERM']) process.on(sinyal, () => process.exit(130));

const logo = buatLogo();
const html = strukWarung();
const ms = (x) => x.toFixed(1);

execFileSync(CUPS_UJI, ['siap'], { stdio: ['ignore', 'ignore', 'pipe'] });
const pendengar = new Pendengar();
await pendengar.buka();
// The arrival time of each job, on this process's clock.
const tiba = [];
pendengar.server.on('connection', (s) => s.once('end', () => tiba.push(performance.now())));
execFileSync('lpadmin', ['-p', ANTRE, '-E', '-v', `socket://127.0.0.1:${pendengar.port}`, '-m', 'raw'], { stdio: 'ignore' });
const uji = await siapkan({
  layanan: (req, res) => {
    const png = req.url === '/logo.png';
    res.writeHead(200, { 'content-type': png ? 'image/png' : 'text/html; charset=utf-8' });
    res.end(png ? logo : HALAMAN);
  },
});
try {
  await uji.layanan.mulai();
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_CATAT_WAKTU: '1', PELANTO_TANDA_CETAK: '1' } });
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  const sampaiJanji = [];
  const langkah = [];
  // The program's marks of each print, by stage.
  const tanda = [];
  const TAHAP = ['mulai', 'siapkan', 'muat', 'tunggu', 'ukur', 'gambar', 'alih', 'urai', 'raster', 'spooler', 'jawab', 'jumlah'];
  const bacaTanda = async (dari) => {
    let b;
    await sampai(() => (b = program.stderr.slice(dari).find((x) => x.startsWith('tanda cetak:'))), { pesan: 'the print\'s marks' });
    return Object.fromEntries([...b.matchAll(/(\w+)=([\d.]+)/g)].map((m) => [m[1], Number(m[2])]));
  };
  const cetak = async () => {
    const n = pendengar.kiriman.length;
    const dari = program.stderr.length;
    const t = performance.now();
    const hasil = await sesi.nilai(`PelantoPerangkat.cetakHtml('usb:${ANTRE}', ${JSON.stringify(html)}).then(() => 'ok', (e) => e.message)`);
    if (hasil !== 'ok') throw new Error(`cetakHtml: ${hasil}`);
    const total = performance.now() - t;
    sampaiJanji.push(total);
    const l = { siapkan: 0, muat: 0, ukur: 0, gambar: 0 };
    for (const b of program.stderr.slice(dari)) {
      const m = /^tiruan-webview2: waktu (\S+)(?: (\S+))? ([\d.]+)$/.exec(b);
      if (!m) continue;
      const ms = Number(m[3]);
      if (m[1] === 'muat') { if (m[2] === 'https') l.muat += ms; }
      else if (m[1] === 'Runtime.evaluate') l.ukur += ms;
      else if (m[1] === 'Page.captureScreenshot') l.gambar += ms;
      else if (m[1].startsWith('Emulation.')) l.siapkan += ms;
    }
    l.sisa = total - l.siapkan - l.muat - l.ukur - l.gambar;
    langkah.push(l);
    tanda.push(await bacaTanda(dari));
    await pendengar.tunggu(n + 1);
    return tiba[n] - t;
  };
  await cetak();  // the print view is made on the first print: not counted with the rest
  console.log(`first print after start, page call -> promise fulfilled (ms): ${ms(sampaiJanji[0])}`);
  console.log(`first print after start, by the program's marks (ms): ` +
    TAHAP.map((k) => `${k} ${ms(tanda[0][k] ?? 0)}`).join(', '));
  sampaiJanji.length = 0;
  langkah.length = 0;
  tanda.length = 0;
  const waktu = [];
  for (let i = 0; i < PRINTS; i++) waktu.push(await cetak());
  console.log(`where a print's time goes by the program's marks (ms over ${PRINTS} prints, median/p95): ` +
    TAHAP.map((k) => `${k} ${ms(median(tanda.map((t) => t[k] ?? 0)))}/${ms(persentil(tanda.map((t) => t[k] ?? 0), 95))}`)
      .join(', ') +
    ' (mulai: the command\'s arrival -> the print view took it; siapkan: set-up calls; muat: load; tunggu: fonts and ' +
    'images; ukur: measuring; gambar: capture, drawn and handed over; alih: the image out of the answer; urai: ' +
    'decoding; raster: black and white and raster; spooler: the hand-off; jawab: the answer; jumlah: all of it)');
  console.log(`where a print's time goes by the stand-in's clock (median ms over ${PRINTS} prints): ` +
    ['siapkan', 'muat', 'ukur', 'gambar', 'sisa'].map((k) => `${k} ${ms(median(langkah.map((l) => l[k])))}`).join(', ') +
    ' (siapkan: the view\'s setup calls; muat: load to completion; ukur: measuring, fonts and images awaited; ' +
    'gambar: the screenshot; sisa: the bridge, decoding, black and white, raster, the spooler)');
  console.log(`page call -> the page's promise fulfilled (ms, over ${PRINTS} prints): median ${ms(median(sampaiJanji))}, ` +
    `p95 ${ms(persentil(sampaiJanji, 95))}`);
  const job = pendengar.kiriman.at(-1);
  console.log(`page call -> whole job at the CUPS queue's device (ms, over ${PRINTS} prints): median ${ms(median(waktu))}, ` +
    `p95 ${ms(persentil(waktu, 95))}, min ${ms(Math.min(...waktu))}, max ${ms(Math.max(...waktu))}`);
  const { pita, gambar } = uraiRaster(job);
  console.log(`bytes per receipt: ${job.length} (${gambar.lebar} x ${gambar.tinggi} dots in ${pita.length} GS v 0 bands)`);

  // The same bytes through the raw way: what the drawing adds is the difference.
  const mentah = [];
  const base64 = JSON.stringify(job.toString('base64'));
  for (let i = 0; i < PRINTS; i++) {
    const n = pendengar.kiriman.length;
    const t = performance.now();
    const hasil = await sesi.nilai(`PelantoPerangkat.cetak('usb:${ANTRE}', ${base64}).then(() => 'ok', (e) => e.message)`);
    if (hasil !== 'ok') throw new Error(`cetak: ${hasil}`);
    mentah.push(performance.now() - t);
    await pendengar.tunggu(n + 1);
  }
  console.log(`raw cetak of the same ${job.length} bytes, page call -> promise fulfilled (ms, over ${PRINTS} calls): ` +
    `median ${ms(median(mentah))}, p95 ${ms(persentil(mentah, 95))}`);
  console.log(`the cost of drawing (median cetakHtml - median cetak, ms): ${ms(median(sampaiJanji) - median(mentah))}`);
  tulisPng(gambar, undefined, PNG);
  console.log(`one printed receipt: ${PNG}`);

  const { pid } = prosesProgram();
  const sebelum = memori(pid);
  for (let i = 0; i < LEAK_PRINTS; i++) await cetak();
  await new Promise((t) => setTimeout(t, 1000));
  const sesudah = memori(pid);
  console.log(`private memory of pelanto-vuzoz.exe (private dirty KiB; resident KiB): before ${sebelum.pribadi} ` +
    `(${sebelum.rss}); after ${LEAK_PRINTS} more prints ${sesudah.pribadi} (${sesudah.rss}); growth ${sesudah.pribadi - sebelum.pribadi} KiB`);
  await program.tutup();
  const kode = await program.selesai();
  if (kode !== 0) throw new Error(`the program ended with ${kode}`);
} finally {
  await uji.tutup();
  try { execFileSync(CUPS_UJI, ['hapus', ANTRE], { stdio: 'ignore' }); } catch { /* never made */ }
  await pendengar.tutup();
}
