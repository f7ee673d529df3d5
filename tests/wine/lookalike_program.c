/* Runs in a folder of its own beside tolvenar.dll and a look-alike
 * winmm.dll: plays media through the DLL, then tells which winmm.dll the
 * process has. Exit status 0 when it is not the one beside the program. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "tolvenar.h"

static void FolderOf(char* path) {
  char* slash = strrchr(path, '\\');
  if (slash != NULL) *slash = 0;
}

int main(void) {
  char program[MAX_PATH];
  char winmm[MAX_PATH];
  wchar_t anyFile[MAX_PATH];
  /* A file that exists, so the command reaches the multimedia library. */
  GetModuleFileNameW(NULL, anyFile, MAX_PATH);
  TolvenarStopMedia(anyFile);
  HMODULE module = GetModuleHandleA("winmm.dll");
  if (module == NULL) {
    printf("FAILED: no winmm.dll was loaded\n");
    return 2;
  }
  GetModuleFileNameA(NULL, program, MAX_PATH);
  GetModuleFileNameA(module, winmm, MAX_PATH);
  printf("winmm.dll: %s\n", winmm);
  FolderOf(program);
  FolderOf(winmm);
  if (_stricmp(program, winmm) == 0) {
    printf("FAILED: the winmm.dll beside the program was loaded\n");
    return 1;
  }
  printf("ok: winmm.dll came from %s\n", winmm);
  return 0;
}
