// The web view's visibility follows the main window's minimised state from the moment each
// controller is built: a start from a "Minimized" shortcut, and a web view built again while
// the window is minimised. Read from the stand-in's controller (TIRUAN_WEBVIEW2_CATAT_TERLIHAT=1:
// one stderr line per change, "visible TARGET 0|1"; a controller starts visible).
//
// What the stand-in cannot show: what a hidden controller saves (Chromium's page is drawn
// nowhere near the program's window, and keeps running whether or not it is "visible").
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ASAL_LAYANAN, sampai, siapkan } from './program.mjs';

let uji;
before(async () => {
  uji = await siapkan({ layanan: (req, res) => { res.writeHead(200, { 'content-type': 'text/html' }); res.end('<title>Layanan</title>'); } });
  await uji.layanan.mulai();
});
after(() => uji?.tutup());

const terlihat = (program, target) =>
  program.stderr.filter((b) => b.startsWith(`tiruan-webview2: visible ${target} `)).map((b) => b.at(-1) === '1');

test('started minimised, and minimised while its browser exits: hidden until the window is restored', async () => {
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_CATAT_TERLIHAT: '1', PENGAMAT_MINIMAL: '1' } });
  const target = await program.target(0);
  let sesi = await uji.klien.lampirkan(target);
  await sesi.sampaiDi(ASAL_LAYANAN);
  assert.equal((await program.jendela()).minimal, true);
  assert.deepEqual(terlihat(program, target), [false]);

  assert.equal(await program.pulihkan(), true);
  await sampai(() => terlihat(program, target).length === 2, { pesan: 'shown on restore' });
  assert.deepEqual(terlihat(program, target), [false, true]);

  // Minimised, then the browser goes: the web view built meanwhile stays hidden.
  assert.equal(await program.kecilkan(), true);
  await sampai(() => terlihat(program, target).length === 3, { pesan: 'hidden on minimise' });
  await uji.mulaiUlangChromium();
  const targetBaru = await program.target(1);
  sesi = await uji.klien.lampirkan(targetBaru);
  await sesi.sampaiDi(ASAL_LAYANAN);
  assert.equal((await program.jendela()).minimal, true);
  assert.deepEqual(terlihat(program, targetBaru), [false]);
  assert.equal(await program.pulihkan(), true);
  await sampai(() => terlihat(program, targetBaru).length === 2, { pesan: 'the new one shown on restore' });

  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});
