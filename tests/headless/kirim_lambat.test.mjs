// A long receipt to network printers that read at a receipt printer's pace, under Wine: the
// headless host's `cetak`, real Winsock, and the ESC/POS emulator on a private address inside
// a network namespace this test makes, its wineserver inside (ruang_jaringan.mjs). The
// namespace's TCP buffers are bounded to 16 KiB (net.ipv4.tcp_wmem and tcp_rmem belong to the
// namespace): with Linux's megabytes a slow reader would be hidden from the sender, where a
// printer's own buffer holds a few KiB.
//   9100 reads 40,000 bytes a second (a 90 mm/s printer at 576 dots takes 51,840): the 90 cm
//        receipt (519,438 bytes, near the 512 KiB `cetak` takes) takes 13 s, longer than one
//        send under a 10-second time-out could last
//   9102 stops reading after 200,000 bytes, as a printer that hangs mid-receipt
//   9104 reads at the same pace as 9100, for a cetak with a 3-second limit
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { argvHeadless, bukaHos } from './hos.mjs';
import { PrinterTiruan } from './kendali_printer_tiruan.mjs';
import { RuangJaringan, alasanTanpaRuang } from './ruang_jaringan.mjs';

const LAYANAN = 'https://app.pelanto.id/kasir';
const ALAMAT = '10.78.0.3';
const PRINTER = `lan:${ALAMAT}`;
const PESAN_GAGAL = 'Gagal mengirim data ke printer jaringan.';
const BATAS_MACET_MS = 10_000;
const LAJU = 40_000;

const lewati = alasanTanpaRuang(argvHeadless());

// A 90 cm receipt drawn at 576 dots (72 bytes a row, 8 rows a mm), as the shell lays it out:
// ESC @, bands of 56 rows, the cut. No DLE EOT anywhere, which the emulator would answer
// into a socket nobody reads.
function strukPanjang() {
  const baris = 900 * 8;
  const bagian = [Buffer.from([0x1b, 0x40])];
  for (let y = 0; y < baris; y += 56) {
    const n = Math.min(56, baris - y);
    bagian.push(Buffer.from([0x1d, 0x76, 0x30, 0x00, 72, 0, n & 0xff, n >> 8]), randomBytes(72 * n));
  }
  bagian.push(Buffer.from([0x1d, 0x56, 66, 0]));
  const b = Buffer.concat(bagian);
  for (let i = 0; i < b.length; i++) if (b[i] === 0x10) b[i] = 0x11;
  return b;
}

describe('a long receipt to a slow or stalled network printer', { skip: lewati }, () => {
  let ruang;
  let hos;
  const printer = {};

  const cetak = async (port, argumen = {}) => {
    const mulai = performance.now();
    const { data } = await hos.minta({
      perintah: 'cetak', argumen: { printerId: `${PRINTER}:${port}`, ...argumen },
      kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: LAYANAN,
    });
    return { data, ms: performance.now() - mulai };
  };

  before(async () => {
    const argv = argvHeadless();
    ruang = new RuangJaringan(`pelanto-lambat-${process.pid}`, `${argv[1]}-netns-lambat`);
    ruang.buka({ alamat: [ALAMAT] });
    for (const k of ['net.ipv4.tcp_wmem', 'net.ipv4.tcp_rmem']) {
      execFileSync('ip', ['netns', 'exec', ruang.nama, 'sysctl', '-q', '-w', `${k}=4096 16384 16384`]);
    }
    for (const [port, cara] of [[9100, { bps: LAJU }], [9102, { henti: 200_000 }], [9104, { bps: LAJU }]]) {
      printer[port] = new PrinterTiruan((a) => ruang.di(a), ALAMAT, [port]);
      await printer[port].siap();
      await printer[port].baca(cara);
    }
    hos = await bukaHos(ruang.di([argv[0], ruang.prefix, ...argv.slice(2)]));
    ruang.periksa(hos.proses.pid, ...Object.values(printer).map((p) => p.proses.pid));
  });

  after(async () => {
    await hos?.tutup();
    for (const p of Object.values(printer)) await p.tutup();
    ruang?.tutup();
  });

  it('delivers the whole receipt to the slow one, fails the stalled one at the stall bound and the limited one at its limit', async () => {
    const struk = strukPanjang();
    const data = struk.toString('base64');
    const [lambat, macet, berbatas] = await Promise.all([
      cetak(9100, { data }), cetak(9102, { data }), cetak(9104, { data, batas_detik: 3 }),
    ]);

    assert.deepEqual(lambat.data, { id: lambat.data.id, ok: true, nilai: null }, `after ${lambat.ms} ms`);
    const [utuh] = await printer[9100].tungguKiriman(1, 600);
    assert.equal(utuh?.length, struk.length);
    assert.ok(utuh.equals(struk), 'the receipt arrived byte for byte');

    // Nothing moves once the printer stops reading: the delivery ends no sooner than the
    // stall bound after the last byte the stack took.
    assert.deepEqual(macet.data, { id: macet.data.id, ok: false, galat: PESAN_GAGAL });
    assert.ok(macet.ms >= BATAS_MACET_MS - 100, `${macet.ms} ms`);

    // Bytes still move, so only the whole-job limit ends it: the printer holds less than
    // the receipt (the stack's reset throws away the rest it held).
    assert.deepEqual(berbatas.data, { id: berbatas.data.id, ok: false, galat: PESAN_GAGAL });
    assert.ok(berbatas.ms >= 2_900, `${berbatas.ms} ms`);
    const [terpotong] = await printer[9104].tungguKiriman(1, 600);
    assert.ok(terpotong.length < struk.length, `${terpotong.length} bytes arrived`);
    // Reset, never closed: an orderly close would have the printer print what the stack
    // still held, a receipt cut short but printed as if whole.
    assert.deepEqual(await printer[9104].akhir(), ['reset']);
  });
});
