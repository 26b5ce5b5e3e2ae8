#pragma once
// The Windows calls behind PortComOS (port_com_os.h gives the contracts).

#include <memory>

#include "perangkat/port_com_os.h"

namespace pelanto {

std::unique_ptr<PortComOS> buat_port_com_windows();

}  // namespace pelanto
