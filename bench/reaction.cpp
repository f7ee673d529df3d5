// How soon an operation reacts to the window it waits for: from the client
// making the window (the time its creation event carries) to the
// operation's first message to it or to a window inside it. Also, for a
// change that no event reports under Wine (a window's caption), from the
// change to the pass of a wait that found it: what the fallback costs.
//
//   reaction-bench [RUNS]    (default 25)
//
// Built for the simulated desktop (its virtual clock) and for Windows
// (against practice-client.exe, under Wine). Prints median and worst per
// window, in whole milliseconds of the system's tick count; the messages
// are seen through the call record's observer, whose own look at each
// call (class and caption) is counted in. A benchmark, not a test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/wait.h"
#include "im/im.h"
#include "nav/nav.h"
#include "platform/call_record.h"
#include "platform/forms/forms.h"
#include "platform/win.h"
#ifdef TOLVENAR_BENCH_ON_SIM
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"
#else
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "sessions/wine/driver.h"
#endif

namespace {

// The tick count's low 32 bits, as a creation event carries it.
std::uint32_t Tick() { return static_cast<std::uint32_t>(win::GetTickCount64()); }

struct Seen {
  std::map<win::Hwnd, std::uint32_t> createdAt;  // windows of other processes
  std::map<win::Hwnd, std::uint32_t> shownAt;    // when first seen visible
  std::map<win::Hwnd, std::string> names;        // class, and caption once seen
  // In call order: the target, then its parents at the call (the window
  // may be gone by the time the figures are made), and the time.
  struct Message {
    std::vector<win::Hwnd> chain;
    std::uint32_t atMs;
    bool isMessage;  // SendMessageA, PostMessageA
  };
  std::vector<Message> messages;
};
Seen* seen = nullptr;

#ifndef TOLVENAR_BENCH_ON_SIM
// Under Wine no event tells when a window is shown: a thread of the
// benchmark looks at each window made during the run every quarter of a
// millisecond, from when its creation is heard until it is visible.
class ShowWatcher {
 public:
  ShowWatcher() : thread_([this] { Watch(); }) {}
  ~ShowWatcher() {
    stop_ = true;
    thread_.join();
  }
  ShowWatcher(const ShowWatcher&) = delete;
  ShowWatcher& operator=(const ShowWatcher&) = delete;
  void Add(win::Hwnd window) {
    std::lock_guard<std::mutex> hold(lock_);
    watched_.push_back(window);
  }
  std::map<win::Hwnd, std::uint32_t> ShownAt() {
    std::lock_guard<std::mutex> hold(lock_);
    return shownAt_;
  }

 private:
  void Watch() {
    while (!stop_) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        for (win::Hwnd window : watched_) {
          if (shownAt_.count(window) == 0 && win::IsWindowVisible(window)) {
            shownAt_[window] = static_cast<std::uint32_t>(win::GetTickCount64());
          }
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
  }
  std::mutex lock_;
  std::vector<win::Hwnd> watched_;
  std::map<win::Hwnd, std::uint32_t> shownAt_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
ShowWatcher* showWatcher = nullptr;
#endif

void WIN_CALLBACK HearCreation(win::Handle /*hook*/, win::Dword /*event*/, win::Hwnd window,
                               std::int32_t idObject, std::int32_t /*idChild*/,
                               win::Dword /*thread*/, win::Dword timeMs) {
  if (seen != nullptr && idObject == win::OBJID_WINDOW && window != 0) {
    seen->createdAt.emplace(window, static_cast<std::uint32_t>(timeMs));
#ifndef TOLVENAR_BENCH_ON_SIM
    if (showWatcher != nullptr) showWatcher->Add(window);
#endif
    char name[64] = {};
    win::GetClassNameA(window, name, sizeof name);
    seen->names.emplace(window, name);
  }
}

// The outermost window made during the run that held the message's
// target (itself included); 0 when none did.
win::Hwnd CreatedRoot(const Seen& run, const Seen::Message& message) {
  win::Hwnd root = 0;
  for (win::Hwnd at : message.chain) {
    if (run.createdAt.count(at) != 0) root = at;
  }
  return root;
}

struct Figures {
  std::vector<std::uint32_t> ms;
  void Print(const std::string& what) {
    if (ms.empty()) {
      std::printf("  %-58s no figure\n", what.c_str());
      return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-58s median %4u ms, worst %4u ms (%zu runs)\n", what.c_str(), ms[ms.size() / 2],
                ms.back(), ms.size());
  }
};

// Runs the operation with the hook and the observer set; returns, per
// window made for it (by its class and caption), the time from its
// creation to the first message, and under Wine from when it was first
// seen visible to the first message (fromShown).
void Measure(const std::function<void()>& operation, std::map<std::string, Figures>& figures,
             std::map<std::string, Figures>* fromShown = nullptr) {
  Seen run;
  seen = &run;
#ifndef TOLVENAR_BENCH_ON_SIM
  auto watcher = std::make_unique<ShowWatcher>();
  showWatcher = watcher.get();
#endif
  const win::Handle hook =
      win::SetWinEventHook(win::EVENT_OBJECT_CREATE, win::EVENT_OBJECT_CREATE, 0, HearCreation, 0,
                           0, win::WINEVENT_OUTOFCONTEXT | win::WINEVENT_SKIPOWNPROCESS);
  win::record::SetObserver([&run](const win::record::Call& call) {
    if (!win::record::IsMessageRoutine(call.routine)) return;
    Seen::Message message{{}, Tick(), true};
    for (win::Hwnd at = call.window; at != 0; at = win::GetParent(at)) message.chain.push_back(at);
    run.messages.push_back(std::move(message));
    auto& name = run.names[call.window];
    if (name.find('"') == std::string::npos) name = call.className + " \"" + call.caption + "\"";
  });
  operation();
  win::record::SetObserver({});
  // The events that came in after the last pass.
  win::Msg msg;
  win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE | win::PM_QS_SENDMESSAGE);
  win::UnhookWinEvent(hook);
  seen = nullptr;
#ifndef TOLVENAR_BENCH_ON_SIM
  showWatcher = nullptr;
  run.shownAt = watcher->ShownAt();
  watcher.reset();
#endif

  std::map<win::Hwnd, bool> answered;
  for (const Seen::Message& message : run.messages) {
    const win::Hwnd root = CreatedRoot(run, message);
    if (!message.isMessage || root == 0 || answered[root]) continue;
    answered[root] = true;
    figures[run.names[root]].ms.push_back(message.atMs - run.createdAt[root]);
    const auto shown = run.shownAt.find(root);
    if (fromShown != nullptr && shown != run.shownAt.end()) {
      // A message before the watcher's look counts as 0.
      const auto after = static_cast<std::int32_t>(message.atMs - shown->second);
      (*fromShown)[run.names[root]].ms.push_back(static_cast<std::uint32_t>(std::max(after, 0)));
    }
  }
}

struct Client {
#ifdef TOLVENAR_BENCH_ON_SIM
  practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  bool Open(const std::string& scenario) {
    practice::Scenario named;
    if (!practice::Scenario::Named(scenario, named)) return false;
    desktop.Start(named);
    return true;
  }
  ~Client() { desktop.Stop(); }
#else
  driver::ClientSession session;
  bool Open(const std::string& scenario) {
    std::string problem;
    if (session.Open(scenario, "Jo", problem)) return true;
    std::fprintf(stderr, "reaction-bench: %s\n", problem.c_str());
    return false;
  }
#endif
};

constexpr std::uint32_t kNoFigure = 0xFFFFFFFF;

win::Hwnd FirstClientChild(const char* caption) {
  const win::Hwnd frame = win::FindWindowA("AOL Frame25", nullptr);
  const win::Hwnd mdi = win::FindWindowExA(frame, 0, "MDIClient", nullptr);
  return win::FindWindowExA(mdi, 0, "AOL Child", caption);
}

// Renames the client's first child window `afterMs` into a wait for the new
// caption (as the user or the client would, from outside the waiting
// thread) and times the wait from the change to the pass that found it.
std::uint32_t CaptionChangeReaction(Client& client, int run, std::uint32_t afterMs) {
  const win::Hwnd window = FirstClientChild(nullptr);
  if (window == 0) return kNoFigure;
  char original[256] = {};
  win::GetWindowTextA(window, original, sizeof original);
  const std::string renamed = "Renamed " + std::to_string(run);
  std::uint32_t changedAt = 0;
  const auto rename = [&] {
    changedAt = Tick();
    win::SetWindowTextA(window, renamed.c_str());
  };
#ifdef TOLVENAR_BENCH_ON_SIM
  win::sim::ScheduleAt(win::sim::NowMs() + afterMs, client.desktop.user, rename);
#else
  (void)client;
  std::thread renamer([&] {
    win::Sleep(afterMs);
    rename();
  });
#endif
  tolvenar::wait::Operation operation;
  std::uint32_t foundAt = 0;
  const bool found = tolvenar::wait::Until([&] {
    if (FirstClientChild(renamed.c_str()) == 0) return false;
    foundAt = Tick();
    return true;
  });
#ifndef TOLVENAR_BENCH_ON_SIM
  renamer.join();
#endif
  win::SetWindowTextA(window, original);
  return found ? foundAt - changedAt : kNoFigure;
}

int Fail(const char* problem) {
  std::fprintf(stderr, "reaction-bench: %s\n", problem);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 25;
  if (runs <= 0) return Fail("usage: reaction-bench [RUNS]");
  forms::BeginApplication();
#ifdef TOLVENAR_BENCH_ON_SIM
  std::printf("On the simulated desktop (its virtual clock):\n");
#else
  std::printf("Against practice-client.exe (the system's tick count):\n");
#endif
  {
    Client client;
    if (!client.Open("im-bench")) return Fail("no client");
    std::map<std::string, Figures> figures;
    for (long run = 0; run < runs; ++run) {
      std::u16string message = u"hello";
      Measure([&] { tolvenar::SendIm(u"Bob", message); }, figures);
      if (tolvenar::LastWaitTimedOut()) return Fail("SendIm reached the wait limit");
    }
    std::printf("SendIm, from the window's creation to the first message to it:\n");
    for (auto& [window, figure] : figures) figure.Print(window);
  }
  {
    Client client;
    if (!client.Open("default")) return Fail("no client");
    std::map<std::string, Figures> figures;
    std::map<std::string, Figures> fromShown;
    for (long run = 0; run < runs; ++run) {
      std::u16string name = u"Jo Smith";
      Measure([&] { tolvenar::GetMemberProfile(name); }, figures, &fromShown);
      if (tolvenar::LastWaitTimedOut()) return Fail("GetMemberProfile reached the wait limit");
    }
    std::printf(
        "GetMemberProfile (a popup menu, then windows), from each window's\n"
        "creation to the first message to it:\n");
    for (auto& [window, figure] : figures) figure.Print(window);
    if (!fromShown.empty()) {
      std::printf(
          "and from when each was first seen visible (looked at every 0.25 ms)\n"
          "to the first message to it:\n");
      for (auto& [window, figure] : fromShown) figure.Print(window);
    }
  }
#ifdef TOLVENAR_BENCH_ON_SIM
  // The simulated desktop reports a caption change as Windows does, or, as
  // here the second time, only creations as Wine 8 does.
  for (const bool asWine : {false, true}) {
#else
  for (const bool asWine : {true}) {
#endif
    Client client;
    if (!client.Open("default")) return Fail("no client");
#ifdef TOLVENAR_BENCH_ON_SIM
    win::sim::SetWinEventsAsWine(asWine);
#endif
    std::printf(
        "A wait for a client window's new caption, from the change to the\n"
        "pass that found it (%s):\n",
        asWine ? "no event for it, as under Wine: the fallback's cost"
               : "its change reported, as on Windows");
    // Soon after a wait starts its quiet interval is short; later it has
    // grown to the fallback's.
    for (const std::uint32_t afterMs : {300u, 5'000u}) {
      Figures figure;
      const long changes = afterMs > 1'000 ? std::max(1L, runs / 5) : runs;
      for (long run = 0; run < changes; ++run) {
        const std::uint32_t tookMs = CaptionChangeReaction(client, static_cast<int>(run), afterMs);
        if (tookMs == kNoFigure) return Fail("the renamed window was not found");
        figure.ms.push_back(tookMs);
      }
      figure.Print("AOL Child renamed " + std::to_string(afterMs) + " ms into the wait");
    }
  }
  return 0;
}
