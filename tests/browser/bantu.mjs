// Shared helpers of the browser tests: the page texts (as the headless host
// reports them), Chromium, request routing, and the chrome.webview stand-ins.
import { randomBytes } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { HosHeadless, adaHos, argvHeadless, bukaHos } from '../headless/hos.mjs';

export { HosHeadless, adaHos, argvHeadless, bukaHos };

const AKAR = fileURLToPath(new URL('../../', import.meta.url));

export const HOST_LAYANAN = 'app.pelanto.id';
export const HOST_LAYANAN_LAMA = 'kasir.pelanto.id';
export const ASAL_LAYANAN = `https://${HOST_LAYANAN}`;
export const ASAL_LAMA = `https://${HOST_LAYANAN_LAMA}`;
export const URL_LOKAL = 'http://vuzoz.localhost/index.html';
export const VERSI = '0.1.3';

// The texts the shell injects and serves: { jembatan, perangkat, lokal, kunci }.
// They come from the headless host. Only when PELANTO_HEADLESS is unset and
// PELANTO_TEKS_MENTAH=1 are they built here from the source files, with the
// same substitutions as the build and the window host.
export async function muatTeks({ biarkanHosTerbuka = false } = {}) {
  if (adaHos()) {
    const hos = await bukaHos();
    const [{ data: skrip }, { data: aset }] = await Promise.all([
      hos.minta({ skrip: true }),
      hos.minta({ aset: '/index.html' }),
    ]);
    const teks = {
      sumber: 'headless',
      skrip: skrip.skrip,
      jembatan: skrip.skrip[0],
      perangkat: skrip.skrip[1],
      lokal: aset,
      kunci: hos.kunciJembatan,
    };
    if (biarkanHosTerbuka) teks.hos = hos;
    else await hos.tutup();
    return teks;
  }
  if (process.env.PELANTO_TEKS_MENTAH === '1') return teksMentah();
  throw new Error(
    'PELANTO_HEADLESS is not set. The browser tests load the page texts from the headless host: set ' +
    'PELANTO_HEADLESS to its argv as a JSON array, e.g. ' +
    '\'["scripts/wine-run","build/windows/wineprefix","build/windows/pelanto-vuzoz-headless.exe"]\'. ' +
    'To run against the raw source files instead (development only), set PELANTO_TEKS_MENTAH=1.');
}

function hostDariCmake() {
  const cmake = readFileSync(new URL('CMakeLists.txt', `file://${AKAR}`), 'utf8');
  const baca = (nama) => {
    const m = cmake.match(new RegExp(`set\\(${nama}\\s+"([^"]*)"`));
    if (!m) throw new Error(`CMakeLists.txt sets no ${nama}`);
    return m[1];
  };
  return { HOST_LAYANAN: baca('PELANTO_HOST_LAYANAN'), HOST_LAYANAN_LAMA: baca('PELANTO_HOST_LAYANAN_LAMA') };
}

function teksMentah() {
  const baca = (jalur) => readFileSync(new URL(jalur, `file://${AKAR}`), 'utf8');
  const nilai = hostDariCmake();
  const isiHost = (teks) => teks.replace(/@(HOST_LAYANAN|HOST_LAYANAN_LAMA)@/g, (_, nama) => nilai[nama]);
  const kunci = randomBytes(16).toString('hex');
  const jembatan = isiHost(baca('src/halaman/jembatan_halaman.js')).split('__KUNCI_JEMBATAN__').join(kunci);
  const perangkat = isiHost(baca('src/halaman/perangkat.js')).split('__VERSI__').join(VERSI);
  return {
    sumber: 'mentah',
    skrip: [jembatan, perangkat],
    jembatan,
    perangkat,
    lokal: { status: 200, tipe: 'text/html; charset=utf-8', isi: isiHost(baca('lokal/index.html')) },
    kunci,
  };
}

// ---------------------------------------------------------------------------
// Chromium.

// What a test file needs first: the texts and one Chromium.
export async function siapkanUji() {
  return { teks: await muatTeks(), peramban: await bukaPeramban() };
}

export const ARGUMEN_CHROMIUM = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  // Every request a test makes is answered by routing; nothing resolves.
  '--host-resolver-rules=MAP * ~NOTFOUND',
];

export function bukaPeramban() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: ARGUMEN_CHROMIUM });
}

export function html(isi, { status = 200, tipe = 'text/html; charset=utf-8', tunda } = {}) {
  return { status, tipe, isi, tunda };
}

// Routes every request of the context through a table keyed by the URL
// without its query: { 'https://app.pelanto.id/': html('...') } or a
// function (route, request) => ... . Anything else fails as unreachable.
// Returns the list of requested URLs, in order.
export async function pasangRute(konteks, tabel) {
  const diminta = [];
  await konteks.route('**/*', async (rute) => {
    const permintaan = rute.request();
    const url = permintaan.url();
    diminta.push(url);
    const kunci = url.replace(/[?#].*$/, '');
    const jawab = tabel[kunci];
    if (typeof jawab === 'function') return jawab(rute, permintaan);
    if (!jawab) return rute.abort('addressunreachable');
    if (jawab.tunda) await jawab.tunda;
    return rute.fulfill({ status: jawab.status, contentType: jawab.tipe, body: jawab.isi });
  });
  return diminta;
}

// Test-only page helpers, added before the shell's scripts: __uji.pantau(p)
// records how a promise settles, in a form that survives page.evaluate.
// Test-only page helpers, added before the shell's scripts: __uji.pantau(p)
// records how a promise settles, in a form that survives page.evaluate. It
// keeps its own copies of the built-ins it uses, so tests may patch them.
export const ALAT_UJI = `(() => {
  const terapkan = Reflect.apply;
  const lalu = Promise.prototype.then;
  const JanjiAsli = Promise;
  const ErrorAsli = Error;
  const alat = {
    pantau(janji) {
      const c = { keadaan: 'tertunda' };
      c.selesai = terapkan(lalu, JanjiAsli.resolve(janji), [
        (v) => { c.keadaan = 'terpenuhi'; c.nilai = v; c.undefined = v === undefined; },
        (e) => {
          c.keadaan = 'ditolak';
          c.galat = e instanceof ErrorAsli ? { Error: true, message: e.message } : { nilai: e };
        }]);
      return c;
    },
  };
  Object.defineProperty(window, '__uji', { value: alat });
})();`;

// A stand-in for WebView2's chrome.webview that records every posted message
// (as JSON would carry it) and lets the test deliver answers as "message"
// events. JSON.stringify is taken at document start, like the real
// transport's serialiser, so a page's later patches to JSON don't reach it,
// while a toJSON the page adds to a prototype still would.
export const WEBVIEW_REKAM = `(() => {
  const sasaran = new EventTarget();
  const tulis = JSON.stringify, baca = JSON.parse;
  const terkirim = [];
  const webview = {
    postMessage(pesan) { terkirim.push(baca(tulis(pesan))); },
    addEventListener(jenis, f, o) { sasaran.addEventListener(jenis, f, o); },
    removeEventListener(jenis, f, o) { sasaran.removeEventListener(jenis, f, o); },
  };
  if (!window.chrome) window.chrome = {};
  window.chrome.webview = webview;
  window.__uji.terkirim = terkirim;
  window.__uji.webview = webview;
  window.__uji.jawab = (data) => sasaran.dispatchEvent(new MessageEvent('message', { data }));
})();`;

// The stand-in for the end-to-end tests: each posted message goes through
// the binding __keHos to the headless host, and answers come back as
// "message" events, posted by sambungkanHos to whatever document the page
// shows when they arrive, as a web view posts them.
export const WEBVIEW_HOS = `(() => {
  const sasaran = new EventTarget();
  const tulis = JSON.stringify;
  window.chrome = window.chrome || {};
  window.chrome.webview = {
    postMessage(pesan) { window.__keHos(tulis(pesan)); },
    addEventListener(jenis, f, o) { sasaran.addEventListener(jenis, f, o); },
    removeEventListener(jenis, f, o) { sasaran.removeEventListener(jenis, f, o); },
  };
  window.__uji.dariHos = (data) => sasaran.dispatchEvent(new MessageEvent('message', { data }));
})();`;

// Joins the pages of a context that has the WEBVIEW_HOS stand-in to the
// headless host, as the window host joins its web view: each bridge message
// goes on with the calling frame's URL; each answer is posted to the page's
// current document; and when the page commits a new main-frame document the
// host hears of it first (a `dokumen_baru` line), so answers to the earlier
// document's requests are dropped there. The host keeps one generation, as
// one web view does: a test must not leave answers owed to one page while
// another page of the same host navigates. Returns the list of forwarded
// requests: { id (the page's), idHos, perintah, dokumen, jawaban } where
// `dokumen` counts the page's documents and `jawaban` is set when the host
// answers.
export async function sambungkanHos(konteks, hos) {
  const diteruskan = [];
  const dokumen = new WeakMap();
  const pasang = (halaman) => {
    dokumen.set(halaman, 0);
    halaman.on('framenavigated', (frame) => {
      if (frame !== halaman.mainFrame()) return;
      dokumen.set(halaman, dokumen.get(halaman) + 1);
      hos.minta({ dokumen_baru: true });
    });
  };
  konteks.on('page', pasang);
  for (const halaman of konteks.pages()) pasang(halaman);
  await konteks.exposeBinding('__keHos', ({ page, frame }, baris) => {
    const pesan = JSON.parse(baris);
    const catatan = { id: pesan.id, perintah: pesan.perintah, dokumen: dokumen.get(page) };
    diteruskan.push(catatan);
    const janji = hos.teruskan(pesan, frame.url());
    catatan.idHos = hos.nomor;
    janji.then((jawaban) => {
      catatan.jawaban = jawaban;
      return page.evaluate((data) => window.__uji.dariHos(data), jawaban);
    }).catch(() => {});  // the page has gone: the answer is lost with it
  });
  return diteruskan;
}

// A context whose pages get, in order: the test helpers, an optional
// webview stand-in and extra scripts, then the shell's document-start
// scripts (unless skrip is false).
export async function buatKonteks(peramban, teks, { webview = WEBVIEW_REKAM, sebelum = [], skrip = true, rute = {} } = {}) {
  const konteks = await peramban.newContext({ serviceWorkers: 'block' });
  const diminta = await pasangRute(konteks, rute);
  await konteks.addInitScript({ content: ALAT_UJI });
  if (webview) await konteks.addInitScript({ content: webview });
  for (const s of sebelum) await konteks.addInitScript({ content: s });
  if (skrip) for (const s of teks.skrip) await konteks.addInitScript({ content: s });
  return { konteks, diminta };
}

export const HALAMAN_KOSONG = html('<!doctype html><html><head><title>uji</title></head><body><p>uji</p></body></html>');

// A throwaway self-signed certificate for both service hosts, made at run time: the key and
// certificate as PEM, for node:https.
export function sertifikatUji() {
  const folder = mkdtempSync(join(tmpdir(), 'pelanto-uji-'));
  try {
    execFileSync('openssl', [
      'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', `/CN=${HOST_LAYANAN}`,
      '-addext', `subjectAltName=DNS:${HOST_LAYANAN},DNS:${HOST_LAYANAN_LAMA}`,
      '-keyout', join(folder, 'kunci.pem'), '-out', join(folder, 'sertifikat.pem'),
    ], { stdio: 'ignore' });
    return { key: readFileSync(join(folder, 'kunci.pem')), cert: readFileSync(join(folder, 'sertifikat.pem')) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A loopback HTTPS server with a throwaway certificate (sertifikatUji); Chromium reaches it
// through --host-resolver-rules and --ignore-certificate-errors. handler(req, res) as for
// node:https.
export async function pelayanHttps(handler) {
  const server = createServer(sertifikatUji(), handler);
  await new Promise((terima) => server.listen(0, '127.0.0.1', terima));
  return {
    port: server.address().port,
    tutup: () => new Promise((terima) => { server.closeAllConnections(); server.close(terima); }),
  };
}
