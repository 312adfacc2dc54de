#pragma once
// The core's host (core/Host.h) on the layer's dialogs and services. Internal to platform/.
#include "core/Host.h"

namespace pf::detail {
lq::Host& qtHost();
}
