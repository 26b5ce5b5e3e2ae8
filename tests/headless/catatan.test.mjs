// The support log end to end: the headless host writes the program's own log folder
// (%LOCALAPPDATA%\id.pelanto.vuzoz\log). Every other test's host writes that folder in the
// build's prefix, and one that exits logs "keluar dengan status 0" too, so this test runs its
// host in a Wine prefix of its own where nothing else writes, takes the log's lines before the
// host starts, and checks only the lines that came after: the run's own events, its exit among
// them, and nothing it sent in secret in any of the four files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, existsSync } from 'node:fs';
import { userInfo } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { adaHos, argvHeadless, bukaHos } from './hos.mjs';

const LAYANAN = 'https://app.pelanto.id/';
const lewati = adaHos() ? false : 'PELANTO_HEADLESS is not set (CTest sets it)';
const NAMA = ['pelanto-vuzoz.3.log', 'pelanto-vuzoz.2.log', 'pelanto-vuzoz.1.log', 'pelanto-vuzoz.log'];
const BARIS = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} [+-]\d{2}:\d{2} (.*)$/;

const AKAR = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

// This test's prefix beside the build's: [wine-run, prefix, host] with the prefix replaced.
function argvSendiri() {
  const argv = [...argvHeadless()];
  argv[1] = `${argv[1]}-catatan`;
  return argv;
}

// The log folder as Linux sees it: Wine's user folder is named after the Unix user.
function folderCatatan(prefix) {
  return join(prefix, 'drive_c', 'users', userInfo().username, 'AppData', 'Local', 'id.pelanto.vuzoz', 'log');
}

function baca(prefix, nama) {
  const jalur = join(folderCatatan(prefix), nama);
  return existsSync(jalur) ? readFileSync(jalur, 'utf8') : '';
}

function isiFolder(prefix) {
  return NAMA.map((n) => join(folderCatatan(prefix), n)).filter(existsSync).map((j) => readFileSync(j, 'utf8')).join('');
}

test('the log holds the run\'s events and none of its secrets', { skip: lewati }, async (t) => {
  const unik = `${process.pid}${Math.floor(Math.random() * 1e9)}`;
  const rahasia = {
    kunci: `kunci_rahasia_${unik}`, nilai: `nilai-rahasia-${unik}`, angka: Number(`4242${unik.slice(0, 8)}`),
    cetak: `STRUK-RAHASIA-${unik}`, jalur: `/bayar/${unik}`, kunciSalah: 'f'.repeat(31) + '0',
  };
  const argv = argvSendiri();
  const prefix = argv[1];
  // The prefix's own wineserver, started and the prefix made ready before the host starts
  // (as CTest's fixture does for the build's prefix), and ended with the test.
  t.after(() => execFileSync('/usr/lib/wine/wineserver64', ['-k'], { env: { ...process.env, WINEPREFIX: prefix }, stdio: 'ignore' }));
  execFileSync(join(AKAR, 'scripts', 'wine-siap'), [prefix], { stdio: 'ignore', timeout: 600_000 });
  // Whatever earlier runs left; only the lines after it are this run's.
  const sebelum = baca(prefix, 'pelanto-vuzoz.log');
  const hos = await bukaHos(argv);
  const perintah = (nama, argumen) => hos.minta({
    perintah: nama, argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: LAYANAN,
  });
  try {
    assert.equal((await perintah('simpan', { kunci: rahasia.kunci, nilai: rahasia.nilai })).data.ok, true);
    assert.equal((await perintah('ambil', { kunci: rahasia.kunci })).data.nilai, rahasia.nilai);
    assert.equal((await perintah('simpan', { kunci: rahasia.kunci, nilai: rahasia.angka })).data.ok, false);
    const cetak = await perintah('cetak', {
      printerId: `usb:Tidak Ada ${unik}`, data: Buffer.from(rahasia.cetak).toString('base64'),
    });
    assert.equal(cetak.data.ok, false);
    const navigasi = await hos.minta({ navigasi: `https://kasir:${rahasia.nilai}@uji-${unik}.example:8443${rahasia.jalur}?t=${unik}` });
    assert.equal(navigasi.data.izinkan, false);
    const stderr = hos.stderr.length;
    hos.kirimMentah(JSON.stringify({
      id: 1, perintah: 'ambil', argumen: { kunci: rahasia.kunci }, kunci_jembatan: rahasia.kunciSalah,
      jendela: 'utama', url: LAYANAN,
    }));
    await hos.tungguStderr(stderr);
    assert.equal((await perintah('hapus', { kunci: rahasia.kunci })).data.ok, true);
  } finally {
    await hos.tutup();
  }
  assert.equal(await hos.selesai, 0);

  // The host waits for its log before it exits. Nothing else writes this prefix's log, so
  // the new lines are the host's own (a rotation would only move the earlier ones aside).
  const semua = isiFolder(prefix);
  const aktif = baca(prefix, 'pelanto-vuzoz.log');
  const satu = baca(prefix, 'pelanto-vuzoz.1.log');
  let isi;
  if (aktif.startsWith(sebelum)) isi = aktif.slice(sebelum.length);
  else if (satu.startsWith(sebelum)) isi = satu.slice(sebelum.length) + aktif;  // rotated meanwhile
  else assert.fail('the log lost the lines it held before the host started');
  const peristiwa = isi.split('\r\n').filter((b) => b !== '').map((b) => {
    const m = BARIS.exec(b);
    assert.ok(m, `not a log line: ${JSON.stringify(b.slice(0, 200))}`);
    return m[1];
  });
  for (const harus of [
    `navigasi ditolak: https://uji-${unik}.example`,
    'perintah simpan gagal: invalid args `nilai` for command `simpan`: invalid type: integer, expected a string',
    'pesan jembatan dibuang: Permintaan dengan kunci jembatan yang salah dibuang.',
    'keluar dengan status 0',
  ]) assert.ok(peristiwa.includes(harus), `missing: ${harus}`);
  assert.ok(peristiwa.some((p) => p.startsWith('perintah cetak gagal: ')), 'the failed print is logged');
  assert.ok(peristiwa.some((p) => /^mulai: Pelanto Vuzoz \(host headless\) \d+\.\d+\.\d+; Windows \d+\.\d+\.\d+; /.test(p)),
    'the start line names the host, its version and Windows');
  for (const [nama, teks] of Object.entries(rahasia)) {
    assert.ok(!semua.includes(String(teks)), `the log holds the ${nama}`);
  }
  assert.ok(!semua.includes(hos.kunciJembatan), 'the log holds the bridge key');
  assert.ok(!semua.includes(Buffer.from(rahasia.cetak).toString('base64')), 'the log holds the print data');
});
