// The secure store end to end: requests through the headless host's bridge into the real
// Windows store under Wine (the prefix's own local application data folder).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { adaHos, bukaHos } from './hos.mjs';

const LAYANAN = 'https://app.pelanto.id/';
const lewati = adaHos() ? false : 'PELANTO_HEADLESS is not set (CTest sets it)';

test('simpan, ambil and hapus answer the page exactly', { skip: lewati }, async () => {
  const hos = await bukaHos();
  // A key of this run only, so runs sharing the prefix never meet.
  const k = `uji_${process.pid}_${Math.floor(Math.random() * 1e9)}`;
  const perintah = async (nama, argumen) => {
    const { data, baris } = await hos.minta({
      perintah: nama, argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: LAYANAN,
    });
    return { jawaban: { ok: data.ok, ...('nilai' in data ? { nilai: data.nilai } : { galat: data.galat }) }, baris, id: data.id };
  };
  const berhasil = (nilai) => ({ ok: true, nilai });
  const ditolak = (galat) => ({ ok: false, galat });
  try {
    const simpan = await perintah('simpan', { kunci: k, nilai: 'b' });
    assert.equal(simpan.baris, `{"id":${simpan.id},"ok":true,"nilai":null}`);

    const langkah = [
      ['ambil', { kunci: k }, berhasil('b')],
      ['simpan', { kunci: k, nilai: '' }, berhasil(null)],
      ['ambil', { kunci: k }, berhasil('')],
      ['simpan', { kunci: k, nilai: 'kasir ñ € 🍜' }, berhasil(null)],
      ['ambil', { kunci: k }, berhasil('kasir ñ € 🍜')],
      ['simpan', { kunci: k, nilai: 'x'.repeat(65537) }, ditolak('Nilai terlalu besar untuk disimpan.')],
      ['simpan', { kunci: 'Token', nilai: 'x' }, ditolak('Kunci penyimpanan tidak sah.')],
      ['ambil', { kunci: k }, berhasil('kasir ñ € 🍜')],
      ['hapus', { kunci: k }, berhasil(null)],
      ['ambil', { kunci: k }, berhasil(null)],
      ['hapus', { kunci: k }, berhasil(null)],
    ];
    for (const [nama, argumen, harapan] of langkah) {
      const { jawaban } = await perintah(nama, argumen);
      assert.deepEqual(jawaban, harapan, `${nama} ${JSON.stringify(argumen).slice(0, 80)}`);
    }
  } finally {
    await perintah('hapus', { kunci: k }).catch(() => {});
    await hos.tutup();
  }
});
