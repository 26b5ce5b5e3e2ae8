// The stand-in's own tests: its host (tuan_rumah.cpp) drives it under Wine as a program
// would, against Debian's Chromium. What these cannot show: Edge itself (its print pipeline,
// drivers, its routing of keys, its permission prompts); they check the stand-in's mapping of
// WebView2's calls onto Chromium's DevTools protocol.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { Chromium, portBebas, sampai } from '../../program/program.mjs';
import { TuanRumah, antreCups } from './tuan_rumah.mjs';
import { pelayanHttps } from '../../browser/bantu.mjs';

const S_OK = '0x00000000';
const E_INVALIDARG = '0x80070057';
const E_NOINTERFACE = '0x80004002';
const E_ABORT = '0x80004004';
const E_ACCESSDENIED = '0x80070005';
const CETAK = { berhasil: 0, printer_tidak_ada: 1, galat_lain: 2 };
const RENDER_PROCESS_EXITED = 1;
const OPERATION_CANCELED = 14;

const nilai = async (t, v, ekspresi) => {
  const j = await t.kirim('cdp', { v, metode: 'Runtime.evaluate', parameter: JSON.stringify({ expression: ekspresi, returnByValue: true }) });
  assert.equal(j.hr, S_OK, JSON.stringify(j));
  return JSON.parse(j.hasil).result.value;
};

// A web view v with every event reported, its document made by NavigateToString and loaded.
async function tampilan(t, v, html, daftar = {}) {
  assert.equal((await t.kirim('pengendali', { v })).hr, S_OK);
  assert.equal((await t.kirim('daftar', { v, ...daftar })).hr, S_OK);
  if (html === undefined) return;
  const sejak = t.acara.length;
  assert.equal((await t.kirim('teks', { v, html })).hr, S_OK);
  return t.tunggu((a) => a.acara === 'NavigationCompleted' && a.v === v, sejak);
}

let chromium;
before(async () => { chromium = await Chromium.buka({ portHttps: await portBebas() }); });
after(async () => { await chromium?.tutup(); });

describe('two web views of one environment', () => {
  let t;
  before(async () => {
    t = await TuanRumah.mulai(chromium.alamat);
    assert.equal((await t.kirim('lingkungan')).hr, S_OK);
  });
  after(async () => { await t?.tutup(); });

  test('each has its own document, DevTools session and crash', async () => {
    const [a, b] = await Promise.all([
      tampilan(t, 'a', '<title>A</title><p>satu'),
      tampilan(t, 'b', '<title>B</title><p>dua #%20 é'),
    ]);
    // NavigateToString's document reads as about:blank, as in WebView2.
    for (const s of [a, b]) assert.deepEqual([s.berhasil, s.sumber], [true, 'about:blank']);
    assert.equal(await nilai(t, 'a', 'document.title'), 'A');
    // The text arrives whole: signs a URL would take apart, and text beyond ASCII.
    assert.equal(await nilai(t, 'b', 'document.body.textContent'), 'dua #%20 é');

    // DevTools' answers as WebView2 hands them: the result object, or E_INVALIDARG with the error.
    const salah = await t.kirim('cdp', { v: 'a', metode: 'Tidak.ada', parameter: '{}' });
    assert.equal(salah.hr, E_INVALIDARG);
    assert.match(JSON.parse(salah.hasil).message, /Tidak\.ada.*found/);
    assert.equal((await t.kirim('cdp', { v: 'a', metode: 'Runtime.evaluate', parameter: '[1' })).hr, E_INVALIDARG);

    const sejak = t.acara.length;
    t.kirim('cdp', { v: 'b', metode: 'Page.crash', parameter: '{}' }).catch(() => {});  // a crashed page answers nothing
    const gagal = await t.tunggu((x) => x.acara === 'ProcessFailed', sejak);
    assert.deepEqual([gagal.v, gagal.jenis], ['b', RENDER_PROCESS_EXITED]);
    // The other view lives on and heard nothing.
    assert.equal(await nilai(t, 'a', '1 + 1'), 2);
    assert.deepEqual(t.acara.slice(sejak).filter((x) => x.acara === 'ProcessFailed').map((x) => x.v), ['b']);
  });

  test('navigations after the document\'s own are cancelled, and dialogs answered by the handler', async () => {
    const html = `<script>
      document.title = String(confirm('yakin?')) + ':' + String(prompt('nama', 'awal'));
      addEventListener('load', () => setTimeout(() => { location.href = 'https://app.pelanto.id/lain'; }, 0));
    </script>`;
    // Default dialogs off: the event decides; without Accept a dialog is dismissed.
    assert.equal((await t.kirim('pengendali', { v: 'c' })).hr, S_OK);
    assert.equal((await t.kirim('daftar', { v: 'c', batal_setelah: 1 })).hr, S_OK);
    assert.equal((await t.kirim('pengaturan', { v: 'c', nama: 'AreDefaultScriptDialogsEnabled', nilai: false })).hr, S_OK);
    const sejak = t.acara.length;
    assert.equal((await t.kirim('teks', { v: 'c', html })).hr, S_OK);
    const batal = await t.tunggu((x) => x.v === 'c' && x.acara === 'NavigationStarting' && x.batal, sejak);
    assert.match(batal.uri, /^https:\/\/app\.pelanto\.id\/lain/);
    const selesai = await t.tunggu((x) => x.v === 'c' && x.acara === 'NavigationCompleted' && x.id === batal.id, sejak);
    assert.deepEqual([selesai.berhasil, selesai.galat], [false, OPERATION_CANCELED]);
    assert.equal(await nilai(t, 'c', 'document.title'), 'false:null');
    assert.equal(await nilai(t, 'c', 'location.protocol'), 'data:');
    assert.deepEqual(t.acara.slice(sejak).filter((x) => x.acara === 'ScriptDialogOpening').map((x) => [x.jenis, x.pesan]),
      [[1, 'yakin?'], [2, 'nama']]);

    // Accepted, with the handler's text.
    assert.equal((await t.kirim('pengendali', { v: 'd' })).hr, S_OK);
    assert.equal((await t.kirim('daftar', { v: 'd', terima_dialog: true, teks_prompt: 'Budi' })).hr, S_OK);
    assert.equal((await t.kirim('pengaturan', { v: 'd', nama: 'AreDefaultScriptDialogsEnabled', nilai: false })).hr, S_OK);
    const d = t.acara.length;
    await t.kirim('teks', { v: 'd', html: html.replace(/addEventListener.*\n/, '') });
    await t.tunggu((x) => x.v === 'd' && x.acara === 'NavigationCompleted', d);
    assert.equal(await nilai(t, 'd', 'document.title'), 'true:Budi');

    // A download the handler cancels is stopped (DownloadStarting on ICoreWebView2_4).
    const u = t.acara.length;
    await nilai(t, 'd', `(() => { const a = document.createElement('a'); a.href = 'data:text/plain,isi';
      a.download = 'struk.txt'; document.body.append(a); a.click(); return 1; })()`);
    await t.tunggu((x) => x.v === 'd' && x.acara === 'DownloadStarting', u);
    await sampai(() => /unduhan \{"batal":true,"url":"data:text\/plain,isi"\}/.test(t.stderr), { pesan: 'the cancelled download' });

    // Over 2 MiB is refused, as WebView2 refuses it.
    assert.equal((await t.kirim('teks', { v: 'd', html: 'x'.repeat(2 * 1024 * 1024 + 1) })).hr, E_INVALIDARG);
  });
});

describe('Print to a Windows printer', () => {
  let t;
  let antre;
  let folder;
  before(async () => {
    antre = await antreCups('tiruan');  // before the host starts: Wine reads the queues then
    folder = mkdtempSync(join(tmpdir(), 'tiruan-cetak-'));
    t = await TuanRumah.mulai(chromium.alamat);
    assert.equal((await t.kirim('lingkungan')).hr, S_OK);
    await tampilan(t, 'p', '<title>Nota</title><style>body{background:#eee}</style><h1>Struk Uji 4821</h1><p>Rp 125.000</p>');
  });
  after(async () => {
    await t?.tutup();
    await antre?.hapus();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  // The page's size in points, within Chromium's rounding.
  const ukuran = (info, lebar, tinggi) => {
    const [, w, h] = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/);
    assert.ok(Math.abs(w - lebar) < 1.5 && Math.abs(h - tinggi) < 1.5, `${w} x ${h} is not ${lebar} x ${tinggi}`);
  };
  const pdfinfo = (data) => {
    const jalur = join(folder, `job${Math.random()}.pdf`);
    writeFileSync(jalur, data);
    return { info: execFileSync('pdfinfo', [jalur]).toString(), teks: execFileSync('pdftotext', [jalur, '-']).toString() };
  };

  test('the page as a PDF of the paper asked, one RAW job, copies written one after another', async () => {
    const j = await t.kirim('cetak', { v: 'p', printer: antre.nama, lebar: 5.83, tinggi: 8.27, margin: 0.39 });
    assert.deepEqual([j.hr, j.status, j.tolak], [S_OK, CETAK.berhasil, []]);
    const satu = await antre.job(1);
    const { info, teks } = pdfinfo(satu);
    ukuran(info, 419.76, 595.44);  // A5 in points
    assert.match(teks, /Struk Uji 4821/);
    assert.match(teks, /Rp 125\.000/);

    const lanskap = await t.kirim('cetak', { v: 'p', printer: antre.nama, lebar: 5.83, tinggi: 8.27, lanskap: true, salinan: 2 });
    assert.deepEqual([lanskap.hr, lanskap.status], [S_OK, CETAK.berhasil]);
    const dua = (await antre.job(2)).toString('latin1');
    const salinan = dua.split('%%EOF').filter((s) => s.includes('%PDF'));
    assert.equal(salinan.length, 2);
    ukuran(pdfinfo(Buffer.from(`${salinan[0]}%%EOF\n`, 'latin1')).info, 595.44, 419.76);
  });

  test('a table of failures, each with WebView2\'s status', async () => {
    const kasus = [
      ['an unknown printer', { printer: 'tidak_ada_printer_ini' }, S_OK, CETAK.printer_tidak_ada],
      ['margins wider than the paper', { printer: antre.nama, lebar: 2, tinggi: 2, margin: 1.5 }, E_INVALIDARG, CETAK.galat_lain],
    ];
    for (const [nama, isi, hr, status] of kasus) {
      const j = await t.kirim('cetak', { v: 'p', ...isi });
      assert.deepEqual([j.hr, j.status], [hr, status], nama);
    }
    // Out-of-range settings are refused where they are put.
    assert.deepEqual((await t.kirim('cetak', { v: 'p', printer: 'tidak_ada_printer_ini', salinan: 0, lebar: -1 })).tolak,
      ['lebar', 'salinan']);
    // One print at a time: the second, asked while the first runs, is aborted.
    const [pertama, kedua] = await Promise.all([
      t.kirim('cetak', { v: 'p', printer: antre.nama }),
      t.kirim('cetak', { v: 'p', printer: antre.nama }),
    ]);
    assert.deepEqual([pertama.status, kedua.hr, kedua.status], [CETAK.berhasil, E_ABORT, CETAK.galat_lain]);
  });
});

describe('switches for the program\'s failure tests', () => {
  test('a runtime from before printing refuses ICoreWebView2_16 and the print settings', async () => {
    const t = await TuanRumah.mulai(chromium.alamat, { TIRUAN_WEBVIEW2_TANPA_CETAK: '1' });
    try {
      assert.equal((await t.kirim('lingkungan')).hr, S_OK);
      await tampilan(t, 'a');
      const qi = {};
      for (const a of ['16', '11', '4', 'lingkungan6']) qi[a] = (await t.kirim('qi', { v: 'a', antarmuka: a })).hr;
      assert.deepEqual(qi, { 16: E_NOINTERFACE, 11: S_OK, 4: S_OK, lingkungan6: E_NOINTERFACE });
    } finally {
      await t.tutup();
    }
  });

  test('DevTools refused by policy; the preview drawn at the controller\'s size, never while hidden', async () => {
    const t = await TuanRumah.mulai(chromium.alamat, { TIRUAN_WEBVIEW2_TANPA_DEVTOOLS: '1' });
    try {
      assert.equal((await t.kirim('lingkungan')).hr, S_OK);
      await tampilan(t, 'a', '<body style="margin:0;background:#000">');
      const cdp = await t.kirim('cdp', { v: 'a', metode: 'Runtime.evaluate', parameter: '{"expression":"1"}' });
      assert.equal(cdp.hr, E_ACCESSDENIED);
      assert.equal((await t.kirim('qi', { v: 'a', antarmuka: 'pengendali3' })).hr, S_OK);
      // 576 device px at 2.1167 per CSS px: a layout 272 CSS px wide, drawn 576 × 100.
      const { hr, lebar, tinggi } = await t.kirim('pratinjau', { v: 'a', lebar: 576, tinggi: 100, skala: 576 / 272, terlihat: true });
      assert.deepEqual({ hr, lebar, tinggi }, { hr: S_OK, lebar: 576, tinggi: 100 });
      // Hidden: the preview is withheld (its answer never comes; the stand-in says so).
      t.kirim('pratinjau', { v: 'a', lebar: 576, tinggi: 100, skala: 2, terlihat: false }).catch(() => {});
      await sampai(() => /drawing withheld: IsVisible false/.test(t.stderr), { pesan: 'the withheld preview' });
    } finally {
      await t.tutup();
    }
  });

  test('nothing drawn while the screen is locked, unless the browser runs without occlusion tracking', async () => {
    const BEBAS = { WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS: '--disable-features=CalculateNativeWinOcclusion' };
    // The host's window is message-only (it has no display): the hidden-window and
    // off-monitor rules are the program's end-to-end tests'.
    for (const [env, tergambar] of [[{}, true], [{ TIRUAN_WEBVIEW2_LAYAR_TERKUNCI: '1' }, false],
      [{ ...BEBAS, TIRUAN_WEBVIEW2_LAYAR_TERKUNCI: '1' }, true]]) {
      const nama = JSON.stringify(env);
      const t = await TuanRumah.mulai(chromium.alamat, env);
      try {
        assert.equal((await t.kirim('lingkungan')).hr, S_OK);
        await tampilan(t, 'a', '<body style="margin:0;background:#000">');
        const gambar = [
          t.kirim('cdp', { v: 'a', metode: 'Page.captureScreenshot', parameter: '{}' }),
          t.kirim('pratinjau', { v: 'a', lebar: 100, tinggi: 100, skala: 1, terlihat: true }),
        ];
        if (tergambar) {
          for (const g of gambar) assert.equal((await g).hr, S_OK, nama);
        } else {
          // Withheld: the answers never come; the stand-in says so for each.
          for (const g of gambar) g.catch(() => {});
          await sampai(() => (t.stderr.match(/drawing withheld: screen locked/g) ?? []).length === 2,
            { pesan: `${nama}: both withheld` });
        }
      } finally {
        await t.tutup();
      }
    }
  });

  test('a navigation still loading when the next begins completes then, cancelled', async () => {
    // A document whose image never comes: committed, its load event never fires.
    const tertahan = [];
    const server = createServer((req, res) => {
      if (req.url === '/tak-datang.png') return tertahan.push(res);
      res.writeHead(200, { 'content-type': 'text/html' });
      res.end('<p>lambat<img src="/tak-datang.png">');
    });
    await new Promise((terima) => server.listen(0, '127.0.0.1', terima));
    const t = await TuanRumah.mulai(chromium.alamat);
    try {
      assert.equal((await t.kirim('lingkungan')).hr, S_OK);
      await tampilan(t, 'a', '<p>awal');
      const sejak = t.acara.length;
      const url = `http://127.0.0.1:${server.address().port}/lambat`;
      assert.equal((await t.kirim('navigasi', { v: 'a', url })).hr, S_OK);
      const mulai = await t.tunggu((x) => x.acara === 'NavigationStarting' && x.v === 'a', sejak);
      await sampai(() => tertahan.length > 0, { pesan: 'the image asked for' });
      // Its text read through the same DevTools session as its commit event: the stand-in
      // has seen the commit.
      await sampai(async () => (await nilai(t, 'a', 'document.body?.textContent ?? ""')) === 'lambat',
        { pesan: 'the slow document committed' });
      const sejakBaru = t.acara.length;
      assert.equal((await t.kirim('teks', { v: 'a', html: '<p>baru' })).hr, S_OK);
      // Bounded: a completion that never comes fails the test rather than hanging it.
      const selesai = (cocok) => sampai(() => t.acara.slice(sejakBaru).find(cocok), { pesan: 'a completion' });
      const baru = await selesai((x) => x.acara === 'NavigationCompleted' && x.v === 'a' && x.id !== mulai.id);
      assert.equal(baru.berhasil, true);
      // The replaced one completed first.
      const diganti = t.acara.slice(sejakBaru).find((x) => x.acara === 'NavigationCompleted' && x.v === 'a');
      assert.deepEqual([diganti.id, diganti.berhasil, diganti.galat], [mulai.id, false, OPERATION_CANCELED]);
      assert.equal(await nilai(t, 'a', 'document.body.textContent'), 'baru');
    } finally {
      await t.tutup();
      for (const res of tertahan) res.destroy();
      server.close();
    }
  });

  test('an older runtime refuses ICoreWebView2Controller3', async () => {
    const t = await TuanRumah.mulai(chromium.alamat, { TIRUAN_WEBVIEW2_RUNTIME_LAMA: '1' });
    try {
      assert.equal((await t.kirim('lingkungan')).hr, S_OK);
      await tampilan(t, 'a');
      assert.equal((await t.kirim('qi', { v: 'a', antarmuka: 'pengendali3' })).hr, E_NOINTERFACE);
    } finally {
      await t.tutup();
    }
  });

  test('the chosen view crashes at its chosen NavigateToString, and only it', async () => {
    const t = await TuanRumah.mulai(chromium.alamat, { TIRUAN_WEBVIEW2_MATI: '2:2' });
    try {
      assert.equal((await t.kirim('lingkungan')).hr, S_OK);
      await tampilan(t, 'utama', '<p>kasir');
      await tampilan(t, 'cetak', '<p>struk pertama');  // its first: drawn
      const sejak = t.acara.length;
      assert.equal((await t.kirim('teks', { v: 'cetak', html: '<p>struk kedua' })).hr, S_OK);
      const gagal = await t.tunggu((x) => x.acara === 'ProcessFailed', sejak);
      assert.deepEqual([gagal.v, gagal.jenis], ['cetak', RENDER_PROCESS_EXITED]);
      assert.equal(await nilai(t, 'utama', 'document.body.textContent'), 'kasir');
      // A third view is a new one, and healthy.
      await tampilan(t, 'baru', '<p>struk ketiga');
      assert.equal(await nilai(t, 'baru', 'document.body.textContent'), 'struk ketiga');
    } finally {
      await t.tutup();
    }
  });

  test('a withheld completion never comes, while later calls are answered', async () => {
    for (const [tak, langkah] of [['lingkungan', 'lingkungan'], ['pengendali:2', 'pengendali'], ['skrip:2', 'skrip']]) {
      const t = await TuanRumah.mulai(chromium.alamat, { TIRUAN_WEBVIEW2_TAK_SELESAI: tak });
      try {
        let tertahan = false;
        if (langkah === 'skrip') {
          assert.equal((await t.kirim('lingkungan')).hr, S_OK);
          await tampilan(t, 'a');
          assert.equal((await t.kirim('skrip', { v: 'a', skrip: '1' })).hr, S_OK);
          t.kirim('skrip', { v: 'a', skrip: '2' }).then(() => { tertahan = true; }, () => {});
          assert.equal((await t.kirim('skrip', { v: 'a', skrip: '3' })).hr, S_OK);
        } else if (langkah === 'pengendali') {
          assert.equal((await t.kirim('lingkungan')).hr, S_OK);
          assert.equal((await t.kirim('pengendali', { v: 'satu' })).hr, S_OK);
          t.kirim('pengendali', { v: 'dua' }).then(() => { tertahan = true; }, () => {});
          // The third is answered: answers come in order, so the second's never came.
          assert.equal((await t.kirim('pengendali', { v: 'tiga' })).hr, S_OK);
        } else {
          t.kirim('lingkungan').then(() => { tertahan = true; }, () => {});
          assert.equal((await t.kirim('perintah-tak-dikenal')).galat, 'unknown command');
          await t.kirim('perintah-tak-dikenal');
        }
        assert.equal(tertahan, false, tak);
        // stderr is a pipe of its own: its line may come after the answers on stdout.
        await sampai(() => /completion withheld/.test(t.stderr), { pesan: `the withheld ${langkah} said on stderr` });
      } finally {
        await t.tutup();
      }
    }
  });
});

describe('accelerator keys', () => {
  let t;
  before(async () => {
    t = await TuanRumah.mulai(chromium.alamat);
    assert.equal((await t.kirim('lingkungan')).hr, S_OK);
  });
  after(async () => { await t?.tutup(); });

  const tekan = async (v, key, code, vk, modifiers = 0) => {
    for (const type of ['rawKeyDown', 'keyUp']) {
      const p = { type, key, code, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk, modifiers };
      assert.equal((await t.kirim('cdp', { v, metode: 'Input.dispatchKeyEvent', parameter: JSON.stringify(p) })).hr, S_OK);
    }
  };
  const muatUlang = (v) => nilai(t, v, "performance.getEntriesByType('navigation')[0].type");

  test('raised with Windows\' key data; F5 and Ctrl+R reload only when the handler enables them', async () => {
    // Browser keys off; the handler enables F5 (116) and marks Escape (27) handled.
    await tampilan(t, 'k', undefined, { tombol: { peramban: [116], ditangani: [27] } });
    assert.equal((await t.kirim('pengaturan', { v: 'k', nama: 'AreBrowserAcceleratorKeysEnabled', nilai: false })).hr, S_OK);
    let sejak = t.acara.length;
    await t.kirim('teks', { v: 'k', html: '<input autofocus>' });
    await t.tunggu((x) => x.v === 'k' && x.acara === 'NavigationCompleted', sejak);
    await t.kirim('cdp', { v: 'k', metode: 'Emulation.setFocusEmulationEnabled', parameter: '{"enabled":true}' });

    // A letter is no accelerator; Ctrl+R is, but stays off; Escape is handled.
    sejak = t.acara.length;
    await tekan('k', 'a', 'KeyA', 65);
    await tekan('k', 'r', 'KeyR', 82, 2);
    await tekan('k', 'Escape', 'Escape', 27);
    await tekan('k', 'F5', 'F5', 116);
    await t.tunggu((x) => x.v === 'k' && x.acara === 'NavigationCompleted', sejak);
    assert.equal(await muatUlang('k'), 'reload');
    // F5's release reaches the reloading page or not (the stand-in sees keys in the page).
    const tombol = t.acara.slice(sejak).filter((x) => x.acara === 'AcceleratorKeyPressed' && !(x.vk === 116 && x.lepas));
    assert.deepEqual(tombol.map((x) => [x.vk, x.jenis, x.lepas, x.peramban_awal]), [
      [82, 0, false, false], [82, 1, true, false], [27, 0, false, false], [27, 1, true, false], [116, 0, false, false],
    ]);
    const f5 = tombol.find((x) => x.vk === 116 && x.jenis === 0);
    assert.equal(f5.lparam & 0xFFFF, 1);
    assert.equal(f5.lparam >>> 31, 0);
    assert.equal((tombol.find((x) => x.vk === 27 && x.jenis === 1).lparam >>> 30), 3);  // released, was down
    // Only F5's press reloaded: one NavigationCompleted since the keys.
    assert.equal(t.acara.slice(sejak).filter((x) => x.acara === 'NavigationCompleted').length, 1);
    await sampai(() => /akselerator \{"ditangani":false,"jenis":0,"muat_ulang":true,"peramban":true,"vk":116\}/.test(t.stderr) &&
      /akselerator \{"ditangani":false,"jenis":0,"muat_ulang":false,"peramban":false,"vk":82\}/.test(t.stderr),
    { pesan: 'both keys said on stderr' });
  });

  test('with browser keys on, Ctrl+R reloads unless handled; Reload reloads', async () => {
    await tampilan(t, 'm', '<p>halaman', { tombol: { ditangani: [116] } });
    let sejak = t.acara.length;
    await tekan('m', 'F5', 'F5', 116);  // handled: no reload
    await tekan('m', 'r', 'KeyR', 82, 2);
    await t.tunggu((x) => x.v === 'm' && x.acara === 'NavigationCompleted', sejak);
    assert.equal(t.acara.slice(sejak).filter((x) => x.acara === 'NavigationCompleted').length, 1);
    await sampai(() => /"ditangani":true,"jenis":0,"muat_ulang":false,"peramban":true,"vk":116/.test(t.stderr),
      { pesan: 'the handled F5 said on stderr' });
    sejak = t.acara.length;
    assert.equal((await t.kirim('muat_ulang', { v: 'm' })).hr, S_OK);
    await t.tunggu((x) => x.v === 'm' && x.acara === 'NavigationCompleted', sejak);
    assert.equal(await muatUlang('m'), 'reload');
  });
});

// A failed top-level navigation as WebView2 reports it (see the stand-in's README): the status
// of each cause, no error page while the built-in one is off and a stderr line while it is on,
// and certificate errors decided by ServerCertificateErrorDetected.
describe('failed navigations', () => {
  const CANNOT_CONNECT = 12;
  const HOST_NAME_NOT_RESOLVED = 13;
  const CERTIFICATE_IS_INVALID = 5;
  let t;
  let c2;
  let pelayan;
  before(async () => {
    // Chromium here refuses every certificate but one key that nothing uses.
    pelayan = await pelayanHttps((req, res) => res.end('<title>Layanan</title>'));
    c2 = await Chromium.buka({ portHttps: pelayan.port, spki: 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=' });
    t = await TuanRumah.mulai(chromium.alamat);
    assert.equal((await t.kirim('lingkungan')).hr, S_OK);
  });
  after(async () => {
    await t?.tutup();
    await c2?.tutup();
    await pelayan?.tutup();
  });

  const gagal = async (v, url) => {
    const sejak = t.acara.length;
    assert.equal((await t.kirim('navigasi', { v, url })).hr, S_OK);
    const mulai = await t.tunggu((x) => x.v === v && x.acara === 'NavigationStarting' && x.uri === url.slice(0, 60), sejak);
    return t.tunggu((x) => x.v === v && x.acara === 'NavigationCompleted' && x.id === mulai.id, sejak);
  };

  test('each cause with its status; no error page unless the built-in one is on', async () => {
    await tampilan(t, 'g', '<title>Awal</title>');
    assert.equal((await t.kirim('pengaturan', { v: 'g', nama: 'IsBuiltInErrorPageEnabled', nilai: false })).hr, S_OK);
    // The service hosts go to a port nobody listens on; every other name is unknown.
    for (const [url, status] of [['https://app.pelanto.id/kasir', CANNOT_CONNECT], ['https://tiada.contoh/', HOST_NAME_NOT_RESOLVED]]) {
      const s = await gagal('g', url);
      assert.deepEqual([s.berhasil, s.galat], [false, status], url);
      assert.equal(await nilai(t, 'g', 'document.title'), 'Awal', url);
    }
    assert.doesNotMatch(t.stderr, /built-in error page shown/);

    assert.equal((await t.kirim('pengaturan', { v: 'g', nama: 'IsBuiltInErrorPageEnabled', nilai: true })).hr, S_OK);
    const s = await gagal('g', 'https://app.pelanto.id/kasir');
    assert.deepEqual([s.berhasil, s.galat], [false, CANNOT_CONNECT]);
    assert.match(t.stderr, /built-in error page shown: ConnectionRefused/);
    assert.equal(await nilai(t, 'g', 'location.protocol'), 'chrome-error:');
  });

  test('a refused certificate: the navigation\'s failure first, then the event; only ALWAYS_ALLOW proceeds', async () => {
    const t2 = await TuanRumah.mulai(c2.alamat);
    try {
      assert.equal((await t2.kirim('lingkungan')).hr, S_OK);
      for (const [v, sertifikat] of [['b', 'batal'], ['i', 'izinkan']]) {
        assert.equal((await t2.kirim('pengendali', { v })).hr, S_OK);
        assert.equal((await t2.kirim('daftar', { v, sertifikat })).hr, S_OK);
        await t2.kirim('teks', { v, html: '<title>Awal</title>' });
        await t2.tunggu((x) => x.v === v && x.acara === 'NavigationCompleted');
        const sejak = t2.acara.length;
        await t2.kirim('navigasi', { v, url: 'https://app.pelanto.id/kasir' });
        const acara = await t2.tunggu((x) => x.v === v && x.acara === 'ServerCertificateErrorDetected', sejak);
        assert.deepEqual([acara.galat, acara.uri], [CERTIFICATE_IS_INVALID, 'https://app.pelanto.id/kasir']);
        const urutan = t2.acara.slice(sejak).filter((x) => x.v === v && x.acara !== 'NavigationStarting').map((x) => x.acara);
        assert.deepEqual(urutan.slice(0, 2), ['NavigationCompleted', 'ServerCertificateErrorDetected']);
        const selesai = t2.acara.slice(sejak).find((x) => x.v === v && x.acara === 'NavigationCompleted');
        assert.deepEqual([selesai.berhasil, selesai.galat], [false, CERTIFICATE_IS_INVALID]);
        const judul = sertifikat === 'izinkan' ? 'Layanan' : 'Awal';
        await sampai(async () => (await nilai(t2, v, 'document.title')) === judul, { pesan: `${v}: ${judul}` });
      }
      assert.match(t2.stderr, /certificate error proceeded past: ERR_CERT_AUTHORITY_INVALID/);
      assert.doesNotMatch(t2.stderr, /built-in certificate error page shown/);
    } finally {
      await t2.tutup();
    }
  });
});
