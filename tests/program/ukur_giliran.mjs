// Figures of a cashier's shift of the real program over the WebView2 stand-in, under Wine (run
// by hand; CTest runs a short form, see --periksa):
//
//   node --experimental-websocket tests/program/ukur_giliran.mjs [CALLS] [NAVIGATIONS] [RECOVERIES] [--periksa]
//
// defaults 100000 500 20, with PELANTO_PROGRAM set as for the tests in this folder (see
// program.mjs). The shift is RECOVERIES rounds (at least 2); each round makes its share of
// the bridge calls, spread over every command (simpan, ambil, hapus, daftarPrinter, cetak,
// layarPenuh, statusPrinter, in turn, 200 at a time), its share of the navigations between
// two service pages, and ends with one recovery, a crashed renderer and a browser gone in
// turn. The recoveries are at least 31 s apart: the program gives up on the third failure
// within a minute, which is not what a shift measures.
//
// It prints the program's counters as Windows reports them (through pengamat_program.exe):
// private bytes and working set, handles, GDI and USER objects, threads, and windows; and, as
// Wine reports several of those as 0 for another process, the same process seen from Linux:
// its private dirty memory, open file descriptors and threads. At the start (the service page
// shown), the middle (after half the rounds) and the end.
//
// --periksa: exits 1 when a counter grew from the middle to the end by more than its
// allowance (BATAS below), 77 when the middle or the end reading never settled (the growth
// is then not judged). The first half is left out of the comparison: caches and pools
// fill there. Each point is read after the round's calls and navigations, which come after
// its recovery, once the counters have held still for 12 s.
//
// What the figures include that a cashier's PC does not have, and miss: Wine's own bookkeeping
// (its GetGuiResources answers 0 for another process, so GDI and USER read 0 and are not
// compared: the window count stands in for USER objects); Chromium runs outside the program, so the browser's memory is not the
// program's here; cetak and statusPrinter name a printer this Windows lacks (a shift's receipts
// into a real queue would print 14,000 of them), so they run the command up to the spooler's
// refusal.
import { readFileSync, readdirSync } from 'node:fs';
import { ASAL_LAYANAN, bukaDiLayanan, siapkan } from './program.mjs';
import { memori, prosesProgram } from './proses_program.mjs';

const argumen = process.argv.slice(2);
const periksa = argumen.includes('--periksa');
const [PANGGILAN = 100000, NAVIGASI = 500, PEMULIHAN = 20] = argumen.filter((a) => !a.startsWith('--')).map(Number);
// The first round has no recovery; each later one begins with one, so every round's counters
// are read after calls and navigations that came after its recovery.
const PUTARAN = Math.max(PEMULIHAN, 1) + 1;
const SEKALIGUS = 200;
const JEDA_PEMULIHAN_MS = 31000;
const PRINTER_TAK_ADA = 'usb:Tidak Ada Printer Ini';
const TIDAK_TERPASANG = 'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.';

// Growth from the middle to the end that counts as noise, from what settled programs showed
// here (Wine, 2 cores while other builds ran): a short form at 7 threads, 40 descriptors and 15.6
// MiB of private dirty memory at both points (+0.06 MiB), and over a full shift every round
// read at the blocking pool's floor stayed at 7 threads and 40 descriptors with 15.5-15.8 MiB.
// So a few threads and descriptors of room, and 4 MiB. Windows' handles, private bytes and GDI
// and USER objects read 0 here; their allowances are guesses of the same order for a run on
// Windows, and GDI and USER are compared only where the platform answers. The short form's
// second half (467 calls, 3 navigations, one recovery) goes beyond them with a leak of a thread
// per 200 calls, a descriptor per 50, or some 9 KB per call; a smaller leak per recovery or
// per navigation is read from the full shift's table, round by round.
const BATAS = { handle: 32, utas: 2, jendela: 1, privat: 8 * 1024 * 1024, pribadi_kib: 4 * 1024, fd: 8, gdi: 16, user: 16 };

// The table of counters: a heading and one row per moment.
const KOLOM = [['private KiB', (u) => Math.round(u.privat / 1024)], ['working set KiB', (u) => Math.round(u.kerja / 1024)],
  ['handles', (u) => u.handle], ['GDI', (u) => u.gdi], ['USER', (u) => u.user], ['threads', (u) => u.utas],
  ['windows', (u) => u.jendela], ['| Linux private dirty KiB', (u) => u.pribadi_kib], ['fds', (u) => u.fd],
  ['threads', (u) => u.utas_linux]];
const judulTabel = () => `${''.padEnd(7)} ${KOLOM.map(([k]) => k).join('  ')}`;
const barisTabel = (nama, u) => `${nama.padEnd(7)} ${KOLOM.map(([k, f]) => String(f(u)).padStart(k.length)).join('  ')}`;

// The counters once the program has settled: read every half second until threads,
// descriptors, windows and handles have not changed for 12 s, longer than the 10 s after which
// an idle thread of the blocking pool retires (each holds about 4 descriptors and 1 MiB), at
// most 90 s; a program that never settles is said, with its last reading. Read sooner, the
// pool's threads made the counters swing by up to 14 threads, 56 descriptors and 14 MiB from
// one round to the next over a full shift.
async function ukurTenang(program) {
  const STABIL = ['utas', 'utas_linux', 'fd', 'jendela', 'handle'];
  const batas = Date.now() + 90000;
  let acuan = await ukur(program), sejak = Date.now();
  for (;;) {
    await new Promise((terima) => setTimeout(terima, 500));
    const kini = await ukur(program);
    if (!STABIL.every((k) => kini[k] === acuan[k])) {
      acuan = kini;
      sejak = Date.now();
    } else if (Date.now() - sejak >= 12000) {
      return { ...kini, tenang: true };
    }
    if (Date.now() > batas) {
      console.error(`not settled within 90 s: last ${JSON.stringify(kini)}`);
      return { ...kini, tenang: false };
    }
  }
}

// Windows' counters of the program and its Linux process's.
async function ukur(program) {
  const { pid } = prosesProgram();
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return {
    ...(await program.ukur()),
    pribadi_kib: memori(pid).pribadi,
    fd: readdirSync(`/proc/${pid}/fd`).length,
    utas_linux: Number(/^Threads:\s+(\d+)/m.exec(status)[1]),
  };
}

// Ctrl-C still ends what the harness started.
for (const sinyal of ['SIGINT', 'SIGTERM']) process.on(sinyal, () => process.exit(130));

const halaman = (judul) => `<!doctype html><html><head><title>${judul}</title></head><body><h1>${judul}</h1></body></html>`;
const uji = await siapkan({
  lebar: 1600, tinggi: 1000,
  layanan: (req, res) => {
    res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    res.end(halaman(req.url === '/kasir' ? 'Kasir' : 'Layanan'));
  },
});
let kode = 1;
try {
  kode = await giliran();
} catch (e) {
  console.error(e);
} finally {
  await uji.tutup();
}
process.exit(kode);

async function giliran() {
  const { program, sesi: sesiAwal } = await bukaDiLayanan(uji);
  let sesi = sesiAwal;
  let target = 1;
  const titik = { mulai: await ukurTenang(program) };
  let terakhirGagal = 0;
  let panggilanDibuat = 0, navigasiDibuat = 0;
  const mulaiPada = Date.now();
  for (let putaran = 0; putaran < PUTARAN; putaran++) {
    if (putaran > 0 && putaran <= PEMULIHAN) {
      const tunggu = terakhirGagal + JEDA_PEMULIHAN_MS - Date.now();
      if (tunggu > 0) await new Promise((terima) => setTimeout(terima, tunggu));
      terakhirGagal = Date.now();
      if (putaran % 2 === 1) {
        // The renderer crashes: the same page comes back to the service.
        const rusak = sesi.tunggu('Inspector.targetCrashed');
        await sesi.kirim('Inspector.enable');
        sesi.kirim('Page.crash').catch(() => {});
        await rusak;
      } else {
        // The browser exits: a new environment and a new page.
        await uji.mulaiUlangChromium();
        sesi = await uji.klien.lampirkan(await program.target(target++, 120000));
      }
      await sesi.sampaiDi(ASAL_LAYANAN, { ms: 120000 });
    }
    const panggilan = Math.round((PANGGILAN * (putaran + 1)) / PUTARAN) - panggilanDibuat;
    const t0 = Date.now();
    await panggilSemua(sesi, panggilan, panggilanDibuat);
    const msPanggilan = Date.now() - t0;
    panggilanDibuat += panggilan;
    const navigasi = Math.round((NAVIGASI * (putaran + 1)) / PUTARAN) - navigasiDibuat;
    for (let i = 0; i < navigasi; i++) {
      const jalur = (navigasiDibuat + i) % 2 === 0 ? 'kasir' : '';
      await sesi.nilai(`location.href = ${JSON.stringify(ASAL_LAYANAN + jalur)}`);
      await sesi.sampaiDi(ASAL_LAYANAN + jalur, { ms: 60000 });
    }
    navigasiDibuat += navigasi;
    // Each round's counters on stderr as they come, the start's heading first.
    const sekarang = await ukurTenang(program);
    if (putaran === 0) console.error(judulTabel());
    console.error(barisTabel(`#${putaran + 1}`, sekarang));
    if (putaran + 1 === Math.ceil(PUTARAN / 2)) titik.tengah = sekarang;
    if (putaran + 1 === PUTARAN) titik.akhir = sekarang;
    console.error(`round ${putaran + 1}/${PUTARAN}: ${panggilanDibuat} calls, ${navigasiDibuat} navigations, ` +
      `${Math.min(putaran, PEMULIHAN)} recoveries, ${Math.round((Date.now() - mulaiPada) / 1000)} s ` +
      `(this round's calls ${Math.round((panggilan * 1000) / Math.max(msPanggilan, 1))}/s)`);
  }
  const gagal = program.stderr.filter((b) => !b.startsWith('tiruan-webview2: target '));

  console.log(`shift: ${PANGGILAN} bridge calls over 7 commands, ${NAVIGASI} navigations, ${PEMULIHAN} recoveries ` +
    `in ${Math.round((Date.now() - mulaiPada) / 1000)} s`);
  console.log(judulTabel());
  for (const [nama, u] of Object.entries(titik)) console.log(barisTabel(nama, u));
  let lewat = gagal.map((b) => `program wrote: ${b}`);
  // GDI and USER objects only where the platform answers (Wine reads 0 for another process).
  const gui = titik.mulai.gdi > 0 || titik.mulai.user > 0;
  if (!gui) console.log('GDI and USER objects: this platform answers 0 for another process (Wine), not compared');
  // A reading that never held still is no measure of growth: said as such, never judged
  // against the allowances (a busy machine's pool threads come and go past them).
  const goyah = periksa ? ['tengah', 'akhir'].filter((t) => !titik[t].tenang) : [];
  for (const t of goyah) console.log(`NOT SETTLED: the ${t === 'tengah' ? 'middle' : 'end'} reading did not hold still for 12 s within 90 s`);
  if (periksa && !goyah.length) {
    lewat = lewat.concat(Object.entries(BATAS)
      .filter(([k]) => gui || (k !== 'gdi' && k !== 'user'))
      .filter(([k, batas]) => titik.akhir[k] - titik.tengah[k] > batas)
      .map(([k, batas]) => `${k} grew by ${titik.akhir[k] - titik.tengah[k]} from the middle to the end (allowed ${batas})`));
  }
  for (const l of lewat) console.log(`FAIL: ${l}`);
  await sesi.nilai('PelantoPerangkat.layarPenuh(false)');
  await program.tutup();
  if ((await program.selesai()) !== 0) lewat.push('the program did not end with status 0');
  // 77: the growth could not be judged (CTest's skip), unless something else failed.
  return lewat.length ? 1 : goyah.length ? 77 : 0;
}

// `n` bridge calls from the page, `SEKALIGUS` at a time, every command in turn (call number
// `dari` onwards); throws on any answer other than the one each command must give.
async function panggilSemua(sesi, n, dari) {
  for (let i = 0; i < n; i += SEKALIGUS) {
    const awal = dari + i, akhir = dari + Math.min(n, i + SEKALIGUS);
    const salah = await sesi.nilai(`(async () => {
      const P = PelantoPerangkat, janji = [];
      for (let j = ${awal}; j < ${akhir}; j++) {
        const kunci = 'giliran_' + (j % 64);
        switch (j % 7) {
          case 0: janji.push(P.simpan(kunci, 'nilai ' + j).then(() => 'ok')); break;
          case 1: janji.push(P.ambil(kunci).then(() => 'ok')); break;
          case 2: janji.push(P.hapus(kunci).then(() => 'ok')); break;
          case 3: janji.push(P.daftarPrinter().then((d) => Array.isArray(d) ? 'ok' : JSON.stringify(d))); break;
          case 4: janji.push(P.cetak(${JSON.stringify(PRINTER_TAK_ADA)}, 'eA==').then(() => 'printed', (e) => e.message)); break;
          case 5: janji.push(P.layarPenuh(Math.floor(j / 7) % 2 === 0).then(() => 'ok')); break;
          case 6: janji.push(P.statusPrinter(${JSON.stringify(PRINTER_TAK_ADA)}).then((s) => JSON.stringify(s), (e) => e.message)); break;
        }
      }
      const hasil = await Promise.allSettled(janji);
      return hasil.map((h, k) => [${awal} + k, h.status === 'fulfilled' ? h.value : 'rejected: ' + h.reason?.message])
        .filter(([j, v]) => v !== (j % 7 === 4 || j % 7 === 6 ? ${JSON.stringify(TIDAK_TERPASANG)} : 'ok'))
        .slice(0, 5);
    })()`);
    if (salah.length) throw new Error(`unexpected answers (call number, answer): ${JSON.stringify(salah)}`);
  }
}
