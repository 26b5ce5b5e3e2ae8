// A late answer meets a new document: a network receipt that takes seconds to
// fail, the cashier moves on to the next page meanwhile, and the new page's
// first request carries the very id of the old one. The headless host runs
// inside a network namespace this test makes, where connects to 10.77.0.1 on
// ports 9100 and 9101 are dropped: each `cetak` there fails after the 5-second
// connect time-out, and nothing can leave the namespace.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, readlinkSync, statSync } from 'node:fs';
import {
  ASAL_LAYANAN, HALAMAN_KOSONG, WEBVIEW_HOS, argvHeadless, bukaHos, bukaPeramban, buatKonteks, sambungkanHos,
} from './bantu.mjs';

const WINESERVER = '/usr/lib/wine/wineserver64';
const WINE = '/usr/lib/wine/wine64';
const SENYAP = '10.77.0.1';
const ns = `pelanto-dokumen-${process.pid}`;

// Every document draws the same start for its ids, as the page side did before ids were
// drawn at random: the new document's first request then carries the old one's id, and
// only the host's drop keeps the old answer away from it.
const ACAK_TETAP = `(() => {
  const isi = crypto.getRandomValues.bind(crypto);
  crypto.getRandomValues = (larik) => (larik instanceof Uint32Array ? larik.fill(0x1234) : isi(larik));
})();`;

function jalankan(program, argumen, opsi = {}) {
  return execFileSync(program, argumen, { stdio: ['ignore', 'pipe', 'pipe'], timeout: 300_000, ...opsi });
}

function alasanLewati() {
  const argv = argvHeadless();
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
const lewati = alasanLewati();

// The wineserver of `prefix` must run inside the namespace: Wine makes every socket there.
function wineserverDiDalam(prefix) {
  const ino = statSync(`/run/netns/${ns}`).ino;
  let ada = false;
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) !== WINESERVER) continue;
      if (!readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`WINEPREFIX=${prefix}`)) continue;
      if (statSync(`/proc/${pid}/ns/net`).ino !== ino) return false;
      ada = true;
    } catch {
      // the process has gone
    }
  }
  return ada;
}

let hos;
let peramban;
let teks;
let lingkungan;

before(async () => {
  if (lewati) return;
  const argv = argvHeadless();
  const prefix = `${argv[1]}-netns-dokumen`;
  lingkungan = { ...process.env, WINEPREFIX: prefix, WINEDEBUG: '-all', WINEDLLOVERRIDES: 'mscoree,mshtml=' };
  jalankan('ip', ['netns', 'add', ns]);
  jalankan('ip', ['-n', ns, 'link', 'set', 'lo', 'up']);
  jalankan('ip', ['-n', ns, 'addr', 'add', `${SENYAP}/32`, 'dev', 'lo']);
  jalankan('ip', ['netns', 'exec', ns, 'iptables', '-A', 'INPUT', '-p', 'tcp', '-d', SENYAP,
    '--match', 'multiport', '--dports', '9100,9101', '-j', 'DROP']);
  try {
    jalankan(WINESERVER, ['-k'], { env: lingkungan });
  } catch {
    // none was running
  }
  mkdirSync(prefix, { recursive: true });
  // Both leave processes behind that would hold pipes open: their output goes nowhere.
  jalankan('ip', ['netns', 'exec', ns, WINESERVER, '-p'], { env: lingkungan, stdio: 'ignore' });
  try {
    jalankan('ip', ['netns', 'exec', ns, WINE, 'wineboot', '-i'], { env: lingkungan, stdio: 'ignore' });
  } catch {
    // wineboot's status says nothing about the prefix being usable
  }
  if (!wineserverDiDalam(prefix)) throw new Error(`no wineserver for ${prefix} inside ${ns}, or one outside it`);

  hos = await bukaHos(['ip', 'netns', 'exec', ns, argv[0], prefix, ...argv.slice(2)]);
  const { data } = await hos.minta({ skrip: true });
  teks = { skrip: data.skrip, kunci: hos.kunciJembatan };
  peramban = await bukaPeramban();
});

after(async () => {
  await peramban?.close();
  await hos?.tutup();
  if (lingkungan) {
    try {
      jalankan(WINESERVER, ['-k'], { env: lingkungan });
    } catch {
      // already gone
    }
  }
  try {
    execFileSync('ip', ['netns', 'del', ns], { stdio: 'ignore' });
  } catch {
    // never made
  }
});

test('an answer to an earlier document is dropped by the host, and the new document gets its own',
  { skip: lewati, timeout: 120_000 }, async () => {
    const { konteks } = await buatKonteks(peramban, teks, {
      webview: WEBVIEW_HOS,
      skrip: false,
      sebelum: [ACAK_TETAP, ...teks.skrip],
      rute: { [`${ASAL_LAYANAN}/`]: HALAMAN_KOSONG, [`${ASAL_LAYANAN}/berikut`]: HALAMAN_KOSONG },
    });
    const kunci = `uji_dokumen_${process.pid}`;
    const nilai = `nilai dokumen baru ${Date.now()}`;
    try {
      const diteruskan = await sambungkanHos(konteks, hos);
      const { data: tersimpan } = await hos.minta({
        perintah: 'simpan', argumen: { kunci, nilai }, kunci_jembatan: teks.kunci, jendela: 'utama', url: `${ASAL_LAYANAN}/`,
      });
      assert.equal(tersimpan.ok, true);

      const halaman = await konteks.newPage();
      await halaman.goto(`${ASAL_LAYANAN}/`);
      await halaman.evaluate(() => { window.__lama = __uji.pantau(PelantoPerangkat.cetak('lan:10.77.0.1:9100', 'G0A=')); });
      await halaman.goto(`${ASAL_LAYANAN}/berikut`);
      const hasil = await halaman.evaluate(async (kunci) => {
        const cetak = __uji.pantau(PelantoPerangkat.cetak('lan:10.77.0.1:9101', 'G0A='));
        const ambil = __uji.pantau(PelantoPerangkat.ambil(kunci));
        await ambil.selesai;
        const cetakSaatAmbil = cetak.keadaan;
        await cetak.selesai;
        return { ambil: ambil.nilai, cetakSaatAmbil, cetak: cetak.galat };
      }, kunci);

      const [lama, baru, ambil] = diteruskan;
      assert.deepEqual([lama, baru, ambil].map((d) => [d.perintah, d.dokumen]),
        [['cetak', 1], ['cetak', 2], ['ambil', 2]]);
      assert.equal(baru.id, lama.id, 'the new document\'s first request carries the old one\'s id');
      // The new document's requests settle with their own answers: the fast ambil with the
      // stored value, the cetak with its own address although the old cetak, started
      // earlier, failed first.
      assert.deepEqual(hasil, {
        ambil: nilai,
        cetakSaatAmbil: 'tertunda',
        cetak: { Error: true, message: 'Printer 10.77.0.1:9101 tidak menjawab. Periksa printer menyala dan satu jaringan.' },
      });
      // The old answer was never written out: the host dropped it. A moment more, in case it
      // were merely late.
      await new Promise((r) => setTimeout(r, 1000));
      assert.equal(lama.jawaban, undefined);
      assert.ok(hos.menunggu.has(lama.idHos));
    } finally {
      await hos.minta({
        perintah: 'hapus', argumen: { kunci }, kunci_jembatan: teks.kunci, jendela: 'utama', url: `${ASAL_LAYANAN}/`,
      });
      await konteks.close();
    }
  });
