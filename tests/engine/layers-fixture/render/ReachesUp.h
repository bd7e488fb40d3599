#pragma once

// A render header that includes the director above it: the layer check must
// refuse this tree.
#include "engine/base/Size.h"
#include "engine/core/Director.h"
