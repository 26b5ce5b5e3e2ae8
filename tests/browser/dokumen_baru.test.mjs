// A late answer meets a new document: a network receipt that takes seconds to
// fail, the cashier moves on to the next page meanwhile, and the new page's
// first request carries the very id of the old one. The headless host runs
// inside a network namespace this test makes, where connects to 10.77.0.1 on
// ports 9100 and 9101 are dropped: each `cetak` there fails after the 5-second
// connect time-out, and nothing can leave the namespace.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  ASAL_LAYANAN, HALAMAN_KOSONG, WEBVIEW_HOS, argvHeadless, bukaHos, bukaPeramban, buatKonteks, sambungkanHos,
} from './bantu.mjs';
import { RuangJaringan, alasanTanpaRuang } from '../headless/ruang_jaringan.mjs';

const SENYAP = '10.77.0.1';

// Every document draws the same start for its ids, as the page side did before ids were
// drawn at random: the new document's first request then carries the old one's id, and
// only the host's drop keeps the old answer away from it.
const ACAK_TETAP = `(() => {
  const isi = crypto.getRandomValues.bind(crypto);
  crypto.getRandomValues = (larik) => (larik instanceof Uint32Array ? larik.fill(0x1234) : isi(larik));
})();`;

const lewati = alasanTanpaRuang(argvHeadless());

let hos;
let peramban;
let teks;
let ruang;

before(async () => {
  if (lewati) return;
  const argv = argvHeadless();
  ruang = new RuangJaringan(`pelanto-dokumen-${process.pid}`, `${argv[1]}-netns-dokumen`);
  ruang.buka({
    alamat: [SENYAP],
    aturan: [['-A', 'INPUT', '-p', 'tcp', '-d', SENYAP, '--match', 'multiport', '--dports', '9100,9101', '-j', 'DROP']],
  });
  hos = await bukaHos(ruang.di([argv[0], ruang.prefix, ...argv.slice(2)]));
  ruang.periksa(hos.proses.pid);
  const { data } = await hos.minta({ skrip: true });
  teks = { skrip: data.skrip, kunci: hos.kunciJembatan };
  peramban = await bukaPeramban();
});

after(async () => {
  await peramban?.close();
  await hos?.tutup();
  ruang?.tutup();
});

test('an answer to an earlier document is dropped by the host, and the new document gets its own',
  { skip: lewati, timeout: 120_000 }, async () => {
    const { konteks } = await buatKonteks(peramban, teks, {
      webview: WEBVIEW_HOS,
      skrip: false,
      sebelum: [ACAK_TETAP, ...teks.skrip],
      rute: { [`${ASAL_LAYANAN}/`]: HALAMAN_KOSONG, [`${ASAL_LAYANAN}/berikut`]: HALAMAN_KOSONG },
    });
    const kunci = `uji_dokumen_${process.pid}`;
    const nilai = `nilai dokumen baru ${Date.now()}`;
    try {
      const diteruskan = await sambungkanHos(konteks, hos);
      const { data: tersimpan } = await hos.minta({
        perintah: 'simpan', argumen: { kunci, nilai }, kunci_jembatan: teks.kunci, jendela: 'utama', url: `${ASAL_LAYANAN}/`,
      });
      assert.equal(tersimpan.ok, true);

      const halaman = await konteks.newPage();
      await halaman.goto(`${ASAL_LAYANAN}/`);
      await halaman.evaluate(() => { window.__lama = __uji.pantau(PelantoPerangkat.cetak('lan:10.77.0.1:9100', 'G0A=')); });
      await halaman.goto(`${ASAL_LAYANAN}/berikut`);
      const hasil = await halaman.evaluate(async (kunci) => {
        const cetak = __uji.pantau(PelantoPerangkat.cetak('lan:10.77.0.1:9101', 'G0A='));
        const ambil = __uji.pantau(PelantoPerangkat.ambil(kunci));
        await ambil.selesai;
        const cetakSaatAmbil = cetak.keadaan;
        await cetak.selesai;
        return { ambil: ambil.nilai, cetakSaatAmbil, cetak: cetak.galat };
      }, kunci);

      const [lama, baru, ambil] = diteruskan;
      assert.deepEqual([lama, baru, ambil].map((d) => [d.perintah, d.dokumen]),
        [['cetak', 1], ['cetak', 2], ['ambil', 2]]);
      assert.equal(baru.id, lama.id, 'the new document\'s first request carries the old one\'s id');
      // The new document's requests settle with their own answers: the fast ambil with the
      // stored value, the cetak with its own address although the old cetak, started
      // earlier, failed first.
      assert.deepEqual(hasil, {
        ambil: nilai,
        cetakSaatAmbil: 'tertunda',
        cetak: { Error: true, message: 'Printer 10.77.0.1:9101 tidak menjawab. Periksa printer menyala dan satu jaringan.' },
      });
      // The old answer was never written out: the host dropped it. A moment more, in case it
      // were merely late.
      await new Promise((r) => setTimeout(r, 1000));
      assert.equal(lama.jawaban, undefined);
      assert.ok(hos.menunggu.has(lama.idHos));
    } finally {
      await hos.minta({
        perintah: 'hapus', argumen: { kunci }, kunci_jembatan: teks.kunci, jendela: 'utama', url: `${ASAL_LAYANAN}/`,
      });
      await konteks.close();
    }
  });
