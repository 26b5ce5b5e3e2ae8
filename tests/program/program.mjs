// Harness of the end-to-end tests of the real program, pelanto-vuzoz.exe unchanged, over the
// WebView2 stand-in (tests/tiruan-webview2): a Wine virtual desktop on an X server of the
// test's own, Chromium with the service hosts mapped to a loopback HTTPS server and every
// other name to nowhere, the test's own DevTools client attached to the program's page, and
// the program started through pengamat_program.exe, which hands back its exit status and
// closes or measures its window on request.
//
// PELANTO_PROGRAM holds the paths, as JSON: {"wine_run", "prefix", "exe", "pengamat",
// "pengamat_dialog"}; CTest sets it. `env: {PENGAMAT_MINIMAL: '1'}` for Program.mulai starts the
// program minimised, as a "Minimized" shortcut does.
//
// What the stand-in cannot show: Chromium's page is not inside the program's window (bounds,
// visibility and focus reach nothing on screen); Edge's own events and error pages; the
// profile folder (Chromium keeps its own); a cancelled navigation of a scheme that makes no
// request (mailto: and the like: headless Chromium hands them to no program anyway).
import { spawn } from 'node:child_process';
import { X509Certificate, createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer as buatServerHttps } from 'node:https';
import { createServer as buatServerTcp } from 'node:net';
import { tmpdir, userInfo } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';
import { setTimeout as tidur } from 'node:timers/promises';
import { sertifikatUji } from '../browser/bantu.mjs';

export const HOST_LAYANAN = 'app.pelanto.id';
export const HOST_LAYANAN_LAMA = 'kasir.pelanto.id';
export const URL_LOKAL = 'http://vuzoz.localhost/index.html';
export const ASAL_LAYANAN = `https://${HOST_LAYANAN}/`;

// What a test process leaves running if it ends early (a failed hook, an uncaught error):
// ended by id when the process exits.
const sisa = new Set();
process.once('exit', () => {
  for (const f of sisa) { try { f(); } catch { /* already gone */ } }
});
// Ended by a signal (a time-out, Ctrl+C): the same clean-up, through the exit above.
for (const sinyal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.once(sinyal, () => process.exit(128 + 15));

export function berkas() {
  const nilai = process.env.PELANTO_PROGRAM;
  if (!nilai) {
    throw new Error('PELANTO_PROGRAM is not set: run these tests through CTest (windows preset), or set it to ' +
      '{"wine_run","prefix","exe","pengamat","pengamat_dialog"} as JSON');
  }
  return JSON.parse(nilai);
}

// The support log's files in the test prefix, oldest first (Wine's user folder is named after
// the Unix user).
export const BERKAS_CATATAN = ['pelanto-vuzoz.3.log', 'pelanto-vuzoz.2.log', 'pelanto-vuzoz.1.log', 'pelanto-vuzoz.log'];

// Every line of the support log in the test prefix, oldest first.
export function barisCatatan() {
  const folder = join(berkas().prefix, 'drive_c', 'users', userInfo().username, 'AppData', 'Local',
    'id.pelanto.vuzoz', 'log');
  return BERKAS_CATATAN.map((n) => join(folder, n)).filter(existsSync)
    .flatMap((j) => readFileSync(j, 'utf8').split('\r\n')).filter((b) => b !== '');
}

// Polls `f` until it returns a truthy value (which is returned), or fails after `ms`.
export async function sampai(f, { ms = 20000, jeda = 50, pesan = 'condition' } = {}) {
  const batas = Date.now() + ms;
  let terakhir;
  for (;;) {
    try {
      const nilai = await f();
      if (nilai) return nilai;
      terakhir = nilai;
    } catch (e) {
      terakhir = e;
    }
    if (Date.now() > batas) throw new Error(`timed out waiting for ${pesan}; last: ${terakhir?.stack ?? JSON.stringify(terakhir)}`);
    await tidur(jeda);
  }
}

export async function portBebas() {
  const s = buatServerTcp();
  await new Promise((terima) => s.listen(0, '127.0.0.1', terima));
  const { port } = s.address();
  await new Promise((terima) => s.close(terima));
  return port;
}

// ---------------------------------------------------------------------------
// The display: Xvfb and a Wine virtual desktop of the given size, with a name of its own,
// ready before anything starts in it, held by tests/aplikasi/dengan_layar.py (see there why).

const DENGAN_LAYAR = fileURLToPath(new URL('../aplikasi/dengan_layar.py', import.meta.url));

export async function bukaLayar({ lebar = 1600, tinggi = 1000 } = {}) {
  const b = berkas();
  // Its stdin is the desktop's life: closed, or this process gone, the desktop is closed.
  const penahan = spawn('python3', [DENGAN_LAYAR, '--layar', `${lebar}x${tinggi}`, b.wine_run, b.prefix],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const berakhir = new Promise((terima) => penahan.once('exit', terima));
  const baris = await Promise.race([
    new Promise((terima) => createInterface({ input: penahan.stdout }).once('line', terima)),
    berakhir.then((kode) => { throw new Error(`the desktop was not made (dengan_layar.py ended with ${kode})`); }),
  ]);
  const { display, desktop } = JSON.parse(baris);
  return {
    env: { ...process.env, DISPLAY: display }, desktop: desktop.slice(2), lebar, tinggi,
    async tutup() {
      penahan.stdin.end();
      await berakhir;
    },
  };
}

// ---------------------------------------------------------------------------
// Chromium on a fixed DevTools port, so that it can be restarted where the program looks.

export class Chromium {
  // `spki`: the service certificate's key hash; given, Chromium trusts that key alone instead
  // of ignoring every certificate error, so that another certificate is refused.
  constructor({ portHttps, port, spki }) {
    this.portHttps = portHttps;
    this.port = port;
    this.spki = spki;
    this.folder = mkdtempSync(join(tmpdir(), 'pelanto-chromium-'));
    this.proses = null;
  }

  static async buka({ portHttps, spki }) {
    const c = new Chromium({ portHttps, port: await portBebas(), spki });
    await c.mulai();
    return c;
  }

  get alamat() { return `127.0.0.1:${this.port}`; }

  async mulai() {
    // Every other name is unknown; loopback stays reachable, so that a listener there sees
    // whatever a page manages to send it.
    const peta = `MAP ${HOST_LAYANAN} 127.0.0.1:${this.portHttps}, MAP ${HOST_LAYANAN_LAMA} 127.0.0.1:${this.portHttps}, ` +
      'MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost';
    this.proses = spawn('/usr/bin/chromium', [
      '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-sync', '--disable-quic',
      `--remote-debugging-port=${this.port}`, `--user-data-dir=${this.folder}`,
      '--disable-background-networking', '--disable-component-update',
      this.spki ? `--ignore-certificate-errors-spki-list=${this.spki}` : '--ignore-certificate-errors',
      `--host-resolver-rules=${peta}`,
      // The service hosts are mapped to loopback here, while the local page, answered by the
      // program, has no address of its own: Chromium would ask the user before letting it
      // reach the loopback space. In the field the service is a public address.
      '--disable-features=LocalNetworkAccessChecks',
      'about:blank',
    ], { stdio: 'ignore', detached: true });
    const pid = this.proses.pid;
    const bunuh = () => process.kill(-pid, 'SIGKILL');
    sisa.add(bunuh);
    const selesai = new Promise((terima) => this.proses.once('exit', () => { sisa.delete(bunuh); terima(); }));
    this.selesai = selesai;
    await sampai(async () => {
      if (this.proses.exitCode !== null) throw new Error('Chromium ended while starting');
      const r = await fetch(`http://${this.alamat}/json/version`);
      return r.ok && (await r.json()).webSocketDebuggerUrl;
    }, { ms: 30000, jeda: 100, pesan: 'Chromium\'s DevTools endpoint' });
  }

  // Ends Chromium and every process it started, at once (the browser process exiting).
  async hentikan() {
    if (!this.proses || this.proses.exitCode !== null || this.proses.signalCode !== null) return;
    try { process.kill(-this.proses.pid, 'SIGKILL'); } catch { /* already gone */ }
    await this.selesai;
  }

  // Chromium again on the same port; the profile is started afresh.
  async mulaiUlang() {
    await this.hentikan();
    rmSync(this.folder, { recursive: true, force: true });
    this.folder = mkdtempSync(join(tmpdir(), 'pelanto-chromium-'));
    await this.mulai();
  }

  async klien() {
    const r = await fetch(`http://${this.alamat}/json/version`);
    return KlienCdp.sambung((await r.json()).webSocketDebuggerUrl);
  }

  // The page targets that exist now.
  async halaman() {
    const r = await fetch(`http://${this.alamat}/json/list`);
    return (await r.json()).filter((t) => t.type === 'page');
  }

  async tutup() {
    await this.hentikan();
    rmSync(this.folder, { recursive: true, force: true });
  }
}

// ---------------------------------------------------------------------------
// The test's own DevTools client (flat sessions on one browser connection).

export class KlienCdp {
  static sambung(url) {
    return new Promise((terima, tolak) => {
      const ws = new WebSocket(url);
      ws.onopen = () => terima(new KlienCdp(ws));
      ws.onerror = () => tolak(new Error(`cannot connect to ${url}`));
    });
  }

  constructor(ws) {
    this.ws = ws;
    this.nomor = 0;
    this.menunggu = new Map();
    this.pendengar = new Set();
    ws.onmessage = (e) => {
      const pesan = JSON.parse(e.data);
      if (pesan.id !== undefined) {
        const t = this.menunggu.get(pesan.id);
        this.menunggu.delete(pesan.id);
        if (t) pesan.error ? t.tolak(new Error(`${t.metode}: ${pesan.error.message}`)) : t.terima(pesan.result);
        return;
      }
      for (const f of [...this.pendengar]) f(pesan);
    };
    ws.onclose = () => {
      for (const t of this.menunggu.values()) t.tolak(new Error(`${t.metode}: connection closed`));
      this.menunggu.clear();
    };
  }

  kirim(metode, params = {}, sessionId) {
    const id = ++this.nomor;
    return new Promise((terima, tolak) => {
      this.menunggu.set(id, { terima, tolak, metode });
      this.ws.send(JSON.stringify({ id, method: metode, params, ...(sessionId ? { sessionId } : {}) }));
    });
  }

  // Calls f(params) for every event `metode` of the session; returns the call that stops it.
  pada(metode, f, sessionId) {
    const p = (pesan) => { if (pesan.method === metode && pesan.sessionId === sessionId) f(pesan.params); };
    this.pendengar.add(p);
    return () => this.pendengar.delete(p);
  }

  // The next event `metode` of the session whose params satisfy `cocok`.
  tunggu(metode, { cocok = () => true, sessionId, ms = 20000 } = {}) {
    return new Promise((terima, tolak) => {
      const waktu = setTimeout(() => { lepas(); tolak(new Error(`no ${metode} within ${ms} ms`)); }, ms);
      const lepas = this.pada(metode, (p) => {
        if (!cocok(p)) return;
        clearTimeout(waktu);
        lepas();
        terima(p);
      }, sessionId);
    });
  }

  // A session on the target: the program's page.
  async lampirkan(targetId) {
    const { sessionId } = await this.kirim('Target.attachToTarget', { targetId, flatten: true });
    return new SesiHalaman(this, sessionId);
  }

  tutup() { this.ws.close(); }
}

export class SesiHalaman {
  constructor(klien, sessionId) {
    this.klien = klien;
    this.sessionId = sessionId;
  }

  kirim(metode, params = {}) { return this.klien.kirim(metode, params, this.sessionId); }
  pada(metode, f) { return this.klien.pada(metode, f, this.sessionId); }
  tunggu(metode, opsi = {}) { return this.klien.tunggu(metode, { ...opsi, sessionId: this.sessionId }); }

  // The value of an expression in the page's main frame (promises awaited).
  async nilai(ekspresi) {
    const { result, exceptionDetails } = await this.kirim('Runtime.evaluate',
      { expression: ekspresi, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${ekspresi}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the main frame shows `url` and its document has loaded.
  sampaiDi(url, opsi = {}) {
    return sampai(async () => (await this.nilai('[location.href, document.readyState]')).join() === `${url},complete`,
      { pesan: `the page at ${url}`, ...opsi });
  }
}

// ---------------------------------------------------------------------------
// Servers on loopback.

// The service: HTTPS with a throwaway self-signed certificate for both service hosts, on a
// port given in advance (Chromium maps the hosts to it when it starts). `mulai()` listens,
// `tutup()` stops; `diminta` records every request.
export class Layanan {
  constructor(handler, { port }) {
    this.tls = sertifikatUji();
    this.port = port;
    this.handler = handler;
    this.diminta = [];
    this.server = null;
  }

  static async buat(handler) { return new Layanan(handler, { port: await portBebas() }); }

  async mulai() {
    this.server = buatServerHttps(this.tls, (req, res) => {
      this.diminta.push({ url: req.url, host: req.headers.host, agen: req.headers['user-agent'] });
      this.handler(req, res);
    });
    await new Promise((terima) => this.server.listen(this.port, '127.0.0.1', terima));
  }

  async tutup() {
    if (!this.server) return;
    const s = this.server;
    this.server = null;
    s.closeAllConnections();
    await new Promise((terima) => s.close(terima));
  }
}

// A port that takes connections and never answers: a probe to it stays outstanding until
// the connections are dropped.
export async function penahan(port) {
  const soket = new Set();
  const s = buatServerTcp((k) => { soket.add(k); k.on('error', () => {}); });
  await new Promise((terima) => s.listen(port, '127.0.0.1', terima));
  return {
    async tutup() {
      for (const k of soket) k.destroy();
      await new Promise((terima) => s.close(terima));
    },
  };
}

// ---------------------------------------------------------------------------
// The program.

const BARIS_TARGET = /^tiruan-webview2: target (\S+)$/;

export class Program {
  // Starts the program in the desktop, through pengamat_program.exe, over the stand-in that
  // talks to `chromium`. `gagal`: TIRUAN_WEBVIEW2_GAGAL. `env`: more variables.
  static async mulai({ layar, chromium, gagal, env = {} }) {
    const p = new Program();
    await p.#mulai({ layar, chromium, gagal, env });
    return p;
  }

  async #mulai({ layar, chromium, gagal, env }) {
    const b = berkas();
    this.stderr = [];
    this.laporan = [];
    this.pengamat = new Set();
    this.tamat = false;
    const kabari = () => { for (const f of [...this.pengamat]) f(); };
    // The helper reports, and takes commands, over a connection to us: a program that
    // explorer starts in a desktop does not get our standard input.
    this.kendali = null;
    const tersambung = new Promise((terima) => {
      this.server = buatServerTcp((soket) => {
        this.server.close();
        this.kendali = soket;
        soket.on('error', () => {});
        createInterface({ input: soket }).on('line', (baris) => {
          try { this.laporan.push(JSON.parse(baris)); } catch { this.stderr.push(`(pengamat) ${baris}`); }
          kabari();
        });
        terima({ tutup: new Promise((tutup) => soket.once('close', tutup)) });
      });
    });
    await new Promise((terima) => this.server.listen(0, '127.0.0.1', terima));
    this.mulaiPada = performance.now();
    this.proses = spawn(b.wine_run, [layar.prefix ?? b.prefix, ...layar.desktop, b.pengamat, String(this.server.address().port), b.exe], {
      env: {
        ...layar.env,
        ...(chromium ? { TIRUAN_WEBVIEW2_CDP: chromium.alamat } : {}),
        ...(gagal ? { TIRUAN_WEBVIEW2_GAGAL: gagal } : {}),
        ...env,
      },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    // The explorer that starts the helper in an existing desktop may return at once, while
    // the helper and the program still hold our stderr pipe.
    const stderrTutup = new Promise((terima) => this.proses.stderr.once('close', terima));
    createInterface({ input: this.proses.stderr }).on('line', (baris) => { this.stderr.push(baris); kabari(); });
    // How the launcher (wine, explorer /desktop) ended, for a helper that never connects.
    let peluncur = 'still running';
    this.proses.once('exit', (kode, sinyal) => { peluncur = sinyal ? `ended by ${sinyal}` : `ended with status ${kode}`; });
    this.proses.once('error', (e) => { peluncur = `not started: ${e.message}`; });
    const kendaliTutup = await Promise.race([tersambung, tidur(120000, null, { ref: false })]);
    if (!kendaliTutup) {
      this.tamat = true;
      this.server.close();  // a listener left open would keep the test process from ending
      throw new Error(`pengamat_program did not connect within 120 s; its launcher ${peluncur}; ` +
        `stderr:\n${this.stderr.join('\n')}`);
    }
    this.berakhir = kendaliTutup.tutup.then(() => Promise.race([stderrTutup, tidur(5000, null, { ref: false })]))
      .then(() => { this.tamat = true; kabari(); });
  }

  // Resolves with f()'s first truthy value, checked whenever the program writes a line.
  #tunggu(f, ms, pesan) {
    return new Promise((terima, tolak) => {
      const cek = () => {
        const nilai = f();
        if (nilai === undefined || nilai === null || nilai === false) {
          if (this.tamat) selesai(new Error(`program ended while waiting for ${pesan}; stderr:\n${this.stderr.join('\n')}`));
          return;
        }
        selesai(null, nilai);
      };
      const waktu = setTimeout(() => selesai(new Error(`timed out waiting for ${pesan}; stderr:\n${this.stderr.join('\n')}`)), ms);
      const selesai = (galat, nilai) => {
        clearTimeout(waktu);
        this.pengamat.delete(cek);
        galat ? tolak(galat) : terima(nilai);
      };
      this.pengamat.add(cek);
      cek();
    });
  }

  // The id of the n-th page target the stand-in made (0: the first; a new environment after
  // a browser failure makes another).
  target(n = 0, ms = 60000) {
    return this.#tunggu(() => this.stderr.map((b) => BARIS_TARGET.exec(b)?.[1]).filter(Boolean)[n], ms, `target #${n}`);
  }

  // Waits for a stderr line that matches `pola`.
  barisStderr(pola, ms = 30000) {
    return this.#tunggu(() => this.stderr.find((b) => pola.test(b)), ms, `a stderr line ${pola}`);
  }

  async #perintah(teks, kunci, ms = 20000) {
    const dari = this.laporan.length;
    this.kendali.write(`${teks}\n`);
    const l = await this.#tunggu(() => this.laporan.slice(dari).find((x) => kunci in x), ms, `"${teks}" answered`);
    return l[kunci];
  }

  // The main window: {judul, kotak, klien, berbingkai, maksimal, monitor, kerja, dpi, minimal,
  // depan}, or null.
  jendela() { return this.#perintah('jendela', 'jendela'); }
  // The customer's display window, as jendela() reports the main one (with alat, tanpa_aktif
  // and terlihat), or null.
  layar() { return this.#perintah('layar', 'layar'); }
  // Makes the display window not topmost, as another topmost window would; true when done.
  turunkanLayar() { return this.#perintah('turunkan_layar', 'turunkan_layar'); }
  // A child window over the display (as the web view's), a click and a key sent at it:
  // {klik, tombol, depan} (see pengamat_program.cpp), or null without a display.
  klikLayar() { return this.#perintah('klik_layar', 'klik_layar'); }
  // The print view's window, as layar() reports the display's, or null.
  cetak() { return this.#perintah('cetak', 'cetak'); }
  // Moves the print view's window onto the screen and tells it the monitors changed, as
  // Windows does; true when done.
  geserCetak() { return this.#perintah('geser_cetak', 'geser_cetak'); }
  // Minimises the main window and tells the windows it owns as Windows does
  // (WM_SHOWWINDOW, SW_PARENTCLOSING): how many were told, -1 when it could not be asked.
  kecilkanSepertiWindows() { return this.#perintah('kecilkan_windows', 'dimiliki'); }
  // Minimises or restores the main window as its caption buttons do; true when asked.
  kecilkan() { return this.#perintah('kecilkan', 'tampil'); }
  pulihkan() { return this.#perintah('pulihkan', 'tampil'); }
  // Posts WM_CLOSE to the main window; true when posted.
  tutup() { return this.#perintah('tutup', 'tutup'); }
  // Shows a window of the helper's own in front of the program's; true when it is in front.
  lain() { return this.#perintah('lain', 'lain'); }
  // Suspends the program's UI thread, as if it hung, and resumes it; true when done.
  bekukan() { return this.#perintah('bekukan', 'bekukan'); }
  cairkan() { return this.#perintah('cairkan', 'cairkan'); }
  // Windows' (Wine's) judgement that the main window is hung; null without a window.
  macet() { return this.#perintah('macet', 'macet'); }
  // The program's task dialog once it shows, read and closed by its button with id 1:
  // {judul, anak: [{kelas, id, teks}], ikon}, or null when none showed within 60 s.
  dialog() { return this.#perintah('dialog', 'dialog', 70000); }

  // The exit status, once the program has ended.
  async selesai(ms = 60000) {
    const l = await this.#tunggu(() => this.laporan.find((x) => 'kode_keluar' in x), ms, 'the program to end');
    await this.berakhir;
    return l.kode_keluar;
  }

  // The program's counters as Windows reports them: {privat, kerja, handle, gdi, user, utas,
  // jendela} (see pengamat_program.cpp).
  ukur() { return this.#perintah('ukur', 'ukur'); }

  // Ends the program at once if it still runs (cleaning up after a failing test).
  async akhiri() {
    if (this.tamat || !this.kendali) return;
    this.kendali.write('akhiri\n');
    await Promise.race([this.berakhir, tidur(15000, null, { ref: false })]);
  }
}

// Everything one test needs: the desktop (`lebar` x `tinggi`), the service (not listening
// until its mulai()), Chromium, a DevTools client. `tutup()` ends them all, programs too.
// `sertifikatKetat`: Chromium refuses any certificate of the service but its own (Chromium).
export async function siapkan({ lebar, tinggi, layanan = (req, res) => res.end('ok'), sertifikatKetat = false } = {}) {
  const layar = await bukaLayar({ lebar, tinggi });
  const svc = await Layanan.buat(layanan);
  const spki = sertifikatKetat
    ? createHash('sha256').update(new X509Certificate(svc.tls.cert).publicKey.export({ type: 'spki', format: 'der' }))
      .digest('base64')
    : undefined;
  const chromium = await Chromium.buka({ portHttps: svc.port, spki });
  const program = [];
  const uji = {
    layar, layanan: svc, chromium, klien: await chromium.klien(),
    // Starts the program: see Program.mulai for the options.
    async mulai(opsi = {}) {
      const p = await Program.mulai({ layar, chromium, ...opsi });
      program.push(p);
      return p;
    },
    // Chromium ends at once (the browser process exiting) and starts again on the same
    // port, where the stand-in connects for a new environment; `klien` is connected afresh.
    async mulaiUlangChromium() {
      try { uji.klien.tutup(); } catch { /* already closed */ }
      await chromium.mulaiUlang();
      uji.klien = await chromium.klien();
    },
    async tutup() {
      for (const p of program) await p.akhiri();
      try { uji.klien.tutup(); } catch { /* already closed */ }
      await chromium.tutup();
      await svc.tutup();
      await layar.tutup();
    },
  };
  return uji;
}

// A service answering `/` with the page `html` and any other path with 404; `semuaJalur`,
// every path with the page.
export function halamanLayanan(html, { semuaJalur = false } = {}) {
  return (req, res) => {
    const ada = semuaJalur || req.url === '/';
    res.writeHead(ada ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
    res.end(ada ? html : '');
  };
}

// Starts `uji`'s service and the program, and waits (up to a minute) for its page to be the
// service: the program and a session of that page.
export async function bukaDiLayanan(uji) {
  await uji.layanan.mulai();
  const program = await uji.mulai();
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  return { program, sesi };
}

// Calls a method of PelantoPerangkat in the page of `sesi`: {nilai} when its promise fulfils
// ({} for undefined), {galat} with the Error's message when it rejects.
export function panggilPerangkat(sesi, metode, ...argumen) {
  return sesi.nilai(`PelantoPerangkat.${metode}(...${JSON.stringify(argumen)}).then(
    (nilai) => ({ nilai }),
    (e) => ({ galat: e instanceof Error ? e.message : ['not an Error', e] }))`);
}

// What the failure dialog shows, from a dialog report: its title, its texts (the main
// instruction and the content) and its buttons, and whether it shows an icon.
export function isiDialog(dialog) {
  if (!dialog) return null;
  return {
    judul: dialog.judul,
    teks: dialog.anak.filter((a) => a.kelas !== 'Button' && a.teks).map((a) => a.teks),
    tombol: dialog.anak.filter((a) => a.kelas === 'Button').map((a) => [a.id, a.teks]),
    ikon: dialog.ikon,
  };
}

// The failure dialog for `sebab`, the reason as the cashier reads it.
export function dialogGagal(sebab) {
  return { judul: 'Pelanto Vuzoz', teks: ['Pelanto Vuzoz gagal dijalankan', sebab], tombol: [[1, 'Tutup']], ikon: true };
}

// pengamat_dialog.exe (tests/aplikasi) in the desktop: starts the program, reads the "Error"
// task dialog and presses `aksi` ("ok"); resolves with its report and the program's stderr.
export function denganPengamatDialog({ layar, chromium, gagal, aksi = 'ok' }) {
  return laporanPembantu({ layar, chromium, gagal, argumen: [berkas().pengamat_dialog, aksi, berkas().exe], kunci: '"kode_keluar"' });
}

// pengamat_instans.exe (tests/program) in the desktop: `cara` "serentak" or "berurutan", `n`
// launches of the program; resolves with its report and the programs' stderr.
export function denganPengamatInstans({ layar, chromium, cara, n }) {
  const b = berkas();
  return laporanPembantu({ layar, chromium, argumen: [b.pengamat_instans, cara, String(n), b.exe], kunci: '"kode_keluar"', ms: 300000 });
}

// A helper in the desktop whose report is its last line on stdout, a JSON object holding `kunci`.
async function laporanPembantu({ layar, chromium, gagal, argumen, kunci, ms = 180000 }) {
  const b = berkas();
  const proses = spawn(b.wine_run, [b.prefix, ...layar.desktop, ...argumen], {
    env: {
      ...layar.env,
      ...(chromium ? { TIRUAN_WEBVIEW2_CDP: chromium.alamat } : {}),
      ...(gagal ? { TIRUAN_WEBVIEW2_GAGAL: gagal } : {}),
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  // The report is the helper's last line. Read until it has come (or both streams closed),
  // never only until they close: a driver host that Wine starts meanwhile can inherit the
  // pipes and keep them open for good, and the process that started the helper in the
  // desktop may end before the helper does.
  const teks = { stdout: '', stderr: '' };
  let selesai;
  const sudah = new Promise((terima) => { selesai = terima; });
  const adaLaporan = () => teks.stdout.split('\n').slice(0, -1).some((b) => b.startsWith('{') && b.includes(kunci));
  proses.stdout.on('data', (d) => { teks.stdout += d; if (adaLaporan()) selesai(); });
  proses.stderr.on('data', (d) => { teks.stderr += d; });
  const tutup = (aliran) => new Promise((terima) => aliran.once('close', terima));
  Promise.all([tutup(proses.stdout), tutup(proses.stderr)]).then(selesai);
  await Promise.race([sudah, tidur(ms, null, { ref: false })]);
  // The program's own stderr comes through the helper before its report; a moment for the rest.
  // Pipes a driver host still holds stay open (closing them could end it) but keep nothing waiting.
  await tidur(200);
  proses.stdout.unref();
  proses.stderr.unref();
  proses.unref();
  const { stdout, stderr } = teks;
  const baris = stdout.split('\n').filter((b) => b.startsWith('{'));
  if (!baris.length) throw new Error(`${argumen[0]} gave no report; stdout ${stdout}; stderr ${stderr}`);
  return { laporan: JSON.parse(baris.at(-1)), stderr };
}
