// Keeping the Windows test programs clear of a Wine 8 crash at exit.
//
// 32-bit Wine 8 can kill a process with SIGSEGV when the process ends while
// one of its threads is still being set up: the signal that Wine sends to end
// that thread arrives before the thread can take it, and its handler faults.
// GoogleTest starts such a thread the first time a thread uses its
// per-thread state (a SCOPED_TRACE, a failure): one that waits for that
// thread to end, to free the state. On the main thread of a run of one short
// case that comes just before the program ends, so the race is lost now and
// then under load. A program that sets the state up first, and waits for the
// thread to start, leaves no thread starting at exit.
#pragma once

namespace wine_test {

// Threads of this process now, or -1 when they cannot be listed.
int ThreadsOfThisProcess();

// Makes GoogleTest set up the calling thread's state now and waits, at most
// limitMs, until every thread that this started has finished starting.
// False when the limit passed first (the program can go on regardless).
bool SetUpGoogleTestThreadState(unsigned limitMs);

// SetUpGoogleTestThreadState with the limit the test programs use, saying
// on stderr when it passed.
void SetUpGoogleTestThreadStateForTests();

}  // namespace wine_test
