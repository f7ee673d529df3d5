/* Two threads over tolvenar.dll against the running practice client: a
 * worker's call while the main thread blocks, a worker's call that waits
 * for the main thread's, and one refused when the main thread's call runs
 * past the wait limit. Prints each check; exit status 0 when all pass. */
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

#include "tolvenar.h"

static int failures = 0;

static void Check(int passed, const char* what) {
  printf("%s: %s\n", passed ? "ok" : "FAILED", what);
  fflush(stdout);
  if (!passed) ++failures;
}

/* Entries each ended by a NUL, the list ended by an empty one. */
static int CountEntries(const wchar_t* p) {
  int n = 0;
  while (*p != 0) {
    ++n;
    p += wcslen(p) + 1;
  }
  return n;
}

struct WorkerCall {
  DWORD delayMs;
  int members;
  int refused;
  int timedOut;
  int neededSize;
  DWORD endedAt;
  int outcome;
};

static DWORD WINAPI ListMembersOnWorker(void* parameter) {
  struct WorkerCall* call = (struct WorkerCall*)parameter;
  wchar_t list[512] = {0};
  wchar_t tight[2];
  Sleep(call->delayMs);
  TolvenarListChatMembers(list, 512, 0);
  call->endedAt = GetTickCount();
  call->members = CountEntries(list);
  call->refused = TolvenarLastCallRefused();
  call->timedOut = TolvenarLastWaitTimedOut();
  call->outcome = TolvenarLastOutcome();
  TolvenarListChatMembers(tight, 2, 0);
  call->neededSize = TolvenarLastNeededSize();
  return 0;
}

static HANDLE StartWorker(struct WorkerCall* call) {
  HANDLE thread = CreateThread(NULL, 0, ListMembersOnWorker, call, 0, NULL);
  if (thread == NULL) {
    printf("FAILED: no worker thread\n");
    ExitProcess(2);
  }
  return thread;
}

/* The main thread blocks here without handling messages. A worker that
 * never returns ends the program: there is nothing to wait for. */
static void FinishWorker(HANDLE thread, const char* what) {
  if (WaitForSingleObject(thread, 30000) != WAIT_OBJECT_0) {
    printf("FAILED: %s: the worker's call never returned\n", what);
    fflush(stdout);
    ExitProcess(1);
  }
  CloseHandle(thread);
}

int main(void) {
  wchar_t list[512] = {0};
  TolvenarSetWaitLimit(10000);
  TolvenarListChatMembers(list, 512, 0);
  const int members = CountEntries(list);
  Check(members > 0 && TolvenarLastNeededSize() == 0, "the main thread lists the members");

  {
    struct WorkerCall call = {0, 0, 0, 0, 0, 0, -1};
    FinishWorker(StartWorker(&call), "while the main thread blocks");
    Check(call.members == members && call.refused == 0,
          "a worker lists the members while the main thread blocks");
    Check(call.neededSize > 2, "the worker's short buffer gives its own needed size");
    Check(call.outcome == TOLVENAR_OUTCOME_DONE, "the worker's call was done");
    Check(TolvenarLastNeededSize() == 0, "the main thread's needed size is its own");
  }

  {
    struct WorkerCall call = {1000, 0, 0, 0, 0, 0, -1};
    wchar_t room[16] = L"Other Room";
    TolvenarSetWaitLimit(4000);
    HANDLE thread = StartWorker(&call);
    TolvenarWaitForChatRoom(room, 16); /* no such room: runs to the limit */
    const DWORD mainEnded = GetTickCount();
    const int mainTimedOut = TolvenarLastWaitTimedOut();
    const int mainOutcome = TolvenarLastOutcome();
    FinishWorker(thread, "during the main thread's call");
    Check(mainTimedOut == 1, "the main thread's wait ran to its limit");
    Check(mainOutcome == TOLVENAR_OUTCOME_TIMED_OUT, "the main thread's call timed out");
    Check(call.members == members && call.refused == 0 && call.timedOut == 0,
          "a worker's call made during the main thread's waits for it, then runs");
    Check((LONG)(call.endedAt - mainEnded) >= 0, "the worker's call ended after the main thread's");
  }

  {
    struct WorkerCall call = {300, 0, 0, 0, 0, 0, -1};
    TolvenarSetWaitLimit(1000);
    HANDLE thread = StartWorker(&call);
    TolvenarPause(4); /* longer than the limit */
    const DWORD mainEnded = GetTickCount();
    FinishWorker(thread, "during a long pause");
    Check(call.refused == 1 && call.timedOut == 1 && call.members == 0,
          "a worker's call is refused when the other call runs past the limit");
    Check(call.outcome == TOLVENAR_OUTCOME_BUSY, "the refused call's outcome is busy");
    Check((LONG)(mainEnded - call.endedAt) > 0, "the refused call returned before the pause ended");
    Check(TolvenarLastCallRefused() == 0, "the main thread's call was not refused");
  }

  TolvenarSetWaitLimit(5000);
  return failures == 0 ? 0 : 1;
}
