// Stands on low: its public header is fine, its internals are not.
#include "high/high.h"
#include "low/internal/detail.h"
#include "low/low.h"
