/* What the guide's example takes from <wchar.h>: wchar_t. */
#ifndef TOLVENAR_TEST_WCHAR_H
#define TOLVENAR_TEST_WCHAR_H

#include <stddef.h>

#endif
