// Two monitors side by side for the real program: Xephyr with two screens and Xinerama,
// inside an Xvfb of the test's own, and Wine on Xephyr without a virtual desktop (a virtual
// desktop is one monitor). Xvfb's own +xinerama puts both heads at 0,0; Xephyr's screens
// keep the places they are given. Without a virtual desktop the monitors Wine reports are
// those of its default desktop's owner, so these programs run in a prefix of their own
// (PELANTO_PROGRAM's "prefix_dua_layar"), whose wineserver is ended before and after, so
// that its desktop is always made on this X server.
import { spawn, spawnSync } from 'node:child_process';
import { closeSync, openSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { berkas, sampai } from './program.mjs';

// An X server started with -displayfd: its display number, once it is ready.
async function xServer(argumen, env) {
  const folder = mkdtempSync(join(tmpdir(), 'pelanto-x-'));
  const jalur = join(folder, 'nomor');
  const fd = openSync(jalur, 'w');
  const proses = spawn(argumen[0], [...argumen.slice(1), '-displayfd', '3', '-nolisten', 'tcp'],
    { env, stdio: ['ignore', 'ignore', 'ignore', fd], detached: false });
  closeSync(fd);
  const nomor = await sampai(() => {
    if (proses.exitCode !== null) throw new Error(`${argumen[0]} ended while starting`);
    return readFileSync(jalur, 'utf8').trim();
  }, { ms: 30000, pesan: `${argumen[0]}'s display number` });
  rmSync(folder, { recursive: true, force: true });
  const selesai = new Promise((terima) => proses.once('exit', terima));
  return {
    display: `:${nomor}`,
    async tutup() {
      if (proses.exitCode === null && proses.signalCode === null) proses.kill('SIGTERM');
      await selesai;
    },
  };
}

function akhiriWineserver(prefix) {
  spawnSync('/usr/lib/wine/wineserver', ['-k'], { env: { ...process.env, WINEPREFIX: prefix }, stdio: 'ignore' });
  spawnSync('/usr/lib/wine/wineserver', ['-w'], { env: { ...process.env, WINEPREFIX: prefix }, stdio: 'ignore' });
}

// `layar`: the monitors, [[w, h], ...], side by side from 0,0 left to right. The result
// serves as the `layar` of Program.mulai.
export async function bukaDuaLayar(layar = [[1280, 800], [1024, 768]]) {
  const prefix = berkas().prefix_dua_layar;
  if (!prefix) throw new Error('PELANTO_PROGRAM has no "prefix_dua_layar"');
  akhiriWineserver(prefix);
  const lebar = layar.reduce((a, [w]) => a + w, 0);
  const tinggi = Math.max(...layar.map(([, h]) => h));
  const xvfb = await xServer(['Xvfb', '-screen', '0', `${lebar}x${tinggi}x24`], process.env);
  let x = 0;
  const layarArg = [];
  for (const [w, h] of layar) {
    layarArg.push('-screen', `${w}x${h}+${x}+0`);
    x += w;
  }
  let xephyr;
  try {
    xephyr = await xServer(['Xephyr', ...layarArg, '+xinerama', '-extension', 'RANDR'],
      { ...process.env, DISPLAY: xvfb.display });
  } catch (e) {
    await xvfb.tutup();
    throw e;
  }
  return {
    env: { ...process.env, DISPLAY: xephyr.display },
    desktop: [],
    prefix,
    async tutup() {
      akhiriWineserver(prefix);
      await xephyr.tutup();
      await xvfb.tutup();
    },
  };
}
