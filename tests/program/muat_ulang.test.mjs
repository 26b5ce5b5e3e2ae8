// F5 reloads the page; every other browser key stays off: the real program over the WebView2
// stand-in, whose page reports each key to the stand-in, which raises AcceleratorKeyPressed in
// the program and, after the program's handler, reloads for F5 or Ctrl+R only when that key
// was let through (ICoreWebView2AcceleratorKeyPressedEventArgs2). With
// TIRUAN_WEBVIEW2_LAPOR=1 it writes "tiruan-webview2: akselerator {...}" for each key: what the handler decided.
//
// What the stand-in cannot show: Edge's own routing of keys between the page and the browser;
// Ctrl+R, and Ctrl+F5, Shift+F5 or Ctrl+Shift+R told apart from R and F5: the program reads
// the modifiers from its UI thread's keyboard state, as WebView2 hosts do, and the stand-in
// raises the event without that state (those cases are in the native table of the keys);
// the old runtime's path (Reload by the program itself), since the stand-in always offers the
// second event-args interface.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ASAL_LAYANAN, halamanLayanan, sampai, siapkan } from './program.mjs';

const HALAMAN_LAYANAN = '<!doctype html><html><head><title>Layanan</title></head><body><input id="pesanan"></body></html>';
const AKSELERATOR = /^tiruan-webview2: akselerator (\{.*\})$/;

let uji;
before(async () => {
  uji = await siapkan({ layanan: halamanLayanan(HALAMAN_LAYANAN) });
  await uji.layanan.mulai();
});
after(() => uji?.tutup());

// Presses a key in the page (down and up), as the keyboard would with the page focused.
async function tekan(sesi, { key, code, vk, modifiers = 0, autoRepeat = false }) {
  const dasar = { key, code, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk, modifiers };
  await sesi.kirim('Input.dispatchKeyEvent', { ...dasar, type: 'rawKeyDown', autoRepeat });
  await sesi.kirim('Input.dispatchKeyEvent', { ...dasar, type: 'keyUp' });
}

test('F5 reloads the service page; a held F5 and the other browser keys do nothing', async () => {
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_LAPOR: '1' } });
  const target = await program.target(0);
  const sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  await sesi.kirim('Page.bringToFront');
  const dokumen = [];
  await sesi.kirim('Page.enable');
  sesi.pada('Page.frameNavigated', ({ frame }) => { if (!frame.parentId) dokumen.push(frame.url); });
  const tandai = () => sesi.nilai(`document.getElementById('pesanan').value = 'nasi goreng 2'; window.penanda = ${process.pid}`);
  const tertanda = () => sesi.nilai('[window.penanda ?? null, document.getElementById(\'pesanan\').value]');
  const laporan = () => program.stderr.map((b) => AKSELERATOR.exec(b)?.[1]).filter(Boolean).map((j) => JSON.parse(j));
  await tandai();

  // Browser keys the page keeps to itself: find, print, developer tools, back, a held F5.
  const lain = [
    { key: 'F3', code: 'F3', vk: 114 },
    { key: 'p', code: 'KeyP', vk: 80, modifiers: 2 },
    { key: 'F12', code: 'F12', vk: 123 },
    { key: 'ArrowLeft', code: 'ArrowLeft', vk: 37, modifiers: 1 },
    { key: 'F5', code: 'F5', vk: 116, autoRepeat: true },
  ];
  for (const k of lain) await tekan(sesi, k);
  await sampai(() => laporan().filter((l) => l.jenis === 0 || l.jenis === 2).length >= lain.length,
    { pesan: 'each key down reported to the program' });
  assert.deepEqual(laporan().filter((l) => l.peramban || l.muat_ulang), [], JSON.stringify(laporan()));
  assert.deepEqual(await tertanda(), [process.pid, 'nasi goreng 2']);

  // F5: the same page again, a fresh document of it.
  const sebelum = laporan().length;
  await tekan(sesi, { key: 'F5', code: 'F5', vk: 116 });
  await sampai(async () => (await tertanda())[0] === null, { pesan: 'the page reloaded' });
  await sesi.sampaiDi(ASAL_LAYANAN);
  assert.deepEqual(await tertanda(), [null, '']);
  const f5 = laporan().slice(sebelum).filter((l) => l.vk === 116 && l.jenis === 0);
  assert.deepEqual(f5, [{ vk: 116, jenis: 0, ditangani: false, peramban: true, muat_ulang: true }]);
  assert.deepEqual(dokumen, [ASAL_LAYANAN]);
  // The bridge answers the new document.
  const kunci = `muat_ulang_${process.pid}`;
  assert.equal(await sesi.nilai(`PelantoPerangkat.simpan(${JSON.stringify(kunci)}, 'ada')
    .then(() => PelantoPerangkat.ambil(${JSON.stringify(kunci)}))`), 'ada');
  await sesi.nilai(`PelantoPerangkat.hapus(${JSON.stringify(kunci)})`);

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});
