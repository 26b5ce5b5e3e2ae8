#!/usr/bin/env node
// Prints the figure of tunggu_laci_tertutup under Wine against the ESC/POS printer emulator
// inside a network namespace this script makes: from the emulator's drawer being pushed shut
// to the wait's answer line read back from the headless host (both clocks are this machine's,
// read as performance.timeOrigin + performance.now()), as median and p95 over N waits
// (default 50). Each wait: a kick opens the drawer, the wait starts, the drawer is closed a
// varying 300–800 ms later (so the close falls anywhere between two looks).
//
//   PELANTO_HEADLESS='["scripts/wine-run","build/windows/wineprefix","build/windows/pelanto-vuzoz-headless.exe"]' \
//     node tests/headless/ukur_tunggu_laci.mjs [N]
//
// Needs root (a network namespace); exits 77 with the reason otherwise. The page's own call
// adds the bridge script and the WebView2 message round trip, which only the real program has;
// this measures the shell's side. Goal: 300 ms from the close to the answer.
import { argvHeadless, bukaHos } from './hos.mjs';
import { PrinterTiruan } from './kendali_printer_tiruan.mjs';
import { RuangJaringan, alasanTanpaRuang } from './ruang_jaringan.mjs';

const N = Number(process.argv[2] ?? 50);
const ALAMAT = '10.78.0.2';
const PRINTER = `lan:${ALAMAT}`;
const argv = argvHeadless();
const alasan = alasanTanpaRuang(argv);
if (alasan) {
  console.log(`SKIPPED: ${alasan}`);
  process.exit(77);
}

const sekarang = () => performance.timeOrigin + performance.now();
const tidur = (ms) => new Promise((r) => setTimeout(r, ms));
const ringkas = (ms) => {
  ms.sort((a, b) => a - b);
  const p = (q) => ms[Math.min(ms.length - 1, Math.ceil(q * ms.length) - 1)].toFixed(1);
  return `median ${p(0.5)} ms, p95 ${p(0.95)} ms, min ${ms[0].toFixed(1)} ms, max ${ms.at(-1).toFixed(1)} ms`;
};

const ruang = new RuangJaringan(`pelanto-ukur-tunggu-${process.pid}`, `${argv[1]}-netns-ukur-tunggu`);
let printer;
let hos;
try {
  ruang.buka({ alamat: [ALAMAT] });
  printer = new PrinterTiruan((a) => ruang.di(a), ALAMAT, [9100]);
  await printer.siap();
  hos = await bukaHos(ruang.di([argv[0], ruang.prefix, ...argv.slice(2)]));
  ruang.periksa(hos.proses.pid, printer.proses.pid);
  const minta = (perintah, argumen) => hos.minta({
    perintah, argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama', url: 'https://app.pelanto.id/',
  });

  const ukur = async (kali) => {
    const ms = [];
    for (let i = 0; i < kali; i++) {
      const { tendangan } = await printer.bacaLaci();
      const buka = await minta('buka_laci', { printerId: PRINTER });
      if (buka.data.ok !== true) throw new Error(JSON.stringify(buka.data));
      for (let j = 0; j < 500 && (await printer.bacaLaci()).tendangan === tendangan; j++) await tidur(5);
      let dijawab = null;
      const tunggu = minta('tunggu_laci_tertutup', { printerId: PRINTER, batas_detik: 30 }).then((h) => {
        dijawab = sekarang();
        return h;
      });
      await tidur(300 + ((i * 97) % 500));
      if (dijawab !== null) throw new Error('the wait answered while the drawer was open');
      const tutup = await printer.tutupLaci();
      const { data } = await tunggu;
      if (data.ok !== true) throw new Error(JSON.stringify(data));
      ms.push(dijawab - tutup);
    }
    return ringkas(ms);
  };

  await ukur(Math.min(3, N));  // warm-up: first sockets, first pool threads
  console.log(`tungguLaciTertutup, from the drawer's close to the answer (looks every 250 ms):\n    ${await ukur(N)} (${N} waits)`);
} finally {
  await hos?.tutup();
  await printer?.tutup();
  ruang.tutup();
}
