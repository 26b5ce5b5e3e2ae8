// The local connection page, as the shell serves it: its document, the
// probe of the service, the move to the service, and the offline state with
// its retries (timed with Playwright's clock).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ASAL_LAMA, ASAL_LAYANAN, HOST_LAYANAN, URL_LOKAL, buatKonteks, html, siapkanUji } from './bantu.mjs';

const PROBE = `${ASAL_LAYANAN}/favicon.svg`;
const AWAL = `${ASAL_LAYANAN}/`;
const JUDUL_AWAL = 'Menghubungkan ke Pelanto Vuzoz\u2026';
const JUDUL_GAGAL = 'Tidak ada sambungan';
const PESAN_GAGAL = 'Periksa internet komputer ini. Mencoba lagi otomatis setiap 5 detik.';

let teks;
let peramban;
before(async () => ({ teks, peramban } = await siapkanUji()));
after(async () => { await peramban?.close(); });

// A context in which the local page is served as the shell serves it, and
// the probe is answered by whatever `probe.jawab` is at the time.
async function konteksLokal(opsi = {}) {
  const probe = { jawab: (r) => r.abort('internetdisconnected') };
  const { konteks, diminta } = await buatKonteks(peramban, teks, {
    ...opsi,
    rute: {
      [URL_LOKAL]: html(teks.lokal.isi, { status: teks.lokal.status, tipe: teks.lokal.tipe }),
      [PROBE]: (r, q) => probe.jawab(r, q),
      [AWAL]: html('<!doctype html><title>Kasir</title><p>Aplikasi kasir</p>'),
      [`${ASAL_LAYANAN}/sebelum`]: html('<!doctype html><title>Sebelum</title>'),
      ...opsi.rute,
    },
  });
  const probeDiminta = () => diminta.filter((u) => u.startsWith(`${PROBE}?`));
  return { konteks, diminta, probe, probeDiminta };
}

async function tunggu(fungsi, batas = 10_000) {
  const akhir = Date.now() + batas;
  for (;;) {
    const hasil = await fungsi();
    if (hasil) return hasil;
    if (Date.now() > akhir) throw new Error(`waited in vain for ${fungsi}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

const keadaan = (halaman) => halaman.evaluate(() => ({
  judul: document.getElementById('judul').textContent,
  pesan: document.getElementById('pesan').textContent,
  tombol: !document.getElementById('ulang').hidden,
}));

test('the served page: document, texts and what it loads', async () => {
  assert.equal(teks.lokal.status, 200);
  assert.match(teks.lokal.tipe, /^text\/html\b/);
  const { konteks, diminta, probe } = await konteksLokal();
  try {
    const halaman = await konteks.newPage();
    probe.jawab = () => {}; // the probe stays outstanding
    await halaman.goto(URL_LOKAL);
    await tunggu(() => diminta.some((u) => u.startsWith(PROBE)));
    const d = await halaman.evaluate(() => {
      const main = document.querySelector('main');
      const anak = Array.from(main.children, (e) => ({
        tag: e.tagName, id: e.id, kelas: e.className, atribut: e.getAttributeNames().sort(),
        aria: e.getAttribute('aria-hidden'), role: e.getAttribute('role'), type: e.getAttribute('type'),
        teks: e.textContent, hidden: e.hidden,
      }));
      const body = Array.from(document.body.children, (e) => e.tagName);
      return {
        doctype: document.doctype && document.doctype.name,
        mode: document.compatMode,
        lang: document.documentElement.lang,
        charset: document.characterSet,
        metaCharset: document.querySelector('meta[charset]')?.getAttribute('charset'),
        viewport: document.querySelector('meta[name=viewport]')?.content,
        title: document.title,
        body,
        anak,
        global: { ASAL, AWAL, jeda: typeof jeda },
      };
    });
    assert.deepEqual(d, {
      doctype: 'html',
      mode: 'CSS1Compat',
      lang: 'id',
      charset: 'UTF-8',
      metaCharset: 'utf-8',
      viewport: 'width=device-width, initial-scale=1',
      title: 'Pelanto Vuzoz',
      body: ['MAIN', 'SCRIPT'],
      anak: [
        { tag: 'DIV', id: '', kelas: 'titik', atribut: ['aria-hidden', 'class'], aria: 'true', role: null, type: null, teks: '', hidden: false },
        { tag: 'H1', id: 'judul', kelas: '', atribut: ['id'], aria: null, role: null, type: null, teks: JUDUL_AWAL, hidden: false },
        { tag: 'P', id: 'pesan', kelas: '', atribut: ['id', 'role'], aria: null, role: 'status', type: null, teks: `Membuka ${HOST_LAYANAN}`, hidden: false },
        { tag: 'BUTTON', id: 'ulang', kelas: '', atribut: ['hidden', 'id', 'type'], aria: null, role: null, type: 'button', teks: 'Coba lagi', hidden: true },
      ],
      global: { ASAL: AWAL, AWAL, jeda: 'undefined' },
    });
    assert.ok(JUDUL_AWAL.endsWith('\u2026') && !teks.lokal.isi.includes('Pelanto Vuzoz...'));
    assert.equal(await halaman.isVisible('#ulang'), false);
    // Nothing but the page itself and one probe: no image, font or file.
    assert.deepEqual(diminta.map((u) => u.replace(/\?cek=\d+$/, '?cek=N')), [URL_LOKAL, `${PROBE}?cek=N`]);
  } finally {
    await konteks.close();
  }
});

test('the probe: GET favicon.svg?cek=<now in ms>, no-cors, no-store', async () => {
  // Records the options the page hands to fetch; the browser does not show
  // the request mode or cache mode to the router.
  const CATAT_FETCH = `window.__fetch = [];
    const asli = window.fetch;
    window.fetch = function (url, opsi) { window.__fetch.push({ url: String(url), opsi }); return asli.apply(this, arguments); };`;
  const { konteks, diminta, probe } = await konteksLokal({ sebelum: [CATAT_FETCH] });
  try {
    const halaman = await konteks.newPage();
    const sekarang = Date.UTC(2026, 11, 15, 7, 30);
    await halaman.clock.setFixedTime(sekarang);
    let metode;
    probe.jawab = (r, permintaan) => { metode = permintaan.method(); return r.abort('internetdisconnected'); };
    await halaman.goto(URL_LOKAL);
    await tunggu(async () => (await keadaan(halaman)).tombol);
    assert.equal(metode, 'GET');
    assert.deepEqual(diminta.filter((u) => u.startsWith(PROBE)), [`${PROBE}?cek=${sekarang}`]);
    assert.deepEqual(await halaman.evaluate(() => window.__fetch), [
      { url: `${PROBE}?cek=${sekarang}`, opsi: { mode: 'no-cors', cache: 'no-store' } },
    ]);
  } finally {
    await konteks.close();
  }
});

describe('a service that answers', () => {
  let ctx;
  let halaman;
  before(async () => {
    ctx = await konteksLokal();
    halaman = await ctx.konteks.newPage();
  });
  after(() => ctx?.konteks.close());

  // Answers without CORS headers: the page cannot read them, and need not.
  const JAWABAN = [
    ['404 with no body', (r) => r.fulfill({ status: 404, body: '' })],
    ['500', (r) => r.fulfill({ status: 500, contentType: 'text/plain', body: 'galat' })],
    ['200 with the icon', (r) => r.fulfill({ status: 200, contentType: 'image/svg+xml', body: '<svg xmlns="http://www.w3.org/2000/svg"/>' })],
  ];
  for (const [nama, jawab] of JAWABAN) {
    test(`${nama}: the window moves to the start address, and back does not return to the local page`, async () => {
      ctx.probe.jawab = jawab;
      await halaman.goto(`${ASAL_LAYANAN}/sebelum`);
      await halaman.goto(URL_LOKAL);
      await halaman.waitForURL(AWAL);
      assert.equal(await halaman.title(), 'Kasir');
      await halaman.goBack();
      assert.equal(halaman.url(), `${ASAL_LAYANAN}/sebelum`);
    });
  }
});

describe('a service that cannot be reached', () => {
  test('shows the offline texts and the button, whatever the failure', async () => {
    const { konteks, probe } = await konteksLokal();
    try {
      const halaman = await konteks.newPage();
      for (const galat of ['internetdisconnected', 'namenotresolved', 'connectionrefused', 'connectionreset', 'timedout', 'failed']) {
        probe.jawab = (r) => r.abort(galat);
        await halaman.goto(URL_LOKAL);
        const k = await tunggu(async () => { const x = await keadaan(halaman); return x.tombol && x; });
        assert.deepEqual(k, { judul: JUDUL_GAGAL, pesan: PESAN_GAGAL, tombol: true }, galat);
        assert.equal(await halaman.title(), 'Pelanto Vuzoz');
        assert.equal(await halaman.isVisible('#ulang'), true);
        assert.equal(await halaman.textContent('#ulang'), 'Coba lagi');
        assert.equal(halaman.url(), URL_LOKAL);
      }
    } finally {
      await konteks.close();
    }
  });

  // Every step of the clock is explicit: the page's timers run only when
  // the test moves the clock.
  describe('retries', () => {
    let ctx;
    let halaman;
    let probeKe;

    before(async () => {
      ctx = await konteksLokal();
      halaman = await ctx.konteks.newPage();
      await halaman.clock.install({ time: Date.UTC(2026, 11, 15, 6, 0) });
      await halaman.clock.pauseAt(Date.UTC(2026, 11, 15, 6, 0, 1));
    });
    after(() => ctx?.konteks.close());

    // Resolves once n probes have been asked for and every one has failed.
    async function gagalSampai(n) {
      await tunggu(() => ctx.probeDiminta().length >= n);
      await tunggu(() => halaman.evaluate((n) => (window.__gagal || 0) >= n, n));
      await new Promise((r) => setTimeout(r, 50));
      assert.equal(ctx.probeDiminta().length, n, 'no other probe');
    }

    test('a probe every 5 s while the service stays away', async () => {
      probeKe = 0;
      ctx.probe.jawab = async (r) => {
        probeKe += 1;
        await r.abort('internetdisconnected');
      };
      // Count failed probes as the page shows them: each failure sets the
      // offline texts again.
      await ctx.konteks.addInitScript(() => {
        window.__gagal = 0;
        addEventListener('DOMContentLoaded', () => {
          new MutationObserver(() => { window.__gagal += 1; })
            .observe(document.getElementById('pesan'), { childList: true, characterData: true, subtree: true });
        });
      });
      await halaman.goto(URL_LOKAL);
      await gagalSampai(1);
      for (let n = 2; n <= 4; n += 1) {
        await halaman.clock.runFor(4999);
        assert.equal(ctx.probeDiminta().length, n - 1, `no probe before 5 s (${n})`);
        await halaman.clock.runFor(1);
        await gagalSampai(n);
      }
      assert.deepEqual(await keadaan(halaman), { judul: JUDUL_GAGAL, pesan: PESAN_GAGAL, tombol: true });
    });

    const PEMICU = [
      ['a click on "Coba lagi"', () => halaman.click('#ulang')],
      ['the "online" event', async () => { await ctx.konteks.setOffline(true); await ctx.konteks.setOffline(false); }],
    ];
    for (const [nama, picu] of PEMICU) {
      test(`${nama} probes at once and cancels the pending retry`, async () => {
        const n = ctx.probeDiminta().length;
        await halaman.clock.runFor(2000);
        await picu();
        await gagalSampai(n + 1);
        // The retry that was due 3 s from now is gone; the new one is 5 s
        // after the probe that just failed.
        await halaman.clock.runFor(3000);
        assert.equal(ctx.probeDiminta().length, n + 1, 'the old retry did not fire');
        await halaman.clock.runFor(1999);
        assert.equal(ctx.probeDiminta().length, n + 1);
        await halaman.clock.runFor(1);
        await gagalSampai(n + 2);
      });
    }

    test('a click while a probe is outstanding starts a second one; the retries do not double', async () => {
      const n = ctx.probeDiminta().length;
      const tahan = [];
      ctx.probe.jawab = (r) => new Promise((lepas) => tahan.push(() => lepas(r.abort('internetdisconnected'))));
      await halaman.click('#ulang');
      await tunggu(() => tahan.length === 1);
      await halaman.click('#ulang');
      await tunggu(() => tahan.length === 2);
      assert.equal(ctx.probeDiminta().length, n + 2);
      ctx.probe.jawab = (r) => r.abort('internetdisconnected');
      const gagal = await halaman.evaluate(() => window.__gagal);
      tahan[0]();
      await tunggu(() => halaman.evaluate((g) => window.__gagal === g + 1, gagal));
      tahan[1]();
      await tunggu(() => halaman.evaluate((g) => window.__gagal === g + 2, gagal));
      await halaman.clock.runFor(5000);
      await gagalSampai(n + 3);
      await halaman.clock.runFor(5000);
      await gagalSampai(n + 4);
    });

    test('and once the service answers, the page moves on', async () => {
      ctx.probe.jawab = (r) => r.fulfill({ status: 404 });
      await halaman.clock.runFor(5000);
      await halaman.waitForURL(AWAL);
    });
  });
});

// The shell opens the page at "?sebab=…&kembali=<address>" when a navigation to the service
// failed: the failure state at once, and back to that address once the service answers.
describe('sent by a failed navigation', () => {
  const DALAM = `${ASAL_LAYANAN}/kasir/meja/7?pesanan=12&x=%20y`;
  const DALAM_LAMA = `${ASAL_LAMA}/meja/3`;
  const KASIR = html('<!doctype html><title>Kasir</title>');
  const rute = { [`${ASAL_LAYANAN}/kasir/meja/7`]: KASIR, [`${ASAL_LAMA}/meja/3`]: KASIR };
  const alamat = (sebab, kembali) => `${URL_LOKAL}?sebab=${encodeURIComponent(sebab)}` +
    (kembali === undefined ? '' : `&kembali=${encodeURIComponent(kembali)}`);

  test('returns to the carried address, path and query, or to the start for any other', async () => {
    const { konteks, probe } = await konteksLokal({ rute });
    try {
      const halaman = await konteks.newPage();
      probe.jawab = (r) => r.fulfill({ status: 404 });
      const KASUS = [
        [DALAM, DALAM],
        [`${DALAM}#bawah`, DALAM],
        [DALAM_LAMA, DALAM_LAMA],
        [undefined, AWAL],
        ['', AWAL],
        ['javascript:alert(1)', AWAL],
        ['/kasir/meja/7', AWAL],
        ['//evil.test/kasir', AWAL],
        ['https://evil.test/kasir/meja/7', AWAL],
        [`https://${HOST_LAYANAN}.evil.test/kasir/meja/7`, AWAL],
        [`https://kasir:sandi@${HOST_LAYANAN}/kasir/meja/7`, AWAL],
        [`https://${HOST_LAYANAN}@evil.test/kasir/meja/7`, AWAL],
        [`https://${HOST_LAYANAN}:8443/kasir/meja/7`, AWAL],
        [`http://${HOST_LAYANAN}/kasir/meja/7`, AWAL],
        [`${ASAL_LAYANAN}/kasir/meja/7?${'a'.repeat(2048)}`, AWAL],
      ];
      for (const [kembali, tujuan] of KASUS) {
        await halaman.goto(alamat('putus', kembali));
        await halaman.click('#ulang');
        await halaman.waitForURL(tujuan);
        assert.equal(halaman.url(), tujuan, String(kembali));
      }
    } finally {
      await konteks.close();
    }
  });

  test('shows its failure at once and probes 5 s later; an unknown reason is an ordinary start', async () => {
    const TEKS = [
      ['putus', JUDUL_GAGAL, PESAN_GAGAL],
      ['sertifikat', 'Sambungan tidak aman', /^Sertifikat keamanan layanan ditolak\. Jika komputer ini memakai hotspot, buka peramban lalu masuk \(login\) ke hotspot itu dahulu\. Periksa juga tanggal dan jam komputer ini\. Mencoba lagi otomatis setiap 5 detik\.$/],
      ['jam', 'Sambungan tidak aman', /^Tanggal dan jam komputer ini tampaknya salah: .*hotspot.*Mencoba lagi otomatis setiap 5 detik\.$/],
    ];
    for (const [sebab, judul, pesan] of TEKS) {
      const ctx = await konteksLokal({ rute });
      try {
        const halaman = await ctx.konteks.newPage();
        await halaman.clock.install({ time: Date.UTC(2026, 11, 15, 6, 0) });
        await halaman.clock.pauseAt(Date.UTC(2026, 11, 15, 6, 0, 1));
        await halaman.goto(alamat(sebab, DALAM));
        const k = await keadaan(halaman);
        assert.equal(k.judul, judul, sebab);
        assert.match(k.pesan, pesan instanceof RegExp ? pesan : new RegExp(`^${pesan.replace(/[.()]/g, '\\$&')}$`), sebab);
        assert.equal(k.tombol, true, sebab);
        assert.equal(ctx.probeDiminta().length, 0, sebab);
        ctx.probe.jawab = (r) => r.fulfill({ status: 404 });
        await halaman.clock.runFor(4999);
        assert.equal(ctx.probeDiminta().length, 0, sebab);
        await halaman.clock.runFor(1);
        await halaman.waitForURL(DALAM);
      } finally {
        await ctx.konteks.close();
      }
    }
    const { konteks, probe, probeDiminta } = await konteksLokal({ rute });
    try {
      const halaman = await konteks.newPage();
      probe.jawab = () => {}; // outstanding
      for (const sebab of ['__proto__', 'toString', 'lain']) {
        const n = probeDiminta().length;
        await halaman.goto(alamat(sebab, DALAM));
        await tunggu(() => probeDiminta().length === n + 1);
        assert.deepEqual(await keadaan(halaman), { judul: JUDUL_AWAL, pesan: `Membuka ${HOST_LAYANAN}`, tombol: false }, sebab);
      }
    } finally {
      await konteks.close();
    }
  });
});

describe('appearance', () => {
  let ctx;
  let halaman;
  before(async () => {
    ctx = await konteksLokal();
    halaman = await ctx.konteks.newPage();
    await halaman.goto(URL_LOKAL);
    await tunggu(async () => (await keadaan(halaman)).tombol);
  });
  after(() => ctx?.konteks.close());

  const warna = () => halaman.evaluate(() => {
    const g = (s) => getComputedStyle(document.querySelector(s));
    return {
      latar: g('body').backgroundColor,
      teks: g('body').color,
      judul: g('h1').color,
      pesan: g('p').color,
      titik: g('.titik').backgroundColor,
      tombol: [g('button').backgroundColor, g('button').color],
    };
  });

  const SKEMA = [
    ['light', { latar: 'rgb(250, 247, 242)', teks: 'rgb(28, 25, 23)', judul: 'rgb(28, 25, 23)', pesan: 'rgb(120, 113, 108)', titik: 'rgb(234, 88, 12)', tombol: ['rgb(234, 88, 12)', 'rgb(255, 255, 255)'] }],
    ['dark', { latar: 'rgb(28, 25, 23)', teks: 'rgb(245, 245, 244)', judul: 'rgb(245, 245, 244)', pesan: 'rgb(168, 162, 158)', titik: 'rgb(234, 88, 12)', tombol: ['rgb(234, 88, 12)', 'rgb(255, 255, 255)'] }],
  ];
  for (const [skema, harap] of SKEMA) {
    test(`follows the ${skema} colour scheme`, async () => {
      await halaman.emulateMedia({ colorScheme: skema });
      assert.deepEqual(await warna(), harap);
      const skemaHalaman = await halaman.evaluate(() => getComputedStyle(document.documentElement).colorScheme);
      assert.equal(skemaHalaman, 'light dark');
    });
  }

  test('the dot blinks every 1.2 s, down to 20 % half-way, unless reduced motion is asked for', async () => {
    await halaman.emulateMedia({ reducedMotion: 'no-preference' });
    const kedip = await halaman.evaluate(() => {
      const titik = document.querySelector('.titik');
      const [a] = titik.getAnimations();
      a.pause();
      const pada = (ms) => { a.currentTime = ms; return getComputedStyle(titik).opacity; };
      const t = a.effect.getComputedTiming();
      return { nama: a.animationName, durasi: t.duration, ulang: t.iterations, opasitas: [pada(0), pada(600), pada(1200), pada(1800)] };
    });
    assert.deepEqual(kedip, { nama: 'kedip', durasi: 1200, ulang: Infinity, opasitas: ['1', '0.2', '1', '0.2'] });
    await halaman.emulateMedia({ reducedMotion: 'reduce' });
    const diam = await halaman.evaluate(() => {
      const titik = document.querySelector('.titik');
      return { animasi: titik.getAnimations().length, nama: getComputedStyle(titik).animationName, opasitas: getComputedStyle(titik).opacity };
    });
    assert.deepEqual(diam, { animasi: 0, nama: 'none', opasitas: '1' });
  });

  test('the button is a pill at least 44 px high with a focus ring from the keyboard', async () => {
    await halaman.emulateMedia({ colorScheme: 'light' });
    const tombol = await halaman.evaluate(() => {
      const b = document.getElementById('ulang');
      const g = getComputedStyle(b);
      return { tinggi: b.getBoundingClientRect().height, sudut: g.borderTopLeftRadius, garis: g.outlineStyle };
    });
    assert.ok(tombol.tinggi >= 44, `height ${tombol.tinggi}`);
    assert.deepEqual([tombol.sudut, tombol.garis], ['999px', 'none']);
    await halaman.keyboard.press('Tab');
    const fokus = await halaman.evaluate(() => {
      const g = getComputedStyle(document.activeElement);
      return [document.activeElement.id, g.outlineStyle, g.outlineWidth, g.outlineColor, g.outlineOffset];
    });
    assert.deepEqual(fokus, ['ulang', 'solid', '3px', 'rgb(28, 25, 23)', '2px']);
  });
});
