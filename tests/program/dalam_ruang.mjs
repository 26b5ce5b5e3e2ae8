#!/usr/bin/env node
// Runs one end-to-end file of the real program inside a network namespace it makes, so that
// a `lan:` identifier can name a private address that exists only there:
//   node dalam_ruang.mjs ADDRESS DROPPED_PORT FILE
// ADDRESS is put on the namespace's loopback, connects to ADDRESS:DROPPED_PORT are dropped.
// The whole test process runs inside (its Chromium, service and desktop use the namespace's
// loopback), with a Wine prefix of the namespace's own whose wineserver starts inside
// (ruang_jaringan.mjs); PELANTO_PROGRAM's prefix is swapped for it and PELANTO_RUANG names the
// namespace. Exits with the file's status, or 77 with the reason when no namespace can be made.
import { spawn } from 'node:child_process';
import { RuangJaringan, alasanTanpaRuang } from '../headless/ruang_jaringan.mjs';

const [alamat, portDibuang, berkasUji] = process.argv.slice(2);
const program = JSON.parse(process.env.PELANTO_PROGRAM ?? 'null');
const alasan = program ? alasanTanpaRuang([program.wine_run, program.prefix, program.exe])
  : 'PELANTO_PROGRAM is not set (CTest sets it)';
if (alasan) {
  console.log(`SKIPPED: ${alasan}`);
  process.exit(77);
}

const ruang = new RuangJaringan(`pelanto-program-${process.pid}`, `${program.prefix}-netns-program`);
let anak = null;
// Ended by a signal (a CTest time-out): the file's process ends its own programs; the
// namespace and its wineserver go afterwards.
for (const sinyal of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
  process.once(sinyal, () => {
    if (anak) anak.kill(sinyal); else { ruang.tutup(); process.exit(128 + 15); }
  });
}
let kode = 1;
try {
  ruang.buka({
    alamat: [alamat],
    aturan: [['-A', 'INPUT', '-p', 'tcp', '-d', alamat, '--dport', portDibuang, '-j', 'DROP']],
  });
  anak = spawn('ip', ['netns', 'exec', ruang.nama, process.execPath, '--experimental-websocket', '--test', berkasUji], {
    stdio: 'inherit',
    env: { ...process.env, PELANTO_PROGRAM: JSON.stringify({ ...program, prefix: ruang.prefix }), PELANTO_RUANG: ruang.nama },
  });
  kode = await new Promise((terima) => anak.once('exit', (k) => terima(k ?? 1)));
} finally {
  ruang.tutup();
}
process.exit(kode);
