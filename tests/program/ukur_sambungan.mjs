// Figures of a dropped network through the real program over the WebView2 stand-in, under
// Wine (run by hand; not a test):
//
//   node --experimental-websocket tests/program/ukur_sambungan.mjs [TIMES] [ROUNDS]
//
// with PELANTO_PROGRAM set as for the tests in this folder (see program.mjs). It prints:
// - a navigation to the service while it refuses connections -> the connection page shown
//   (its document committed, and loaded), median and max over TIMES navigations (default 20);
// - the service back -> the carried address loaded, for ROUNDS rounds (default 5), the service
//   started 0, 1, 2... s after the connection page showed (its retry is 5 s after it showed).
//
// What these figures include that a cashier's PC does not have: Wine, the stand-in's DevTools
// round trips, and a refused loopback connection, which fails far sooner than a dropped Wi-Fi.
import { setTimeout as tidur } from 'node:timers/promises';
import { ASAL_LAYANAN, URL_LOKAL, siapkan } from './program.mjs';
import { median } from './proses_program.mjs';

const KALI = Number(process.argv[2] ?? 20);
const PUTARAN = Number(process.argv[3] ?? 5);
const DALAM = `${ASAL_LAYANAN}kasir/meja/7?pesanan=12`;
const ms = (x) => x.toFixed(1);
for (const sinyal of ['SIGINT', 'SIGTERM']) process.on(sinyal, () => process.exit(130));

function layanan(req, res) {
  const ada = !req.url.startsWith('/favicon.svg');
  res.writeHead(ada ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
  res.end(ada ? '<!doctype html><title>Kasir</title><p>Meja 7</p>' : '');
}

const uji = await siapkan({ layanan });
try {
  await uji.layanan.mulai();
  const program = await uji.mulai();
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  await sesi.kirim('Page.enable');
  await sesi.nilai(`location.href = ${JSON.stringify(DALAM)}`);
  await sesi.sampaiDi(DALAM);
  await uji.layanan.tutup();

  // The moment the main frame commits a document whose address starts with `awalan`, and the
  // next load event after it.
  const berikut = (awalan) => {
    const komit = sesi.tunggu('Page.frameNavigated', { cocok: ({ frame }) => !frame.parentId && frame.url.startsWith(awalan) })
      .then(() => performance.now());
    const muat = komit.then(() => sesi.tunggu('Page.loadEventFired')).then(() => performance.now());
    return { komit, muat };
  };

  const komit = [];
  const muat = [];
  for (let i = 0; i < KALI; i += 1) {
    const t = berikut(URL_LOKAL);
    const t0 = performance.now();
    await sesi.kirim('Runtime.evaluate', { expression: `location.href = ${JSON.stringify(`${DALAM}&n=${i}`)}` });
    komit.push((await t.komit) - t0);
    muat.push((await t.muat) - t0);
  }
  console.log(`navigation failed -> connection page committed: median ${ms(median(komit))} ms, max ${ms(Math.max(...komit))} ms (n=${KALI})`);
  console.log(`navigation failed -> connection page loaded:    median ${ms(median(muat))} ms, max ${ms(Math.max(...muat))} ms (n=${KALI})`);

  for (let r = 0; r < PUTARAN; r += 1) {
    const kembali = `${DALAM}&r=${r}`;
    const t = berikut(URL_LOKAL);
    await sesi.kirim('Runtime.evaluate', { expression: `location.href = ${JSON.stringify(kembali)}` });
    await t.muat;
    const tunda = (r % 5) * 1000;
    await tidur(tunda);
    const balik = berikut(kembali);
    const t0 = performance.now();
    await uji.layanan.mulai();
    const sampai = (await balik.muat) - t0;
    console.log(`service back ${tunda / 1000} s after the connection page -> ${kembali.slice(ASAL_LAYANAN.length - 1)} loaded: ${ms(sampai)} ms`);
    await uji.layanan.tutup();
  }
  await program.tutup();
  await program.selesai();
} finally {
  await uji.tutup();
}
