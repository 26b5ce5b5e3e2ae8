// A second launch while the first copy is held up: the real program over the stand-in, whose
// UI thread the helper suspends for 3 s (less than the 5 s after which Windows, and Wine,
// judge a window hung) just as a second launch starts. Whenever the second reaches its
// hand-over (during the 3 s, or after them on a slow machine), it ends 0 without a line or a
// dialog, and the first's window comes forward once it runs again.
//
// What this does not claim: that the second waited for a busy first rather than arriving
// after it ran again. The test cannot know which happened (nothing outside the second launch
// sees its hand-over pending), so that a busy first is waited for up to the 10 s bound, and
// that one busy past it yet not judged hung gets its hand-over queued, are held by the native
// table of the launch decision (tests/native/satu_program_test.cpp). Nor the foreground lock
// of Windows, which Wine does not enforce.
import assert from 'node:assert/strict';
import { setTimeout as tidur } from 'node:timers/promises';
import { after, before, test } from 'node:test';
import { URL_LOKAL, sampai, siapkan } from './program.mjs';

let uji;
before(async () => { uji = await siapkan(); });
after(() => uji?.tutup());

test('a first held up 3 s as a second launch starts: the second hands over and ends 0, no dialog', async () => {
  const pertama = await uji.mulai();
  try {
    const target = await pertama.target();
    await (await uji.klien.lampirkan(target)).sampaiDi(URL_LOKAL);
    assert.equal(await pertama.kecilkan(), true);
    await sampai(async () => (await pertama.jendela()).minimal, { pesan: 'the window minimised' });

    // Suspended once the second has started (it takes a moment more to reach its hand-over),
    // for 3 s in all: never long enough to be judged hung.
    const kedua = await uji.mulai();
    assert.equal(await pertama.bekukan(), true);
    try {
      await tidur(3000);
    } finally {
      assert.equal(await pertama.cairkan(), true);
    }
    assert.equal(await kedua.selesai(), 0);
    assert.deepEqual(kedua.stderr, []);
    await sampai(async () => !(await pertama.jendela()).minimal, { pesan: 'the first\'s window restored' });
    assert.equal((await pertama.jendela()).depan, true);

    assert.equal(await pertama.tutup(), true);
    assert.equal(await pertama.selesai(), 0);
  } finally {
    await pertama.akhiri();
  }
});
