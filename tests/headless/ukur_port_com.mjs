#!/usr/bin/env node
// Prints the figures of a COM-port printer under Wine, the port a pseudo-terminal with the
// printer emulator behind it (kendali_port_com.mjs), whose relay gives it a line: bytes leave
// the port no faster than the speed the program set (a tenth of the baud rate a second: start
// bit, eight data bits, stop bit).
//   - a 64 KiB raster receipt at 115,200 baud and a 16 KiB one at 9,600: from the cetak
//     request until the printer had the last byte, beside the line's own time; and when the
//     answer came. Under Wine the answer comes early: a pseudo-terminal holds about 14 KB
//     that Wine reports as sent (Linux counts no output queue for a pty), so the port is
//     empty by Wine's count before the line has carried them. On Windows the answer waits
//     for the port's queue to be empty.
//   - status_printer over the port: median and p95 over N calls (default 50).
//
//   PELANTO_HEADLESS='["scripts/wine-run","build/windows/wineprefix","build/windows/pelanto-vuzoz-headless.exe"]' \
//     node tests/headless/ukur_port_com.mjs [N] [--singkat]
//
// --singkat sends a tenth of each receipt (a short run that keeps the script working).
import { randomBytes } from 'node:crypto';
import { argvHeadless, bukaHos } from './hos.mjs';
import { PortComTiruan, prefixWine } from './kendali_port_com.mjs';

const N = Number(process.argv[2] ?? 50);
const SINGKAT = process.argv.includes('--singkat');
const argv = argvHeadless();
if (!argv) {
  console.log('SKIPPED: PELANTO_HEADLESS is not set');
  process.exit(77);
}
const NOMOR = 200 + (process.pid % 40);

const sekarang = () => performance.now();
const ringkas = (ms) => {
  ms.sort((a, b) => a - b);
  const p = (q) => ms[Math.min(ms.length - 1, Math.ceil(q * ms.length) - 1)].toFixed(1);
  return `median ${p(0.5)} ms, p95 ${p(0.95)} ms, min ${ms[0].toFixed(1)} ms, max ${ms.at(-1).toFixed(1)} ms`;
};

let port;
let hos;
try {
  port = await PortComTiruan.mulai(prefixWine(argv), NOMOR, { garis: true });
  hos = await bukaHos();
  const minta = async (perintah, argumen) => {
    const { data } = await hos.minta({ perintah, argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama',
      url: 'https://app.pelanto.id/' });
    if (data.ok !== true) throw new Error(JSON.stringify(data));
    return data.nilai;
  };

  for (const [baud, kib] of [[115200, 64], [9600, 16]]) {
    const bita = Math.round((kib * 1024) / (SINGKAT ? 10 : 1));
    const bps = baud / 10;
    const data = randomBytes(bita);
    await port.tungguLuang();
    const dipakai = port.dipakai;
    const mulai = sekarang();
    await minta('cetak', { printerId: `com:COM${NOMOR}:${baud}`, data: data.toString('base64') });
    const jawab = sekarang() - mulai;
    // The relay has passed the use on whole once the printer took its last byte.
    await port.tungguDipakai(dipakai);
    await port.tungguLuang(120_000);
    const ms = sekarang() - mulai;
    const garis = (bita / bps) * 1000;
    console.log(`cetak ${bita} bytes at ${baud} baud: at the printer whole in ${ms.toFixed(0)} ms, ` +
      `${((ms / garis) * 100).toFixed(1)} % of the line's own ${garis.toFixed(0)} ms (answered at ${jawab.toFixed(0)} ms)`);
  }

  await minta('status_printer', { printerId: `com:COM${NOMOR}` });  // warm-up
  const waktu = [];
  for (let i = 0; i < N; i++) {
    const mulai = sekarang();
    const s = await minta('status_printer', { printerId: `com:COM${NOMOR}` });
    waktu.push(sekarang() - mulai);
    if (s.keadaan !== 'siap') throw new Error(JSON.stringify(s));
  }
  console.log(`status_printer over the port: ${ringkas(waktu)} (${N} calls)`);
} finally {
  await hos?.tutup();
  await port?.tutup();
}
