// The program's Linux process under Wine, its start time and its memory, and the statistics
// the figure scripts print.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { berkas } from './program.mjs';

const TIK = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());

// The Linux process of the program (not its helper's) in this prefix (or `prefix`), the
// newest if several.
export function prosesProgram(prefix = berkas().prefix) {
  const { exe } = berkas();
  let terbaru = null;
  for (const pid of readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const argv = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      if (argv[0] !== exe) continue;
      if (!readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`WINEPREFIX=${prefix}`)) continue;
      // Field 22 of stat, counted after the command's closing parenthesis.
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const mulai = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
      if (!terbaru || mulai > terbaru.mulai) terbaru = { pid, mulai };
    } catch { /* gone meanwhile, or not ours */ }
  }
  if (!terbaru) throw new Error('no pelanto-vuzoz.exe process in this prefix');
  return terbaru;
}

// The wall-clock time (ms since the epoch) at which the process was made.
export function waktuMulai({ mulai }) {
  const sekarang = Date.now();
  const nyala = Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
  return sekarang - nyala * 1000 + (mulai / TIK) * 1000;
}

// Private dirty pages and resident size, in KiB.
export function memori(pid) {
  const teks = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const baca = (nama) => Number(new RegExp(`^${nama}:\\s+(\\d+) kB`, 'm').exec(teks)[1]);
  return { pribadi: baca('Private_Dirty'), rss: baca('Rss') };
}

export function persentil(nilai, p) {
  const urut = [...nilai].sort((a, b) => a - b);
  return urut[Math.min(urut.length - 1, Math.ceil((p / 100) * urut.length) - 1)];
}
export function median(nilai) {
  const urut = [...nilai].sort((a, b) => a - b);
  const tengah = urut.length >> 1;
  return urut.length % 2 ? urut[tengah] : (urut[tengah - 1] + urut[tengah]) / 2;
}
