#pragma once
// A higher layer using the lower one, as it may.
#include "alempi/a.h"
