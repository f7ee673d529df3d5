// Its own headers, its internals and a system header: all fine.
#include "low/low.h"
#include <vector>
#include "internal/detail.h"
#include "low/internal/detail.h"
#include "no/such/file.h"
