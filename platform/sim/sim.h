// Control of the simulated desktop, for tests and the native session player.
// Production code never includes this: it sees only platform/win.h.
//
// The desktop is deterministic: one OS thread, simulated threads that each
// own windows, a message queue and timers, and a virtual clock in
// milliseconds that jumps to the next due event whenever every thread is
// idle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/call_record.h"
#include "platform/win.h"

namespace win::sim {

using ThreadId = std::uint32_t;

// Throws away every window, class, timer, thread and scheduled action and
// starts a fresh desktop whose clock reads 0 ms. The application thread
// (thread 1) exists from the start and is the current thread.
void Reset();

ThreadId ApplicationThread();
ThreadId CreateThread(const std::string& name);
ThreadId CurrentThread();

// Runs fn as thread `thread` (windows it creates and timers it sets belong
// to that thread), then restores the current thread.
void RunOnThread(ThreadId thread, const std::function<void()>& fn);

// Virtual clock.
std::uint64_t NowMs();
// When on, every jump of the clock also takes that long in real time, so
// a person can watch a session as it would happen.
void SetRealTimePacing(bool paced);
// The local time of day at clock 0, in seconds since midnight.
void SetTimeOfDayAtStart(double secondsSinceMidnight);
double TimeOfDaySeconds();

// Runs fn as `thread` once the clock reaches atMs: at the latest when the
// clock would pass it, from whichever wait or loop is running then.
void ScheduleAt(std::uint64_t atMs, ThreadId thread, std::function<void()> fn);

// Pumps every thread (the application's included) and advances the clock
// until it reaches untilMs or the application thread receives WM_QUIT.
// Returns true when it stopped because of WM_QUIT.
bool RunUntil(std::uint64_t untilMs);

// Gives every thread but the current one a turn: dispatches their posted
// messages, due timers and due scheduled actions, without moving the clock.
void GiveOtherThreadsATurn();

// Window events (SetWinEventHook). By default the desktop reports what
// Windows reports; as Wine 8 it reports of another process's windows only
// their creation. Reset goes back to Windows.
void SetWinEventsAsWine(bool asWine);
// Whether the other threads move on, and the application's pending window
// events reach its hooks, inside IsWindow and IsWindowVisible too: the
// client running beside the caller, whose events Wine can hand to a hook
// inside such calls. Off by default; Reset turns it off.
void SetOthersRunInsideWindowQueries(bool on);

// Screen size in pixels (default 800 x 600).
void SetScreenSize(std::int32_t width, std::int32_t height);

// The window system's move loop, started by a WM_SYSCOMMAND SC_MOVE that
// reaches DefWindowProcA. It cannot block the one OS thread, so it runs
// modelessly: the SendMessageA returns at once, and until the mouse button
// is released every SetCursorPos drags the window along by the cursor's
// offset. MovingWindow is the window being dragged, 0 when none.
Hwnd MovingWindow();
void ReleaseMouseButton();

// Every simulated thread runs in a process of its own; its id.
Dword ProcessOf(ThreadId thread);
// From now on OpenProcess on the process fails, as for a process whose
// security refuses the caller.
void RefuseProcessOpen(Dword processId);

// Windows of a thread, for inspection.
ThreadId WindowThread(Hwnd window);
bool IsTopMost(Hwnd window);

// Profile files without a folder resolve here (default: a folder under the
// system's temporary directory, created on first use).
void SetWindowsFolder(const std::string& folder);
std::string WindowsFolder();

// Sound and multimedia calls, as the backend received them.
struct SoundCall {
  std::string routine;  // "sndPlaySoundA" or "mciSendStringA"
  std::string argument;
  Uint flags = 0;
  bool played = false;  // a file that could be opened and played
};
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();

// Makes FlushFileBuffers fail, as a disk that reports an error would.
void SetFileFlushFails(bool fails);
// Makes GetCursorPos fail, as it does on a desktop that is not taking
// input (a locked workstation). A fresh desktop does not reset it.
void SetCursorReadFails(bool fails);

// The call record: the seam routines that the application thread's own
// code calls (the library, the forms runtime, the application), in order,
// while recording is on. What the window system does inside a routine, and
// what other simulated threads (the practice client, the user) call, is
// not recorded.
using ParamKind = record::ParamKind;
using Call = record::Call;
// Starts a fresh record (and clears the last one).
void StartCallRecord();
void StopCallRecord();
const std::vector<Call>& RecordedCalls();
// One call on one line, for tables and failure output, e.g.
//   SendMessageA RICHCNTL "" WM_SETTEXT 0 text "hello"
//   SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero16
std::string Describe(const Call& call);
// A message's name ("WM_SETTEXT"), or its number in hex when unnamed.
std::string MessageName(Uint message);

// Faults of a program the library does not control.
// The process of `thread` ends, as one killed or crashed does: its windows
// vanish without their procedures running, its timers, queue and
// scheduled actions go, and its memory can no longer be opened or read.
void EndProcess(ThreadId thread);
// The thread stops answering for `forMs`: it handles no posted message,
// timer or sent message meanwhile. A SendMessageA to one of its windows
// from another process waits for it, at most as long as the bounded-send
// limit allows (platform/bounded_send.h).
void StopAnswering(ThreadId thread, std::uint64_t forMs);
// Runs fn just before the n-th (from 1) call that the call record takes
// from now on, once; fn sees the call as it is about to be made. The
// call is then made as the desktop stands after fn.
void BeforeRecordedCall(std::size_t n, std::function<void(const Call&)> fn);
// How many calls the record has taken since BeforeRecordedCall was set.
std::size_t RecordedCallsSeen();

}  // namespace win::sim
