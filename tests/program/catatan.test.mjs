// The program's support log, end to end: %LOCALAPPDATA%\id.pelanto.vuzoz\log in the test
// prefix. A run leaves its start (version, Windows, monitor), the WebView2 Runtime's version
// (the stand-in does not tell it), a start-up failure with the very text of its stderr line,
// and its exit status, in that order; the web view's supervisor may log its own steps between.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { URL_LOKAL, barisCatatan, dialogGagal, isiDialog, siapkan } from './program.mjs';

const BARIS = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} [+-]\d{2}:\d{2} (.*)$/;
const MULAI = /^mulai: Pelanto Vuzoz 0\.1\.3; Windows \d+\.\d+\.\d+; monitor utama \d+x\d+, skala \d+%$/;
const RUNTIME = 'WebView2 Runtime: versi tidak diketahui';
// How the print view draws, said once per start as the web views' browser is asked for.
const CETAK = /^tampilan cetak: digambar dengan /;

// The events logged since `sebelum` (the folder's lines then), each checked for its form.
function peristiwaBaru(sebelum) {
  const semua = barisCatatan();
  const mulai = sebelum.length === 0 ? 0 : semua.lastIndexOf(sebelum.at(-1)) + 1;
  return semua.slice(mulai).map((b) => {
    const m = BARIS.exec(b);
    assert.ok(m, `not a log line: ${JSON.stringify(b)}`);
    return m[1];
  });
}

let uji;
before(async () => { uji = await siapkan(); });
after(() => uji?.tutup());

test('a run that starts and closes: start, runtime, exit status 0', async () => {
  const sebelum = barisCatatan();
  const program = await uji.mulai();
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(URL_LOKAL);
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
  const peristiwa = peristiwaBaru(sebelum);
  assert.equal(peristiwa.length, 4, peristiwa.join('\n'));
  assert.match(peristiwa[0], MULAI);
  assert.match(peristiwa[1], CETAK);
  assert.deepEqual(peristiwa.slice(2), [RUNTIME, 'keluar dengan status 0']);
});

test('a start-up failure: the stderr line\'s text, then exit status 1', async () => {
  const sebelum = barisCatatan();
  const program = await uji.mulai({ gagal: 'pengendali' });
  // The failure dialog holds the process until the cashier closes it; the exit is logged after.
  assert.deepEqual(isiDialog(await program.dialog()), dialogGagal('Pengendali WebView2 gagal dibuat (0x80004005).'));
  assert.equal(await program.selesai(), 1);
  const garis = program.stderr.filter((b) => b.startsWith('Pelanto Vuzoz gagal dijalankan: '));
  assert.equal(garis.length, 1, program.stderr.join('\n'));
  const peristiwa = peristiwaBaru(sebelum);
  assert.match(peristiwa[0], MULAI);
  assert.match(peristiwa[1], CETAK);
  assert.equal(peristiwa[2], RUNTIME);
  assert.deepEqual(peristiwa.slice(-2), [garis[0], 'keluar dengan status 1'], peristiwa.join('\n'));
  assert.deepEqual(peristiwa.slice(3, -2).filter((p) => !p.startsWith('pemulihan: ')), [], peristiwa.join('\n'));
});

test('a stop after the web view had worked: its one line, no start-up failure, then exit status 1', async () => {
  const sebelum = barisCatatan();
  const program = await uji.mulai();
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(URL_LOKAL);
  await sesi.kirim('Inspector.enable');
  // Three renderer crashes within the minute: two recovered from, the third gives up.
  for (let i = 0; i < 3; i++) {
    const rusak = sesi.tunggu('Inspector.targetCrashed');
    sesi.kirim('Page.crash').catch(() => {});
    await rusak;
    if (i < 2) await sesi.sampaiDi(URL_LOKAL);
  }
  await program.dialog();
  assert.equal(await program.selesai(), 1);
  const peristiwa = peristiwaBaru(sebelum);
  const berhenti = 'Pelanto Vuzoz berhenti karena web view tidak bisa dipulihkan: web view gagal berulang kali';
  assert.deepEqual(peristiwa.slice(-2), [berhenti, 'keluar dengan status 1'], peristiwa.join('\n'));
  assert.deepEqual(peristiwa.filter((p) => p.includes('gagal dijalankan') || p.includes('menyerah')), [],
    peristiwa.join('\n'));
  assert.equal(peristiwa.filter((p) => p.includes('berulang kali')).length, 1, peristiwa.join('\n'));
});
