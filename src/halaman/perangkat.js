// Page bridge script: the device bridge object PelantoPerangkat and the
// printing of blank pop-up windows. Runs at the start of every document of
// the main window's web view, right after the page side of the command
// bridge, and does nothing outside the top-level page of the service.
(function () {
  'use strict';

  if (window.top !== window) return;
  if (window.PelantoPerangkat) return;
  var asal = location.origin;
  if (asal !== 'https://@HOST_LAYANAN@' && asal !== 'https://@HOST_LAYANAN_LAMA@') return;

  // Taken now, before any script of the page can replace them.
  var terapkan = Reflect.apply;
  var Janji = Promise;
  var Galat = Error;
  var Teks = String;
  var kunciMilik = Object.keys;
  var adalahLarik = Array.isArray;
  var keJson = JSON.stringify;
  var Json = JSON;

  function kosong() {}

  // The layarPelanggan calls not yet answered, and the last of them settled or
  // not: the next one waits for it.
  var layarTertunda = 0;
  var antreanLayar = Janji.resolve();
  function layarSelesai() { layarTertunda--; }

  // An option's value as it is sent: a string, boolean or number as it is,
  // anything else null, which the shell refuses with the option's message.
  function nilaiPolos(nilai) {
    var jenis = typeof nilai;
    return jenis === 'string' || jenis === 'boolean' || jenis === 'number' ? nilai : null;
  }

  // The options of cetakHtml as the shell reads them: missing is {}; an object
  // goes as a copy of its own members, each by nilaiPolos (undefined ones left
  // out); any other value goes as itself when JSON can carry it and as null
  // when it cannot. The shell refuses whatever is not an object, and each
  // member of the wrong type, with its own message: nothing of the page's
  // objects is sent but those values.
  function salinOpsi(opsi) {
    if (opsi === undefined) return {};
    var jenis = typeof opsi;
    if (jenis === 'string' || jenis === 'boolean' || jenis === 'number') return opsi;
    if (opsi === null || jenis !== 'object' || adalahLarik(opsi)) return null;
    var salinan = {};
    var nama = kunciMilik(opsi);
    for (var i = 0; i < nama.length; i++) {
      var nilai = opsi[nama[i]];
      if (nilai === undefined) continue;
      salinan[nama[i]] = nilaiPolos(nilai);
    }
    return salinan;
  }

  // One command call. The shell's bridge object is looked up afresh every
  // time; every failure becomes an Error carrying the shell's sentence.
  function panggil(perintah, arg) {
    var jembatan = window.__pelantoJembatan;
    if (!jembatan || typeof jembatan.invoke !== 'function') {
      return Janji.reject(new Galat('Perangkat tidak tersedia.'));
    }
    // Called inside the executor so that an invoke that throws still ends
    // in a rejected promise, mapped like any other failure.
    return new Janji(function (terima) {
      terima(jembatan.invoke(perintah, arg === undefined ? {} : arg));
    }).then(undefined, function (e) {
      throw keGalat(e);
    });
  }

  // Every failure becomes an Error carrying the shell's sentence.
  function keGalat(e) {
    var pesan;
    if (typeof e === 'string') {
      pesan = e;
    } else if (e !== undefined && e !== null && e.message) {
      pesan = e.message;
    } else {
      pesan = 'Galat perangkat.';
    }
    return new Galat(pesan);
  }

  // Copies the options the page gave into the command's arguments, each
  // under its command name and unchanged (the shell judges the values); an
  // option left undefined is not sent, any value but a string, boolean or
  // number goes as null (nilaiPolos), which the shell refuses, rather than
  // vanish into the default. Answers a rejected promise when reading an
  // option throws, else null.
  function tambahOpsi(arg, opsi, peta) {
    if (opsi === undefined || opsi === null) return null;
    try {
      for (var i = 0; i < peta.length; i += 2) {
        var nilai = opsi[peta[i]];
        if (nilai !== undefined) arg[peta[i + 1]] = nilaiPolos(nilai);
      }
    } catch (e) {
      return Janji.reject(keGalat(e));
    }
    return null;
  }

  var perangkat = {
    platform: 'windows',
    versi: '__VERSI__',
    simpan: function (kunci, nilai) {
      return panggil('simpan', { kunci: Teks(kunci), nilai: Teks(nilai) }).then(kosong);
    },
    ambil: function (kunci) {
      return panggil('ambil', { kunci: Teks(kunci) });
    },
    hapus: function (kunci) {
      return panggil('hapus', { kunci: Teks(kunci) }).then(kosong);
    },
    daftarPrinter: function () {
      return panggil('daftar_printer', {});
    },
    cetak: function (printerId, dataBase64, opsi) {
      var arg = { printerId: Teks(printerId), data: Teks(dataBase64) };
      return tambahOpsi(arg, opsi, ['batasDetik', 'batas_detik']) || panggil('cetak', arg).then(kosong);
    },
    layarPenuh: function (nyala) {
      return panggil('layar_penuh', { nyala: !!nyala }).then(kosong);
    },
    // Joined after the first six, so a page written for them sees them unchanged.
    statusPrinter: function (printerId, opsi) {
      var arg = { printerId: Teks(printerId) };
      return tambahOpsi(arg, opsi, ['laciTerbukaSaat', 'laci_terbuka_saat']) || panggil('status_printer', arg);
    },
    // The document goes only as the string it is: anything else goes as null,
    // for the shell to refuse with its message, rather than as the text
    // "undefined" or "[object Object]" printed on a receipt.
    // Options whose reading throws (a getter, a proxy) reject the call, as
    // cetak's and bukaLaci's do, and nothing is sent.
    cetakHtml: function (printerId, html, opsi) {
      var arg = { printerId: Teks(printerId), html: typeof html === 'string' ? html : null };
      try {
        arg.opsi = salinOpsi(opsi);
      } catch (e) {
        return Janji.reject(keGalat(e));
      }
      return panggil('cetak_html', arg).then(kosong);
    },
    // Joined after cetakHtml, in this order.
    bukaLaci: function (printerId, opsi) {
      var arg = { printerId: Teks(printerId) };
      return tambahOpsi(arg, opsi, ['pin', 'pin', 'segera', 'segera']) || panggil('buka_laci', arg).then(kosong);
    },
    bersihkanAntrean: function (printerId) {
      return panggil('bersihkan_antrean', { printerId: Teks(printerId) });
    },
    // The value goes as the JSON text this page writes of it, and reaches the
    // customer's display as that value. Calls follow one another: each goes
    // once the one before it is answered, so the display gets them in order.
    layarPelanggan: function (pesan) {
      var teks;
      try {
        teks = terapkan(keJson, Json, [pesan]);
      } catch (e) {
        teks = undefined;
      }
      if (typeof teks !== 'string') {
        return Janji.reject(new Galat('Pesan layar pelanggan tidak bisa dijadikan JSON.'));
      }
      var kirim = function () {
        return panggil('layar_pelanggan', { json: teks }).then(function (nilai) { return nilai === true; });
      };
      // Sent at once when no call is waiting, as every other method is.
      var hasil = layarTertunda === 0 ? kirim() : antreanLayar.then(kirim, kirim);
      layarTertunda++;
      antreanLayar = hasil.then(layarSelesai, layarSelesai);
      return hasil;
    },
    tungguLaciTertutup: function (printerId, opsi) {
      var arg = { printerId: Teks(printerId) };
      return tambahOpsi(arg, opsi, ['batasDetik', 'batas_detik', 'laciTerbukaSaat', 'laci_terbuka_saat']) ||
        panggil('tunggu_laci_tertutup', arg).then(kosong);
    },
    daftarPortCom: function () {
      return panggil('daftar_port_com', {});
    }
  };
  // Attributes spelled out: should a falsy PelantoPerangkat already exist,
  // the new one must still be fixed in place.
  Object.defineProperty(window, 'PelantoPerangkat', {
    value: Object.freeze(perangkat),
    writable: false,
    enumerable: false,
    configurable: false
  });

  // The web app prints receipts and QR cards by writing HTML into a blank
  // window. The web view opens no such window, so a blank window is replaced
  // by a substitute that collects the HTML and prints it in a hidden frame.
  var bukaAsli = window.open;

  window.open = function (url) {
    if (url !== undefined && url !== null && url !== '' && url !== 'about:blank') {
      return terapkan(bukaAsli, window, arguments);
    }
    var jendela = { isi: '' };
    return {
      document: {
        write: function (teks) { jendela.isi += Teks(teks); },
        close: function () { cetakIsi(jendela); }
      },
      close: kosong,
      focus: kosong,
      print: kosong
    };
  };

  function cetakIsi(jendela) {
    if (jendela.isi === '') return;
    var bingkai = document.createElement('iframe');
    bingkai.setAttribute('aria-hidden', 'true');
    bingkai.style.cssText = 'position:fixed;width:0;height:0;border:0;inset-inline-start:-9999px';
    // The print is started below; the document's own print scripts go.
    bingkai.srcdoc = jendela.isi.replace(/<script>[\s\S]*?window\.print\(\)[\s\S]*?<\/script>/g, '');
    bingkai.addEventListener('load', function () {
      var w = bingkai.contentWindow;
      var gambar = Array.prototype.slice.call(w.document.images);
      var sisa = gambar.length + 1;
      function satuSelesai() {
        if (--sisa !== 0) return;
        try {
          w.focus();
          w.print();
        } catch (e) {
          // A failed print leaves nothing behind but the frame, removed below.
        }
        setTimeout(function () { bingkai.remove(); }, 60000);
      }
      gambar.forEach(function (img) {
        if (img.complete) {
          satuSelesai();
          return;
        }
        var selesai = false;
        function sekali() {
          if (selesai) return;
          selesai = true;
          img.removeEventListener('load', sekali);
          img.removeEventListener('error', sekali);
          satuSelesai();
        }
        img.addEventListener('load', sekali);
        img.addEventListener('error', sekali);
      });
      satuSelesai();
    }, { once: true });
    document.body.appendChild(bingkai);
    jendela.isi = '';
  }
})();
