// status_printer end to end under Wine: the headless host's bridge, real Winsock, and the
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

describe('status_printer of a network printer, against the ESC/POS emulator', { skip: lewati }, () => {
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
      + '"sumber":"printer","antrean":null}}');
    // Each call was one connection of its own carrying DLE EOT 1, 2 and 4, already closed.
    const kiriman = (await printer.kiriman()).slice(sebelum);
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
      // The emulator records a connection when it closes; the receipt's may still be on its way.
      let kiriman;
      for (let i = 0; i < 200 && (kiriman = await printer.kiriman()).length < sebelum + 2; i++) {
        await new Promise((r) => setTimeout(r, 50));
      }
      assert.equal(kiriman.length, sebelum + 2);
      assert.ok(kiriman[sebelum].equals(DLE_EOT_124), kiriman[sebelum].toString('hex'));
      assert.equal(kiriman[sebelum + 1].length, struk.length);
      assert.ok(kiriman[sebelum + 1].equals(struk), 'the receipt arrived byte for byte');
    }
  });
});
