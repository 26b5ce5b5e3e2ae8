// Figures of the real program over the WebView2 stand-in, under Wine (run by hand; not a test):
//
//   node --experimental-websocket tests/program/ukur.mjs [STARTS] [CALLS] [LEAK_CALLS]
//
// with PELANTO_PROGRAM set as for the tests in this folder (see program.mjs). It prints:
// - process start -> the local page's load event, median over STARTS starts (default 5): from
//   the moment the kernel made pelanto-vuzoz.exe's process (its start time in /proc, counted in
//   clock ticks, so +-10 ms) to the load event's start on the page's own clock (both wall time);
// - page -> program -> page bridge round trip: PelantoPerangkat.ambil of a key that holds no
//   value, timed in the page, one call after another: median and p95 over CALLS calls
//   (default 500);
// - the program's private memory (the private dirty pages of pelanto-vuzoz.exe's Wine process,
//   from /proc/PID/smaps_rollup: Wine gives no Windows process counters to read) after start-up
//   and after LEAK_CALLS more calls (default 10,000), and the growth.
//
// What these figures include that a cashier's PC does not have: Wine, the stand-in's DevTools
// round trips to Chromium (each bridge message goes program -> stand-in -> Chromium and back),
// and Chromium started by the script rather than WebView2's own browser process.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { ASAL_LAYANAN, URL_LOKAL, memori, prosesProgram, sampai, siapkan } from './program.mjs';

const [STARTS = 5, CALLS = 500, LEAK_CALLS = 10000] = process.argv.slice(2).map(Number);
const KUNCI_KOSONG = 'ukur_tidak_ada';
const HALAMAN_LAYANAN = '<!doctype html><html><head><title>Layanan</title></head><body><h1>Kasir</h1></body></html>';

// Ctrl-C still ends what the harness started.
for (const sinyal of ['SIGINT', 'SIGTERM']) process.on(sinyal, () => process.exit(130));

const TIK = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());

// The wall-clock time (ms since the epoch) at which the process was made.
function waktuMulai({ mulai }) {
  const sekarang = Date.now();
  const nyala = Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
  return sekarang - nyala * 1000 + (mulai / TIK) * 1000;
}

function persentil(nilai, p) {
  const urut = [...nilai].sort((a, b) => a - b);
  return urut[Math.min(urut.length - 1, Math.ceil((p / 100) * urut.length) - 1)];
}
function median(nilai) {
  const urut = [...nilai].sort((a, b) => a - b);
  const tengah = urut.length >> 1;
  return urut.length % 2 ? urut[tengah] : (urut[tengah - 1] + urut[tengah]) / 2;
}
const ms = (x) => x.toFixed(2);

// Calls ambil `n` times, one after another, in the page; the duration of each, in ms.
function panggil(sesi, n) {
  return sesi.nilai(`(async () => {
    const waktu = [];
    for (let i = 0; i < ${n}; i++) {
      const t = performance.now();
      if (await PelantoPerangkat.ambil('${KUNCI_KOSONG}') !== null) throw new Error('a value under ${KUNCI_KOSONG}');
      waktu.push(performance.now() - t);
    }
    return waktu;
  })()`);
}

const uji = await siapkan({
  layanan: (req, res) => {
    res.writeHead(req.url === '/' ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
    res.end(req.url === '/' ? HALAMAN_LAYANAN : '');
  },
});
try {
  // Start-up, with the service not listening: the local page stays where its load event
  // can be read.
  const mulaiKeMuat = [];
  let program, sesi;
  for (let i = 0; i < STARTS; i++) {
    program = await uji.mulai();
    sesi = await uji.klien.lampirkan(await program.target());
    await sesi.sampaiDi(URL_LOKAL);
    const muat = await sampai(async () => {
      const [n] = await sesi.nilai(`performance.getEntriesByType('navigation').map((n) => [n.name, performance.timeOrigin + n.loadEventStart, n.loadEventStart])`);
      return n && n[0] === URL_LOKAL && n[2] > 0 && n[1];
    }, { pesan: 'the load event' });
    mulaiKeMuat.push(muat - waktuMulai(prosesProgram()));
    if (i < STARTS - 1) {
      await program.tutup();
      const kode = await program.selesai();
      if (kode !== 0) throw new Error(`the program ended with ${kode}`);
    }
  }
  console.log(`process start -> local page load event (ms, over ${STARTS} starts): median ${ms(median(mulaiKeMuat))}, ` +
    `min ${ms(Math.min(...mulaiKeMuat))}, max ${ms(Math.max(...mulaiKeMuat))}; each: ${mulaiKeMuat.map(ms).join(' ')}`);

  // The last program goes on to the service.
  await uji.layanan.mulai();
  await sesi.nilai('ulang.click()');
  await sesi.sampaiDi(ASAL_LAYANAN);
  await sesi.nilai(`PelantoPerangkat.hapus('${KUNCI_KOSONG}')`);
  const { pid } = prosesProgram();
  await new Promise((t) => setTimeout(t, 1000));
  const awal = memori(pid);

  const waktu = await panggil(sesi, CALLS);
  console.log(`bridge round trip page -> program -> page, ambil of an empty key (ms, over ${CALLS} calls): ` +
    `median ${ms(median(waktu))}, p95 ${ms(persentil(waktu, 95))}, min ${ms(Math.min(...waktu))}, max ${ms(Math.max(...waktu))}`);
  const sebelum = memori(pid);

  for (let sisa = LEAK_CALLS; sisa > 0; sisa -= 1000) await panggil(sesi, Math.min(1000, sisa));
  await new Promise((t) => setTimeout(t, 1000));
  const sesudah = memori(pid);
  console.log(`private memory of pelanto-vuzoz.exe (private dirty KiB; resident KiB): after start-up ${awal.pribadi} (${awal.rss}); ` +
    `after the ${CALLS} timed calls ${sebelum.pribadi} (${sebelum.rss}); after ${LEAK_CALLS} more calls ${sesudah.pribadi} (${sesudah.rss})`);
  console.log(`private memory growth over ${LEAK_CALLS} calls: ${sesudah.pribadi - sebelum.pribadi} KiB ` +
    `(from start-up, over ${CALLS + LEAK_CALLS} calls: ${sesudah.pribadi - awal.pribadi} KiB)`);

  await program.tutup();
  const kode = await program.selesai();
  if (kode !== 0) throw new Error(`the program ended with ${kode}`);
} finally {
  await uji.tutup();
}
