// A dropped network never strands the cashier: the real program over the WebView2 stand-in,
// with the cashier deep in the service when the service stops answering, or answers with a
// certificate for another name. The stand-in shows no error page while the program keeps the
// built-in one off, and writes "built-in error page shown" when it is on (see its README).
//
// What the stand-in cannot show: Edge's own status for each network cause (the stand-in maps
// CDP's failure reasons by the statuses' documented meanings), Edge's blank page and TLS
// warning page, a real captive portal, a service worker answering from its cache.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir, userInfo } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, test } from 'node:test';
import { ASAL_LAYANAN, URL_LOKAL, berkas, panggilPerangkat, sampai, siapkan } from './program.mjs';

const DALAM = `${ASAL_LAYANAN}kasir/meja/7?pesanan=12`;
const HALAMAN = '<!doctype html><html><head><title>Layanan</title></head><body><p id="meja">Meja 7</p></body></html>';

// Every path answers with the page, but the probe's, which has no file.
function layanan(req, res) {
  const ada = !req.url.startsWith('/favicon.svg') && !req.url.startsWith('/api');
  res.writeHead(ada ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
  res.end(ada ? HALAMAN : '');
}

function sertifikatLain() {
  const folder = mkdtempSync(join(tmpdir(), 'pelanto-uji-'));
  try {
    execFileSync('openssl', [
      'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=portal.hotspot.test',
      '-addext', 'subjectAltName=DNS:portal.hotspot.test',
      '-keyout', join(folder, 'kunci.pem'), '-out', join(folder, 'sertifikat.pem'),
    ], { stdio: 'ignore' });
    return { key: readFileSync(join(folder, 'kunci.pem')), cert: readFileSync(join(folder, 'sertifikat.pem')) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The support log's events (Wine's user folder is named after the Unix user).
function catatan() {
  const j = join(berkas().prefix, 'drive_c', 'users', userInfo().username, 'AppData', 'Local',
    'id.pelanto.vuzoz', 'log', 'pelanto-vuzoz.log');
  return existsSync(j) ? readFileSync(j, 'utf8').split('\r\n').filter((b) => b !== '') : [];
}

const halamanSambungan = (sesi) => sesi.nilai(`[location.origin + location.pathname, new URLSearchParams(location.search).get('sebab'),
  new URLSearchParams(location.search).get('kembali'), document.getElementById('judul').textContent,
  document.getElementById('ulang').hidden, document.readyState]`);

let uji;
afterEach(async () => { await uji?.tutup(); uji = null; });
after(() => uji?.tutup());

// The cashier deep in the service, the program started and its page's documents recorded.
async function dalamLayanan(opsi = {}) {
  uji = await siapkan({ layanan, ...opsi });
  await uji.layanan.mulai();
  const program = await uji.mulai({ env: { TIRUAN_WEBVIEW2_LAPOR: '1' } });
  const sesi = await uji.klien.lampirkan(await program.target());
  await sesi.sampaiDi(ASAL_LAYANAN, { ms: 60000 });
  const dokumen = [];
  await sesi.kirim('Page.enable');
  sesi.pada('Page.frameNavigated', ({ frame }) => { if (!frame.parentId) dokumen.push(frame.url + (frame.urlFragment ?? '')); });
  await sesi.nilai(`location.href = ${JSON.stringify(DALAM)}`);
  await sesi.sampaiDi(DALAM);
  return { program, sesi, dokumen };
}

test('the service stops answering: the connection page at once, and back to the same address', async () => {
  const { program, sesi, dokumen } = await dalamLayanan();
  assert.ok(program.stderr.includes('tiruan-webview2: pengaturan IsBuiltInErrorPageEnabled false'), program.stderr.join('\n'));
  const awalCatatan = catatan().length;
  await uji.layanan.tutup();

  // A failed fetch of the page changes nothing.
  await sesi.nilai('window.penanda = 1');
  assert.equal(await sesi.nilai(`fetch('/api/pesanan', { cache: 'no-store' }).then(() => 'ok', () => 'gagal')`), 'gagal');
  assert.deepEqual(await sesi.nilai('[location.href, window.penanda]'), [DALAM, 1]);

  // A reload: the connection page in its offline state, carrying the address.
  await sesi.nilai('location.reload()');
  await sampai(async () => (await halamanSambungan(sesi))[5] === 'complete' &&
    (await halamanSambungan(sesi))[0] === URL_LOKAL, { pesan: 'the connection page' });
  assert.deepEqual(await halamanSambungan(sesi), [URL_LOKAL, 'putus', DALAM, 'Tidak ada sambungan', false, 'complete']);
  assert.deepEqual(dokumen.filter((u) => !u.startsWith(URL_LOKAL)), [DALAM], JSON.stringify(dokumen));
  assert.ok(!program.stderr.some((b) => b.includes('built-in error page shown')), program.stderr.join('\n'));

  // The service back: the same address within one retry, with the page object.
  const diminta = uji.layanan.diminta.length;
  await uji.layanan.mulai();
  await sesi.sampaiDi(DALAM, { ms: 15000 });
  const baru = uji.layanan.diminta.slice(diminta).map((d) => d.url);
  assert.equal(baru.filter((u) => u.startsWith('/favicon.svg')).length, 1, JSON.stringify(baru));
  assert.deepEqual(baru.filter((u) => !u.startsWith('/favicon.')), ['/kasir/meja/7?pesanan=12'], JSON.stringify(baru));
  const kunci = `sambungan_${process.pid}`;
  assert.deepEqual(await panggilPerangkat(sesi, 'simpan', kunci, 'meja 7'), {});
  assert.deepEqual(await panggilPerangkat(sesi, 'ambil', kunci), { nilai: 'meja 7' });
  await panggilPerangkat(sesi, 'hapus', kunci);
  assert.ok(!dokumen.some((u) => u.startsWith('chrome-error:')), JSON.stringify(dokumen));

  // The log: there and back, the status and the host alone.
  await sampai(() => catatan().slice(awalCatatan).some((b) => b.endsWith(' sambungan kembali: https://app.pelanto.id')),
    { pesan: 'the line of coming back' });
  const baris = catatan().slice(awalCatatan).filter((b) => b.includes('sambungan'));
  assert.equal(baris.length, 2, baris.join('\n'));
  assert.ok(baris[0].endsWith(' ke halaman sambungan: CANNOT_CONNECT, https://app.pelanto.id'), baris[0]);
  assert.ok(!baris.some((b) => b.includes('meja') || b.includes('pesanan')), baris.join('\n'));
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});

test('a certificate for another name: the certificate text, never proceeded past', async () => {
  const { program, sesi } = await dalamLayanan({ sertifikatKetat: true });
  const milik = uji.layanan.tls;
  // New tickets too, so that no connection resumes a session made with the old certificate.
  uji.layanan.server.setSecureContext(sertifikatLain());
  uji.layanan.server.setTicketKeys(randomBytes(48));
  uji.layanan.server.closeAllConnections();
  const diminta = uji.layanan.diminta.length;

  await sesi.nilai('location.reload()');
  await sampai(async () => (await halamanSambungan(sesi))[0] === URL_LOKAL &&
    (await halamanSambungan(sesi))[5] === 'complete', { pesan: 'the connection page' });
  const [, sebab, kembali, judul] = await halamanSambungan(sesi);
  assert.deepEqual([sebab, kembali, judul], ['sertifikat', DALAM, 'Sambungan tidak aman']);
  assert.match(await sesi.nilai("document.getElementById('pesan').textContent"), /hotspot.*tanggal dan jam komputer ini/s);
  // Nothing reached the service: no request went over the refused certificate.
  assert.deepEqual(uji.layanan.diminta.slice(diminta), []);
  assert.ok(!program.stderr.some((b) => /certificate error proceeded past|built-in (certificate )?error page shown/.test(b)),
    program.stderr.join('\n'));

  // Its own certificate again: back at the same address by the retry.
  uji.layanan.server.setSecureContext(milik);
  await sesi.sampaiDi(DALAM, { ms: 15000 });
  assert.equal(await program.tutup(), true);
  assert.equal(await program.selesai(), 0);
});
