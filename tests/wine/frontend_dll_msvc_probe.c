/* Linked against tolvenar.lib by a Microsoft-compatible linker, with no C
 * runtime: exit status 0 when the DLL answers with the header's version. */
#include "tolvenar.h"

int ProbeMain(void) { return TolvenarGetVersion() == TOLVENAR_VERSION ? 0 : 1; }
