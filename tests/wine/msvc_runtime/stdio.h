/* The one routine of Microsoft's C runtime (msvcrt.dll) that the guide's
 * example calls from <stdio.h>, for a build on a machine that has none of
 * that runtime's headers and libraries. */
#ifndef TOLVENAR_TEST_STDIO_H
#define TOLVENAR_TEST_STDIO_H

int __cdecl printf(const char* format, ...);

#endif
