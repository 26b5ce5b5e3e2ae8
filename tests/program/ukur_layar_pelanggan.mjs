// Figures of the customer's display through the real program over the WebView2 stand-in,
// under Wine (run by hand; not a test):
//
//   node --experimental-websocket tests/program/ukur_layar_pelanggan.mjs [MESSAGES]
//
// with PELANTO_PROGRAM set as for the tests in this folder (see program.mjs; two monitors
// need its "prefix_dua_layar", made by CTest's wine_siap_dua_layar). It prints:
// - the cashier page's layarPelanggan call -> the display page's message handler ran, median
//   and p95 over MESSAGES messages (default 1000), one after another, each a small order;
// - the program's private memory (private dirty pages of its Linux process under Wine; Wine's
//   own PrivateUsage reads 0) and its threads as Windows counts them (pengamat_program's
//   "ukur"), with two monitors (the display open, its page loaded) and with one (no display),
//   each read once the pages have loaded, 5 s later, and after the messages.
//
// What these figures include that a cashier's PC does not have: Wine, the stand-in's DevTools
// round trip for every posted message (Runtime.evaluate in the display page), and Chromium
// started by the script, whose own memory is not the program's.
import { setTimeout as tidur } from 'node:timers/promises';
import { ASAL_LAYANAN, Chromium, Layanan, Program, berkas, bukaLayar, sampai } from './program.mjs';
import { bukaDuaLayar } from './dua_layar.mjs';
import { median, memori, persentil, prosesProgram } from './proses_program.mjs';

const PESAN = Number(process.argv[2] ?? 1000);
const ALAMAT_LAYAR = `${ASAL_LAYANAN}layar-pelanggan`;
const HALAMAN_KASIR = '<!doctype html><html><head><title>Kasir</title></head><body><h1>Kasir</h1></body></html>';
// Each message carries the moment the cashier page called; the handler notes how long ago.
const HALAMAN_LAYAR = `<!doctype html><html><head><title>Layar</title></head><body><p id="isi"></p><script>
  window.__jeda = [];
  window.chrome.webview.addEventListener('message', (acara) => {
    const d = acara.data;
    document.getElementById('isi').textContent = d.total;
    if (d && typeof d.t0 === 'number') window.__jeda.push(performance.timeOrigin + performance.now() - d.t0);
  });
</script></body></html>`;
const ms = (x) => x.toFixed(2);
for (const sinyal of ['SIGINT', 'SIGTERM']) process.on(sinyal, () => process.exit(130));

function layanan(req, res) {
  const halaman = req.url === '/' ? HALAMAN_KASIR : req.url === '/layar-pelanggan' ? HALAMAN_LAYAR : null;
  res.writeHead(halaman ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
  res.end(halaman ?? '');
}

async function jalankan(layar, ukurPesan) {
  const svc = await Layanan.buat(layanan);
  await svc.mulai();
  const chromium = await Chromium.buka({ portHttps: svc.port });
  const klien = await chromium.klien();
  let program;
  try {
    program = await Program.mulai({ layar, chromium });
    const kasir = await klien.lampirkan(await program.target(0));
    await kasir.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
    let tampil = null;
    if (ukurPesan) {
      // The display opens for the cashier page's first message.
      await kasir.nilai('PelantoPerangkat.layarPelanggan({ meja: 0 })');
      const t = await sampai(async () => (await chromium.halaman()).find((x) => x.url === ALAMAT_LAYAR),
        { ms: 60000, pesan: 'the display page' });
      tampil = await klien.lampirkan(t.id);
      await tampil.sampaiDi(ALAMAT_LAYAR, { ms: 60000 });
    }
    const { pid } = prosesProgram(layar.prefix ?? berkas().prefix);
    const baca = async () => ({ pribadi: memori(pid).pribadi, utas: (await program.ukur()).utas });
    const ukur = [await baca()];
    await tidur(5000);
    ukur.push(await baca());
    if (tampil) {
      await kasir.nilai(`(async () => {
        for (let i = 0; i < ${PESAN}; i++) {
          const t0 = performance.timeOrigin + performance.now();
          await PelantoPerangkat.layarPelanggan({ meja: 3, item: [{ nama: 'Nasi goreng', jumlah: i }], total: 25000 * i, t0 });
        }
      })()`);
      await sampai(async () => (await tampil.nilai('__jeda.length')) >= PESAN, { ms: 60000, pesan: 'every message' });
      const jeda = await tampil.nilai('__jeda');
      console.log(`layarPelanggan call -> display page's handler ran (ms, over ${jeda.length} messages): ` +
        `median ${ms(median(jeda))}, p95 ${ms(persentil(jeda, 95))}, min ${ms(Math.min(...jeda))}, max ${ms(Math.max(...jeda))}`);
      ukur.push(await baca());
    }
    return ukur;
  } finally {
    await program?.akhiri();
    try { klien.tutup(); } catch { /* closed */ }
    await chromium.tutup();
    await svc.tutup();
  }
}

const baris = (nama, u) => console.log(`${nama}: private dirty ${u.map((x) => x.pribadi).join(' / ')} KiB, ` +
  `threads ${u.map((x) => x.utas).join(' / ')} (loaded / 5 s later${u.length > 2 ? ' / after the messages' : ''})`);

const dua = await bukaDuaLayar([[1280, 800], [1024, 768]]);
try {
  baris('two monitors, the display open', await jalankan(dua, true));
} finally {
  await dua.tutup();
}
const satu = await bukaLayar({ lebar: 1280, tinggi: 800 });
try {
  baris('one monitor, no display', await jalankan(satu, false));
} finally {
  await satu.tutup();
}
