/* tolvenar.h is plain C: this file only has to compile as C. */
#include "tolvenar.h"

int tolvenar_header_is_c(void) { return (int)sizeof(TolvenarChar); }
