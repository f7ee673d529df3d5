// Reaches up into the layer above it.
#include "high/high.h"
