// A network printer end to end under Wine (status_printer with its late replies and the
// drawer, buka_laci, tunggu_laci_tertutup, cetak with its limit, bersihkan_antrean's refusal):
// the headless host's bridge, real Winsock, and the
// ESC/POS printer emulator on a private address inside a network namespace this test makes
// (a `lan:` identifier refuses loopback; nothing here can leave the namespace). The host's
// Wine prefix is the namespace's own, its wineserver inside (ruang_jaringan.mjs). Port 9100
// is the emulator, 9101 has no listener (refused), 9103 drops every connect (time-out).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { argvHeadless, bukaHos } from './hos.mjs';
import { DLE_EOT_124, KEADAAN_DIBACA, PESAN, PrinterTiruan, status } from './kendali_printer_tiruan.mjs';
import { RuangJaringan, alasanTanpaRuang } from './ruang_jaringan.mjs';

const LAYANAN = 'https://app.pelanto.id/kasir';
const ALAMAT = '10.78.0.2';
const PRINTER = `lan:${ALAMAT}`;

const lewati = alasanTanpaRuang(argvHeadless());

// The connections closed since the `sebelum`-th, once they have carried `bita` bytes in all.
async function tungguBita(printer, sebelum, bita) {
  let kiriman;
  for (let i = 0; i < 200; i++) {
    kiriman = (await printer.kiriman()).slice(sebelum);
    if (Buffer.concat(kiriman).length >= bita) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  return kiriman;
}

const DLE_EOT = (n) => Buffer.from([0x10, 0x04, n]);

describe('a network printer, against the ESC/POS emulator', { skip: lewati }, () => {
  let ruang;
  let hos;
  let printer;

  const perintah = (nama, argumen) => hos.minta({
    perintah: nama, argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: LAYANAN,
  });
  const tanya = async (printerId) => {
    const mulai = performance.now();
    const { data, baris } = await perintah('status_printer', { printerId });
    return { data, baris, ms: performance.now() - mulai };
  };

  before(async () => {
    const argv = argvHeadless();
    ruang = new RuangJaringan(`pelanto-status-${process.pid}`, `${argv[1]}-netns-status`);
    ruang.buka({
      alamat: [ALAMAT],
      aturan: [['-A', 'INPUT', '-p', 'tcp', '-d', ALAMAT, '--dport', '9103', '-j', 'DROP']],
    });
    printer = new PrinterTiruan((a) => ruang.di(a), ALAMAT, [9100]);
    await printer.siap();
    hos = await bukaHos(ruang.di([argv[0], ruang.prefix, ...argv.slice(2)]));
    // Before the first lan: request: the host, its wineserver and the emulator are inside.
    ruang.periksa(hos.proses.pid, printer.proses.pid);
  });

  after(async () => {
    await hos?.tutup();
    await printer?.tutup();
    ruang?.tutup();
  });

  it('answers each state of the printer with its keadaan, from the printer itself', async () => {
    const kasus = KEADAAN_DIBACA;
    const sebelum = (await printer.kiriman()).length;
    for (const [keadaan, harapan] of kasus) {
      await printer.atur(keadaan);
      const { data } = await tanya(`${PRINTER}:9100`);
      assert.deepEqual(data, { id: hos.nomor, ok: true, nilai: harapan }, keadaan);
    }
    // The default port is 9100; the member order is the page's.
    await printer.atur('siap');
    const { baris } = await tanya(PRINTER);
    assert.equal(baris, `{"id":${hos.nomor},"ok":true,"nilai":{"siap":true,"keadaan":"siap","pesan":"${PESAN.siap}",`
      + '"sumber":"printer","antrean":null,"laci":"tertutup"}}');
    // Each call was one connection of its own carrying DLE EOT 1, 2 and 4 (the emulator
    // records a connection once it sees it closed, which may come after the answer).
    const kiriman = (await printer.tungguKiriman(sebelum + kasus.length + 1)).slice(sebelum);
    assert.equal(kiriman.length, kasus.length + 1);
    for (const k of kiriman) assert.deepEqual(k, DLE_EOT_124);
  });

  it('never says ready for a printer that takes the connection and never answers', async () => {
    await printer.atur('diam');
    const { data, ms } = await tanya(`${PRINTER}:9100`);
    assert.deepEqual(data.nilai, status(false, 'tidak_diketahui', 'jaringan'));
    // The call is bounded at 2 s + 3 × 500 ms by construction; this leaves a wide margin.
    assert.ok(ms < 4000, `${ms} ms`);

    // Another client holds the printer's one connection: ours waits unserved.
    await printer.atur('siap');
    await printer.sibuk(true);
    const sibuk = await tanya(`${PRINTER}:9100`);
    await printer.sibuk(false);
    assert.deepEqual(sibuk.data.nilai, status(false, 'tidak_diketahui', 'jaringan'));
    assert.ok(sibuk.ms < 4000, `${sibuk.ms} ms`);
  });

  it('answers offline from the network for a refused port and for a connect that times out', async () => {
    const ditolak = await tanya(`${PRINTER}:9101`);
    assert.deepEqual(ditolak.data.nilai, status(false, 'offline', 'jaringan'));
    const dibuang = await tanya(`${PRINTER}:9103`);
    assert.deepEqual(dibuang.data.nilai, status(false, 'offline', 'jaringan'));
    // Nothing answers a dropped connect: only the 2-second connect time-out ends it.
    assert.ok(dibuang.ms >= 1900 && dibuang.ms < 4000, `${dibuang.ms} ms`);
  });

  it('leaves the printer free: cetak right after a status call delivers its bytes exactly', async () => {
    await printer.atur('siap');
    // Every byte value, but never DLE EOT, which the printer would answer into a socket
    // nobody reads.
    const struk = Buffer.concat([Buffer.from([0x1b, 0x40]), Buffer.from(Array.from({ length: 256 }, (_, i) => i)),
      randomBytes(100_000), Buffer.from([0x1d, 0x56, 0x00])]);
    for (let i = 0; i + 1 < struk.length; i++) if (struk[i] === 0x10 && struk[i + 1] === 0x04) struk[i + 1] = 0x05;
    for (let putaran = 0; putaran < 3; putaran++) {
      const sebelum = (await printer.kiriman()).length;
      assert.equal((await tanya(`${PRINTER}:9100`)).data.nilai.keadaan, 'siap');
      const { data } = await perintah('cetak', { printerId: `${PRINTER}:9100`, data: struk.toString('base64') });
      assert.deepEqual(data, { id: hos.nomor, ok: true, nilai: null });
      const kiriman = await printer.tungguKiriman(sebelum + 2);
      assert.equal(kiriman.length, sebelum + 2);
      assert.ok(kiriman[sebelum].equals(DLE_EOT_124), kiriman[sebelum].toString('hex'));
      assert.equal(kiriman[sebelum + 1].length, struk.length);
      assert.ok(kiriman[sebelum + 1].equals(struk), 'the receipt arrived byte for byte');
    }
  });

  it('reads a printer that answers only DLE EOT 4 by that answer, having asked all three', async () => {
    const sebelum = (await printer.kiriman()).length;
    await printer.atur('hanya_kertas_habis');
    assert.deepEqual((await tanya(`${PRINTER}:9100`)).data.nilai,
      status(false, 'kertas_habis', 'printer', 'tidak_diketahui'));
    // No problem in a partial answer: unknown, never ready.
    await printer.atur('hanya_kertas');
    const { data, ms } = await tanya(`${PRINTER}:9100`);
    assert.deepEqual(data.nilai, status(false, 'tidak_diketahui', 'printer', 'tidak_diketahui'));
    assert.ok(ms < 4000, `${ms} ms`);
    await printer.atur('siap');
    // Each unanswered request ended its connection: every request went over one of its own.
    const kiriman = (await printer.tungguKiriman(sebelum + 6)).slice(sebelum);
    assert.deepEqual(kiriman.map((k) => k.toString('hex')), [1, 2, 4, 1, 2, 4].map((n) => DLE_EOT(n).toString('hex')));
  });

  it('never takes a late reply for the next request: n=1 after 700 ms, n=2 after 300 ms', async () => {
    // A ready printer whose drawer reads pin 3 high: its n=1 reply (0x16) read as n=2's would
    // be "cover open".
    await printer.atur('siap');
    await printer.tunda([700, 300, 0, 0]);
    try {
      for (let kali = 0; kali < 3; kali++) {
        const sebelum = (await printer.kiriman()).length;
        const { data } = await tanya(`${PRINTER}:9100`);
        // DLE EOT 1 is never answered within its bound: not ready, and no problem the printer
        // did not report.
        assert.equal(data.nilai.keadaan, 'tidak_diketahui', JSON.stringify(data.nilai));
        assert.equal(data.nilai.siap, false);
        assert.equal(data.nilai.laci, 'tidak_diketahui');
        // The unanswered request's connection carried it alone; the rest went over fresh ones.
        const kiriman = await tungguBita(printer, sebelum, 9);
        assert.deepEqual(kiriman[0], DLE_EOT(1));
        assert.deepEqual(Buffer.concat(kiriman.slice(1)), Buffer.concat([DLE_EOT(2), DLE_EOT(4)]));
      }
    } finally {
      await printer.tunda([0, 0, 0, 0]);
    }
  });

  it('reads the drawer from DLE EOT 1 bit 2 and waits until it is closed', async () => {
    await printer.atur('siap');
    await printer.laci('rendah');
    await printer.tutupLaci();
    const laci = async (opsi) => (await perintah('status_printer', { printerId: PRINTER, ...opsi })).data.nilai.laci;
    assert.equal(await laci(), 'tertutup');
    // The same pin read by a drawer wired the other way.
    assert.equal(await laci({ laci_terbuka_saat: 'tinggi' }), 'terbuka');
    await printer.laci('tinggi');
    assert.equal(await laci({ laci_terbuka_saat: 'tinggi' }), 'tertutup');

    // The kick opens it (the emulator sees it when the kick's connection is read).
    const tendang = async (opsi) => {
      const { tendangan } = await printer.bacaLaci();
      const { data } = await perintah('buka_laci', { printerId: PRINTER, ...opsi });
      assert.equal(data.ok, true, JSON.stringify(data));
      for (let i = 0; i < 200 && (await printer.bacaLaci()).tendangan === tendangan; i++) {
        await new Promise((r) => setTimeout(r, 20));
      }
      assert.deepEqual(await printer.bacaLaci(), { terbuka: true, tendangan: tendangan + 1 });
    };
    await tendang();
    assert.equal(await laci({ laci_terbuka_saat: 'tinggi' }), 'terbuka');
    // Still open at the limit: the limit's message.
    const lewat = await perintah('tunggu_laci_tertutup', { printerId: PRINTER, batas_detik: 1, laci_terbuka_saat: 'tinggi' });
    assert.deepEqual(lewat.data, { id: lewat.data.id, ok: false, galat: 'Laci masih terbuka setelah 1 detik.' });

    // A wait under way, having looked at the open drawer; then the drawer is closed.
    const sebelum = (await printer.kiriman()).length;
    const janji = perintah('tunggu_laci_tertutup', { printerId: PRINTER, batas_detik: 30, laci_terbuka_saat: 'tinggi' });
    await printer.tungguKiriman(sebelum + 1);
    await printer.tutupLaci();
    const { data } = await janji;
    assert.deepEqual(data, { id: data.id, ok: true, nilai: null });
    assert.equal(await laci({ laci_terbuka_saat: 'tinggi' }), 'tertutup');

    // The real-time kick opens it too; the default polarity again.
    await printer.laci('rendah');
    await tendang({ segera: true });
    assert.equal(await laci(), 'terbuka');
    const kedua = perintah('tunggu_laci_tertutup', { printerId: PRINTER });
    await printer.tutupLaci();
    assert.equal((await kedua).data.ok, true);
  });

  it('takes the printer\'s one connection in turn: 20 receipts during a drawer wait all print', async () => {
    // The printer refuses a second client. A drawer wait looks at the open drawer a few
    // times a second while 20 receipts are asked at once: each waits for the printer's turn
    // (and each look for the receipt before it), none fails, every receipt arrives whole on a
    // connection of its own.
    await printer.atur('siap');
    await printer.laci('rendah');
    const { data: tendang } = await perintah('buka_laci', { printerId: PRINTER });
    assert.equal(tendang.ok, true, JSON.stringify(tendang));
    for (let i = 0; i < 200 && !(await printer.bacaLaci()).terbuka; i++) await new Promise((r) => setTimeout(r, 20));
    await printer.tolakKedua(true);
    try {
      const sebelum = (await printer.kiriman()).length;
      const tunggu = perintah('tunggu_laci_tertutup', { printerId: PRINTER, batas_detik: 120 });
      const struk = Array.from({ length: 20 }, (_, i) => {
        const isi = randomBytes(20_000);
        for (let j = 0; j < isi.length; j++) if (isi[j] === 0x10) isi[j] = 0x11;  // never DLE EOT
        return Buffer.concat([Buffer.from([0x1b, 0x40]), Buffer.from(`struk ${i}\n`), isi, Buffer.from([0x1d, 0x56, 0x00])]);
      });
      const jawaban = await Promise.all(
        struk.map((b) => perintah('cetak', { printerId: PRINTER, data: b.toString('base64') })));
      for (const { data } of jawaban) assert.deepEqual(data, { id: data.id, ok: true, nilai: null });
      const kiriman = await tungguBita(printer, sebelum, 20 * struk[0].length);
      for (const [i, b] of struk.entries()) {
        assert.equal(kiriman.filter((k) => k.equals(b)).length, 1, `receipt ${i} arrived whole, once`);
      }
      // The wait looked at the open drawer between the receipts, and ends when it is shut.
      assert.ok(kiriman.some((k) => k.equals(DLE_EOT(1))));
      await printer.tutupLaci();
      const { data } = await tunggu;
      assert.deepEqual(data, { id: data.id, ok: true, nilai: null });
    } finally {
      await printer.tolakKedua(false);
    }
  });

  it('ends a drawer wait under way when the program closes, rather than holding the close', async () => {
    // A host of its own, closed (its input ended) while a 600 s wait on an open drawer runs.
    // The host answers every request owed before it exits: a wait not ended would hold it
    // until tutup() kills it (after 30 s), instead of the closing message and its own exit
    // with status 0.
    await printer.atur('siap');
    await printer.laci('rendah');
    const lain = await bukaHos(ruang.di([argvHeadless()[0], ruang.prefix, ...argvHeadless().slice(2)]));
    let tunggu;
    let dijawab = null;
    try {
      const { data } = await lain.minta({ perintah: 'buka_laci', argumen: { printerId: PRINTER },
        kunci_jembatan: lain.kunciJembatan, jendela: 'utama', url: LAYANAN });
      assert.equal(data.ok, true);
      for (let i = 0; i < 200 && !(await printer.bacaLaci()).terbuka; i++) await new Promise((r) => setTimeout(r, 20));
      const sebelum = (await printer.kiriman()).length;
      tunggu = lain.minta({ perintah: 'tunggu_laci_tertutup', argumen: { printerId: PRINTER, batas_detik: 600 },
        kunci_jembatan: lain.kunciJembatan, jendela: 'utama', url: LAYANAN }).then((d) => { dijawab = d.data; });
      // It has looked at the open drawer at least once (a connection that carried DLE EOT 1).
      let dilihat = false;
      for (let i = 0; i < 200 && !dilihat; i++) {
        dilihat = (await printer.kiriman()).slice(sebelum).some((k) => k.equals(DLE_EOT(1)));
        if (!dilihat) await new Promise((r) => setTimeout(r, 50));
      }
      assert.ok(dilihat);
      assert.equal(dijawab, null);
    } finally {
      await lain.tutup();
    }
    assert.equal(await lain.selesai, 0);
    await tunggu;
    assert.equal(dijawab.galat, 'Program ditutup sebelum laci tertutup.');
    await printer.tutupLaci();
  });

  it('refuses a drawer wait it cannot do, each with its message', async () => {
    // The options' refusals are the core's, held by its own tests; here what only the
    // host's command path and a real spooler and network show.
    const tolak = async (argumen) => (await perintah('tunggu_laci_tertutup', argumen)).data.galat;
    assert.equal(await tolak({ printerId: PRINTER, batas_detik: 0 }), 'Batas waktu laci harus 1–600 detik.');
    assert.equal(await tolak({ printerId: 'usb:Tidak Ada Printer Ini' }),
      'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.');
    // The drawer cannot be read: no printer on the port, or a printer that never answers.
    assert.equal(await tolak({ printerId: `${PRINTER}:9101`, batas_detik: 1 }),
      `Printer ${ALAMAT}:9101 tidak menjawab. Periksa printer menyala dan satu jaringan.`);
    await printer.atur('diam');
    try {
      assert.equal(await tolak({ printerId: PRINTER, batas_detik: 1 }),
        `Printer ${ALAMAT}:9100 tidak melaporkan keadaan laci.`);
    } finally {
      await printer.atur('siap');
    }
  });

  it('opens the drawer with the kick alone, on either pin, and in real time on request', async () => {
    await printer.atur('siap');
    const kasus = [
      [undefined, [0x1b, 0x70, 0x00, 0x19, 0xfa]],
      [{ pin: 5 }, [0x1b, 0x70, 0x01, 0x19, 0xfa]],
      [{ segera: true }, [0x10, 0x14, 0x01, 0x00, 0x01]],
      [{ pin: 5, segera: true }, [0x10, 0x14, 0x01, 0x01, 0x01]],
    ];
    const sebelum = (await printer.kiriman()).length;
    for (const [opsi] of kasus) {
      const { data } = await perintah('buka_laci', { printerId: PRINTER, ...opsi });
      assert.deepEqual(data, { id: hos.nomor, ok: true, nilai: null }, JSON.stringify(opsi));
    }
    const kiriman = (await printer.tungguKiriman(sebelum + kasus.length)).slice(sebelum);
    assert.deepEqual(kiriman.map((k) => k.toString('hex')), kasus.map(([, b]) => Buffer.from(b).toString('hex')));

    const ditolak = await perintah('buka_laci', { printerId: `${PRINTER}:9101`, segera: true });
    assert.deepEqual(ditolak.data, { id: hos.nomor, ok: false,
      galat: `Printer ${ALAMAT}:9101 tidak menjawab. Periksa printer menyala dan satu jaringan.` });
    const antrean = await perintah('bersihkan_antrean', { printerId: PRINTER });
    assert.deepEqual(antrean.data, { id: hos.nomor, ok: false, galat: 'Printer jaringan tidak memiliki antrean.' });
  });

  it('bounds a receipt\'s whole delivery by batasDetik in place of the fixed connect time-out', async () => {
    const sebelum = (await printer.kiriman()).length;
    const struk = Buffer.from([0x1b, 0x40, 0x41, 0x42, 0x0a, 0x1d, 0x56, 0x00]);
    const { data } = await perintah('cetak', { printerId: PRINTER, data: struk.toString('base64'), batas_detik: 5 });
    assert.deepEqual(data, { id: hos.nomor, ok: true, nilai: null });
    const kiriman = await printer.tungguKiriman(sebelum + 1);
    assert.ok(kiriman[sebelum].equals(struk), kiriman[sebelum].toString('hex'));

    // A dropped connect: the 1-second limit ends it, well before the fixed 5 s would.
    const mulai = performance.now();
    const dibuang = await perintah('cetak', { printerId: `${PRINTER}:9103`, data: 'G0A=', batas_detik: 1 });
    const ms = performance.now() - mulai;
    assert.deepEqual(dibuang.data, { id: hos.nomor, ok: false,
      galat: `Printer ${ALAMAT}:9103 tidak menjawab. Periksa printer menyala dan satu jaringan.` });
    assert.ok(ms >= 900 && ms < 4500, `${ms} ms`);
  });
});
