// Prints the figures of the page texts: the sizes of the two document-start
// scripts and of the local page (UTF-8 bytes, as injected and served), and
// how long the local page takes to hand over to the service when the
// service answers at once (median over several runs in Chromium).
//
//   node tests/browser/ukur.mjs [runs]
//
// Texts come from the headless host (PELANTO_HEADLESS), or from the source
// files with PELANTO_TEKS_MENTAH=1, exactly as in the tests.
import { chromium } from 'playwright-core';
import {
  ALAT_UJI, ARGUMEN_CHROMIUM, ASAL_LAYANAN, HOST_LAYANAN, URL_LOKAL, muatTeks, pelayanHttps,
} from './bantu.mjs';

const putaran = Number(process.argv[2] ?? 9);
const teks = await muatTeks();
const bita = (s) => Buffer.byteLength(s, 'utf8');

console.log(`texts from: ${teks.sumber === 'headless' ? 'the headless host' : 'the source files (PELANTO_TEKS_MENTAH=1)'}`);
console.log(`page bridge script (PelantoPerangkat), as injected: ${bita(teks.perangkat)} bytes`);
console.log(`page side of the command bridge, as injected:      ${bita(teks.jembatan)} bytes`);
console.log(`local connection page, as served:                  ${bita(teks.lokal.isi)} bytes`);

// Test-only: on the local page, note the moment it calls location.replace
// (the navigate event of the Navigation API fires inside that call), in the
// page's own clock: ms since its navigation started, since its HTML had
// arrived, and since its document was created (the first document-start
// script ran).
const CATAT = `if (location.href === ${JSON.stringify(URL_LOKAL)}) {
  const awal = performance.now();
  let probeMulai;
  const ambil = window.fetch;
  window.fetch = function () { probeMulai = performance.now(); return ambil.apply(this, arguments); };
  navigation.addEventListener('navigate', (e) => {
    const replace = performance.now();
    const [nav] = performance.getEntriesByType('navigation');
    console.log('ukur ' + JSON.stringify({
      jenis: e.navigationType, tujuan: e.destination.url, replace, html: nav.responseEnd, awal,
      probeMulai,
    }));
  });
}`;

const median = (x) => {
  const y = [...x].sort((a, b) => a - b);
  return y.length % 2 ? y[(y.length - 1) / 2] : (y[y.length / 2 - 1] + y[y.length / 2]) / 2;
};

// The service is a real HTTPS server on loopback, so the probe goes through
// Chromium's network stack as it would in the shell; the local page itself
// is handed over by routing, as the shell hands it from memory.
const layanan = await pelayanHttps((req, res) => {
  if (req.url.startsWith('/favicon.svg?')) res.writeHead(404).end();
  else res.writeHead(200, { 'content-type': 'text/html' }).end('<title>Kasir</title>');
});
const peramban = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: [
    ...ARGUMEN_CHROMIUM.filter((a) => !a.startsWith('--host-resolver-rules=')),
    `--host-resolver-rules=MAP ${HOST_LAYANAN} 127.0.0.1:${layanan.port}, MAP * ~NOTFOUND`,
    '--ignore-certificate-errors',
  ],
});
try {
  const konteks = await peramban.newContext();
  // The service answers from a loopback address here; Chromium asks before
  // a page reaches one, which the real (public) service never needs.
  await konteks.grantPermissions(['local-network-access'], { origin: new URL(URL_LOKAL).origin });
  await konteks.route(URL_LOKAL, (r) => r.fulfill({ status: 200, contentType: teks.lokal.tipe, body: teks.lokal.isi }));
  await konteks.addInitScript({ content: ALAT_UJI });
  for (const s of teks.skrip) await konteks.addInitScript({ content: s });
  await konteks.addInitScript({ content: CATAT });
  const halaman = await konteks.newPage();
  const hasil = [];
  halaman.on('console', (m) => {
    if (m.text().startsWith('ukur ')) hasil.push(JSON.parse(m.text().slice(5)));
  });
  // One run to warm up, then the measured ones.
  for (let i = 0; i <= putaran; i += 1) {
    await halaman.goto('about:blank');
    const n = hasil.length;
    await halaman.goto(URL_LOKAL, { waitUntil: 'commit' });
    await halaman.waitForURL(`${ASAL_LAYANAN}/`);
    while (hasil.length === n) await new Promise((r) => setTimeout(r, 5));
    if (i === 0) hasil.pop();
  }
  for (const h of hasil) {
    if (h.jenis !== 'replace' || h.tujuan !== `${ASAL_LAYANAN}/`) throw new Error(`unexpected navigation ${JSON.stringify(h)}`);
  }
  const f = (x) => `${median(x).toFixed(1)} ms (min ${Math.min(...x).toFixed(1)}, max ${Math.max(...x).toFixed(1)})`;
  console.log(`local page → location.replace(AWAL), service answering at once, median of ${hasil.length} runs in Chromium:`);
  console.log(`  from the page's navigation start: ${f(hasil.map((h) => h.replace))}`);
  console.log(`  from its HTML having arrived:     ${f(hasil.map((h) => h.replace - h.html))}`);
  console.log(`  from its document's start:        ${f(hasil.map((h) => h.replace - h.awal))}`);
  console.log(`    of which document start → probe sent: ${f(hasil.map((h) => h.probeMulai - h.awal))}`);
  console.log(`    and probe sent → replace:             ${f(hasil.map((h) => h.replace - h.probeMulai))}`);
} finally {
  await peramban.close();
  await layanan.tutup();
}
