// Receipt printing end to end under Wine: daftar_printer and cetak through the bridge of the
// headless host, Wine's spooler, and CUPS raw queues whose socket device is a TCP listener
// of this test that keeps every byte the queue delivers. The queues are this process's own
// (named after its pid) on the CUPS server the cups_siap fixture keeps running.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { adaHos, bukaHos } from './hos.mjs';
import { Pendengar } from './pendengar_printer.mjs';

const LAYANAN = 'https://app.pelanto.id/kasir';
const AWALAN = `puji${process.pid}_`;
const TIDAK_TERPASANG = 'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.';

function alasanLewati() {
  if (!adaHos()) return 'PELANTO_HEADLESS is not set (CTest sets it)';
  if (process.getuid?.() !== 0) return 'the test makes CUPS queues with lpadmin, which needs root';
  try {
    execFileSync('lpstat', ['-r'], { stdio: ['ignore', 'pipe', 'ignore'] });
  } catch {
    return 'no CUPS server answers (the cups_siap fixture starts one)';
  }
  return false;
}
const lewati = alasanLewati();

const sidik = (b) => createHash('sha256').update(b).digest('hex');

function buatAntre(nama, port) {
  execFileSync('lpadmin', ['-p', nama, '-E', '-v', `socket://127.0.0.1:${port}`, '-m', 'raw'],
    { stdio: ['ignore', 'ignore', 'ignore'] });
}

function hapusAntre(nama) {
  try {
    execFileSync('lpadmin', ['-x', nama], { stdio: 'ignore' });
  } catch {
    // already gone
  }
}

describe('receipt printing through Wine\'s spooler and CUPS', { skip: lewati }, () => {
  // CUPS queue names ignore letter case, so the byte order shows in the suffixes' first letters.
  const nama = { zeta: `${AWALAN}Zeta`, alpha: `${AWALAN}alpha`, beta: `${AWALAN}Beta`, laci: `${AWALAN}laci` };
  const pendengar = {};
  let hos;

  const perintah = async (nama_perintah, argumen) => {
    const { data, baris } = await hos.minta({
      perintah: nama_perintah, argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: LAYANAN,
    });
    return { data, baris };
  };
  const cetak = async (printerId, bita) =>
    (await perintah('cetak', { printerId, data: Buffer.from(bita).toString('base64') })).data;

  before(async () => {
    for (const [k, n] of Object.entries(nama)) {
      pendengar[k] = new Pendengar();
      await pendengar[k].buka();
      buatAntre(n, pendengar[k].port);
    }
    // Wine reads the CUPS queues when a process starts, so the host starts after them.
    hos = await bukaHos();
  });

  after(async () => {
    if (hos) await hos.tutup();
    for (const n of Object.values(nama)) hapusAntre(n);
    for (const p of Object.values(pendengar)) await p.tutup();
  });

  it('lists the queues as compact JSON, sorted by bytes', async () => {
    const { data, baris } = await perintah('daftar_printer', {});
    assert.equal(data.ok, true, baris);
    const semua = data.nilai.map((p) => p.nama);
    const urut = [...semua].sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)));
    assert.deepEqual(semua, urut, 'the whole list is in byte order');
    assert.deepEqual(semua.filter((n) => n.startsWith(AWALAN)), [nama.beta, nama.zeta, nama.alpha, nama.laci]);
    for (const n of Object.values(nama)) {
      assert.ok(baris.includes(`{"id":"usb:${n}","nama":"${n}","jenis":"usb"}`), `${n} in ${baris}`);
    }
    for (const p of data.nilai) assert.deepEqual(Object.keys(p), ['id', 'nama', 'jenis']);
  });

  it('delivers exactly the bytes sent, 0x00 and ESC included', async () => {
    const struk = Buffer.concat([
      Buffer.from([0x1b, 0x40, 0x00, 0x1b, 0x61, 0x01]),
      Buffer.from('Kasir Depan\nTotal Rp 25.000\n'),
      Buffer.from(Array.from({ length: 256 }, (_, i) => i)),
      randomBytes(200_000),
      Buffer.from([0x1d, 0x56, 0x00]),
    ]);
    assert.deepEqual(await cetak(`usb:${nama.zeta}`, struk), { id: hos.nomor, ok: true, nilai: null });
    const [diterima] = await pendengar.zeta.tunggu(1);
    assert.equal(diterima.length, struk.length);
    assert.equal(sidik(diterima), sidik(struk));
  });

  it('refuses a name in other letter case or with a trailing space, printing nothing', async () => {
    for (const id of [`usb:${nama.zeta.toLowerCase()}`, `usb:${nama.zeta.toUpperCase()}`, `usb:${nama.zeta} `,
      `usb: ${nama.zeta}`]) {
      const jawaban = await cetak(id, Buffer.from('bukan untuk dicetak'));
      assert.deepEqual(jawaban, { id: hos.nomor, ok: false, galat: TIDAK_TERPASANG }, id);
    }
    // A refused call made no job: the queue's next delivery is the next accepted receipt.
    const penanda = Buffer.from([0x1b, 0x40, 0x50, 0x00, 0x0a]);
    assert.equal((await cetak(`usb:${nama.zeta}`, penanda)).ok, true);
    const kiriman = await pendengar.zeta.tunggu(2);
    assert.equal(sidik(kiriman[1]), sidik(penanda));
  });

  it('runs two calls made at once', async () => {
    const a = randomBytes(50_000);
    const b = randomBytes(70_000);
    a[0] = 0x1b;
    b[0] = 0x00;
    const [ja, jb, jc] = await Promise.all([
      cetak(`usb:${nama.alpha}`, a),
      cetak(`usb:${nama.beta}`, b),
      cetak(`usb:${nama.alpha}`, b),  // a second document for the same printer
    ]);
    for (const j of [ja, jb, jc]) assert.equal(j.ok, true, JSON.stringify(j));
    const [dariAlpha, dariBeta] = await Promise.all([pendengar.alpha.tunggu(2), pendengar.beta.tunggu(1)]);
    assert.deepEqual(dariAlpha.map(sidik).sort(), [sidik(a), sidik(b)].sort());
    assert.equal(sidik(dariBeta[0]), sidik(b));
  });

  // Wine hands its programs no CUPS state (a paused or rejecting queue reads as ready too):
  // only the spooler's "no flag" path can run here; the flags are mapped in the core.
  it('asks the spooler for a queue\'s state, and refuses a name that is not installed', async () => {
    const { data, baris } = await perintah('status_printer', { printerId: `usb:${nama.zeta}` });
    assert.equal(baris, `{"id":${hos.nomor},"ok":true,"nilai":{"siap":true,"keadaan":"siap",`
      + '"pesan":"Printer siap mencetak.","sumber":"spooler","antrean":0,"laci":"tidak_diketahui"}}');
    assert.equal(data.ok, true);
    const ditolak = await perintah('status_printer', { printerId: `usb:${nama.zeta} ` });
    assert.deepEqual(ditolak.data, { id: hos.nomor, ok: false, galat: TIDAK_TERPASANG });
  });

  it('answers null for an empty receipt', async () => {
    assert.deepEqual(await cetak(`usb:${nama.beta}`, Buffer.alloc(0)), { id: hos.nomor, ok: true, nilai: null });
  });

  // Wine's spooler hands a job to CUPS as its document ends and drops it from its own queue:
  // a followed job is gone at the first look, so only the "printed" path of batasDetik can
  // run here. A job that waits, is paused, offline or in error, the delete at the limit and
  // a refused delete need a real Windows spooler; the follower's policy over those timelines
  // is tested natively.
  it('prints with batasDetik as without it, and refuses a bad limit before sending', async () => {
    const struk = Buffer.concat([Buffer.from([0x1b, 0x40]), randomBytes(5_000), Buffer.from([0x1d, 0x56, 0x00])]);
    const sebelum = pendengar.laci.kiriman.length;
    const { data } = await perintah('cetak', { printerId: `usb:${nama.laci}`, data: struk.toString('base64'),
      batas_detik: 10 });
    assert.deepEqual(data, { id: hos.nomor, ok: true, nilai: null });
    const kiriman = await pendengar.laci.tunggu(sebelum + 1);
    assert.equal(sidik(kiriman[sebelum]), sidik(struk));

    for (const batas of [0, 601, 2.5, '10', null, true]) {
      const ditolak = await perintah('cetak', { printerId: `usb:${nama.laci}`, data: 'G0A=', batas_detik: batas });
      assert.deepEqual(ditolak.data, { id: hos.nomor, ok: false, galat: 'Batas waktu cetak harus 1–600 detik.' },
        JSON.stringify(batas));
    }
    // Nothing of the refused calls reached the queue: the next delivery is the next receipt.
    const penanda = Buffer.from([0x1b, 0x40, 0x51, 0x0a]);
    assert.equal((await cetak(`usb:${nama.laci}`, penanda)).ok, true);
    assert.equal(sidik((await pendengar.laci.tunggu(sebelum + 2))[sebelum + 1]), sidik(penanda));
  });

  it('opens the drawer with exactly the kick, as a job of its own', async () => {
    const sebelum = pendengar.laci.kiriman.length;
    for (const opsi of [{}, { pin: 5 }, { pin: 2, segera: false }]) {
      const { data } = await perintah('buka_laci', { printerId: `usb:${nama.laci}`, ...opsi });
      assert.deepEqual(data, { id: hos.nomor, ok: true, nilai: null }, JSON.stringify(opsi));
    }
    // The real-time kick is for network printers; refused before anything is sent.
    const segera = await perintah('buka_laci', { printerId: `usb:${nama.laci}`, segera: true });
    assert.deepEqual(segera.data, { id: hos.nomor, ok: false, galat: 'Buka laci segera hanya untuk printer jaringan.' });
    const ditolak = await perintah('buka_laci', { printerId: `usb:${nama.laci} ` });
    assert.deepEqual(ditolak.data, { id: hos.nomor, ok: false, galat: TIDAK_TERPASANG });
    const kiriman = (await pendengar.laci.tunggu(sebelum + 3)).slice(sebelum);
    // CUPS may deliver the three jobs in any order; each is the five bytes and nothing else.
    assert.deepEqual(kiriman.map((k) => k.toString('hex')).sort(), ['1b700019fa', '1b700019fa', '1b700119fa']);
  });

  // Wine hands every job to CUPS at once, so its queue never holds one: the cleaner always
  // answers 0 here, and this proves only the path (the command reaches Wine's spooler, lists
  // an empty queue, answers a number; a bad identifier is refused). The count, and which
  // jobs it deletes (this program's waiting receipts of this user, never one being followed,
  // never another program's), is proved natively over the spooler seam
  // (tests/native/pengikut_pekerjaan_test.cpp, BersihkanAntrean; printer_perintah_test.cpp).
  it('answers 0 for a Windows printer\'s queue, which under Wine is always empty', async () => {
    const { data } = await perintah('bersihkan_antrean', { printerId: `usb:${nama.zeta}` });
    assert.deepEqual(data, { id: hos.nomor, ok: true, nilai: 0 });
    const ditolak = await perintah('bersihkan_antrean', { printerId: `usb:${nama.zeta} ` });
    assert.deepEqual(ditolak.data, { id: hos.nomor, ok: false, galat: TIDAK_TERPASANG });
  });
});
