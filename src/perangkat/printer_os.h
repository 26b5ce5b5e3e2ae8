#pragma once
// The operating-system side of printing.

namespace pelanto {

class PrinterOS {
public:
    virtual ~PrinterOS() = default;
};

}  // namespace pelanto
