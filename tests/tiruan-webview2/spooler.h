#pragma once
// Hands bytes to a Windows printer as one RAW spooler job (OpenPrinterW, StartDocPrinterW
// with the "RAW" data type, WritePrinter). Under Wine the tests' printers are CUPS raw
// queues, so the job's bytes land unchanged in the queue. Blocks: call it off the UI thread.

#include <string>

namespace tiruan {

enum class HasilSpooler { berhasil, printer_tidak_ada, gagal };

// `printer` empty: the default printer.
HasilSpooler kirim_ke_spooler(const std::wstring& printer, const std::wstring& nama_dokumen, const std::string& data);

}  // namespace tiruan
