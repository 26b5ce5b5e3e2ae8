// The stand-in's failure switches: each step of building the web view failing in turn, and
// what the real program makes of it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { denganPengamatDialog, dialogGagal, isiDialog, sampai, siapkan } from './program.mjs';

const GARIS_GAGAL = 'Pelanto Vuzoz gagal dijalankan: ';
const ALAMAT = 'https://developer.microsoft.com/en-us/microsoft-edge/webview2/';
const ISI_DIALOG = 'Could not find the WebView2 Runtime.\n\n' +
  `Make sure it is installed or download it from <A href="${ALAMAT}">${ALAMAT}</A>\n\n` +
  'You may have it installed on another user account, but it is not available for this one.';

let uji;
before(async () => { uji = await siapkan(); });
after(() => uji?.tutup());

test('no runtime: the "Error" task dialog, then the failure line and status 1 with no second dialog', async () => {
  // A second dialog would keep the program from ending once the first is closed: the helper
  // would then end it with status 99.
  const { laporan, stderr } = await denganPengamatDialog({ layar: uji.layar, chromium: uji.chromium, gagal: 'lingkungan' });
  assert.equal(laporan.dialog?.judul, 'Error');
  // This dialog shows over the main window.
  assert.equal(laporan.ada_jendela_utama, true);
  assert.deepEqual(laporan.dialog.anak.filter((a) => a.kelas === 'SysLink').map((a) => a.teks), [ISI_DIALOG]);
  assert.deepEqual(laporan.dialog.anak.filter((a) => a.kelas === 'Button').map((a) => [a.id, a.teks]), [[1, 'OK']]);
  assert.equal(laporan.selesai, true);
  assert.equal(laporan.kode_keluar, 1);
  assert.match(stderr, new RegExp(`^${GARIS_GAGAL}`, 'm'));
  assert.doesNotMatch(stderr, /tiruan-webview2: target/);
});

// Each with the reason the cashier reads, and whether the stand-in made a page first.
for (const [gagal, sebab, adaTarget] of [
  ['pengendali', 'Pengendali WebView2 gagal dibuat (0x80004005).', false],
  ['skrip', 'Skrip awal dokumen gagal ditambahkan.', true],
]) {
  test(`${gagal} failing: the failure line, the failure dialog with its reason, status 1, no page left behind`, async () => {
    const { laporan, stderr } = await denganPengamatDialog({ layar: uji.layar, chromium: uji.chromium, gagal });
    assert.deepEqual(isiDialog(laporan.dialog), dialogGagal(sebab));
    // The window went before the dialog showed: the process had no main window by then.
    assert.equal(laporan.ada_jendela_utama, false);
    assert.equal(laporan.kode_keluar, 1);
    const baris = stderr.split(/\r?\n/);
    assert.equal(baris.filter((b) => b.startsWith(GARIS_GAGAL)).length, 1, stderr);
    const target = baris.filter((b) => b.startsWith('tiruan-webview2: target '));
    assert.equal(target.length, adaTarget ? 1 : 0);
    if (adaTarget) {
      const id = target[0].split(' ').at(-1);
      await sampai(async () => !(await uji.chromium.halaman()).some((h) => h.id === id), { pesan: `page ${id} gone` });
    }
  });
}
