// Reaches up in the angle-bracket form.
#include <high/high.h>
