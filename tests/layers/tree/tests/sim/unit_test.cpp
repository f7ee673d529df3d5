// A unit test may reach into an area's internals.
#include "low/internal/detail.h"
