#!/usr/bin/env node
// Prints the figures of buka_laci under Wine against the ESC/POS printer emulator inside a
// network namespace this script makes: from the request line written to the headless host
// to the kick's first byte at the emulator (both clocks are this machine's, read as
// performance.timeOrigin + performance.now()), and the request's round trip, as median and
// p95 over N calls (default 100), for ESC p and for the real-time DLE DC4.
//
//   PELANTO_HEADLESS='["scripts/wine-run","build/windows/wineprefix","build/windows/pelanto-vuzoz-headless.exe"]' \
//     node tests/headless/ukur_buka_laci.mjs [N]
//
// Needs root (a network namespace); exits 77 with the reason otherwise. The page's own call
// adds the bridge script and the WebView2 message round trip, which only the real program
// has; this measures the shell's side.
import { argvHeadless, bukaHos } from './hos.mjs';
import { PrinterTiruan } from './kendali_printer_tiruan.mjs';
import { RuangJaringan, alasanTanpaRuang } from './ruang_jaringan.mjs';

const N = Number(process.argv[2] ?? 100);
const ALAMAT = '10.78.0.2';
const argv = argvHeadless();
const alasan = alasanTanpaRuang(argv);
if (alasan) {
  console.log(`SKIPPED: ${alasan}`);
  process.exit(77);
}

const sekarang = () => performance.timeOrigin + performance.now();
const ringkas = (ms) => {
  ms.sort((a, b) => a - b);
  const p = (q) => ms[Math.min(ms.length - 1, Math.ceil(q * ms.length) - 1)].toFixed(2);
  return `median ${p(0.5)} ms, p95 ${p(0.95)} ms, min ${ms[0].toFixed(2)} ms, max ${ms.at(-1).toFixed(2)} ms`;
};

const ruang = new RuangJaringan(`pelanto-ukur-laci-${process.pid}`, `${argv[1]}-netns-ukur-laci`);
let printer;
let hos;
try {
  ruang.buka({ alamat: [ALAMAT] });
  printer = new PrinterTiruan((a) => ruang.di(a), ALAMAT, [9100]);
  await printer.siap();
  hos = await bukaHos(ruang.di([argv[0], ruang.prefix, ...argv.slice(2)]));
  ruang.periksa(hos.proses.pid, printer.proses.pid);

  const ukur = async (argumen, kali) => {
    const sampai = [];
    const bolak = [];
    for (let i = 0; i < kali; i++) {
      const sebelum = (await printer.tiba()).length;
      const mulai = sekarang();
      const { data } = await hos.minta({
        perintah: 'buka_laci', argumen, kunci_jembatan: hos.kunciJembatan, jendela: 'utama',
        url: 'https://app.pelanto.id/',
      });
      bolak.push(sekarang() - mulai);
      if (data.ok !== true) throw new Error(JSON.stringify(data));
      let tiba;
      for (let j = 0; j < 200 && (tiba = await printer.tiba()).length <= sebelum; j++) {
        await new Promise((r) => setTimeout(r, 5));
      }
      if (tiba.length <= sebelum || tiba[sebelum] === null) throw new Error('the kick did not arrive');
      sampai.push(tiba[sebelum] - mulai);
    }
    return `to the bytes: ${ringkas(sampai)}\n    round trip:   ${ringkas(bolak)} (${kali} calls)`;
  };

  await ukur({ printerId: `lan:${ALAMAT}` }, Math.min(10, N));  // warm-up: first sockets, first pool threads
  console.log(`bukaLaci, ESC p:\n    ${await ukur({ printerId: `lan:${ALAMAT}` }, N)}`);
  console.log(`bukaLaci, segera (DLE DC4):\n    ${await ukur({ printerId: `lan:${ALAMAT}`, segera: true }, N)}`);
} finally {
  await hos?.tutup();
  await printer?.tutup();
  ruang.tutup();
}
