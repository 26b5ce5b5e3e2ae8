#!/usr/bin/env node
// Prints the figures of status_printer under Wine, through the headless host's bridge (the
// time is the whole request line to answer line round trip), against the ESC/POS printer
// emulator inside a network namespace this script makes:
//   - a ready printer: median and p95 over N calls (default 200);
//   - a printer that takes the connection and never answers: the time to tidak_diketahui;
//   - a refused port: the time to offline; a dropped connect: the time to offline.
//
//   PELANTO_HEADLESS='["scripts/wine-run","build/windows/wineprefix","build/windows/pelanto-vuzoz-headless.exe"]' \
//     node tests/headless/ukur_status_printer.mjs [N]
//
// Needs root (a network namespace); exits 77 with the reason otherwise.
import { argvHeadless, bukaHos } from './hos.mjs';
import { PrinterTiruan } from './kendali_printer_tiruan.mjs';
import { RuangJaringan, alasanTanpaRuang } from './ruang_jaringan.mjs';

const N = Number(process.argv[2] ?? 200);
const ALAMAT = '10.78.0.2';
const argv = argvHeadless();
const alasan = alasanTanpaRuang(argv);
if (alasan) {
  console.log(`SKIPPED: ${alasan}`);
  process.exit(77);
}

const ruang = new RuangJaringan(`pelanto-ukur-status-${process.pid}`, `${argv[1]}-netns-ukur`);
let printer;
let hos;
try {
  ruang.buka({ alamat: [ALAMAT], aturan: [['-A', 'INPUT', '-p', 'tcp', '-d', ALAMAT, '--dport', '9103', '-j', 'DROP']] });
  printer = new PrinterTiruan((a) => ruang.di(a), ALAMAT, [9100]);
  await printer.siap();
  hos = await bukaHos(ruang.di([argv[0], ruang.prefix, ...argv.slice(2)]));
  ruang.periksa(hos.proses.pid, printer.proses.pid);

  const ukur = async (printerId, kali, harapan) => {
    const ms = [];
    for (let i = 0; i < kali; i++) {
      const mulai = performance.now();
      const { data } = await hos.minta({
        perintah: 'status_printer', argumen: { printerId }, kunci_jembatan: hos.kunciJembatan, jendela: 'utama',
        url: 'https://app.pelanto.id/',
      });
      ms.push(performance.now() - mulai);
      if (data.nilai?.keadaan !== harapan) throw new Error(`${printerId}: ${JSON.stringify(data)}, expected ${harapan}`);
    }
    ms.sort((a, b) => a - b);
    const p = (q) => ms[Math.min(ms.length - 1, Math.ceil(q * ms.length) - 1)].toFixed(2);
    return `median ${p(0.5)} ms, p95 ${p(0.95)} ms, min ${ms[0].toFixed(2)} ms, max ${ms.at(-1).toFixed(2)} ms (${kali} calls)`;
  };

  await printer.atur('siap');
  await ukur(`lan:${ALAMAT}:9100`, Math.min(10, N), 'siap');  // warm-up: first sockets, first pool threads
  console.log(`ready printer → siap:                 ${await ukur(`lan:${ALAMAT}:9100`, N, 'siap')}`);
  await printer.atur('diam');
  console.log(`silent printer → tidak_diketahui:     ${await ukur(`lan:${ALAMAT}:9100`, Math.max(3, Math.min(10, N / 20)), 'tidak_diketahui')}`);
  console.log(`refused port → offline:               ${await ukur(`lan:${ALAMAT}:9101`, Math.max(3, Math.min(50, N / 4)), 'offline')}`);
  console.log(`dropped connect → offline:            ${await ukur(`lan:${ALAMAT}:9103`, 3, 'offline')}`);
} finally {
  await hos?.tutup();
  await printer?.tutup();
  ruang.tutup();
}
