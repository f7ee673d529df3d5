/* The program's start where no C runtime library is linked in: msvcrt.dll
 * sets itself up as it loads, so main may print, and its exit flushes
 * what main printed. */
int main(void);
__declspec(dllimport) void __cdecl exit(int status);

void mainCRTStartup(void) { exit(main()); }
