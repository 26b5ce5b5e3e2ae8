#pragma once
// The operating-system side of the secure store.

namespace pelanto {

class PenyimpananOS {
public:
    virtual ~PenyimpananOS() = default;
};

}  // namespace pelanto
