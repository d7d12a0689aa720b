#pragma once
// A lower layer reaching up: the layer check must refuse this.
#include "ylempi/b.h"
