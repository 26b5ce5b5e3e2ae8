// Printing what the web app writes into a blank window: the hidden frame,
// the scripts taken out, the wait for images, one print, removal after 60 s.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ASAL_LAYANAN, HALAMAN_KOSONG, buatKonteks, siapkanUji } from './bantu.mjs';

const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');

// In every frame below the top, focus() and print() only leave a record in
// the top window: what was called, on which document, and whether each of
// its images had settled by then.
const CATAT_CETAK = `(() => {
  if (window === window.top) { window.__cetakan = []; return; }
  const catat = (jenis) => window.top.__cetakan.push({
    jenis,
    isi: document.body ? document.body.innerHTML : null,
    gambar: Array.from(document.images, (g) => g.complete),
  });
  window.focus = () => catat('focus');
  window.print = () => catat('print');
})();`;

let teks;
let peramban;
before(async () => ({ teks, peramban } = await siapkanUji()));
after(async () => { await peramban?.close(); });

// Polls a page function until it returns something truthy. Works under
// Playwright's clock, whose fake timers would also stall waitForFunction.
async function tunggu(halaman, fungsi, arg, batas = 10_000) {
  const akhir = Date.now() + batas;
  for (;;) {
    const hasil = await halaman.evaluate(fungsi, arg);
    if (hasil) return hasil;
    if (Date.now() > akhir) throw new Error(`waited in vain for ${fungsi}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

function cetakan(halaman) {
  return halaman.evaluate(() => window.__cetakan);
}

function tungguCetak(halaman, jumlah) {
  return tunggu(halaman, (n) => window.__cetakan.filter((c) => c.jenis === 'print').length >= n && window.__cetakan, jumlah);
}

// A route whose answer waits until the test lets it go.
function ditahan(jawab) {
  let lepas;
  const boleh = new Promise((r) => { lepas = r; });
  let diminta;
  const sampai = new Promise((r) => { diminta = r; });
  const rute = async (r) => { diminta(); await boleh; await jawab(r); };
  return { rute, lepas, sampai };
}

describe('the print frame', () => {
  let konteks;
  let halaman;
  before(async () => {
    ({ konteks } = await buatKonteks(peramban, teks, {
      sebelum: [CATAT_CETAK],
      rute: { [`${ASAL_LAYANAN}/`]: HALAMAN_KOSONG },
    }));
    halaman = await konteks.newPage();
  });
  after(() => konteks?.close());
  beforeEach(() => halaman.goto(`${ASAL_LAYANAN}/`));

  test('is a hidden iframe appended to the body, holding what was written', async () => {
    const d = await halaman.evaluate(() => {
      const w = window.open('', '_blank');
      w.document.write('<h1>Struk</h1>');
      w.document.write('<p>Total 10.000</p>', 'abaikan');
      const sebelum = document.querySelectorAll('iframe').length;
      w.document.close();
      const f = document.body.lastElementChild;
      // The browser's reading of the exact style text the frame must carry.
      const contoh = document.createElement('div');
      contoh.style.cssText = 'position:fixed;width:0;height:0;border:0;inset-inline-start:-9999px';
      const gaya = getComputedStyle(f);
      return {
        sebelum,
        sesudah: document.querySelectorAll('iframe').length,
        tag: f.tagName,
        atribut: f.getAttributeNames().sort(),
        ariaHidden: f.getAttribute('aria-hidden'),
        gaya: f.style.cssText === contoh.style.cssText,
        terhitung: [gaya.position, gaya.width, gaya.height, gaya.borderTopWidth, gaya.insetInlineStart],
        srcdoc: f.srcdoc,
      };
    });
    assert.deepEqual(d, {
      sebelum: 0,
      sesudah: 1,
      tag: 'IFRAME',
      atribut: ['aria-hidden', 'srcdoc', 'style'],
      ariaHidden: 'true',
      gaya: true,
      terhitung: ['fixed', '0px', '0px', '0px', '-9999px'],
      srcdoc: '<h1>Struk</h1><p>Total 10.000</p>',
    });
  });

  test('write converts its first argument to a string', async () => {
    const srcdoc = await halaman.evaluate(() => {
      const w = window.open();
      for (const x of [12, null, undefined, { toString: () => '<b>o</b>' }, false]) w.document.write(x, 'lebih');
      w.document.close();
      return document.querySelector('iframe').srcdoc;
    });
    assert.equal(srcdoc, '12nullundefined<b>o</b>false');
  });

  // What is written → what the frame gets. The pattern is case-sensitive,
  // wants a bare <script> start tag, and is lazy from the first such tag.
  const SKRIP = [
    ['<p>a</p><script>window.print()</script>', '<p>a</p>'],
    ['<script>setTimeout(function () { window.print(); window.close(); }, 200)</script><p>b</p>', '<p>b</p>'],
    ['<script>\nwindow.print();\n</script><p>c</p><script>window.onafterprint = close; window.print()</script>', '<p>c</p>'],
    ['<script type="text/javascript">window.print()</script>', '<script type="text/javascript">window.print()</script>'],
    ['<SCRIPT>window.print()</SCRIPT><p>d</p>', '<SCRIPT>window.print()</SCRIPT><p>d</p>'],
    ['<script>document.title = "x"</script>', '<script>document.title = "x"</script>'],
    ['<script>window.print ()</script>', '<script>window.print ()</script>'],
    ['<script>print()</script>', '<script>print()</script>'],
    ['<script>a()</script><p>tengah</p><script>window.print()</script><p>e</p>', '<p>e</p>'],
    ['<script>window.print()</script>', ''],
  ];
  test('script blocks that call window.print() are taken out', async () => {
    const hasil = await halaman.evaluate((kasus) => kasus.map(([isi]) => {
      const w = window.open();
      w.document.write(isi);
      w.document.close();
      return document.body.lastElementChild.srcdoc;
    }), SKRIP);
    assert.deepEqual(hasil, SKRIP.map(([, jadi]) => jadi));
  });

  test('prints once: the frame window is focused, then printed', async () => {
    await halaman.evaluate(() => {
      const w = window.open('about:blank', 'cetak');
      w.document.write('<p>Struk 1</p><script>window.print()</script><script>\n  window.print(); window.close();\n</script>');
      w.document.close();
    });
    await tungguCetak(halaman, 1);
    // A print scheduled by the document itself would come after ours.
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual((await cetakan(halaman)).map(({ jenis, isi }) => [jenis, isi]),
      [['focus', '<p>Struk 1</p>'], ['print', '<p>Struk 1</p>']]);
  });

  test('a script whose start tag has attributes stays and runs in the frame', async () => {
    await halaman.evaluate(() => {
      const w = window.open();
      w.document.write('<p>QR meja 4</p><script type="text/javascript">window.print()</script>');
      w.document.close();
    });
    const c = await tungguCetak(halaman, 2);
    assert.deepEqual(c.map(({ jenis }) => jenis), ['print', 'focus', 'print']);
  });

  test('closing with nothing written makes no frame and prints nothing', async () => {
    const bingkai = await halaman.evaluate(() => {
      const w = window.open();
      w.document.close();
      w.document.write('');
      w.document.close();
      return document.querySelectorAll('iframe').length;
    });
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(bingkai, 0);
    assert.deepEqual(await cetakan(halaman), []);
  });

  test('the same substitute prints again; each substitute keeps its own buffer', async () => {
    const srcdoc = await halaman.evaluate(() => {
      const w1 = window.open();
      const w2 = window.open('');
      w1.document.write('<p>1a</p>');
      w2.document.write('<p>2a</p>');
      w1.document.write('<p>1b</p>');
      w2.document.close();
      w1.document.close();
      w1.document.close();
      w1.document.write('<p>1c</p>');
      w1.document.close();
      return Array.from(document.querySelectorAll('iframe'), (f) => f.srcdoc);
    });
    assert.deepEqual(srcdoc, ['<p>2a</p>', '<p>1a</p><p>1b</p>', '<p>1c</p>']);
    const c = await tungguCetak(halaman, 3);
    assert.deepEqual(c.filter((x) => x.jenis === 'print').map((x) => x.isi).sort(), ['<p>1a</p><p>1b</p>', '<p>1c</p>', '<p>2a</p>']);
  });
});

describe('images', () => {
  let konteks;
  let halaman;
  let rute;
  before(async () => {
    rute = { [`${ASAL_LAYANAN}/`]: HALAMAN_KOSONG };
    ({ konteks } = await buatKonteks(peramban, teks, { sebelum: [CATAT_CETAK], rute }));
    halaman = await konteks.newPage();
  });
  after(() => konteks?.close());
  beforeEach(() => halaman.goto(`${ASAL_LAYANAN}/`));

  const png = (r) => r.fulfill({ status: 200, contentType: 'image/png', body: PNG });

  // Images in the written HTML; images that a script of the document adds
  // when the document has loaded, which the frame's load does not wait for.
  for (const telat of [false, true]) {
    const tambah = (src) => (telat
      ? `<script data-telat>addEventListener('load', () => { const g = new Image(); g.src = '${src}'; document.body.append(g); });</script>`
      : `<img src="${src}">`);

    test(`waits for a slow image and a broken one${telat ? ', added after the document loaded' : ''}`, async () => {
      const lambat = ditahan(png);
      const rusak = ditahan((r) => r.abort('connectionrefused'));
      const akhiran = telat ? '-telat' : '';
      rute[`${ASAL_LAYANAN}/lambat${akhiran}.png`] = lambat.rute;
      rute[`${ASAL_LAYANAN}/rusak${akhiran}.png`] = rusak.rute;
      await halaman.evaluate((isi) => {
        const w = window.open();
        w.document.write(isi);
        w.document.close();
      }, `<p>Logo</p>${tambah(`${ASAL_LAYANAN}/lambat${akhiran}.png`)}${tambah(`${ASAL_LAYANAN}/rusak${akhiran}.png`)}`);
      await Promise.all([lambat.sampai, rusak.sampai]);
      rusak.lepas();
      await new Promise((r) => setTimeout(r, 300));
      assert.deepEqual(await cetakan(halaman), [], 'no print while an image is still loading');
      lambat.lepas();
      const c = await tungguCetak(halaman, 1);
      assert.deepEqual(c.map(({ jenis, gambar }) => [jenis, gambar]), [['focus', [true, true]], ['print', [true, true]]]);
      const ukuran = await halaman.evaluate(() => Array.from(document.querySelector('iframe').contentDocument.images, (g) => g.naturalWidth));
      assert.deepEqual(ukuran, [1, 0]);
    });
  }

  test('images already loaded do not hold the print', async () => {
    rute[`${ASAL_LAYANAN}/ada.png`] = png;
    await halaman.evaluate(() => {
      const w = window.open();
      w.document.write('<img src="/ada.png"><img src="/ada.png"><p>Dua logo</p>');
      w.document.close();
    });
    const c = await tungguCetak(halaman, 1);
    assert.deepEqual(c.map(({ jenis, gambar }) => [jenis, gambar]), [['focus', [true, true]], ['print', [true, true]]]);
  });
});

test('the frame is removed 60 s after the print, by the page clock', async () => {
  const { konteks } = await buatKonteks(peramban, teks, { sebelum: [CATAT_CETAK], rute: { [`${ASAL_LAYANAN}/`]: HALAMAN_KOSONG } });
  try {
    const halaman = await konteks.newPage();
    await halaman.clock.install();
    await halaman.goto(`${ASAL_LAYANAN}/`);
    await halaman.clock.pauseAt(Date.now() + 1000);
    await halaman.evaluate(() => {
      for (const isi of ['<p>A</p>', '<p>B</p>']) {
        const w = window.open();
        w.document.write(isi);
        w.document.close();
      }
    });
    await tungguCetak(halaman, 2);
    const jumlah = () => halaman.evaluate(() => document.querySelectorAll('iframe').length);
    await halaman.clock.runFor(59_999);
    assert.equal(await jumlah(), 2);
    await halaman.clock.runFor(1);
    assert.equal(await jumlah(), 0);
    assert.equal((await cetakan(halaman)).filter((c) => c.jenis === 'print').length, 2);
  } finally {
    await konteks.close();
  }
});
