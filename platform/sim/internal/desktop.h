// The simulated desktop's inner state, shared by the files of platform/sim.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "platform/win.h"

namespace win::sim::detail {

struct ClassInfo {
  std::string name;  // as registered
  WndClass wc;
  bool unicode = false;  // registered by RegisterClassW
};

struct Window {
  Hwnd hwnd = 0;
  const ClassInfo* cls = nullptr;
  WndProc proc = nullptr;
  // A Unicode window (made by CreateWindowExW, or of a class registered
  // by RegisterClassW) keeps its texts, and its list's, in UTF-8; any other
  // in the code page. Messages that carry texts are converted between the
  // sender's form and the window's (wide.cpp).
  bool unicode = false;
  std::string text;
  Dword style = 0;
  Dword exStyle = 0;
  Hwnd parent = 0;
  // A top-level window made with a parent is owned by that parent's
  // top-level window, as the window system records it.
  Hwnd owner = 0;
  std::vector<Hwnd> children;  // z-order, top first: FindWindowExA's order
  ThreadId thread = 0;
  Rect rect;  // in the parent's client coordinates (screen for top level)
  bool topMost = false;
  LParam userData = 0;
  std::uintptr_t id = 0;
  std::vector<LParam> extra;
  Hmenu menu = 0;
  // Under a seed, a child made into a shown tree comes into other threads'
  // sight only at this time (platform/sim/seed.h).
  std::uint64_t arrivesAtMs = 0;
};

struct MenuItem {
  Uint flags = 0;
  std::uintptr_t id = 0;  // command identifier, or the submenu
  std::string text;
};

struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

struct Timer {
  Hwnd hwnd = 0;
  std::uintptr_t id = 0;
  Uint intervalMs = 0;
  std::uint64_t dueMs = 0;
  TimerProc proc = nullptr;
  ThreadId thread = 0;
  std::uint64_t order = 0;  // creation order breaks ties
};

// A window event waiting for its out-of-context hook's thread to look at
// its queue.
struct PendingWinEvent {
  Handle hook = 0;
  Dword event = 0;
  Hwnd hwnd = 0;
  std::int32_t idObject = 0;
  std::int32_t idChild = 0;
  Dword eventThread = 0;
  Dword timeMs = 0;
};

struct WinEventHook {
  Handle handle = 0;
  Dword eventMin = 0;
  Dword eventMax = 0;
  WinEventProc proc = nullptr;
  Dword processId = 0;  // 0: any
  Dword threadId = 0;   // 0: any
  Dword flags = 0;
  ThreadId thread = 0;  // the hooking thread
};

struct Thread {
  ThreadId id = 0;
  std::string name;
  std::deque<Msg> posted;
  std::deque<PendingWinEvent> winEvents;
  bool quitPending = false;  // WM_QUIT not yet retrieved
  bool quitPosted = false;   // PostQuitMessage was ever called
  std::int32_t exitCode = 0;
  // A thread that stops answering: from hungFromMs until hungUntilMs it
  // handles no message, timer or sent message.
  std::uint64_t hungFromMs = 0;
  std::uint64_t hungUntilMs = 0;
};

// A named mutex (mutexes.cpp): its owning thread (0: none) and how many
// times that thread has taken it.
struct NamedMutex {
  ThreadId owner = 0;
  int count = 0;
};

struct Action {
  std::uint64_t atMs = 0;
  std::uint64_t order = 0;
  ThreadId thread = 0;
  std::function<void()> fn;
};

struct Desktop {
  std::map<std::string, ClassInfo> classes;  // key: lower-case name
  std::map<Hwnd, std::unique_ptr<Window>> windows;
  std::vector<Hwnd> topLevel;  // z-order, top first
  std::map<ThreadId, Thread> threads;
  std::vector<Timer> timers;
  std::vector<Action> actions;
  std::map<Hmenu, Menu> menus;
  std::vector<WinEventHook> winEventHooks;
  Handle nextWinEventHook = 0x5000;
  bool winEventsAsWine = false;
  bool othersRunInsideWindowQueries = false;
  ThreadId current = 1;
  ThreadId nextThread = 1;
  std::uint64_t nowMs = 0;
  std::uint64_t order = 0;
  double timeOfDayAtStart = 12 * 3600.0;
  std::int32_t screenWidth = 800;
  std::int32_t screenHeight = 600;
  Hwnd focus = 0;
  // The caret goes with the keyboard focus, as an edit control makes one
  // when it takes the focus and destroys it when it loses it; it blinks
  // while it is hidden no more often than shown.
  int caretHides = 0;
  Hwnd capture = 0;
  Point cursor;
  Hwnd moving = 0;  // the window the window system's move loop drags
  bool inTurns = false;
  bool realTime = false;
  std::uint32_t nextBrush = 0x1000;
  // The call record: how deep the running code is inside the window
  // system's own routines (0: in a caller's code), whether calls are being
  // recorded, and what was recorded.
  int systemDepth = 0;
  bool recording = false;
  std::vector<sim::Call> calls;
  std::vector<WndProc> systemProcs;  // the standard controls' procedures
  // A test's hook run just before the n-th recorded call (counted in
  // recordedSeen since it was set), once.
  std::function<void(const sim::Call&)> beforeRecordedCall;
  std::size_t beforeRecordedCallAt = 0;
  std::size_t recordedSeen = 0;
  // Named mutexes by name, and the open handles to them.
  std::map<std::string, NamedMutex> mutexes;
  std::map<Handle, std::string> mutexHandles;
  Handle nextMutexHandle = 0x70000000;  // apart from process and file handles
};

Desktop& State();
Window* Find(Hwnd hwnd);
// A window's siblings in z-order (the top-level windows for parent 0), and
// the screen position of its client area's origin.
std::vector<Hwnd>& Siblings(Hwnd parent);
// Takes a window off the desktop's books: its place among its siblings,
// its timers, focus, capture and the move loop, its control's state.
void ForgetWindow(Hwnd hwnd);
Point ScreenOrigin(const Window* window);
std::string Lower(const std::string& text);
// Standard controls' classes, registered at every Reset.
void RegisterStandardClasses();
// The popup menu class "#32768", and no menu being tracked.
void RegisterPopupMenuClass();
// The system's "MDIClient" class, with no child active anywhere.
void RegisterMdiClientClass();
// A child of an MDI client is about to go: when it was the active one,
// none is active now (WM_MDIDESTROY hands over before it destroys).
void MdiChildGoing(Hwnd hwnd);
void ForgetMdiClient(Hwnd hwnd);
// Standard controls keep their state per window; forget it when one goes.
void ForgetControl(Hwnd hwnd);
// Simulated processes' memory and handles start afresh.
void ResetProcesses();

// Held for the length of every public routine that can run a window
// procedure or that the call record lists. A routine entered from a
// caller's code on the application thread is recorded (when `routine` is
// given and recording is on); what the window system does inside it is not.
class SystemCall {
 public:
  explicit SystemCall(const char* routine = nullptr, Hwnd window = 0, Uint message = 0,
                      WParam wParam = 0, LParam lParam = 0, std::string text = {});
  ~SystemCall();
  SystemCall(const SystemCall&) = delete;
  SystemCall& operator=(const SystemCall&) = delete;

 private:
  // For the call's length (platform/sim/call_times.h): where the record
  // keeps it, when it is recorded, and when it began.
  std::size_t recordIndex_ = SIZE_MAX;
  std::uint64_t startMs_ = 0;
};

Thread& CurrentThreadState();

// Runs the code in its scope as another simulated thread.
class ThreadSwitch {
 public:
  explicit ThreadSwitch(sim::ThreadId thread) : saved_(State().current) {
    State().current = thread;
  }
  ~ThreadSwitch() { State().current = saved_; }
  ThreadSwitch(const ThreadSwitch&) = delete;
  ThreadSwitch& operator=(const ThreadSwitch&) = delete;

 private:
  sim::ThreadId saved_;
};

// Tells the window-event hooks that `event` happened to a window, as the
// window's own thread; each hook that wants it gets it when its thread next
// looks at its queue.
void RaiseWinEvent(Dword event, Hwnd hwnd, std::int32_t idObject = OBJID_WINDOW);
// Runs the hook procedures for the events waiting for `thread`, as it.
// True when one ran.
bool DeliverWinEvents(ThreadId thread);
// Inside IsWindow and IsWindowVisible, when SetOthersRunInsideWindowQueries
// says so.
void OthersRunInsideWindowQuery();
// Whether the thread is handling its messages at the desktop's time.
bool Answers(const Thread& thread);
// The application's own code (not the window system inside a call) found
// or messaged a window: when it is another program's, that program is the
// one the library last addressed (platform/addressed_process.h).
void NoteIfAddressed(const Window* window);
// Whether the call being made is the application's own (not the window
// system's, nor another simulated program's).
bool IsApplicationsOwnCall();
// A process that has ended: its memory and open handles go.
void ForgetProcessMemory(Dword processId);

// Closes a handle of OpenProcess; false when it names none.
bool CloseProcessHandle(Handle handle);
// Closes a handle of CreateMutexA; false when it names none.
bool CloseMutexHandle(Handle handle);

// Seeded arrival of children (seed.cpp): when a child made now under
// `parent` comes into other threads' sight; whether `thread` can find the
// window yet; the next arrival after `nowMs` (UINT64_MAX when none).
std::uint64_t ChildArrivalMs(Hwnd parent);
bool InSightOf(const Window& window, ThreadId thread);
std::uint64_t NextArrivalAfterMs(std::uint64_t nowMs);

// A message's texts in the form of the sender (UTF-16 when `wide`, else the
// code page) given to and taken from a window in its own form.
LResult CallProcConverting(const Window& window, WndProc proc, Hwnd hwnd, Uint message,
                           WParam wParam, LParam lParam, bool wide);
// Makes a window, Unicode or not, its caption already in its own form.
Hwnd CreateWindowAs(Dword exStyle, const char* className, const std::string& caption, Dword style,
                    std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    Hwnd parent, std::uintptr_t menuOrId, bool unicode);
// The window's caption or text as the code page has it.
std::string AnsiText(const Window& window);

// Runs a window procedure: the standard controls' as the window system's
// own code, any other as a caller's (whose calls are recorded again).
LResult CallProc(WndProc proc, Hwnd hwnd, Uint message, WParam wParam, LParam lParam);

}  // namespace win::sim::detail
