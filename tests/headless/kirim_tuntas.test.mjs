// "ok" only once a network printer has taken every byte, under Wine: the headless host's
// `cetak`, real Winsock, and the ESC/POS emulator in a network namespace of this test
// (ruang_jaringan.mjs). The sending side's buffers are the namespace's defaults (Linux's
// megabytes, in which a receipt of 512 KiB would vanish long before a printer has read it);
// only the printers' receive buffers are bounded to a printer's few KiB (net.ipv4.tcp_rmem),
// as a printer's own memory is: what a printer has taken into its buffer is its own, and
// prints whatever the sender does after.
//   9100 reads 40,000 bytes a second, a receipt printer's pace: the 90 cm receipt takes 13 s
//   9102 takes 95 % of it and no more, as a printer whose paper runs out near the end
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { argvHeadless, bukaHos } from './hos.mjs';
import { PrinterTiruan } from './kendali_printer_tiruan.mjs';
import { RuangJaringan, alasanTanpaRuang } from './ruang_jaringan.mjs';

const LAYANAN = 'https://app.pelanto.id/kasir';
const ALAMAT = '10.78.0.4';
const PRINTER = `lan:${ALAMAT}`;
const PESAN_GAGAL = 'Gagal mengirim data ke printer jaringan.';
const BATAS_MACET_MS = 10_000;

const lewati = alasanTanpaRuang(argvHeadless());

// A 90 cm receipt drawn at 576 dots, as the shell lays it out (ESC @, bands of 56 rows, the
// cut), with no DLE EOT in it.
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

describe('a network receipt is "ok" only once the printer has taken all of it', { skip: lewati }, () => {
  let ruang;
  let hos;
  const printer = {};
  const struk = strukPanjang();
  const HENTI = Math.floor(struk.length * 0.95);

  const cetak = async (port) => {
    const mulai = performance.now();
    const { data } = await hos.minta({
      perintah: 'cetak', argumen: { printerId: `${PRINTER}:${port}`, data: struk.toString('base64') },
      kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: LAYANAN,
    });
    return { data, ms: performance.now() - mulai };
  };

  before(async () => {
    const argv = argvHeadless();
    ruang = new RuangJaringan(`pelanto-tuntas-${process.pid}`, `${argv[1]}-netns-tuntas`);
    ruang.buka({ alamat: [ALAMAT] });
    execFileSync('ip', ['netns', 'exec', ruang.nama, 'sysctl', '-q', '-w', 'net.ipv4.tcp_rmem=4096 16384 16384']);
    for (const [port, cara] of [[9100, { bps: 40_000 }], [9102, { henti: HENTI }]]) {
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

  it('answers the slow printer once it has read the last byte, and fails the one out of paper', async () => {
    const [lambat, habis] = await Promise.all([cetak(9100), cetak(9102)]);

    // At the answer the printer has read every byte already (asked once, not waited for).
    assert.deepEqual(lambat.data, { id: lambat.data.id, ok: true, nilai: null }, `after ${lambat.ms} ms`);
    assert.deepEqual(await printer[9100].diambil(), [struk.length]);

    // The paper ran out with 5 % left: the send failure once nothing moved for the stall
    // bound, not "ok".
    assert.deepEqual(habis.data, { id: habis.data.id, ok: false, galat: PESAN_GAGAL }, `after ${habis.ms} ms`);
    assert.ok(habis.ms >= BATAS_MACET_MS - 100, `${habis.ms} ms`);
    assert.deepEqual(await printer[9102].diambil(), [HENTI]);
  });
});
