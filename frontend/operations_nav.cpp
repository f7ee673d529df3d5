// Rows of client navigation.
#include "frontend/rows.h"
#include "nav/nav.h"

TOLVENAR_AREA(nav, 70, "Client navigation")

TOLVENAR_OPERATION(nav, GotoKeyword, None, Client,
                   "Types the keyword or link into the keyword box and enters it.",
                   (TextRef, keyword, "the keyword or link; comes back as the code page gave it"))
