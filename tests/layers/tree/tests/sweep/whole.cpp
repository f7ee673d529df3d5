// A whole-program test may not.
#include "low/internal/detail.h"
