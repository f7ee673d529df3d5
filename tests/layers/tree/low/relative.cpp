// Reaches, by a relative path, into a folder that is no layer.
#include "../outside/tool.h"
