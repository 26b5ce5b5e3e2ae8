// The receipts the HTML printing tests print, the service that serves their logo, and
// Chromium's own screenshot of a receipt laid out as the print view lays it out.
import { execFileSync } from 'node:child_process';
import { ASAL_LAYANAN } from './program.mjs';

export const LOGO = `${ASAL_LAYANAN}logo.png`;

// A logo with real greys (a photo's gradient and a disc), 240 × 120: dithered when printed.
export function buatLogo() {
  return execFileSync('convert', ['-size', '240x120', 'gradient:#202020-#f0f0f0', '-fill', 'black',
    '-draw', 'circle 60,60 60,20', '-fill', 'white', '-draw', 'rectangle 150,40 220,80', 'png:-']);
}

// What a receipt's own script draws: a QR-like square of modules with the three finder
// patterns, from a fixed seed, on a canvas.
const SKRIP_QR = `
  const k = document.getElementById('qr').getContext('2d');
  const n = 25, m = 4;
  k.fillStyle = '#fff'; k.fillRect(0, 0, 116, 116);
  k.fillStyle = '#000';
  let s = 20251216;
  const acak = () => ((s = (s * 1103515245 + 12345) % 2147483648) / 2147483648);
  const pojok = (x, y) => (x < 7 && y < 7) || (x >= n - 7 && y < 7) || (x < 7 && y >= n - 7);
  for (let y = 0; y < n; y++) for (let x = 0; x < n; x++) {
    let hitam;
    if (pojok(x, y)) {
      const px = x < 7 ? x : x - (n - 7), py = y < 7 ? y : y - (n - 7);
      const d = Math.max(Math.abs(px - 3), Math.abs(py - 3));
      hitam = d !== 2;
    } else hitam = acak() < 0.5;
    if (hitam) k.fillRect(8 + x * m, 8 + y * m, m, m);
  }`;

// A receipt of a warung: `lebarBody` is the body's CSS width (72mm: the printable width of
// 80 mm paper; templates often set the paper's full width, which is then scaled to fit).
// `gaya`: more CSS, for a receipt with a part blanked.
export function strukWarung({ lebarBody = '72mm', tambahan = '', gaya = '' } = {}) {
  return `<!doctype html><html lang="id"><head><meta charset="utf-8"><title>Struk</title><style>
@page { size: 80mm auto; margin: 0 }
body { margin: 0; width: ${lebarBody}; font: 15px/1.35 "DejaVu Sans", sans-serif; color: #000 }
h1 { font-size: 22px; text-align: center; margin: 6px 0 }
p { margin: 4px 0; text-align: center }
table { width: 100%; border-collapse: collapse; font-size: 15px }
td.r { text-align: right }
tr.total td { border-top: 2px solid #000; font-weight: bold }
img { display: block; margin: 0 auto; width: 40mm }
canvas { display: block; margin: 6px auto; width: 116px; height: 116px }
${gaya}</style></head><body>
<img src="${LOGO}" alt="">
<h1>WARUNG SEDERHANA</h1>
<p>Jl. Merdeka No. 17 Bandung</p>
<table>
<tr><td>Nasi Goreng</td><td class="r">Rp 25.000</td></tr>
<tr><td>Es Teh Manis</td><td class="r">Rp 8.500</td></tr>
<tr><td>Sate Ayam</td><td class="r">Rp 34.000</td></tr>
<tr class="total"><td>TOTAL</td><td class="r">Rp 67.500</td></tr>
</table>
<canvas id="qr" width="116" height="116"></canvas>
<p>Terima kasih</p>
${tambahan}
<script>${SKRIP_QR}</script>
</body></html>`;
}

// The texts OCR must find on a printed strukWarung.
export const TEKS_STRUK = ['WARUNG SEDERHANA', 'Nasi Goreng', '25.000', 'Sate Ayam', 'TOTAL', '67.500', 'Terima kasih'];

// Every row of a printed strukWarung, top to bottom, each with its own texts left to right
// (amounts without "Rp", which the OCR reads unevenly).
export const BARIS_STRUK = [
  ['WARUNG SEDERHANA'], ['Merdeka No. 17 Bandung'], ['Nasi Goreng', '25.000'], ['Es Teh Manis', '8.500'],
  ['Sate Ayam', '34.000'], ['TOTAL', '67.500'], ['Terima kasih'],
];

// Chromium's own screenshot of `html` laid out `lebarPx` CSS px wide and drawn `lebarTitik`
// dots wide, as the print view does, in a target of the test's own: a PNG.
export async function layarChromium(klien, html, lebarPx, lebarTitik) {
  const { targetId } = await klien.kirim('Target.createTarget', { url: 'about:blank' });
  try {
    const sesi = await klien.lampirkan(targetId);
    await sesi.kirim('Page.enable');
    await sesi.kirim('Emulation.setDeviceMetricsOverride', { width: lebarPx, height: 16, deviceScaleFactor: 1, mobile: false });
    await sesi.kirim('Emulation.setScrollbarsHidden', { hidden: true });
    const muat = sesi.tunggu('Page.loadEventFired', { ms: 30000 });
    await sesi.kirim('Page.navigate', { url: `data:text/html;base64,${Buffer.from(html).toString('base64')}` });
    await muat;
    const ukuran = await sesi.nilai(`document.fonts.ready.then(() => [
      Math.max(document.documentElement.scrollWidth, document.body.scrollWidth),
      Math.max(document.documentElement.scrollHeight, document.body.scrollHeight)])`);
    const lebarCetakPx = lebarTitik / (8 * 25.4 / 96);
    const lebar = Math.max(ukuran[0], lebarCetakPx);
    const skala = lebarTitik / lebar;
    const { data } = await sesi.kirim('Page.captureScreenshot', {
      format: 'png', captureBeyondViewport: true, fromSurface: true,
      clip: { x: 0, y: 0, width: lebar, height: Math.ceil(ukuran[1] * skala - 1e-6) / skala, scale: skala },
    });
    return Buffer.from(data, 'base64');
  } finally {
    await klien.kirim('Target.closeTarget', { targetId }).catch(() => {});
  }
}
