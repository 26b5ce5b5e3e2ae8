// A network namespace made by a test, with a Wine prefix whose wineserver runs inside it.
// Wine creates every socket in the wineserver, not in the program that asks: a program
// started with `ip netns exec` whose wineserver runs outside would connect from the
// machine's own network, and a private `lan:` address would leave through the default
// route. So the prefix is this namespace's own, its wineserver and wineboot start inside,
// and `periksa()` refuses to go on unless every process of the prefix is inside.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, readlinkSync, statSync } from 'node:fs';

export const WINESERVER = '/usr/lib/wine/wineserver64';
export const WINE = '/usr/lib/wine/wine64';

function jalankan(program, argumen, opsi = {}) {
  return execFileSync(program, argumen, { stdio: ['ignore', 'pipe', 'pipe'], timeout: 300_000, ...opsi });
}

// Why a namespace cannot be made here, or false when it can. `argv` is the headless host's
// argv (wine-run PREFIX PROGRAM), or null.
export function alasanTanpaRuang(argv) {
  if (!argv) return 'PELANTO_HEADLESS is not set (CTest sets it)';
  if (argv.length < 3 || !argv[0].endsWith('wine-run')) return 'PELANTO_HEADLESS is not wine-run PREFIX PROGRAM';
  if (process.getuid?.() !== 0) return 'making a network namespace needs root';
  for (const p of ['ip', 'iptables']) {
    try {
      jalankan('sh', ['-c', `command -v ${p}`]);
    } catch {
      return `${p} is missing`;
    }
  }
  return false;
}

export class RuangJaringan {
  // `nama`: the namespace, which should carry the test's pid; `prefix`: a Wine prefix no
  // process outside the namespace uses.
  constructor(nama, prefix) {
    this.nama = nama;
    this.prefix = prefix;
    this.lingkungan = { ...process.env, WINEPREFIX: prefix, WINEDEBUG: '-all', WINEDLLOVERRIDES: 'mscoree,mshtml=' };
  }

  // Makes the namespace with its loopback up and `alamat` (each "a.b.c.d") on it, runs each
  // of `aturan` (iptables arguments) inside, then starts the prefix's wineserver inside and
  // boots the prefix there.
  buka({ alamat = [], aturan = [] } = {}) {
    jalankan('ip', ['netns', 'add', this.nama]);
    this.dibuat = true;
    jalankan('ip', ['-n', this.nama, 'link', 'set', 'lo', 'up']);
    for (const a of alamat) jalankan('ip', ['-n', this.nama, 'addr', 'add', `${a}/32`, 'dev', 'lo']);
    for (const a of aturan) jalankan('ip', ['netns', 'exec', this.nama, 'iptables', ...a]);
    this.#hentikanWineserver();
    mkdirSync(this.prefix, { recursive: true });
    // Both leave processes behind that would hold pipes open: their output goes nowhere.
    jalankan('ip', ['netns', 'exec', this.nama, WINESERVER, '-p'], { env: this.lingkungan, stdio: 'ignore' });
    try {
      jalankan('ip', ['netns', 'exec', this.nama, WINE, 'wineboot', '-i'], { env: this.lingkungan, stdio: 'ignore' });
    } catch {
      // wineboot's status says nothing about the prefix being usable
    }
    this.periksa();
  }

  // The argv that runs `argv` inside the namespace.
  di(argv) {
    return ['ip', 'netns', 'exec', this.nama, ...argv];
  }

  // Throws unless a wineserver of the prefix runs and every process of the prefix (its
  // wineserver, the programs it runs, the given `pid`s) is inside the namespace.
  periksa(...pid) {
    const ino = statSync(`/run/netns/${this.nama}`).ino;
    let wineserver = false;
    for (const p of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
      const diminta = pid.includes(Number(p));
      try {
        let milik = false;
        try {
          milik = readFileSync(`/proc/${p}/environ`, 'utf8').split('\0').includes(`WINEPREFIX=${this.prefix}`);
        } catch (e) {
          // Another user's or the container's own process (pid 1): not one this test started.
          if (e.code !== 'EACCES' || diminta) throw e;
        }
        if (!milik && !diminta) continue;
        if (statSync(`/proc/${p}/ns/net`).ino !== ino) {
          throw new Error(`process ${p} (${readlinkSync(`/proc/${p}/exe`)}) of ${this.prefix} runs outside ${this.nama}`);
        }
        if (readlinkSync(`/proc/${p}/exe`) === WINESERVER) wineserver = true;
      } catch (e) {
        if (e.code !== 'ENOENT' && e.code !== 'ESRCH') throw e;  // else the process has gone
      }
    }
    if (!wineserver) throw new Error(`no wineserver for ${this.prefix} inside ${this.nama}`);
  }

  tutup() {
    this.#hentikanWineserver();
    if (!this.dibuat) return;
    try {
      execFileSync('ip', ['netns', 'del', this.nama], { stdio: 'ignore' });
    } catch {
      // already gone
    }
  }

  #hentikanWineserver() {
    try {
      jalankan(WINESERVER, ['-k'], { env: this.lingkungan });
    } catch {
      // none was running
    }
  }
}
