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
// COM ports no other test of the shared prefix uses: one with the emulator, one absent.
const NOMOR = 100 + (process.pid % 100);
const ID = `com:COM${NOMOR}`;
const TIDAK_ADA = NOMOR + 100;

function alasanLewati() {
  if (!adaHos()) return 'PELANTO_HEADLESS is not set (CTest sets it)';
  try {
    prefixWine(argvHeadless());
  } catch (e) {
    return e.message;
  }
  return false;
}

// The emulator records a port's use once the port closed; the relay may still be passing it on.
async function tungguKiriman(printer, jumlah) {
  let kiriman;
  for (let i = 0; i < 200 && (kiriman = await printer.kiriman()).length < jumlah; i++) {
    await new Promise((r) => setTimeout(r, 50));
  }
  return kiriman;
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

  it('carries a receipt byte for byte, every byte value among it, and the drawer kicks', async () => {
    const printer = port.printer;
    // Newlines, XON/XOFF and NUL among them, nothing translated or swallowed.
    const data = Buffer.concat([Buffer.from(Array.from({ length: 256 }, (_, i) => i)), randomBytes(20_000)]);
    assert.deepEqual(await cetak(ID, data), { nilai: null });
    assert.deepEqual(await perintah('buka_laci', { printerId: ID }), { nilai: null });
    assert.deepEqual(await perintah('buka_laci', { printerId: `${ID}:115200`, pin: 5, segera: true }), { nilai: null });
    const kiriman = await tungguKiriman(printer, 3);
    assert.equal(kiriman.length, 3);
    assert.ok(kiriman[0].equals(data), `the receipt arrived as ${kiriman[0].length} bytes`);
    assert.deepEqual([...kiriman[1]], [0x1b, 0x70, 0x00, 0x19, 0xfa]);
    assert.deepEqual([...kiriman[2]], [0x10, 0x14, 0x01, 0x01, 0x01]);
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

  it('gives a printer that stops reading its message within batasDetik', async () => {
    const printer = port.printer;
    await printer.baca({ henti: 1000 });
    const jawab = await cetak(ID, randomBytes(1 << 20), { batas_detik: 3 });
    assert.deepEqual(jawab, {
      galat: `Gagal mengirim data ke printer di COM${NOMOR}. Periksa printer menyala, kertasnya, dan tutupnya.`,
    });
    await printer.baca({});
  });

  it('names a port that is not there, and a port another program holds', async () => {
    assert.deepEqual(await cetak(`com:COM${TIDAK_ADA}`, Buffer.from([0x1b, 0x40])), {
      galat: `Port COM${TIDAK_ADA} tidak ada di komputer ini. Pasangkan ulang printer di Pengaturan Windows, lalu pilih ` +
        'ulang dari daftar port COM.',
    });
    // A second program holds the port while a slow receipt goes through the first.
    const lain = await bukaHos();
    try {
      await port.printer.baca({ bps: 2000 });
      const panjang = cetak(ID, randomBytes(8000));
      await new Promise((r) => setTimeout(r, 1000));
      assert.deepEqual(await perintah('status_printer', { printerId: ID }, lain), {
        galat: `Port COM${NOMOR} sedang dipakai program lain. Tutup program itu, lalu coba lagi.`,
      });
      assert.deepEqual(await panjang, { nilai: null });
    } finally {
      await port.printer.baca({});
      await lain.tutup();
    }
  });
});
