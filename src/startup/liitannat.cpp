#include "startup/liitannat.h"

namespace startup {} // namespace startup
