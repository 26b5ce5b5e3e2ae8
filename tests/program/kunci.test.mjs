// The main web view locked down as a till's screen, through the real program over the WebView2
// stand-in: the settings the program asks for on every settings interface the runtime offers,
// and the context menu the program leaves, right-click by right-click, on the local page and
// on a service page. A runtime without the newer interfaces still starts, with no default
// context menu at all.
//
// The stand-in reports on stderr (TIRUAN_WEBVIEW2_LAPOR) each setting the program puts and,
// for each context menu asked for, what it raised and what WebView2 would then show; it makes
// the menu itself, with WebView2's item names (tests/tiruan-webview2/menu_konteks.h).
//
// What the stand-in cannot show: the effect of any of these settings but the context menu.
// Chromium's DevTools protocol has no switch for browser accelerator keys, zoom control,
// pinch zoom, swipe navigation, the status bar, autofill or password saving, and headless
// Chromium does not act on F5, Ctrl+plus or Ctrl+wheel sent through it even with nothing
// turned off (measured), so whether Edge then leaves editing keys working in fields while
// reload, print, find and zoom stay dead is WebView2's documented behaviour, not seen here.
// Nor is any menu drawn: what would show is the stand-in's reading of the items left and of
// Handled. Developer tools are only seen to be asked off (the tests run the release build).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ASAL_LAYANAN, URL_LOKAL, sampai, siapkan } from './program.mjs';

const LAPOR = { TIRUAN_WEBVIEW2_LAPOR: '1' };
const SUNTING = ['cut', 'copy', 'paste', 'selectAll'];
const GAMBAR = 'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///ywAAAAAAQABAAACAUwAOw==';
const HALAMAN = `<!doctype html><html><head><title>Layanan</title></head><body style="margin:0">
<input id="nama" value="Budi Santoso" style="display:block;width:200px;height:30px">
<textarea id="catatan" style="display:block;width:200px;height:30px">tanpa sambal</textarea>
<div id="sunting" contenteditable="true" style="height:30px">Meja 4</div>
<input id="baca" value="Rp 25.000" readonly style="display:block;width:200px;height:30px">
<input id="mati" value="Lunas" disabled style="display:block;width:200px;height:30px">
<p id="teks" style="height:30px;margin:0">Total belanja</p>
<p id="terpilih" style="height:30px;margin:0">Pesanan siap</p>
<a id="tautan" href="/struk" style="display:block;height:30px">Struk</a>
<img id="gambar" src="${GAMBAR}" style="display:block;width:60px;height:30px">
<p id="milik" style="height:30px;margin:0" oncontextmenu="event.preventDefault(); window.menuSendiri = (window.menuSendiri || 0) + 1">Menu kasir</p>
<iframe id="bingkai" style="display:block;width:300px;height:60px;border:0"
  srcdoc="&lt;input id=bidang value=08123 style='width:200px;height:30px'&gt;"></iframe>
</body></html>`;

let uji;
before(async () => {
  uji = await siapkan({
    layanan: (req, res) => {
      if (req.url === '/') {
        res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        res.end(HALAMAN);
      } else {
        res.writeHead(404);
        res.end();
      }
    },
  });
});
after(() => uji?.tutup());

// The settings the program put, by name, each with the last value it was given.
function pengaturan(program) {
  return Object.fromEntries(program.stderr.map((b) => /^tiruan-webview2: pengaturan (\w+) (true|false)$/.exec(b))
    .filter(Boolean).map((m) => [m[1], m[2] === 'true']));
}

const laporanMenu = (program) => program.stderr.filter((b) => b.startsWith('tiruan-webview2: menu konteks '))
  .map((b) => JSON.parse(b.slice('tiruan-webview2: menu konteks '.length)));

// Right-clicks the middle of the element `pemilih` (inside the iframe `dalam`, if given) with
// DevTools input events, and returns the stand-in's report of the menu it asked for.
async function klikKanan(program, sesi, pemilih, dalam) {
  const { x, y } = await sesi.nilai(`(() => {
    let r = document.querySelector(${JSON.stringify(dalam ?? pemilih)}).getBoundingClientRect();
    let x = r.x + r.width / 2, y = r.y + r.height / 2;
    if (${JSON.stringify(dalam ?? null)}) {
      const d = document.querySelector(${JSON.stringify(dalam ?? '')}).contentDocument.querySelector(${JSON.stringify(pemilih)}).getBoundingClientRect();
      x = r.x + d.x + d.width / 2; y = r.y + d.y + d.height / 2;
    }
    return { x, y };
  })()`);
  const sebelum = laporanMenu(program).length;
  for (const type of ['mousePressed', 'mouseReleased']) {
    await sesi.kirim('Input.dispatchMouseEvent', { type, x, y, button: 'right', buttons: type === 'mousePressed' ? 2 : 0, clickCount: 1 });
  }
  await sampai(() => laporanMenu(program).length > sebelum, { pesan: `the menu report for ${pemilih}` });
  return laporanMenu(program)[sebelum];
}

test('locked down on every settings interface; the context menu only where text is edited, with the four editing items', async () => {
  // The service does not answer yet: the local page stays, offline.
  const program = await uji.mulai({ env: LAPOR });
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(URL_LOKAL);
  await sampai(async () => (await sesi.nilai('judul.textContent')) === 'Tidak ada sambungan', { pesan: 'offline texts' });

  // On the local page: no menu at all, and no developer tools behind one.
  assert.deepEqual(await klikKanan(program, sesi, '#judul'),
    { sasaran: { edit: false, jenis: 'halaman', utama: true }, diangkat: true, ditangani: true, tampil: null });

  // The settings were put before the first page, so their lines came before that report.
  // Script dialogs, script itself and the default context menus (thinned instead) keep
  // WebView2's defaults: the program never puts them. The built-in error page is off: a
  // failed navigation to the service shows the connection page instead.
  assert.deepEqual(pengaturan(program), {
    IsWebMessageEnabled: true,
    AreHostObjectsAllowed: false,
    AreDevToolsEnabled: false,
    IsZoomControlEnabled: false,
    IsStatusBarEnabled: false,
    IsBuiltInErrorPageEnabled: false,
    AreBrowserAcceleratorKeysEnabled: false,
    IsGeneralAutofillEnabled: false,
    IsPasswordAutosaveEnabled: false,
    IsPinchZoomEnabled: false,
    IsSwipeNavigationEnabled: false,
  });

  await uji.layanan.mulai();
  await sesi.nilai('ulang.click()');
  await sesi.sampaiDi(ASAL_LAYANAN);
  const tanpaMenu = (jenis) => ({ sasaran: { edit: false, jenis, utama: true }, diangkat: true, ditangani: true, tampil: null });
  const sunting = (jenis, utama = true) => ({ sasaran: { edit: true, jenis, utama }, diangkat: true, ditangani: false, tampil: SUNTING });
  const kasus = [
    // Where text is edited: cut, copy, paste and select all, nothing else.
    ['#nama', sunting('halaman')],
    ['#catatan', sunting('halaman')],
    ['#sunting', sunting('halaman')],
    // A read-only or disabled field is not edited there.
    ['#baca', tanpaMenu('halaman')],
    ['#mati', tanpaMenu('halaman')],
    ['#teks', tanpaMenu('halaman')],
    ['#tautan', tanpaMenu('halaman')],
    ['#gambar', tanpaMenu('gambar')],
  ];
  for (const [pemilih, diharapkan] of kasus) {
    assert.deepEqual(await klikKanan(program, sesi, pemilih), diharapkan, pemilih);
  }
  // Selected text: no copy offered outside a field; inside one, the same four items.
  await sesi.nilai('getSelection().selectAllChildren(terpilih)');
  assert.deepEqual(await klikKanan(program, sesi, '#terpilih'), tanpaMenu('teks'));
  await sesi.nilai('nama.focus(); nama.select()');
  assert.deepEqual(await klikKanan(program, sesi, '#nama'), sunting('teks'));
  // A field inside a sub-frame is thinned the same way.
  assert.deepEqual(await klikKanan(program, sesi, '#bidang', '#bingkai'), sunting('halaman', false));
  // The page's own menu: its handler runs, and the web view's menu is never asked for.
  assert.deepEqual(await klikKanan(program, sesi, '#milik'),
    { sasaran: { edit: false, jenis: 'halaman', utama: true }, diangkat: false, ditangani: false, tampil: null, dicegah_halaman: true });
  assert.equal(await sesi.nilai('window.menuSendiri'), 1);

  // One request, one report: 13 right-clicks in all.
  assert.equal(laporanMenu(program).length, 13);
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});

test('a runtime without the newer interfaces: start-up goes on to the service, with no default context menu at all', async () => {
  if (!uji.layanan.server) await uji.layanan.mulai();
  const program = await uji.mulai({ env: { ...LAPOR, TIRUAN_WEBVIEW2_RUNTIME_LAMA: '1' } });
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(ASAL_LAYANAN);
  assert.equal(await sesi.nilai('typeof PelantoPerangkat'), 'object');

  // What the base interface holds is still locked; the context menu, which cannot be thinned
  // without its event, is turned off instead.
  assert.deepEqual(await klikKanan(program, sesi, '#nama'),
    { sasaran: { edit: true, jenis: 'halaman', utama: true }, diangkat: false, ditangani: false, tampil: null });
  assert.deepEqual(pengaturan(program), {
    IsWebMessageEnabled: true,
    AreHostObjectsAllowed: false,
    AreDevToolsEnabled: false,
    IsZoomControlEnabled: false,
    IsStatusBarEnabled: false,
    IsBuiltInErrorPageEnabled: false,
    AreDefaultContextMenusEnabled: false,
  });
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});
