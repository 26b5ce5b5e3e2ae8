// The support log end to end: the headless host writes the program's own log folder in the
// prefix (%LOCALAPPDATA%\id.pelanto.vuzoz\log). Other hosts of this test run write it at the
// same moment, so this test looks for what only its own run can have caused, and checks that
// nothing it sent in secret reached any of the four files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, existsSync } from 'node:fs';
import { userInfo } from 'node:os';
import { join } from 'node:path';
import { adaHos, argvHeadless, bukaHos } from './hos.mjs';

const LAYANAN = 'https://app.pelanto.id/';
const lewati = adaHos() ? false : 'PELANTO_HEADLESS is not set (CTest sets it)';
const NAMA = ['pelanto-vuzoz.3.log', 'pelanto-vuzoz.2.log', 'pelanto-vuzoz.1.log', 'pelanto-vuzoz.log'];
const BARIS = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} [+-]\d{2}:\d{2} (.*)$/;

// The log folder as Linux sees it: Wine's user folder is named after the Unix user.
function folderCatatan() {
  const prefix = argvHeadless()[1];
  return join(prefix, 'drive_c', 'users', userInfo().username, 'AppData', 'Local', 'id.pelanto.vuzoz', 'log');
}

function isiFolder() {
  return NAMA.map((n) => join(folderCatatan(), n)).filter(existsSync).map((j) => readFileSync(j, 'utf8')).join('');
}

test('the log holds the run\'s events and none of its secrets', { skip: lewati }, async () => {
  const unik = `${process.pid}${Math.floor(Math.random() * 1e9)}`;
  const rahasia = {
    kunci: `kunci_rahasia_${unik}`, nilai: `nilai-rahasia-${unik}`, angka: Number(`4242${unik.slice(0, 8)}`),
    cetak: `STRUK-RAHASIA-${unik}`, jalur: `/bayar/${unik}`, kunciSalah: 'f'.repeat(31) + '0',
  };
  const hos = await bukaHos();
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

  // The host waits for its log before it exits.
  const isi = isiFolder();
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
    assert.ok(!isi.includes(String(teks)), `the log holds the ${nama}`);
  }
  assert.ok(!isi.includes(hos.kunciJembatan), 'the log holds the bridge key');
  assert.ok(!isi.includes(Buffer.from(rahasia.cetak).toString('base64')), 'the log holds the print data');
});
