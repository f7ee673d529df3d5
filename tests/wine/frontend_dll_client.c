/* A program in C that loads tolvenar.dll at run time, as a program in any
 * language would, and calls a sample of each area's operations against
 * the running practice client. Prints each check; exit status 0 when all
 * pass. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "tolvenar.h"

/* The two kernel32 routines that load a library at run time, declared as
 * the platform documents them. */
__declspec(dllimport) void* __stdcall LoadLibraryW(const wchar_t* name);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);

/* Decides the exit status at the end of main: 0 when it is still zero, otherwise 1. */
static int failures = 0;

static void Check(int passed, const char* what) {
  printf("%s: %s\n", passed ? "ok" : "FAILED", what);
  if (!passed) ++failures;
}

/* By the plain name, as the header's pointer type. */
#define LOAD(name) \
  name##Proc p##name = (name##Proc)GetProcAddress(dll, #name); \
  if (p##name == NULL) { \
    printf("FAILED: %s is not exported\n", #name); \
    return 2; \
  }

/* The checks share the DLL's state and run in order: the wait limit stays until it is set again,
   and the questions about the last call must directly follow the call they ask about. */
int main(void) {
  void* dll = LoadLibraryW(L"tolvenar.dll");
  if (dll == NULL) {
    printf("FAILED: tolvenar.dll did not load\n");
    return 2;
  }
  /* Each LOAD declares a local pointer, p and the routine's name, and returns from main when the
     export is missing. It therefore works only inside main, after dll is set. */
  LOAD(TolvenarGetVersion)
  LOAD(TolvenarLastCallRefused)
  LOAD(TolvenarSetWaitLimit)
  LOAD(TolvenarGetWaitLimit)
  LOAD(TolvenarLastWaitTimedOut)
  LOAD(TolvenarLastNeededSize)
  LOAD(TolvenarGetScreenName)
  LOAD(TolvenarFindChatRoom)
  LOAD(TolvenarGetCaption)
  LOAD(TolvenarSendChat)
  LOAD(TolvenarReplaceText)
  LOAD(TolvenarCountLines)
  LOAD(TolvenarWriteSetting)
  LOAD(TolvenarReadSetting)
  LOAD(TolvenarFileExists)
  LOAD(TolvenarGotoKeyword)
  LOAD(TolvenarCountChatMembers)
  LOAD(TolvenarGetTextBeforeColon)
  LOAD(TolvenarFindImWindow)
  LOAD(TolvenarCountMailErrors)
  LOAD(TolvenarGetMailErrorName)
  LOAD(TolvenarCountMailboxPage1)
  LOAD(TolvenarChooseToolbarPopupItem)
  LOAD(TolvenarWaitForChatRoom)

  Check(pTolvenarGetVersion() == TOLVENAR_VERSION, "the DLL is the header's version");
#if defined(_WIN64)
  /* One calling convention, no decorated names. */
  Check(sizeof(void*) == 8 && GetProcAddress(dll, "TolvenarGetScreenName@8") == NULL,
        "a 64-bit DLL exports the plain names alone");
#else
  /* On 32-bit Windows a __stdcall name ends in the bytes of its arguments: a 4-byte pointer and a
     4-byte int make @8. */
  Check(GetProcAddress(dll, "TolvenarGetScreenName@8") == (void*)pTolvenarGetScreenName,
        "the __stdcall name is the same routine");
#endif
  Check(pTolvenarSetWaitLimit(5000) == 1 && pTolvenarGetWaitLimit() == 5000,
        "the wait limit is set");
  /* The refused value must leave the earlier limit of 5000 in force. */
  Check(pTolvenarSetWaitLimit(-1) == 0 && pTolvenarGetWaitLimit() == 5000,
        "a negative wait limit is refused");

  /* client */
  wchar_t small[4];
  /* The size needed includes the closing NUL: 14 characters and 1 make 15. When the text fits, as
     in the next check, the result is the 14 characters alone. */
  Check(pTolvenarGetScreenName(small, 4) == 15, "a short buffer gets the size needed");
  wchar_t name[64];
  Check(pTolvenarGetScreenName(name, 64) == 14 && wcscmp(name, L"TolvenarTester") == 0,
        "GetScreenName reads the Welcome window");
  wchar_t caption[64];
  /* Window handles have no more than 32 significant bits, so uint32_t holds one in the 64-bit
     build too. */
  const uint32_t room = pTolvenarFindChatRoom();
  Check(room != 0 && pTolvenarGetCaption(room, caption, 64) > 0 &&
            wcscmp(caption, L"Town Square - Lobby 1") == 0,
        "FindChatRoom and GetCaption find the room");
  /* The buffer is read and written. The accented letter survives, but U+2603 comes back as a
     question mark, as happens to a character that an ANSI code page lacks. */
  wchar_t line[32] = L"from C \x00e9 \x2603";
  pTolvenarSendChat(line, 32);
  Check(wcscmp(line, L"from C \x00e9 ?") == 0, "SendChat gives the line back as sent");
  Check(pTolvenarLastWaitTimedOut() == 0, "nothing timed out");

  /* text */
  wchar_t text[32] = L"a-b-c";
  wchar_t result[32];
  /* Two hyphens each grow by one character, so 5 becomes 7. Both the result buffer and the text
     itself receive the new string. */
  Check(pTolvenarReplaceText(text, 32, L"-", L"++", result, 32) == 7 &&
            wcscmp(result, L"a++b++c") == 0 && wcscmp(text, L"a++b++c") == 0,
        "ReplaceText rewrites the text by reference");
  Check(pTolvenarCountLines(L"one\rtwo\rthree") == 3, "CountLines counts");
  /* The array has room for "a-b" and its NUL and no more. The replaced text "a++b" needs 4 + 1 =
     5, so the original must stay and 5 be reported. */
  wchar_t tight[4] = L"a-b";
  pTolvenarReplaceText(tight, 4, L"-", L"++", result, 32);
  Check(wcscmp(tight, L"a-b") == 0 && pTolvenarLastNeededSize() == 5,
        "a short by-reference buffer is left alone and its need told");

  /* files */
  pTolvenarWriteSetting(L"Front", L"Colour", L"blue", L".\\tolvenar-dll-client.ini");
  /* Written as Colour and asked for as COLOUR, so the lookup has to ignore case. The key is passed
     by reference and comes back in lower case. */
  wchar_t key[16] = L"COLOUR";
  wchar_t value[32];
  Check(pTolvenarReadSetting(L"Front", key, 16, L".\\tolvenar-dll-client.ini", value, 32) == 4 &&
            wcscmp(value, L"blue") == 0 && wcscmp(key, L"colour") == 0,
        "WriteSetting and ReadSetting keep a setting");
  /* True is -1 here and not 1, so callers should compare with 0. */
  Check(pTolvenarFileExists(L".\\tolvenar-dll-client.ini") == -1 &&
            pTolvenarFileExists(L".\\no-such-file.ini") == 0,
        "FileExists answers with a flag");
  remove("tolvenar-dll-client.ini");

  /* nav */
  wchar_t keyword[16] = L"news";
  pTolvenarGotoKeyword(keyword, 16);
  Check(wcscmp(keyword, L"news") == 0, "GotoKeyword gives the keyword back");

  const uint32_t keys[] = {40, 40};
  pTolvenarChooseToolbarPopupItem(3, keys, 2);
  /* The call's own effect is not looked at; that its wait did not run out is the evidence that the
     menu appeared. */
  Check(pTolvenarLastWaitTimedOut() == 0, "ChooseToolbarPopupItem finds the popup menu");

  /* chat */
  Check(pTolvenarCountChatMembers() == 3, "CountChatMembers counts the room's members");
  wchar_t before[16];
  /* The 3 is the length of "Bob"; the colon is not part of it. */
  Check(pTolvenarGetTextBeforeColon(L"Bob: hi", before, 16) == 3 && wcscmp(before, L"Bob") == 0,
        "GetTextBeforeColon splits a chat line");

  /* im, mail, mailbox: none of their windows is open */
  Check(pTolvenarFindImWindow() == 0, "FindImWindow finds no instant message window");
  /* Starts as "x" so that a buffer set to the empty string can be told from one never written. */
  wchar_t errorName[16] = L"x";
  Check(pTolvenarCountMailErrors() == 0 && pTolvenarGetMailErrorName(1, errorName, 16) == 0 &&
            errorName[0] == 0,
        "without the error window there are no mail errors");
  Check(pTolvenarCountMailboxPage1() == 0, "CountMailboxPage1 is 0 without a mailbox");

  /* the timed-out answer is the last call's alone */
  pTolvenarSetWaitLimit(500);
  wchar_t otherRoom[16] = L"Other Room";
  pTolvenarWaitForChatRoom(otherRoom, 16);
  Check(pTolvenarLastWaitTimedOut() == 1, "a wait for a room that never opens ends at the limit");
  /* Any call that does not wait would do; it replaces the timed-out answer left by
     WaitForChatRoom. */
  pTolvenarCountLines(L"one");
  Check(pTolvenarLastWaitTimedOut() == 0, "a call that does not wait has not timed out");
  Check(pTolvenarLastCallRefused() == 0, "a call of the only thread is never refused");
  pTolvenarSetWaitLimit(5000);

  return failures == 0 ? 0 : 1;
}
