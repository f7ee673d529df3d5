#include "tests/wine/thread_starts.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>

#include <atomic>
#include <cstdio>

namespace {

// A thread has finished starting once the loader has called the program's
// thread callbacks on it, which it does just before the thread's own routine.
std::atomic<long> threadsStarted{0};
std::atomic<HANDLE> threadStartedEvent{nullptr};  // auto-reset

void NTAPI OnThreadNotice(PVOID, DWORD reason, PVOID) {
  if (reason != DLL_THREAD_ATTACH) return;
  threadsStarted.fetch_add(1);
  if (const HANDLE event = threadStartedEvent.load()) ::SetEvent(event);
}

}  // namespace

// The program's thread callbacks are the pointers that the runtime's TLS
// directory finds between its .CRT$XLA and .CRT$XLZ sections.
extern "C" __attribute__((section(".CRT$XLT"), used))
const PIMAGE_TLS_CALLBACK tolvenarThreadNotice = OnThreadNotice;

namespace wine_test {

int ThreadsOfThisProcess() {
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  const DWORD self = ::GetCurrentProcessId();
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Thread32First(snapshot, &entry); more;
       more = ::Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == self) ++count;
  }
  ::CloseHandle(snapshot);
  return count;
}

bool SetUpGoogleTestThreadState(unsigned limitMs) {
  if (threadStartedEvent.load() == nullptr) {
    threadStartedEvent.store(::CreateEventA(nullptr, FALSE, FALSE, nullptr));
  }
  const HANDLE event = threadStartedEvent.load();
  const long startedBefore = threadsStarted.load();
  const int threadsBefore = ThreadsOfThisProcess();
  {
    // The first use of the per-thread state sets it up.
    testing::ScopedTrace setUp(__FILE__, __LINE__, "");
  }
  const int threadsAfter = ThreadsOfThisProcess();
  if (threadsBefore < 0 || threadsAfter < 0 || event == nullptr) return false;
  const long newThreads = threadsAfter - threadsBefore;

  const ULONGLONG deadline = ::GetTickCount64() + limitMs;
  while (threadsStarted.load() - startedBefore < newThreads) {
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) return false;
    ::WaitForSingleObject(event, static_cast<DWORD>(deadline - now));
  }
  return true;
}

void SetUpGoogleTestThreadStateForTests() {
  // Far beyond a thread start on a busy machine; a run that passes it goes
  // on as it would have without the wait.
  constexpr unsigned kLimitMs = 10000;
  if (!SetUpGoogleTestThreadState(kLimitMs)) {
    std::fprintf(stderr,
                 "note: a thread that GoogleTest started had not finished "
                 "starting after %u ms\n",
                 kLimitMs);
  }
}

}  // namespace wine_test
