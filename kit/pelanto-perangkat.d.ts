// Pelanto Vuzoz: declarations of the device bridge object `PelantoPerangkat` that the Windows
// shell installs on the cashier service's own top-level pages (and nowhere else: in a plain
// browser, a sub-frame or another site it is absent).
//
// Every method returns a Promise. A failure rejects with an `Error` whose `message` is one of
// the exact texts below (Indonesian sentences meant for the cashier, plus the bridge's own
// English texts for a call that should never have been made). Nothing else is thrown.
//
// Add to a project with a triple-slash reference or the `types`/`include` of tsconfig.json:
//   /// <reference path="./pelanto-perangkat.d.ts" />

declare namespace Pelanto {
  /** A printer identifier: "usb:" + a name `daftarPrinter` listed, "lan:" + a private IPv4
   *  address with an optional port 9100–9109 (default 9100), "com:COMn" or "com:COMn:BAUD"
   *  (a COM port `daftarPortCom` listed, COM1–COM255; BAUD one of 1200, 2400, 4800, 9600,
   *  19200, 38400, 57600, 115200, default 9600), or "bt:…" (always refused: a Bluetooth
   *  printer paired in Windows is a COM port). */
  type PrinterId = `usb:${string}` | `lan:${string}` | `com:COM${number}` | `com:COM${number}:${number}` | `bt:${string}` | (string & {});

  /** One COM port present now, as `daftarPortCom` lists it. */
  interface PortCom {
    readonly printerId: `com:COM${number}`;
    /** Windows' friendly name ("Standard Serial over Bluetooth link (COM5)"), else the
     *  port's name ("COM5"). */
    readonly nama: string;
  }

  /** One printer installed in Windows, as `daftarPrinter` lists it. */
  interface InfoPrinter {
    readonly id: `usb:${string}`;
    /** The name exactly as the Windows spooler reports it. */
    readonly nama: string;
    /** Always "usb", whatever the printer's real connection. */
    readonly jenis: 'usb';
  }

  /** The state of a printer. Where several hold, the one the cashier can fix first:
   *  paper, then cover, then error, then offline, then paused. */
  type KeadaanPrinter =
    | 'siap'                 // ready
    | 'kertas_hampir_habis'  // paper near its end; still ready (siap: true)
    | 'kertas_habis'         // paper end
    | 'tutup_terbuka'        // cover open
    | 'offline'              // off, offline, or no connection
    | 'dijeda'               // the Windows queue is paused
    | 'galat'                // an error in the printer
    | 'tidak_diketahui';     // nobody could say: never read it as ready

  /** Who gave the answer. */
  type SumberStatus =
    | 'printer'   // the printer itself, with ESC/POS status bytes (network printers)
    | 'jaringan'  // only the network: no connection, or a connection and no status
    | 'port'      // only a COM port: its link did not come up ('offline'), or no status came
    | 'spooler';  // Windows' spooler (printers installed in Windows). A driver that reports
                  // nothing shows as 'siap' here: the spooler knows of no problem, which is
                  // not proof that paper is in the printer.

  /** The answer of `statusPrinter`, members in this order. */
  interface StatusPrinter {
    /** true for 'siap' and 'kertas_hampir_habis' only. */
    readonly siap: boolean;
    readonly keadaan: KeadaanPrinter;
    /** One short Indonesian sentence for the cashier, fixed for each `keadaan`. */
    readonly pesan: PesanStatus;
    readonly sumber: SumberStatus;
    /** Windows printers: the jobs in the queue, the one printing now and other users'
     *  included (a job that stays there did not print yet, and may print later: see
     *  `batasDetik` and `bersihkanAntrean`). Network printers: null. null too when the
     *  spooler could not be read. */
    readonly antrean: number | null;
    /** The cash drawer on the printer's drawer connector, read from the switch in the drawer
     *  (`DLE EOT 1` bit 2, the level of connector pin 3) with `laciTerbukaSaat`. Windows
     *  printers: always 'tidak_diketahui' (the spooler has no such flag). */
    readonly laci: KeadaanLaci;
  }

  /** The drawer's state. 'tidak_diketahui' when the printer did not answer `DLE EOT 1`. A
   *  printer with no drawer plugged in reads as one of the two: with the default polarity
   *  ('rendah') that is 'tertutup' on most printers (pin 3 is pulled up inside them). */
  type KeadaanLaci = 'terbuka' | 'tertutup' | 'tidak_diketahui';

  /** Which level of the drawer connector's pin 3 means "open". Drawers wire their switch
   *  either way: 'rendah' (the default, as in Epson's ePOS SDK) or 'tinggi'. Find
   *  yours once: open the drawer by hand, and read `laci` with the default. */
  type KutubLaci = 'tinggi' | 'rendah';

  /** The second argument of `statusPrinter`. */
  interface OpsiStatusPrinter {
    readonly laciTerbukaSaat?: KutubLaci;
  }

  /** The second argument of `tungguLaciTertutup`. */
  interface OpsiTungguLaci {
    /** Whole seconds, 1–600 (default 60): rejects when the drawer is still open then. */
    readonly batasDetik?: number;
    readonly laciTerbukaSaat?: KutubLaci;
  }

  type PesanStatus =
    | 'Printer siap mencetak.'
    | 'Kertas struk hampir habis, siapkan gulungan baru.'
    | 'Kertas struk habis, pasang gulungan baru.'
    | 'Tutup printer terbuka, tutup kembali dengan rapat.'
    | 'Printer mati atau tidak tersambung, periksa daya dan kabelnya.'
    | 'Antrean printer sedang dijeda di Windows, lanjutkan dulu.'
    | 'Printer mengalami galat, periksa printer lalu nyalakan ulang.'
    | 'Keadaan printer tidak diketahui, coba cetak struk uji.';

  /** Any method: no bridge in this page, the call refused to this page, a reply of no known form. */
  type PesanJembatan =
    | 'Perangkat tidak tersedia.'
    | 'Galat perangkat.'
    | `Command ${string} not allowed by ACL`
    | `invalid args \`${string}\` for command \`${string}\`: ${string}`;

  /** `simpan`, `ambil`, `hapus`. */
  type PesanPenyimpanan =
    | 'Kunci penyimpanan tidak sah.'
    | 'Folder data aplikasi tidak tersedia.'
    | 'Folder penyimpanan aman tidak bisa dibuat.'
    | 'Nilai terlalu besar untuk disimpan.'                          // simpan
    | 'Penyimpanan aman Windows gagal.'                              // simpan
    | 'Gagal menyimpan ke penyimpanan aman.'                         // simpan
    | 'Gagal membaca penyimpanan aman.'                              // ambil
    | 'Isi penyimpanan aman tidak bisa dibuka (akun Windows berbeda?).'  // ambil
    | 'Isi penyimpanan aman rusak.'                                  // ambil
    | 'Gagal menghapus dari penyimpanan aman.';                      // hapus

  /** A refused printer identifier (`cetak`, `statusPrinter`, `cetakHtml`, `bukaLaci` and `bersihkanAntrean` alike, in this order of testing). */
  type PesanPrinterId =
    | 'Gagal membaca daftar printer Windows.'
    | 'Printer tidak terpasang di Windows ini. Pilih ulang printer di halaman Printer struk.'
    | 'Port printer tidak sah.'
    | 'Alamat IP printer tidak sah.'
    | 'Printer jaringan harus beralamat IP lokal (192.168.x.x, 10.x.x.x, atau 172.16–31.x.x).'
    | 'Port printer harus 9100–9109.'
    | 'Nama port printer harus COM1 sampai COM255. Pilih ulang printer dari daftar port COM.'
    | 'Kecepatan port printer harus 1200, 2400, 4800, 9600, 19200, 38400, 57600, atau 115200.'
    | 'Ada teks berlebih setelah kecepatan port printer. Pilih ulang printer dari daftar port COM.'
    | 'Printer Bluetooth belum didukung di aplikasi Windows. Pasangkan printer di Pengaturan Windows lalu pilih dari daftar printer.'
    | 'Printer tidak dikenal. Pilih ulang printer di halaman Printer struk.';

  type PesanDaftarPrinter = 'Gagal membaca daftar printer Windows.' | 'Gagal membaca daftar printer.';

  /** A COM port that did not open, or did not take the bytes (`cetak`, `cetakHtml`,
   *  `bukaLaci`; `statusPrinter` has the first, second and fourth). */
  type PesanPortCom =
    /** Not on this computer now: the printer unpaired, the USB cable out. */
    | `Port COM${number} tidak ada di komputer ini. Pasangkan ulang printer di Pengaturan Windows, lalu pilih ulang dari daftar port COM.`
    /** Another program (a second cashier app, a printer tool) holds the port open. */
    | `Port COM${number} sedang dipakai program lain. Tutup program itu, lalu coba lagi.`
    /** The port did not open within 8 s: a Bluetooth printer off or out of reach. */
    | `Printer di COM${number} tidak tersambung. Nyalakan printer, atau pasangkan ulang printer di Pengaturan Bluetooth Windows.`
    /** The port's driver refused the speed. */
    | `Port COM${number} menolak kecepatan ${number}. Pilih kecepatan lain untuk printer ini.`
    /** The printer took no byte for 10 s (paper out, cover open, off), or `batasDetik` passed. */
    | `Gagal mengirim data ke printer di COM${number}. Periksa printer menyala, kertasnya, dan tutupnya.`;

  /** Handing the bytes to a Windows printer's queue or a network printer (`cetak`, and
   *  `cetakHtml` in the raster way). */
  type PesanKirim =
    | `Printer "${string}" tidak ditemukan di Windows.`
    | `Printer "${string}" menolak pekerjaan cetak.`
    | `Gagal mengirim data ke printer "${string}".`
    | `Printer ${string} tidak menjawab. Periksa printer menyala dan satu jaringan.`
    | 'Gagal mengirim data ke printer jaringan.'
    | PesanPortCom
    // With `batasDetik` only:
    | 'Batas waktu cetak harus 1–600 detik.'
    /** Not printed within the limit; the job was deleted from the Windows queue. */
    | `Struk tidak tercetak dalam ${number} detik dan sudah dibatalkan. Periksa printer "${string}", lalu cetak ulang.`
    /** Not printed within the limit, and the job could not be deleted: it may still print. */
    | `Struk belum tercetak dalam ${number} detik dan gagal dibatalkan: struk mungkin masih tercetak nanti. Periksa antrean printer "${string}".`
    /** Someone removed the job from the Windows queue before it printed. */
    | `Struk dihapus dari antrean printer "${string}" sebelum tercetak. Cetak ulang bila masih perlu.`
    /** 256 receipts already wait with a limit; this one was not printed. */
    | 'Sudah 256 struk menunggu tercetak. Periksa printer yang macet, lalu cetak ulang struk ini.';

  /** The third argument of `cetak`. */
  interface OpsiCetak {
    /** 1–600 whole seconds: the receipt prints within this time or not at all (Windows
     *  printers: the job is followed and deleted from the queue at the limit; network
     *  printers: connecting and sending together take at most this long). Left out: `cetak`
     *  answers once the bytes were handed over, as always. Ignored by shells that predate
     *  it (they lack `bukaLaci`). */
    readonly batasDetik?: number;
  }

  /** The second argument of `bukaLaci`. */
  interface OpsiLaci {
    /** The drawer connector pin: 2 (the default, most drawers) or 5 (a second drawer). */
    readonly pin?: 2 | 5;
    /** Network and COM-port printers only: the real-time kick (`DLE DC4 1 m t`), which opens the drawer
     *  even while the printer is out of paper or its buffer is full. Not every printer knows
     *  it. Refused for a Windows printer. */
    readonly segera?: boolean;
  }

  type PesanBukaLaci =
    | PesanPrinterId
    | 'Pin laci harus 2 atau 5.'
    | 'Opsi segera harus true atau false.'
    | 'Buka laci segera hanya untuk printer jaringan.'
    | `Printer "${string}" tidak ditemukan di Windows.`
    | `Printer "${string}" menolak pekerjaan cetak.`
    | `Gagal mengirim data ke printer "${string}".`
    | `Printer ${string} tidak menjawab. Periksa printer menyala dan satu jaringan.`
    | 'Gagal mengirim data ke printer jaringan.'
    | PesanPortCom
    | 'Gagal membuka laci.';

  type PesanBersihkanAntrean =
    | PesanPrinterId
    | 'Printer jaringan tidak memiliki antrean.'
    | 'Printer port COM tidak memiliki antrean.'
    | `Gagal membaca antrean printer "${string}".`
    | 'Gagal membersihkan antrean printer.';

  type PesanCetak =
    | PesanPrinterId
    | 'Data cetak terlalu besar.'
    | 'Data cetak tidak sah.'
    | 'Gagal mencetak.'
    | PesanKirim;

  /** `cetakHtml`, in the order it tests: the document, the options, the identifier, then the
   *  way's own. */
  type PesanCetakHtml =
    | 'HTML struk harus berupa teks.'
    | 'HTML struk terlalu besar (lebih dari 2 MiB).'
    | 'Opsi cetak harus berupa objek.'
    | `Opsi cetak "${string}" tidak dikenal.`
    | 'Opsi cara harus "raster" atau "driver".'
    | 'Opsi lebarMm harus 80 atau 58.'
    | 'Opsi titik harus kelipatan 8 dari 256 sampai 832.'
    | 'Opsi potong harus true atau false.'
    | 'Opsi bukaLaci harus true atau false.'
    | 'Opsi lanskap harus true atau false.'
    | 'Opsi kertas harus "A4", "A5", atau "Letter".'
    | 'Opsi salinan harus bilangan bulat 1 sampai 99.'
    | 'Opsi marginMm harus angka 0 sampai 50.'
    | PesanPrinterId
    | 'Cara driver hanya untuk printer yang terpasang di Windows (usb:). Printer jaringan dicetak dengan cara raster.'
    // raster
    | 'Gagal menggambar struk.'
    | 'Tampilan cetak berhenti saat menggambar struk. Coba cetak lagi.'
    | 'Struk kosong, tidak ada yang dicetak.'
    | 'Struk lebih panjang dari 2 meter kertas, tidak dicetak.'
    | PesanKirim
    // driver
    | `Printer "${string}" tidak tersedia. Periksa printer menyala dan tersambung.`
    | 'WebView2 Runtime di komputer ini belum bisa mencetak tanpa dialog. Perbarui Microsoft Edge WebView2 Runtime.'
    | 'Tampilan cetak berhenti saat mencetak. Coba cetak lagi.'
    | `Printer "${string}" gagal mencetak dokumen.`
    // the print could not be finished (also: a shell with no print view)
    | 'Gagal mencetak HTML.';

  /** The options of `cetakHtml`. One object may carry both ways' members: each way uses its
   *  own, and every member given is checked. A member not listed here is refused. */
  interface OpsiCetakHtml {
    /** "raster" (default): drawn and sent as an ESC/POS picture to a receipt printer, `usb:`
     *  or `lan:`. "driver": printed by the Windows printer's own driver (`usb:` only). */
    readonly cara?: 'raster' | 'driver';
    /** raster: the paper, 80 (default: 72 mm printable, 576 dots) or 58 (48 mm, 384 dots). */
    readonly lebarMm?: 80 | 58;
    /** raster: the printable width in dots, a multiple of 8 from 256 to 832; wins over lebarMm. */
    readonly titik?: number;
    /** raster: feed and cut after the receipt (default true). */
    readonly potong?: boolean;
    /** raster: open the cash drawer (pin 2) after the receipt (default false). */
    readonly bukaLaci?: boolean;
    /** driver: the sheet, "A4" (default), "A5" or "Letter". */
    readonly kertas?: 'A4' | 'A5' | 'Letter';
    /** driver: copies, a whole number 1–99 (default 1). */
    readonly salinan?: number;
    /** driver: landscape (default false). */
    readonly lanskap?: boolean;
    /** driver: every margin in millimetres, 0–50 (default 10). */
    readonly marginMm?: number;
  }

  type PesanStatusPrinter =
    | PesanPrinterId
    | 'Opsi laciTerbukaSaat harus "tinggi" atau "rendah".'
    | `Printer "${string}" tidak ditemukan di Windows.`
    | PesanPortCom
    | 'Gagal membaca status printer.';

  /** In the order of testing: the options, then the identifier, then the wait. */
  type PesanTungguLaci =
    | 'Batas waktu laci harus 1–600 detik.'
    | 'Opsi laciTerbukaSaat harus "tinggi" atau "rendah".'
    | PesanPrinterId
    /** A Windows printer: its drawer cannot be read. */
    | 'Keadaan laci hanya dapat dibaca dari printer jaringan.'
    /** Still open at the limit. */
    | `Laci masih terbuka setelah ${number} detik.`
    /** The drawer could not be read for 10 s in a row, or up to the limit: no connection… */
    | `Printer ${string} tidak menjawab. Periksa printer menyala dan satu jaringan.`
    /** …or connected, and no answer to DLE EOT 1 (a printer without real-time status). */
    | `Printer ${string} tidak melaporkan keadaan laci.`
    /** The same for a COM port: it did not open… */
    | `Printer di COM${number} tidak tersambung. Nyalakan printer, atau pasangkan ulang printer di Pengaturan Bluetooth Windows.`
    /** …or no answer to DLE EOT 1 over it. */
    | `Printer di COM${number} tidak melaporkan keadaan laci.`
    /** Eight waits already run at once in this program. */
    | 'Sudah ada 8 penantian laci berjalan, tunggu salah satunya selesai.'
    /** The program was closed during the wait. */
    | 'Program ditutup sebelum laci tertutup.'
    | 'Gagal menunggu laci tertutup.';

  type PesanLayarPenuh = 'Gagal mengubah layar penuh.' | 'The calling webview is not the only webview of a window.';

  /** Every text a rejection can carry. */
  type PesanGalat =
    | PesanJembatan | PesanPenyimpanan | PesanDaftarPrinter | PesanCetak | PesanStatusPrinter | PesanLayarPenuh
    | PesanCetakHtml | PesanBukaLaci | PesanBersihkanAntrean | PesanTungguLaci;

  /** What a method's promise rejects with: a plain Error carrying one of the texts above. */
  interface GalatPerangkat extends Error {
    readonly message: PesanGalat;
  }

  /** The frozen object itself. Arguments are turned into strings (`String(x)`) before they
   *  are sent, but for `cetakHtml`'s document and options; `layarPenuh` takes any value's
   *  truthiness. */
  interface Perangkat {
    readonly platform: 'windows';
    /** The shell's version, e.g. "0.1.3". */
    readonly versi: string;
    /** Saves text under a key in the per-user encrypted store. */
    simpan(kunci: string, nilai: string): Promise<void>;
    /** The text saved under a key, or null when nothing is. */
    ambil(kunci: string): Promise<string | null>;
    /** Deletes a key (a key that holds nothing is fine). */
    hapus(kunci: string): Promise<void>;
    /** The printers installed in Windows, sorted by their names' bytes. */
    daftarPrinter(): Promise<InfoPrinter[]>;
    /** Sends raw printer bytes, given in Base64. Without `opsi.batasDetik` it fulfils once
     *  the spooler or the network printer took them, not once the receipt came out; with it,
     *  a Windows printer's receipt fulfils once its job left the queue, or rejects once the
     *  limit passed (the job deleted, or the message that it may still print). */
    cetak(printerId: PrinterId, dataBase64: string, opsi?: OpsiCetak): Promise<void>;
    /** Switches the main window in and out of fullscreen. */
    layarPenuh(nyala: unknown): Promise<void>;
    /** The printer's own state, and its drawer's. Ends within 4 s for a network printer
     *  whatever it does. Absent from shells that predate it: test
     *  `typeof PelantoPerangkat.statusPrinter`. */
    readonly statusPrinter?: (printerId: PrinterId, opsi?: OpsiStatusPrinter) => Promise<StatusPrinter>;
    /** Prints an HTML document without a dialog (see OpsiCetakHtml). `html` must be a string
     *  (anything else is refused, a String object too); `opsi` may be left out. Fulfils once
     *  the printer's queue or the network printer took the whole job. Absent from shells that
     *  predate it: test `typeof PelantoPerangkat.cetakHtml`. */
    readonly cetakHtml?: (printerId: PrinterId, html: string, opsi?: OpsiCetakHtml) => Promise<void>;
    /** Opens the cash drawer on the printer's drawer connector: the kick and nothing else
     *  (no blank slip). Resolves the identifier exactly as `cetak` does; fulfils once the
     *  kick was handed over. Absent from shells that predate it. */
    readonly bukaLaci?: (printerId: PrinterId, opsi?: OpsiLaci) => Promise<void>;
    /** Deletes this Windows user's receipts still waiting in a Windows printer's queue
     *  (never another user's, never the one printing now) and fulfils with how many were
     *  deleted. A network printer has no queue: refused. Absent from shells that predate it. */
    readonly bersihkanAntrean?: (printerId: PrinterId) => Promise<number>;
    /** Shows `pesan` on the customer's display (a second window on a monitor other than the
     *  cashier's, showing https://app.pelanto.id/layar-pelanggan). `pesan` is any value
     *  `JSON.stringify` can write, at most 64 KiB (65,536 bytes of UTF-8) as written; the
     *  display page gets it as the `data` of a `message` event of `window.chrome.webview`.
     *  Calls reach the display in their order; the latest is given again to every load of
     *  the display page (a reload, a recovery, a monitor plugged in). The display opens at
     *  the first call of a start, never before; `null` closes it and forgets the latest
     *  value (fulfils `true`). Fulfils with `true` when a display is open (the page got it,
     *  or gets it as soon as it has loaded), `false` when there is no display now (the
     *  value is still kept for when one opens).
     *  Rejects with "Pesan layar pelanggan tidak bisa dijadikan JSON." or "Pesan layar
     *  pelanggan lebih dari 64 KiB.". Absent from shells that predate it. */
    readonly layarPelanggan?: (pesan: PesanLayarPelanggan) => Promise<boolean>;
    /** Fulfils once the cash drawer of a network printer reads closed (looking at most 4
     *  times a second; at once when it is closed already). Rejects when it is still open
     *  at `opsi.batasDetik`, or when its state cannot be read (see PesanTungguLaci). Absent
     *  from shells that predate it. */
    readonly tungguLaciTertutup?: (printerId: PrinterId, opsi?: OpsiTungguLaci) => Promise<void>;
    /** The COM ports present now (a Bluetooth printer paired in Windows, a USB-serial
     *  printer), by port number, for "com:" identifiers. Rejects with "Gagal membaca daftar
     *  port COM.". Absent from shells that predate it: test
     *  `typeof PelantoPerangkat.daftarPortCom`. */
    readonly daftarPortCom?: () => Promise<PortCom[]>;
  }

  /** Any value JSON can carry: what reaches the display page is `JSON.parse` of what
   *  `JSON.stringify(pesan)` wrote (so `undefined` members vanish and a `toJSON` runs). */
  type PesanLayarPelanggan = unknown;

  /** The customer's display page's side: `window.chrome.webview` of the display window's web
   *  view. It has no `PelantoPerangkat`; what it posts is ignored. */
  interface WebViewLayarPelanggan {
    addEventListener(jenis: 'message', penangan: (acara: MessageEvent<PesanLayarPelanggan>) => void): void;
    removeEventListener(jenis: 'message', penangan: (acara: MessageEvent<PesanLayarPelanggan>) => void): void;
  }
}

/** Present on the cashier service's pages inside the Windows shell; undefined elsewhere. */
declare var PelantoPerangkat: Readonly<Pelanto.Perangkat> | undefined;
