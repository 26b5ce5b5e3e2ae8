// The stand-in's failure switches: each step of building the web view failing in turn, and
// what the real program makes of it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { denganPengamatDialog, sampai, siapkan } from './program.mjs';

const GARIS_GAGAL = 'Pelanto Vuzoz gagal dijalankan: ';
const ALAMAT = 'https://developer.microsoft.com/en-us/microsoft-edge/webview2/';
const ISI_DIALOG = 'Could not find the WebView2 Runtime.\n\n' +
  `Make sure it is installed or download it from <A href="${ALAMAT}">${ALAMAT}</A>\n\n` +
  'You may have it installed on another user account, but it is not available for this one.';

let uji;
before(async () => { uji = await siapkan(); });
after(() => uji?.tutup());

test('no runtime: the "Error" task dialog, then the failure line and status 1', async () => {
  const { laporan, stderr } = await denganPengamatDialog({ layar: uji.layar, chromium: uji.chromium, gagal: 'lingkungan' });
  assert.equal(laporan.dialog?.judul, 'Error');
  assert.deepEqual(laporan.dialog.anak.filter((a) => a.kelas === 'SysLink').map((a) => a.teks), [ISI_DIALOG]);
  assert.deepEqual(laporan.dialog.anak.filter((a) => a.kelas === 'Button').map((a) => [a.id, a.teks]), [[1, 'OK']]);
  assert.equal(laporan.kode_keluar, 1);
  assert.match(stderr, new RegExp(`^${GARIS_GAGAL}`, 'm'));
  assert.doesNotMatch(stderr, /tiruan-webview2: target/);
});

for (const [gagal, adaTarget] of [['pengendali', false], ['skrip', true]]) {
  test(`${gagal} failing: the failure line, status 1, no page left behind`, async () => {
    const program = await uji.mulai({ gagal });
    assert.equal(await program.selesai(), 1);
    const garis = program.stderr.filter((b) => b.startsWith(GARIS_GAGAL));
    assert.equal(garis.length, 1, program.stderr.join('\n'));
    const target = program.stderr.filter((b) => b.startsWith('tiruan-webview2: target '));
    assert.equal(target.length, adaTarget ? 1 : 0);
    if (adaTarget) {
      const id = target[0].split(' ').at(-1);
      await sampai(async () => !(await uji.chromium.halaman()).some((h) => h.id === id), { pesan: `page ${id} gone` });
    }
  });
}
