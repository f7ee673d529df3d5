/* A look-alike winmm.dll: the two routines the library takes from the
 * system's, and a loud note when anything loads it. */
#include <stdio.h>
#define WIN32_LEAN_AND_MEAN /* not the system's declarations of the two */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, void* reserved) {
  (void)self;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    fprintf(stderr, "the look-alike winmm.dll was loaded\n");
    fflush(stderr);
  }
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI sndPlaySoundA(const char* file, UINT flags) {
  (void)file;
  (void)flags;
  return FALSE;
}

__declspec(dllexport) DWORD WINAPI
    mciSendStringA(const char* command, char* answer, UINT answerSize, HWND callback) {
  (void)command;
  (void)answer;
  (void)answerSize;
  (void)callback;
  return 1;
}
