// Figure of the rule "one program per user session" under Wine (run by hand; not a test):
//
//   node --experimental-websocket tests/program/ukur_peluncuran_kedua.mjs [LAUNCHES]
//
// with PELANTO_PROGRAM set as for the tests in this folder (see program.mjs). With the first
// program idle on the local page, the program is launched LAUNCHES times (default 10), one
// after another, by pengamat_instans.exe in the same desktop; each launch is timed from
// CreateProcessW to its exit (its hand-over to the first's window included). It prints the
// median, minimum and maximum. satu_program.test.mjs runs it with one launch, to keep it working.
//
// What the figure includes that a cashier's PC does not have: Wine's process start, which is
// most of it.
import { fileURLToPath } from 'node:url';
import { URL_LOKAL, denganPengamatInstans, siapkan } from './program.mjs';

// The second launches' times in ms and exit statuses, with `uji` (see siapkan) and no program
// of its running.
export async function ukurPeluncuranKedua(uji, n) {
  const pertama = await uji.mulai();
  try {
    await (await uji.klien.lampirkan(await pertama.target())).sampaiDi(URL_LOKAL);
    const { laporan, stderr } = await denganPengamatInstans({ layar: uji.layar, chromium: uji.chromium, cara: 'berurutan', n });
    if (!laporan.ms) throw new Error(`no figures: ${JSON.stringify(laporan)}; ${stderr}`);
    return laporan;
  } finally {
    await pertama.akhiri();
  }
}

export function median(angka) {
  const urut = [...angka].sort((a, b) => a - b);
  const t = Math.floor(urut.length / 2);
  return urut.length % 2 ? urut[t] : (urut[t - 1] + urut[t]) / 2;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const sinyal of ['SIGINT', 'SIGTERM']) process.on(sinyal, () => process.exit(130));
  const n = Number(process.argv[2] ?? 10);
  const uji = await siapkan();
  try {
    const { ms, kode_keluar } = await ukurPeluncuranKedua(uji, n);
    if (kode_keluar.some((k) => k !== 0)) throw new Error(`a second launch did not end 0: ${kode_keluar}`);
    console.log(`second launch, process start to exit, first program idle (${n} launches): ` +
      `median ${median(ms).toFixed(0)} ms, min ${Math.min(...ms).toFixed(0)} ms, max ${Math.max(...ms).toFixed(0)} ms`);
  } finally {
    await uji.tutup();
  }
}
