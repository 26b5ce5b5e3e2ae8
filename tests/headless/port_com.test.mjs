// COM-port printers end to end under Wine: the headless host's bridge, the Windows serial
// calls, and a COM port of the prefix that is a pseudo-terminal with the printer emulator
// behind it (kendali_port_com.mjs).
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { adaHos, argvHeadless, bukaHos } from './hos.mjs';
import { KEADAAN_DIBACA, status } from './kendali_printer_tiruan.mjs';
import { PortComTiruan, prefixWine } from './kendali_port_com.mjs';

const LAYANAN = 'https://app.pelanto.id/kasir';
// COM ports no other test of the shared prefix uses (the program's test takes 150–189, the
// figures 200–239): one with the emulator, one absent.
const NOMOR = 100 + (process.pid % 40);
const ID = `com:COM${NOMOR}`;
const TIDAK_ADA = 250;

function alasanLewati() {
  if (!adaHos()) return 'PELANTO_HEADLESS is not set (CTest sets it)';
  try {
    prefixWine(argvHeadless());
  } catch (e) {
    return e.message;
  }
  return false;
}

// The bytes every use of the port carried after the first `sebelum`, once there are `jumlah` of
// them (the emulator records a use once the relay saw the port closed).
async function tungguBita(printer, sebelum, jumlah) {
  let bita;
  for (let i = 0; i < 200 && (bita = Buffer.concat(await printer.kiriman())).length < sebelum + jumlah; i++) {
    await new Promise((r) => setTimeout(r, 50));
  }
  return bita.subarray(sebelum);
}

describe('printers on a COM port through the headless host', { skip: alasanLewati() }, () => {
  let hos;
  let port;
  const perintah = async (nama, argumen, h = hos) => {
    const { data } = await h.minta({ perintah: nama, argumen, kunci_jembatan: h.kunciJembatan, jendela: 'utama', url: LAYANAN });
    return data.ok ? { nilai: data.nilai } : { galat: data.galat };
  };
  const cetak = (printerId, data, lain = {}) => perintah('cetak', { printerId, data: data.toString('base64'), ...lain });

  before(async () => {
    port = await PortComTiruan.mulai(prefixWine(argvHeadless()), NOMOR);
    hos = await bukaHos();
  });
  after(async () => {
    await hos?.tutup();
    await port?.tutup();
  });

  // The printer reads slower than the port writes, and the receipt is more than the loopback
  // holds between them: when the port is closed after its last byte, the pseudo-terminal and
  // the relay still hold kilobytes of it, which reach the printer as a real port's line would
  // carry them.
  it('carries a receipt byte for byte, every byte value among it, and the drawer kicks', async () => {
    const printer = port.printer;
    const sebelum = Buffer.concat(await printer.kiriman()).length;
    // Newlines, XON/XOFF and NUL among them, nothing translated or swallowed.
    // (ESC and DLE left out of the random part, so that no drawer kick hides in it.)
    const acak = randomBytes(256 * 1024).map((b) => (b === 0x1b || b === 0x10 ? 0 : b));
    const data = Buffer.concat([Buffer.from(Array.from({ length: 256 }, (_, i) => i)), acak]);
    await printer.baca({ bps: 128_000 });
    try {
      assert.deepEqual(await cetak(ID, data), { nilai: null });
    } finally {
      await printer.baca({});
    }
    assert.deepEqual(await perintah('buka_laci', { printerId: ID }), { nilai: null });
    assert.deepEqual(await perintah('buka_laci', { printerId: `${ID}:115200`, pin: 5, segera: true }), { nilai: null });
    // The emulator records what a port carried once the relay saw it closed; two openings in
    // quick succession may show as one.
    const harapan = Buffer.concat([data, Buffer.from([0x1b, 0x70, 0x00, 0x19, 0xfa, 0x10, 0x14, 0x01, 0x01, 0x01])]);
    const tiba = await tungguBita(printer, sebelum, harapan.length);
    assert.ok(tiba.equals(harapan), `the port carried ${tiba.length} bytes, not the ${harapan.length} sent`);
    assert.deepEqual(await printer.bacaLaci(), { terbuka: true, tendangan: 2 });
    await printer.tutupLaci();
  });

  it('reads the printer\'s state over the port, and a silent printer as unknown', async () => {
    const printer = port.printer;
    for (const [keadaan, harapan] of KEADAAN_DIBACA) {
      await printer.atur(keadaan);
      assert.deepEqual(await perintah('status_printer', { printerId: ID }), { nilai: harapan }, keadaan);
    }
    await printer.atur('diam');
    assert.deepEqual(await perintah('status_printer', { printerId: ID }),
      { nilai: status(false, 'tidak_diketahui', 'port') });
    // A reply that comes after its request's bound is never read as the next request's.
    await printer.atur('kertas_habis');
    await printer.tunda([700, 0, 0, 0]);
    const lambat = await perintah('status_printer', { printerId: ID });
    assert.notEqual(lambat.nilai.keadaan, 'offline');
    assert.equal(lambat.nilai.keadaan, 'kertas_habis');
    await printer.tunda([0, 0, 0, 0]);
    await printer.atur('siap');
  });

  it('names a port that is not there', async () => {
    assert.deepEqual(await cetak(`com:COM${TIDAK_ADA}`, Buffer.from([0x1b, 0x40])), {
      galat: `Port COM${TIDAK_ADA} tidak ada di komputer ini. Pasangkan ulang printer di Pengaturan Windows, lalu pilih ` +
        'ulang dari daftar port COM.',
    });
  });

  // Windows opens a COM port for one handle at a time; Wine lets a pseudo-terminal be opened
  // twice, so only the program's own turn shows here: a status look asked during a slow
  // receipt waits for it. Without the turn the look would ask beside the receipt, and end
  // within its own 3.5 s bound, before the receipt's 4 s or so. (What it reads afterwards
  // depends on how much of the receipt the loopback still holds for the emulator.)
  it('uses a port for one thing at a time: a status look waits for the receipt', async () => {
    const printer = port.printer;
    await printer.baca({ bps: 50_000 });
    try {
      const urutan = [];
      // The uses before this one are over, so the receipt's is a use of its own.
      await port.tungguLuang();
      const sebelum = port.dipakai;
      const struk = cetak(ID, randomBytes(400 * 1024)).then((j) => { urutan.push('struk'); return j; });
      // The receipt holds the port once its first byte went through.
      await port.tungguDipakai(sebelum);
      const lihat = perintah('status_printer', { printerId: ID }).then((j) => { urutan.push('status'); return j; });
      assert.deepEqual(await struk, { nilai: null });
      assert.ok((await lihat).nilai, 'the status look answered');
      assert.deepEqual(urutan, ['struk', 'status']);
    } finally {
      await printer.baca({});
    }
  });

  // Last: the emulator's connection that stopped reading stays with it.
  it('gives a printer that stops reading its message within batasDetik', async () => {
    const printer = port.printer;
    await printer.baca({ henti: 1000 });
    // More than the loopback and the pseudo-terminal hold between the emulator and the port.
    const jawab = await cetak(ID, randomBytes(512 * 1024), { batas_detik: 3 });
    assert.deepEqual(jawab, {
      galat: `Gagal mengirim data ke printer di COM${NOMOR}. Periksa printer menyala, kertasnya, dan tutupnya.`,
    });
    await printer.baca({});
  });
});
