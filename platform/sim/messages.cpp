// The simulated desktop's messages, timers and virtual clock: posted
// queues, sent messages run at once as the owner thread, scheduled
// actions, and the turns other simulated threads get at every wait.
#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/bounded_send.h"
#include "platform/sim/internal/desktop.h"
#include "platform/sim/seed.h"
#include "platform/text_read_limit.h"

namespace win::sim::detail {

Thread& CurrentThreadState() {
  auto& desktop = State();
  return desktop.threads[desktop.current];
}

}  // namespace win::sim::detail

namespace win {
namespace {

using namespace sim::detail;

bool MatchesFilter(const Msg& msg, Hwnd window, Uint low, Uint high) {
  if (window != 0 && msg.hwnd != window) return false;
  if (low == 0 && high == 0) return true;
  return msg.message >= low && msg.message <= high;
}

// Takes (or peeks) the next message of a thread: posted messages first,
// then WM_QUIT, then the earliest due timer.
bool NextMessage(sim::ThreadId threadId, Msg* out, Hwnd window, Uint low, Uint high, bool remove) {
  auto& desktop = State();
  auto& thread = desktop.threads[threadId];
  for (auto it = thread.posted.begin(); it != thread.posted.end(); ++it) {
    if (!MatchesFilter(*it, window, low, high)) continue;
    *out = *it;
    if (remove) thread.posted.erase(it);
    return true;
  }
  if (thread.quitPending && window == 0) {
    *out = Msg{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WParam>(thread.exitCode);
    if (remove) thread.quitPending = false;
    return true;
  }
  Timer* due = nullptr;
  for (auto& timer : desktop.timers) {
    if (timer.thread != threadId || timer.dueMs > desktop.nowMs) continue;
    Msg candidate{timer.hwnd, WM_TIMER, timer.id, 0, 0, {}};
    if (!MatchesFilter(candidate, window, low, high)) continue;
    if (due == nullptr || timer.dueMs < due->dueMs ||
        (timer.dueMs == due->dueMs && timer.order < due->order)) {
      due = &timer;
    }
  }
  if (due == nullptr) return false;
  *out = Msg{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LParam>(due->proc), 0, {}};
  if (remove) due->dueMs = desktop.nowMs + due->intervalMs;
  return true;
}

bool HasInput(sim::ThreadId thread) {
  Msg msg;
  return NextMessage(thread, &msg, 0, 0, 0, false);
}

// Runs every scheduled action that has fallen due, in time order.
bool RunDueActions() {
  bool ran = false;
  for (;;) {
    auto& actions = State().actions;
    auto due = actions.end();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
      if (it->atMs > State().nowMs) continue;
      if (due == actions.end() || it->atMs < due->atMs ||
          (it->atMs == due->atMs && it->order < due->order)) {
        due = it;
      }
    }
    if (due == actions.end()) return ran;
    Action action = std::move(*due);
    actions.erase(due);
    ran = true;
    sim::RunOnThread(action.thread, action.fn);
  }
}

// When a timer can next be handled: not before its thread answers again.
std::uint64_t TimerReadyMs(const Timer& timer) {
  const auto it = State().threads.find(timer.thread);
  if (it == State().threads.end() || Answers(it->second)) return timer.dueMs;
  return std::max(timer.dueMs, it->second.hungUntilMs);
}

std::uint64_t NextEventMs() {
  auto next = std::numeric_limits<std::uint64_t>::max();
  for (const auto& timer : State().timers) next = std::min(next, TimerReadyMs(timer));
  for (const auto& action : State().actions) next = std::min(next, action.atMs);
  return std::min(next, NextArrivalAfterMs(State().nowMs));
}

// The next timer or action due later than now. A due timer of a thread
// that is not handling its messages (one that sleeps) does not hold the
// clock back.
std::uint64_t NextEventAfterNowMs() {
  const std::uint64_t now = State().nowMs;
  auto next = std::numeric_limits<std::uint64_t>::max();
  for (const auto& timer : State().timers) {
    const std::uint64_t ready = TimerReadyMs(timer);
    if (ready > now) next = std::min(next, ready);
  }
  for (const auto& action : State().actions) {
    if (action.atMs > now) next = std::min(next, action.atMs);
  }
  return std::min(next, NextArrivalAfterMs(now));
}

}  // namespace

namespace sim {

void ScheduleAt(std::uint64_t atMs, ThreadId thread, std::function<void()> fn) {
  auto& desktop = State();
  desktop.actions.push_back(detail::Action{atMs, desktop.order++, thread, std::move(fn)});
}

void GiveOtherThreadsATurn() {
  // Due actions run first and outside the guard: an action may wait (a
  // user's click handled inside a pause), and waits give turns again.
  RunDueActions();
  auto& desktop = State();
  if (desktop.inTurns) return;
  desktop.inTurns = true;
  std::vector<ThreadId> others;
  for (const auto& [id, thread] : desktop.threads) {
    if (id != desktop.current && Answers(thread)) others.push_back(id);
  }
  // Which of the runnable threads goes first is the scheduler's to choose.
  if (Seed() != 0) {
    for (std::size_t i = others.size(); i > 1; --i) {
      std::swap(others[i - 1], others[SeededBetween(0, i - 1)]);
    }
  }
  for (ThreadId id : others) {
    DeliverWinEvents(id);
    ThreadSwitch on(id);
    Msg msg;
    while (NextMessage(id, &msg, 0, 0, 0, true)) {
      if (msg.message != WM_QUIT) DispatchMessageA(&msg);
    }
  }
  desktop.inTurns = false;
}

bool RunUntil(std::uint64_t untilMs) {
  auto& desktop = State();
  ThreadSwitch on(ApplicationThread());
  for (;;) {
    if (desktop.threads[ApplicationThread()].quitPosted) return true;
    Msg msg;
    if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return true;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    if (desktop.nowMs >= untilMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, 0, static_cast<Dword>(untilMs - desktop.nowMs),
                              QS_ALLINPUT);
  }
}

}  // namespace sim

// --------------------------------------------------- messages and waiting
namespace {

// A send to a thread of another process that is not answering waits for
// it, as long as the bounded-send limit allows; one that has not answered
// for the window system's hung-program time fails at once. False when the
// send gives up.
bool ReceiverAnswers(sim::ThreadId receiver) {
  auto& desktop = State();
  const auto it = desktop.threads.find(receiver);
  if (it == desktop.threads.end() || Answers(it->second)) return true;
  if (sim::ProcessOf(receiver) == sim::ProcessOf(desktop.current)) return true;
  constexpr std::uint64_t kHungAfterMs = 5'000;
  const Dword limit = bounded_send::Limit();
  if (limit != 0 && desktop.nowMs - it->second.hungFromMs >= kHungAfterMs) {
    return false;
  }
  const std::uint64_t giveUp =
      limit == 0 ? std::numeric_limits<std::uint64_t>::max() : desktop.nowMs + limit;
  for (;;) {
    const auto thread = desktop.threads.find(receiver);
    if (thread == desktop.threads.end() || Answers(thread->second)) return true;
    if (desktop.nowMs >= giveUp) return false;
    // The sender handles nothing meanwhile; the others go on.
    Sleep(static_cast<Dword>(std::min(thread->second.hungUntilMs, giveUp) - desktop.nowMs));
  }
}

// SendMessageA and SendMessageW: the same, but for the form of the texts
// the message carries.
LResult Send(Hwnd hwnd, Uint message, WParam wParam, LParam lParam, bool wide) {
  const Window* window = Find(hwnd);
  NoteIfAddressed(window);
  const bool own = IsApplicationsOwnCall();
  if (window == nullptr || window->proc == nullptr) {
    if (own) bounded_send::detail::NoteNoWindow();
    bounded_send::detail::NoteSendAnswered(false);
    return 0;
  }
  if (!ReceiverAnswers(window->thread)) {
    if (own) {
      // A receiver that ended while the sender waited had no window left.
      if (Find(hwnd) == nullptr) bounded_send::detail::NoteNoWindow();
      else bounded_send::detail::NoteNoAnswer();
    }
    bounded_send::detail::NoteSendAnswered(false);
    return 0;
  }
  window = Find(hwnd);
  if (window == nullptr || window->proc == nullptr) {
    if (own) bounded_send::detail::NoteNoWindow();
    bounded_send::detail::NoteSendAnswered(false);
    return 0;
  }
  LResult result = 0;
  const sim::ThreadId receiver = window->thread;
  {
    // As if the owner thread handled it, while the sender waits.
    ThreadSwitch on(window->thread);
    result = CallProcConverting(*window, window->proc, hwnd, message, wParam, lParam, wide);
  }
  // A thread waiting on another process's answer hears its window events
  // meanwhile, as on Windows and Wine: a hook runs inside the send.
  if (sim::ProcessOf(receiver) != sim::ProcessOf(State().current)) {
    DeliverWinEvents(State().current);
  }
  bounded_send::detail::NoteSendAnswered(true);
  return result;
}

}  // namespace

LResult SendMessageA(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  SystemCall call("SendMessageA", hwnd, message, wParam, lParam);
  return Send(hwnd, message, wParam, lParam, false);
}

LResult SendMessageW(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  SystemCall call("SendMessageW", hwnd, message, wParam, lParam);
  return Send(hwnd, message, wParam, lParam, true);
}

LResult GetItemTextA(Hwnd hwnd, Uint message, WParam index, char* buffer, std::int32_t size) {
  SystemCall call("SendMessageA", hwnd, message, index, reinterpret_cast<LParam>(buffer));
  if (buffer == nullptr || size <= 0) return LB_ERR;
  buffer[0] = '\0';
  const Uint lengthMessage = message == CB_GETLBTEXT ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  const LResult length = Send(hwnd, lengthMessage, index, 0, false);
  if (bounded_send::LastSendUnanswered()) return 0;
  if (length < 0) return length;
  if (length > kTextReadLimit) return 0;
  // The list's own room: for the length it answered twice over (a list
  // of another process may answer in UTF-16, as Wine 8 does), or for the
  // item data an entry of a list without strings is.
  std::string room(2 * std::max<std::size_t>(static_cast<std::size_t>(length), sizeof(LParam)) + 2,
                   '\0');
  const LResult got = Send(hwnd, message, index, reinterpret_cast<LParam>(room.data()), false);
  if (got < 0) return got;
  const std::size_t count = std::min(
      {static_cast<std::size_t>(got), room.size() - 1, static_cast<std::size_t>(size) - 1});
  std::copy_n(room.data(), count, buffer);
  buffer[count] = '\0';
  return static_cast<LResult>(count);
}

Bool PostMessageA(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  SystemCall call("PostMessageA", hwnd, message, wParam, lParam);
  const Window* window = Find(hwnd);
  if (window == nullptr) {
    if (IsApplicationsOwnCall()) bounded_send::detail::NoteNoWindow();
    return 0;
  }
  NoteIfAddressed(window);
  auto& desktop = State();
  Msg msg{hwnd, message, wParam, lParam, static_cast<Dword>(desktop.nowMs), {}};
  desktop.threads[window->thread].posted.push_back(msg);
  return 1;
}

Bool GetMessageA(Msg* msg, Hwnd hwnd, Uint filterMin, Uint filterMax) {
  const sim::ThreadId thread = State().current;
  for (;;) {
    DeliverWinEvents(thread);
    if (NextMessage(thread, msg, hwnd, filterMin, filterMax, true)) {
      return msg->message == WM_QUIT ? 0 : 1;
    }
    MsgWaitForMultipleObjects(0, nullptr, 0, INFINITE, QS_ALLINPUT);
  }
}

Bool PeekMessageA(Msg* msg, Hwnd hwnd, Uint filterMin, Uint filterMax, Uint removeFlags) {
  // Other threads move on whenever this one looks at its queue, and the
  // thread's window-event hooks hear what happened meanwhile.
  sim::GiveOtherThreadsATurn();
  DeliverWinEvents(State().current);
  // Asked for sent messages alone, it looks at nothing posted.
  if ((removeFlags & 0xFFFF0000u) == PM_QS_SENDMESSAGE) return 0;
  return NextMessage(State().current, msg, hwnd, filterMin, filterMax,
                     (removeFlags & PM_REMOVE) != 0)
             ? 1
             : 0;
}

Bool TranslateMessage(const Msg* /*msg*/) { return 0; }

LResult DispatchMessageA(const Msg* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TimerProc>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam,
                                             static_cast<Dword>(State().nowMs));
    return 0;
  }
  SystemCall call;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(std::int32_t exitCode) {
  auto& thread = CurrentThreadState();
  thread.quitPending = true;
  thread.quitPosted = true;
  thread.exitCode = exitCode;
}

Dword MsgWaitForMultipleObjects(Dword /*count*/, const Handle* /*handles*/, Bool /*waitAll*/,
                                Dword milliseconds, Dword wakeMask) {
  auto& desktop = State();
  const sim::ThreadId thread = desktop.current;
  const std::uint64_t deadline = milliseconds == INFINITE
                                     ? std::numeric_limits<std::uint64_t>::max()
                                     : desktop.nowMs + milliseconds;
  // Posted messages and timers wake it only when the mask asks for them;
  // window events are delivered as sent messages are.
  const bool wakesOnInput = (wakeMask & QS_ALLINPUT & ~QS_SENDMESSAGE) != 0;
  const bool wakesOnSent = (wakeMask & QS_SENDMESSAGE) != 0;
  for (;;) {
    sim::GiveOtherThreadsATurn();
    if (wakesOnInput && HasInput(thread)) return WAIT_OBJECT_0;
    if (wakesOnSent && !desktop.threads[thread].winEvents.empty()) return WAIT_OBJECT_0;
    if (desktop.nowMs >= deadline) return WAIT_TIMEOUT;
    // A due timer of a thread that does not wait for it holds nothing back.
    const std::uint64_t next = wakesOnInput ? NextEventMs() : NextEventAfterNowMs();
    if (next == std::numeric_limits<std::uint64_t>::max() && milliseconds == INFINITE) {
      throw std::logic_error(
          "simulated desktop: a thread waits for ever and nothing is "
          "scheduled that could wake it");
    }
    const std::uint64_t to = std::max(desktop.nowMs, std::min(next, deadline));
    if (desktop.realTime) {
      std::this_thread::sleep_for(std::chrono::milliseconds(to - desktop.nowMs));
    }
    desktop.nowMs = to;
  }
}

void Sleep(Dword milliseconds) {
  // The calling thread dispatches nothing; the others go on meanwhile.
  auto& desktop = State();
  const std::uint64_t deadline = desktop.nowMs + milliseconds;
  for (;;) {
    sim::GiveOtherThreadsATurn();
    if (desktop.nowMs >= deadline) return;
    const std::uint64_t to = std::max(desktop.nowMs, std::min(NextEventAfterNowMs(), deadline));
    if (desktop.realTime) {
      std::this_thread::sleep_for(std::chrono::milliseconds(to - desktop.nowMs));
    }
    desktop.nowMs = to;
  }
}

std::uintptr_t SetTimer(Hwnd hwnd, std::uintptr_t id, Uint elapseMs, TimerProc proc) {
  auto& desktop = State();
  if (hwnd != 0 && Find(hwnd) == nullptr) return 0;
  const Uint interval = std::max<Uint>(elapseMs, 10);  // the system's minimum
  for (auto& timer : desktop.timers) {
    if (hwnd != 0 && timer.hwnd == hwnd && timer.id == id) {
      timer.intervalMs = interval;
      timer.dueMs = desktop.nowMs + interval;
      timer.proc = proc;
      return id;
    }
  }
  if (hwnd == 0) id = 0x7FFF0000 + desktop.order;
  desktop.timers.push_back(
      Timer{hwnd, id, interval, desktop.nowMs + interval, proc, desktop.current, desktop.order++});
  return hwnd == 0 ? id : (id == 0 ? 1 : id);
}

Bool KillTimer(Hwnd hwnd, std::uintptr_t id) {
  auto& timers = State().timers;
  const auto before = timers.size();
  std::erase_if(timers,
                [hwnd, id](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
  return timers.size() != before ? 1 : 0;
}

std::uint64_t GetTickCount64() {
  // The desktop "booted" an hour before its clock started.
  return 3'600'000 + State().nowMs;
}

}  // namespace win
