// A printer's network port for the printing tests: a TCP listener on loopback that CUPS's
// socket backend reaches, one connection per job, each read to its end and kept whole.
import { createServer } from 'node:net';

export class Pendengar {
  constructor() {
    this.kiriman = [];
    this.pengamat = new Set();
    this.server = createServer((soket) => {
      const potongan = [];
      soket.on('data', (d) => potongan.push(d));
      soket.on('error', () => {});
      soket.on('end', () => {
        this.kiriman.push(Buffer.concat(potongan));
        soket.end();
        for (const f of [...this.pengamat]) f();
      });
    });
  }

  async buka() {
    await new Promise((terima) => this.server.listen(0, '127.0.0.1', terima));
    this.port = this.server.address().port;
  }

  // Resolves with the first `jumlah` deliveries.
  tunggu(jumlah, ms = 60_000) {
    return new Promise((terima, tolak) => {
      const batas = setTimeout(() => {
        this.pengamat.delete(periksa);
        tolak(new Error(`${this.kiriman.length} of ${jumlah} deliveries reached port ${this.port} within ${ms} ms`));
      }, ms);
      const periksa = () => {
        if (this.kiriman.length < jumlah) return;
        clearTimeout(batas);
        this.pengamat.delete(periksa);
        terima(this.kiriman.slice(0, jumlah));
      };
      this.pengamat.add(periksa);
      periksa();
    });
  }

  tutup() { return new Promise((terima) => this.server.close(() => terima())); }
}
