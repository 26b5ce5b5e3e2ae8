// Navigation through the real program over the WebView2 stand-in, from a service page: links
// and a server redirect away from the service are refused where the page stands, the external
// launcher gets only the addresses it may open, window.open of an address opens nothing, and a
// page message with a wrong bridge key is dropped with one line on stderr.
//
// What the launcher opens is seen through handlers registered in the test's Wine prefix for
// the schemes involved (put back as they were when the file ends): each appends the address it
// was given to a file of its own.
//
// What the stand-in cannot show here: headless Chromium refuses a service page's file: link
// itself, before any navigation event, so the program's refusal of a file: address is never
// asked for (the headless host's tests hold that decision); Chromium's popup is made and then
// closed by the stand-in, where WebView2 makes none; and headless Chromium aborts a mailto: or
// search-ms: navigation on its own, so the program's cancel of those changes nothing visible.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ASAL_LAYANAN, berkas, bukanTargetCetak, sampai, siapkan } from './program.mjs';

const folder = mkdtempSync(join(tmpdir(), 'pelanto-navigasi-'));
const keWindows = (jalur) => `Z:${jalur.replaceAll('/', '\\')}`;
const BERKAS_UJI = join(folder, 'contoh.pelantouji');
const URL_BERKAS = `file:///Z:${BERKAS_UJI}`;

// A link to each address, each a block of its own so that a click lands on it.
const TAUTAN = {
  lain: 'https://lain.contoh.test/halaman',
  port: 'https://app.pelanto.id:8443/bocor',
  alih: '/alih',
  berkas: URL_BERKAS,
  surat: 'mailto:kasir@contoh.test',
  cari: 'search-ms:query=kasir',
};
const HALAMAN = '<!doctype html><html><head><title>Layanan</title></head><body style="margin:0">' +
  Object.entries(TAUTAN).map(([id, href]) => `<a id="${id}" href="${href}" style="display:block;height:40px">${id}</a>`)
    .join('') + '</body></html>';

function layanan(req, res) {
  if (req.url === '/') {
    res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    res.end(HALAMAN);
  } else if (req.url === '/alih') {
    res.writeHead(302, { location: 'https://lain.contoh.test/dialihkan' });
    res.end();
  } else {
    res.writeHead(404);
    res.end();
  }
}

// ---------------------------------------------------------------------------
// Handlers in the prefix.

function jalankanWine(...argumen) {
  const b = berkas();
  return execFileSync(b.wine_run, [b.prefix, ...argumen], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
}

// The text of the default value of `kunci`, or null when it has none.
function nilaiBawaan(kunci) {
  try {
    return /\(Default\)\s+REG_SZ\s+(.*)$/m.exec(jalankanWine('reg', 'query', kunci, '/ve'))?.[1] ?? null;
  } catch {
    return null;
  }
}

// Imports registry text, as one file in the test's folder.
function imporReg(nama, baris) {
  const f = join(folder, nama);
  writeFileSync(f, ['Windows Registry Editor Version 5.00', '', ...baris, ''].join('\r\n'));
  jalankanWine('reg', 'import', keWindows(f));
}

const teksReg = (s) => `"${s.replaceAll('\\', '\\\\').replaceAll('"', '\\"')}"`;
const penangan = (nama) => teksReg(`C:\\windows\\system32\\cmd.exe /c >>${keWindows(join(folder, `${nama}.txt`))} echo %1`);
const PERINTAH_SURAT = 'HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command';
const PERINTAH_HTTPS = 'HKEY_CLASSES_ROOT\\https\\shell\\open\\command';

// The schemes the program may hand on, replaced; a scheme and a file type that it must not
// launch, added (Windows opens a file: address with the handler of the file's type).
let pulihkan = () => {};
function pasangPenangan() {
  const semula = [[PERINTAH_SURAT, nilaiBawaan(PERINTAH_SURAT)], [PERINTAH_HTTPS, nilaiBawaan(PERINTAH_HTTPS)]];
  pulihkan = () => imporReg('pulih.reg', [
    ...semula.flatMap(([kunci, nilai]) => (nilai === null ? [`[-${kunci}]`, ''] : [`[${kunci}]`, `@=${teksReg(nilai)}`, ''])),
    '[-HKEY_CLASSES_ROOT\\search-ms]', '', '[-HKEY_CLASSES_ROOT\\.pelantouji]', '', '[-HKEY_CLASSES_ROOT\\pelantouji.berkas]',
  ]);
  imporReg('pasang.reg', [
    `[${PERINTAH_SURAT}]`, `@=${penangan('mailto')}`, '',
    `[${PERINTAH_HTTPS}]`, `@=${penangan('https')}`, '',
    '[HKEY_CLASSES_ROOT\\search-ms]', '"URL Protocol"=""', '',
    '[HKEY_CLASSES_ROOT\\search-ms\\shell\\open\\command]', `@=${penangan('search-ms')}`, '',
    '[HKEY_CLASSES_ROOT\\.pelantouji]', '@="pelantouji.berkas"', '',
    '[HKEY_CLASSES_ROOT\\pelantouji.berkas\\shell\\open\\command]', `@=${penangan('berkas')}`,
  ]);
}

// The addresses a handler was given, in order.
function diluncurkan(nama) {
  const f = join(folder, `${nama}.txt`);
  return existsSync(f) ? readFileSync(f, 'utf8').split(/\r?\n/).map((b) => b.trim()).filter(Boolean) : [];
}

// [handler, the address Windows is given, what the handler writes]. Opened by Windows itself
// (`start` goes through ShellExecuteExW, as the program's launcher does): the handlers are
// live, so a file that holds only this line after the program ran means the program launched
// nothing there. The first console program started outside the virtual desktop takes Wine
// about 10 s, so this runs while the program starts; it is on the test's display, so that
// what Wine starts for it ends with the display.
const KENDALI = [
  ['search-ms', 'search-ms:query=kendali', 'search-ms:query=kendali'],
  ['berkas', URL_BERKAS, keWindows(BERKAS_UJI)],
];
async function bukaKendali(env) {
  const b = berkas();
  for (const [nama, alamat] of KENDALI) {
    const start = spawn(b.wine_run, [b.prefix, 'start', alamat], { env, stdio: 'ignore' });
    await new Promise((terima) => start.once('exit', terima));
    await sampai(() => diluncurkan(nama).length, { ms: 60000, pesan: `the ${nama} handler` });
  }
}

// ---------------------------------------------------------------------------

let uji, program, target, sesi, kendali;
before(async () => {
  writeFileSync(BERKAS_UJI, 'isi\n');
  pasangPenangan();
  uji = await siapkan({ layanan });
  kendali = bukaKendali(uji.layar.env);
  kendali.catch(() => {});
  await uji.layanan.mulai();
  program = await uji.mulai();
  target = await program.target();
  sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  await sesi.kirim('Network.enable');
  await sesi.nilai('window.tetap = 1');
});

after(async () => {
  await uji?.tutup();
  await kendali?.catch(() => {});
  try { pulihkan(); } finally { rmSync(folder, { recursive: true, force: true }); }
});

// A click of the mouse in the middle of the element.
async function klik(id) {
  const { x, y } = await sesi.nilai(`(() => { const r = document.getElementById('${id}').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
  for (const type of ['mousePressed', 'mouseReleased']) {
    await sesi.kirim('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }
}

// The page stays: the same document at the same address.
async function tetapDiLayanan() {
  assert.deepEqual(await sesi.nilai('[location.href, window.tetap]'), [ASAL_LAYANAN, 1]);
}

test('links and a redirect away from the service are refused where the page stands', async () => {
  await sesi.nilai(`window.klikan = []; document.addEventListener('click', (e) => klikan.push(e.target.id), true)`);
  const gagal = new Map();
  sesi.pada('Network.loadingFailed', (p) => gagal.set(p.requestId, p.errorText));
  const dokumen = [];
  sesi.pada('Network.requestWillBeSent', (p) => { if (p.type === 'Document') dokumen.push(p); });

  // [link, the address the launcher gets, the handler that gets it]. The file: link comes
  // before one that is launched, so that anything it launched would be there by then; the
  // search-ms: link comes last, as headless Chromium takes no more mouse input into the page
  // after a click on it (scripts still run).
  const KASUS = [
    ['lain', 'https://lain.contoh.test/halaman', 'https'],
    ['port', 'https://app.pelanto.id:8443/bocor', 'https'],
    ['alih', 'https://lain.contoh.test/dialihkan', 'https'],
    ['berkas'],
    ['surat', 'mailto:kasir@contoh.test', 'mailto'],
    ['cari'],
  ];
  for (const [id, alamat, nama] of KASUS) {
    const dari = dokumen.length;
    await klik(id);
    await sampai(async () => (await sesi.nilai('klikan.join()')) === id, { pesan: `the click on #${id}` });
    await sesi.nilai('klikan.length = 0');
    if (nama) await sampai(() => diluncurkan(nama).includes(alamat), { pesan: `${alamat} launched` });
    if (nama === 'https') {
      // Cancelled before anything was sent: aborted, not failed on a name or a connection.
      const d = await sampai(() => dokumen.slice(dari).find((x) => gagal.has(x.requestId)), { pesan: `#${id}'s navigation ended` });
      assert.equal(gagal.get(d.requestId), 'net::ERR_ABORTED', id);
    }
    await tetapDiLayanan();
  }

  // One more address that the program hands on, from a script: by the time it is launched,
  // whatever the clicks before it launched is too.
  await sesi.nilai(`location.href = 'mailto:kendali@contoh.test'`);
  await sampai(() => diluncurkan('mailto').includes('mailto:kendali@contoh.test'), { pesan: 'the last mailto: launched' });
  await kendali;
  for (const [nama, , tertulis] of KENDALI) assert.deepEqual(diluncurkan(nama), [tertulis], nama);
  assert.deepEqual(diluncurkan('https'),
    ['https://lain.contoh.test/halaman', 'https://app.pelanto.id:8443/bocor', 'https://lain.contoh.test/dialihkan']);
  assert.deepEqual(diluncurkan('mailto'), ['mailto:kasir@contoh.test', 'mailto:kendali@contoh.test']);
  // The service saw the request that it redirected and nothing that a refused address would
  // have reached (the service host on another port is mapped to it too).
  assert.deepEqual(uji.layanan.diminta.map((d) => d.url).filter((u) => !u.startsWith('/favicon')), ['/', '/alih']);
  await tetapDiLayanan();
});

test('window.open of an address opens nothing and returns null', async () => {
  const { targetInfo } = await uji.klien.kirim('Target.getTargetInfo', { targetId: target });
  const halamanProgram = async () => (await uji.klien.kirim('Target.getTargets')).targetInfos
    .filter((t) => t.type === 'page' && t.browserContextId === targetInfo.browserContextId).map((t) => t.targetId);
  const diminta = uji.layanan.diminta.length;
  const luncur = diluncurkan('https').length;
  for (const alamat of ['https://app.pelanto.id/dibuka', 'https://lain.contoh.test/jendela']) {
    assert.equal(await sesi.nilai(`window.open(${JSON.stringify(alamat)}, '_blank')`), null, alamat);
  }
  await sampai(async () => (await halamanProgram()).length === 1, { pesan: 'no page but the program\'s' });
  assert.deepEqual(await halamanProgram(), [target]);
  assert.deepEqual(uji.layanan.diminta.slice(diminta), []);
  assert.equal(diluncurkan('https').length, luncur);
  await tetapDiLayanan();
});

test('a page message with a wrong bridge key: no answer, one stderr line', async () => {
  const GARIS = 'Permintaan dengan kunci jembatan yang salah dibuang.';
  await sesi.nilai(`window.jawaban = []; chrome.webview.addEventListener('message', (e) => jawaban.push(e.data))`);
  const PESAN = [
    { id: 424242, perintah: 'ambil', argumen: { kunci: 'navigasi' }, kunci_jembatan: '0123456789abcdef0123456789abcdef' },
    { id: 424243, perintah: 'ambil', argumen: { kunci: 'navigasi' } },
  ];
  for (const p of PESAN) {
    const sebelum = program.stderr.length;
    await sesi.nilai(`chrome.webview.postMessage(${JSON.stringify(p)})`);
    await sampai(() => program.stderr.length > sebelum, { pesan: 'a stderr line' });
    assert.deepEqual(program.stderr.slice(sebelum), [GARIS], JSON.stringify(p));
  }
  // A call with the page's own key is answered after them; they stay unanswered.
  assert.equal(await sesi.nilai('PelantoPerangkat.ambil("navigasi")'), null);
  const jawaban = await sesi.nilai('jawaban');
  assert.equal(jawaban.length, 1, JSON.stringify(jawaban));
  assert.ok(!PESAN.some((p) => p.id === jawaban[0].id));
  assert.deepEqual(program.stderr.filter(bukanTargetCetak), [`tiruan-webview2: target ${target}`, GARIS, GARIS]);
});
