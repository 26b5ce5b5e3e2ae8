// The headless host end to end: lines in, answers out, through the real bridge under Wine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { adaHos, bukaHos } from './hos.mjs';

const LAYANAN = 'https://app.pelanto.id/kasir';
const lewati = adaHos() ? false : 'PELANTO_HEADLESS is not set (CTest sets it)';

test('the host speaks its whole protocol', { skip: lewati }, async () => {
  const hos = await bukaHos();
  try {
    const kunci = hos.kunciJembatan;
    assert.match(kunci, /^[0-9a-f]{32}$/);

    const { data: skrip } = await hos.minta({ skrip: true });
    assert.equal(skrip.skrip.length, 2);
    assert.ok(skrip.skrip[0].includes(kunci), 'the page side of the bridge carries the run key');
    assert.ok(skrip.skrip[1].includes('"0.1.3"') || skrip.skrip[1].includes("'0.1.3'"));
    for (const teks of skrip.skrip) assert.ok(!/__VERSI__|__KUNCI_JEMBATAN__|@HOST_LAYANAN/.test(teks));

    const { data: aset } = await hos.minta({ aset: '/index.html' });
    assert.equal(aset.status, 200);
    assert.match(aset.tipe, /^text\/html/);
    assert.ok(aset.isi.includes('app.pelanto.id'));
    const { data: tidakAda } = await hos.minta({ aset: '/lain.html' });
    assert.equal(tidakAda.status, 404);
    assert.ok(!('isi' in tidakAda));

    const { data: ua } = await hos.minta({ agen_pengguna: true });
    assert.equal(ua.agen_pengguna,
      'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 ' +
      'Safari/537.36 Edg/131.0.0.0 PelantoKasir/0.1.3 (windows) PelantoVuzoz/0.1.3 (Windows)');

    const navigasi = [
      ['http://vuzoz.localhost/index.html', true, null],
      ['https://app.pelanto.id/', true, null],
      ['https://app.pelanto.id:8443/', false, 'https://app.pelanto.id:8443/'],
      ['mailto:kasir@pelanto.id', false, 'mailto:kasir@pelanto.id'],
      ['file:///C:/Windows/System32/calc.exe', false, null],
      ['ms-msdt:/id PCWDiagnostic', false, null],
    ];
    for (const [url, izinkan, diluncurkan] of navigasi) {
      const { data } = await hos.minta({ navigasi: url });
      assert.deepEqual({ izinkan: data.izinkan, diluncurkan: data.diluncurkan }, { izinkan, diluncurkan }, url);
    }

    // A new top-level document: each report moves the generation on by one, and requests of
    // the new document are answered as before.
    for (const generasi of [1, 2]) {
      const { data } = await hos.minta({ dokumen_baru: true });
      assert.deepEqual(data, { id: hos.nomor, dokumen_baru: generasi });
    }

    // Fullscreen: the stand-in window applies each request and makes the execution-state
    // request that goes with it.
    const jendela = async () => (await hos.minta({ jendela_utama: true })).data;
    assert.deepEqual(await jendela(), { id: hos.nomor, layar_penuh: false, status_eksekusi: null });
    const layar = (nyala) => hos.teruskan(
      { id: 'l', perintah: 'layar_penuh', argumen: { nyala }, kunci_jembatan: kunci }, LAYANAN);
    assert.deepEqual(await layar(true), { id: 'l', ok: true, nilai: null });
    assert.equal((await jendela()).status_eksekusi, '0x80000003');
    assert.deepEqual(await layar(true), { id: 'l', ok: true, nilai: null });
    assert.deepEqual(await layar(false), { id: 'l', ok: true, nilai: null });
    const akhir = await jendela();
    assert.equal(akhir.layar_penuh, false);
    assert.equal(akhir.status_eksekusi, '0x80000000');
  } finally {
    await hos.tutup();
  }
});

test('answers keep the page id; refusals and drops', { skip: lewati }, async () => {
  const hos = await bukaHos();
  try {
    const kunci = hos.kunciJembatan;
    // The answer line is exactly the bridge's form, with the id as sent.
    const baris = await hos.kirimMentah(JSON.stringify({
      id: 7, perintah: 'simpan', argumen: { kunci: 'a' }, kunci_jembatan: kunci,
      jendela: 'utama', url: LAYANAN,
    }), 7);
    assert.equal(baris.baris,
      '{"id":7,"ok":false,"galat":"invalid args `nilai` for command `simpan`: command simpan missing required key nilai"}');

    const tolak = [
      [{ jendela: 'utama', url: 'https://evil.test/' }, 'simpan'],
      [{ jendela: 'utama', url: 'http://app.pelanto.id/' }, 'ambil'],
      [{ jendela: null, url: LAYANAN }, 'layar_penuh'],
      [{ jendela: 'utama', url: 'https://evil.test/' }, 'status_printer'],
      [{ jendela: 'lain', url: LAYANAN }, 'status_printer'],
      [{ jendela: 'utama', url: 'https://evil.test/' }, 'cetak_html'],
      [{ jendela: 'lain', url: LAYANAN }, 'cetak_html'],
      [{ jendela: 'utama', url: 'https://evil.test/' }, 'buka_laci'],
      [{ jendela: 'lain', url: LAYANAN }, 'buka_laci'],
      [{ jendela: 'utama', url: 'http://kasir.pelanto.id/' }, 'bersihkan_antrean'],
      [{ jendela: null, url: LAYANAN }, 'bersihkan_antrean'],
      [{ jendela: 'utama', url: 'https://evil.test/' }, 'layar_pelanggan'],
      [{ jendela: 'lain', url: LAYANAN }, 'layar_pelanggan'],
      [{ jendela: 'utama', url: 'https://evil.test/' }, 'tunggu_laci_tertutup'],
      [{ jendela: 'lain', url: LAYANAN }, 'tunggu_laci_tertutup'],
      [{ jendela: 'utama', url: 'https://evil.test/' }, 'daftar_port_com'],
      [{ jendela: null, url: LAYANAN }, 'daftar_port_com'],
      [{ jendela: 'utama', url: LAYANAN }, 'Simpan'],
    ];
    for (const [asal, perintah] of tolak) {
      const { data } = await hos.minta({ perintah, argumen: { kunci: 'a' }, kunci_jembatan: kunci, ...asal });
      assert.equal(data.galat, `Command ${perintah} not allowed by ACL`);
    }

    // The customer's display: its text is judged first; a host without a display then
    // answers the command's fixed message.
    const layarPelanggan = async (json) => (await hos.minta({ perintah: 'layar_pelanggan', argumen: { json },
      kunci_jembatan: kunci, jendela: 'utama', url: LAYANAN })).data.galat;
    assert.equal(await layarPelanggan('{"meja":1}'), 'Gagal mengirim ke layar pelanggan.');
    assert.equal(await layarPelanggan('{"meja":'), 'Pesan layar pelanggan tidak bisa dijadikan JSON.');
    assert.equal(await layarPelanggan(`"${'x'.repeat(65535)}"`), 'Pesan layar pelanggan lebih dari 64 KiB.');

    // A wrong key and lines that are no request: one line on stderr each, no answer.
    const sebelum = hos.stderr.length;
    const salah = kunci.replace(/^./, (c) => (c === '0' ? '1' : '0'));
    hos.kirimMentah(JSON.stringify({ id: 8, perintah: 'ambil', argumen: { kunci: 'a' }, kunci_jembatan: salah,
      jendela: 'utama', url: LAYANAN }));
    hos.kirimMentah('bukan json');
    hos.kirimMentah('[1,2,3]');
    const baru = await hos.tungguStderr(sebelum + 2);
    assert.equal(baru.length, 1);
    const semua = hos.stderr.slice(sebelum);
    for (const b of semua) {
      assert.ok(!b.includes(kunci) && !b.includes(salah), 'a stderr line names a key');
    }
    // The host still answers afterwards, and never answered id 8.
    const { data } = await hos.minta({ navigasi: 'about:blank' });
    assert.equal(data.izinkan, true);
    assert.equal(hos.menunggu.size, 0);
  } finally {
    await hos.tutup();
  }
});

test('end of input waits for every answer owed, then exits 0', { skip: lewati }, async () => {
  const hos = await bukaHos();
  const kunci = hos.kunciJembatan;
  const janji = [];
  for (let i = 0; i < 40; i++) {
    janji.push(hos.teruskan({ id: i, perintah: 'layar_penuh', argumen: { nyala: i % 2 === 0 },
      kunci_jembatan: kunci }, LAYANAN));
  }
  hos.proses.stdin.end();
  const jawaban = await Promise.all(janji);
  assert.deepEqual(jawaban.map((j) => j.id), [...Array(40).keys()]);
  assert.ok(jawaban.every((j) => j.ok === true && j.nilai === null));
  assert.equal(await hos.selesai, 0);
});
