#include "tests/sweep/fault_sweep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "client/wait.h"
#include "frontend/boxes.h"
#include "frontend/table.h"
#include "platform/sim/call_times.h"
#include "platform/sim/look_alike.h"
#include "platform/sim/sim.h"
#include "platform/sim/window_description.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"
#include "tests/sweep/argument_text.h"
#include "tests/sweep/memory_budget.h"

namespace sweep {
namespace {

// The scenario each area's tests play.
const char* ScenarioOf(const std::string& area) {
  static const std::map<std::string, const char*> scenarios = {
      {"chat", "chat-members"}, {"im", "im"}, {"mail", "mail"}, {"mailbox", "mailbox"}};
  const auto it = scenarios.find(area);
  return it == scenarios.end() ? "default" : it->second;
}

// Arguments that take an operation down its main path in its scenario;
// an operation not named here gets "Bob", 0, true and no keys.
const std::vector<std::u16string>* ArgumentsOf(const std::string& name) {
  // The texts are in the order in which Slots uses them up: one for each parameter that takes an
  // argument and is not a box to be filled. The map is static, so the pointer given back stays
  // good after the return.
  static const std::map<std::string, std::vector<std::u16string>> arguments = {
      {"SendChat", {u"hello"}},
      {"ScrollText", {u"first line\rsecond line"}},
      {"ClickMemberCheckbox", {u"1"}},
      {"ClickMemberCheckboxByName", {u"Jo Smith"}},
      {"WaitForChatRoom", {u"Town Square - Lobby 1"}},
      {"SendIm", {u"Bob", u"hello"}},
      {"AnswerIm", {u"thanks"}},
      {"SendMail", {u"Bob", u"Lunch", u"at noon"}},
      {"ForwardMail", {u"Bob", u"look", u"-1"}},
      {"GetMailErrorName", {u"1"}},
      {"CheckScreenNameByMail", {u"Nobody  Here"}},
      {"RemoveMailboxItemsMatching", {u"bob"}},
      {"RemoveMailboxItemsNotMatching", {u"bob"}},
      {"GotoKeyword", {u"news"}},
      {"GotoLink2", {u"Lobby"}},
      {"GotoLink61", {u"Lobby"}},
      {"GotoLink21", {u"Lobby"}},
      {"RunMenuItemByPosition", {u"0", u"1"}},
      {"RunMenuItemByText", {u"Preferences"}},
      {"ChooseToolbarPopupItem", {u"3", u"40,40"}},
      {"GetMemberProfile", {u"Jo Smith"}},
  };
  const auto it = arguments.find(name);
  return it == arguments.end() ? nullptr : &it->second;
}

std::vector<frontend::Slot> Slots(const frontend::Operation& op) {
  const auto* given = ArgumentsOf(op.name);
  std::vector<frontend::Slot> slots(op.params.size() + 1);
  std::size_t next = 0;
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    using frontend::Kind;
    const Kind kind = op.params[i].kind;
    if (!frontend::TakesArgument(kind) || frontend::FillsBox(kind)) continue;
    const std::u16string text = given != nullptr && next < given->size() ? (*given)[next] : u"";
    ++next;
    // Without a text of its own, a text is "Bob" and a flag true.
    const bool textual = kind == Kind::Text || kind == Kind::TextRef || kind == Kind::TextBoxIn ||
                         kind == Kind::ListIn || kind == Kind::ComboIn;
    const std::u16string argument = !text.empty()        ? text
                                    : textual            ? u"Bob"
                                    : kind == Kind::Flag ? u"-1"
                                                         : text;
    PutArgument(kind, argument, slots[i]);
  }
  return slots;
}

// What one run gave back: the result and every box the operation filled.
struct Outcome {
  frontend::Value value;
  std::vector<std::vector<std::u16string>> entries;
  std::vector<std::u16string> filledTexts;
  bool timedOut = false;
  std::size_t calls = 0;
  std::uint64_t durationMs = 0;
  std::uint64_t afterFaultMs = 0;
  bool faulted = false;  // the fault point was reached and applied
  std::string crash;     // what was thrown
  std::string hung;      // how it overran its budget; empty when it did not
  std::vector<std::string> foreign;
  win::sim::LongestCall longestCall;
  memory::Use memory;
  win::sim::ThreadId clientThread = 0;
  std::vector<std::string> removed;  // the entries the client took out
};

// Thrown from a scheduled action when a run outlasts its budget of
// virtual time, or from the call record when it makes more calls than its
// budget (a loop that never waits moves no clock). Thrown from inside the
// desktop, it leaves that desktop's books unbalanced; each run begins a
// fresh one.
struct Overran {
  std::string how;
};

// The windows of the fault WindowClaimsHugeSize, with their own procedures.
std::map<win::Hwnd, win::WndProc>& Claimants() {
  static std::map<win::Hwnd, win::WndProc> claimants;
  return claimants;
}

// The send the application is making now, so that a claiming window lies
// to it alone: the client's own code reads its windows' true lengths.
struct ApplicationsSend {
  win::Hwnd window = 0;
  win::Uint message = 0;
};
ApplicationsSend& SendBeingMade() {
  static ApplicationsSend send;
  return send;
}

win::LResult WIN_CALLBACK ClaimingHugeSizes(win::Hwnd window, win::Uint message, win::WParam wParam,
                                            win::LParam lParam) {
  constexpr win::LResult kHuge = 0x7FFFFFFF;
  ApplicationsSend& asked = SendBeingMade();
  if ((message == win::LB_GETTEXTLEN || message == win::WM_GETTEXTLENGTH ||
       message == win::LB_GETCOUNT) &&
      asked.window == window && asked.message == message) {
    asked = {};
    return kHuge;
  }
  const auto own = Claimants().find(window);
  if (own == Claimants().end()) return win::DefWindowProcA(window, message, wParam, lParam);
  return win::CallWindowProcA(own->second, window, message, wParam, lParam);
}

}  // namespace

std::uint32_t StartBystander() {
  const auto bystander = win::sim::CreateThread("another program");
  win::sim::RunOnThread(bystander, [] {
    constexpr win::Dword kShown = win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE;
    constexpr win::Dword kChild = win::WS_CHILD | win::WS_VISIBLE;
    const win::Hwnd dialog = win::CreateWindowExA(0, "#32770", "America Online",
                                                  win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE,
                                                  0, 0, 300, 140, 0, 0, nullptr);
    win::CreateWindowExA(0, "Static", "A notice of another program.", kChild, 10, 10, 280, 20,
                         dialog, 0, nullptr);
    win::CreateWindowExA(0, "Button", "OK", kChild | win::WS_TABSTOP, 10, 80, 80, 26, dialog, 1,
                         nullptr);
    win::sim::CreateLookAlikeWindow("AOL Frame25", "America  Online", kShown, 0);
    win::CreateWindowExA(0, "Button", "OK", kShown, 0, 0, 80, 26, 0, 0, nullptr);
    win::CreateWindowExA(0, "Edit", "", kShown, 0, 0, 200, 26, 0, 0, nullptr);
    win::sim::CreateLookAlikeWindow("RICHCNTL", "", kShown, 0);
  });
  return bystander;
}

namespace {

// The client's window that the call is about: its target, or for a
// lookup the parent it searches; 0 when that is not one of the client's.
win::Hwnd ClientWindowOf(const win::record::Call& call, win::sim::ThreadId client) {
  // The call may name a window that has gone by now, so its thread is asked for only once it is
  // known to exist.
  if (call.window == 0 || !win::IsWindow(call.window)) return 0;
  return win::sim::WindowThread(call.window) == client ? call.window : 0;
}

// Applies the fault; false when it has nothing to act on at this call.
bool Inject(Fault fault, const win::record::Call& call, win::sim::ThreadId client,
            std::int32_t waitLimitMs) {
  if (fault == Fault::ClientExits) {
    win::sim::EndProcess(client);
    return true;
  }
  if (fault == Fault::ClientStopsAnswering) {
    win::sim::StopAnswering(client, 10 * static_cast<std::uint64_t>(waitLimitMs));
    return true;
  }
  const win::Hwnd window = ClientWindowOf(call, client);
  if (window == 0) return false;
  if (fault == Fault::WindowClaimsHugeSize) {
    if (Claimants().count(window) != 0) return false;
    win::sim::RunOnThread(client, [window] {
      Claimants()[window] = reinterpret_cast<win::WndProc>(win::SetWindowLongPtrA(
          window, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&ClaimingHugeSizes)));
    });
    return true;
  }
  // The window's own description, as the client made it.
  const std::optional<win::sim::WindowDescription> made = win::sim::DescriptionOf(window);
  if (!made) return false;
  const std::string className = made->className;
  const std::string caption = made->caption;
  const win::Hwnd parent = made->parent;
  const win::Dword style = made->style;
  const win::Dword exStyle = made->exStyle;
  const std::uintptr_t id = made->id;
  const win::Rect place = made->place;
  win::sim::RunOnThread(client, [&] {
    win::DestroyWindow(window);
    if (fault == Fault::WindowReplaced && (parent == 0 || win::IsWindow(parent))) {
      win::CreateWindowExA(exStyle, className.c_str(), caption.c_str(), style, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           id, nullptr);
    }
  });
  return true;
}

struct Budget {
  std::uint64_t ms = 0;
  std::size_t calls = 0;
};

// The entry that arrives in the variation of mail arriving; no removal's
// match text names it.
constexpr char kArrival[] = "01/02/27\tLate Arrival\tjust in";

Outcome RunOnce(const frontend::Operation& op, const Options& options, std::size_t faultAt,
                Fault fault, Budget budget, int arrivalAtSelection = 0) {
  Outcome outcome;
  Claimants().clear();
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  // Before the client: its windows are in front of the bystander's, as a
  // program started earlier is behind, so a lookup that takes the first
  // match finds the client's, and one that looks further may meet them.
  StartBystander();
  practice::Scenario scenario;
  practice::Scenario::Named(ScenarioOf(op.area), scenario);
  if (arrivalAtSelection != 0) {
    practice::ListChange arrives;
    arrives.kind = practice::ListChange::Kind::kArrive;
    arrives.atSelection = arrivalAtSelection;
    arrives.position = 0;
    arrives.entry = kArrival;
    for (auto& mailbox : scenario.mailbox.mailboxes) mailbox.page1Changes.push_back(arrives);
    scenario.mailbox.savedChanges.push_back(arrives);
  }
  desktop.Start(scenario);
  outcome.clientThread = desktop.client;
  tolvenar::SetWaitLimit(options.waitLimitMs);
  std::uint64_t faultMs = 0;
  {
    frontend::Boxes boxes;
    std::vector<frontend::Slot> slots = Slots(op);
    const std::uint64_t startMs = win::sim::NowMs();
    if (faultAt != 0) {
      win::sim::BeforeRecordedCall(faultAt, [&](const win::record::Call& call) {
        faultMs = win::sim::NowMs();
        outcome.faulted = Inject(fault, call, desktop.client, options.waitLimitMs);
      });
    }
    const std::uint64_t budgetMs = budget.ms;
    win::sim::ScheduleAt(startMs + budgetMs, desktop.user, [budgetMs] {
      throw Overran{"still running after " + std::to_string(budgetMs) + " ms"};
    });
    const win::sim::ThreadId client = desktop.client;
    const bool print = options.printCleanCalls && faultAt == 0;
    std::size_t number = 0;
    const std::size_t callBudget = budget.calls;
    auto check = [&outcome, client, print, &number, callBudget](const win::record::Call& call) {
      ++number;
      SendBeingMade() = call.routine == "SendMessageA" ? ApplicationsSend{call.window, call.message}
                                                       : ApplicationsSend{};
      if (print) std::printf("%6zu %s\n", number, win::record::Describe(call).c_str());
      std::string foreign = ForeignTarget(call, client);
      if (!foreign.empty()) outcome.foreign.push_back(std::move(foreign));
      if (number > callBudget) {
        throw Overran{"still calling after " + std::to_string(callBudget) + " calls"};
      }
    };
    win::sim::StartCallRecord();
    memory::StartBudget(options.memoryBudgetBytes);
    try {
      outcome.value = boxes.Run(op, slots, check);
    } catch (const Overran& overran) {
      outcome.hung = overran.how;
    } catch (const std::exception& e) {
      outcome.crash = e.what();
    }
    outcome.memory = memory::EndBudget();
    outcome.calls = win::sim::RecordedCallsSeen();
    outcome.longestCall = win::sim::LongestRecordedCall();
    win::sim::StopCallRecord();
    win::sim::BeforeRecordedCall(0, {});
    outcome.timedOut = tolvenar::LastWaitTimedOut();
    outcome.durationMs = win::sim::NowMs() - startMs;
    if (outcome.faulted) outcome.afterFaultMs = win::sim::NowMs() - faultMs;
    for (const auto& entry : practice::Transcript()) {
      if (entry.kind == "remove") outcome.removed.push_back(entry.room + "|" + entry.text);
    }
    for (std::size_t i = 0; i < op.params.size(); ++i) {
      if (!frontend::FillsBox(op.params[i].kind)) continue;
      outcome.entries.push_back(slots[i].entries);
      outcome.filledTexts.push_back(slots[i].text);
    }
  }
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
  return outcome;
}

// Text wins over the number when there is any. It is cut after 40 characters, with dots to say so,
// and whatever is not printable ASCII becomes a dot.
std::string Shown(const frontend::Value& value) {
  if (value.text.empty()) return std::to_string(value.number);
  std::string shown = "\"";
  for (char16_t c : value.text.substr(0, 40)) {
    shown += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
  }
  return shown + (value.text.size() > 40 ? "...\"" : "\"");
}

// The order must hold but gaps are allowed: a, c is found in a, b, c, while c, a is not. Each
// match is used up, so a twice needs two of it in whole; an empty part fits anything.
bool IsSubsequence(const std::vector<std::u16string>& part,
                   const std::vector<std::u16string>& whole) {
  std::size_t at = 0;
  for (const auto& entry : part) {
    while (at < whole.size() && whole[at] != entry) ++at;
    if (at == whole.size()) return false;
    ++at;
  }
  return true;
}

// Empty when the faulted run gave the clean result or the empty one, and
// filled its boxes with nothing the clean run did not list.
std::string ResultProblem(const frontend::Operation& op, const Outcome& clean,
                          const Outcome& faulted) {
  // A window is found afresh in every run, under a handle of its own: one
  // of the client's (or one the fault has taken away) is as good as the
  // clean run's.
  if (op.result == frontend::Result::Window) {
    const auto window = static_cast<win::Hwnd>(faulted.value.number);
    if (window == 0 || !win::IsWindow(window) ||
        win::sim::WindowThread(window) == faulted.clientThread) {
      return "";
    }
    return "gave a window of another program";
  }
  const bool same =
      faulted.value.text == clean.value.text && faulted.value.number == clean.value.number;
  const bool empty = faulted.value.text.empty() && faulted.value.number == 0;
  if (op.result != frontend::Result::None && !same && !empty) {
    return "gave " + Shown(faulted.value) + ", neither the clean " + Shown(clean.value) +
           " nor the empty result";
  }
  for (std::size_t i = 0; i < faulted.entries.size(); ++i) {
    if (!IsSubsequence(faulted.entries[i], clean.entries[i])) {
      return "filled a box with entries the clean run did not give";
    }
    if (!faulted.filledTexts[i].empty() && faulted.filledTexts[i] != clean.filledTexts[i]) {
      return "filled a text box with a text the clean run did not give";
    }
  }
  return "";
}

// Call numbers from 1 to calls: all of them when wanted is 0 or not below calls, otherwise spread
// evenly with both ends included. For 10 calls and 4 wanted the step is 9/3, which gives 1, 4, 7
// and 10; for 3 wanted, whole division gives 1, 5 and 10.
std::vector<std::size_t> FaultPoints(std::size_t calls, std::size_t wanted) {
  std::vector<std::size_t> points;
  if (wanted == 0 || wanted >= calls) {
    for (std::size_t k = 1; k <= calls; ++k) points.push_back(k);
    return points;
  }
  for (std::size_t i = 0; i < wanted; ++i) {
    // A single point is the first call; the test for 1 also keeps the divisor from being 0.
    const std::size_t k = 1 + (wanted == 1 ? 0 : i * (calls - 1) / (wanted - 1));
    if (points.empty() || points.back() != k) points.push_back(k);
  }
  return points;
}

}  // namespace

const char* Name(Fault fault) {
  switch (fault) {
    case Fault::ClientExits: return "client exits";
    case Fault::WindowDestroyed: return "window destroyed";
    case Fault::ClientStopsAnswering: return "client stops answering";
    case Fault::WindowReplaced: return "window replaced";
    case Fault::WindowClaimsHugeSize: return "window claims a huge size";
  }
  return "?";
}

const char* Name(Rule rule) {
  switch (rule) {
    case kNoCrash: return "crashed";
    case kEnds: return "did not end";
    case kOnlyTheClient: return "acted on another program's window";
    case kNoWaitForAGoneClient: return "waited for a gone client";
    case kCallsBounded: return "a call past the limit";
    case kMemoryBounded: return "past the memory budget";
    case kRightResult: return "wrong result";
    case kRemovesOnlyWhatItMeans: return "removed an entry it did not mean";
  }
  return "?";
}

unsigned Figures::Broken() const {
  unsigned broken = 0;
  for (const Breach& breach : breaches) broken |= breach.rule;
  return broken;
}

std::size_t Figures::Count(Rule rule) const {
  return static_cast<std::size_t>(std::count_if(
      breaches.begin(), breaches.end(), [rule](const Breach& b) { return b.rule == rule; }));
}

std::vector<std::string> Figures::Lines(Rule rule) const {
  std::vector<std::string> lines;
  for (const Breach& breach : breaches) {
    if (breach.rule == rule) lines.push_back(breach.run + ": " + breach.what);
  }
  return lines;
}

std::string ForeignTarget(const win::record::Call& call, std::uint32_t clientThread) {
  static const char* const kActing[] = {
      "SendMessageA", "PostMessageA",  "SetWindowTextA", "ShowWindow",          "SetWindowPos",
      "MoveWindow",   "DestroyWindow", "SetFocus",       "SetForegroundWindow", "SetCapture"};
  const bool acts = std::any_of(std::begin(kActing), std::end(kActing),
                                [&](const char* r) { return call.routine == r; });
  if (!acts || call.window == 0 || !win::IsWindow(call.window)) return "";
  const auto thread = win::sim::WindowThread(call.window);
  if (thread == clientThread || thread == win::sim::ApplicationThread()) return "";
  return win::record::Describe(call) + " (a window of another program)";
}

namespace {

// How much longer than its clean run a run may take after the fault, by
// what each bounded step may take: a wait ends at the limit, a send is
// answered or given up within it. After the client exits, one wait may
// run on (the member's, for a room); after a window goes or is replaced,
// or claims a huge size, an operation may wait for it and then for what
// its own undoing brings; a client that stops answering costs each send
// up to the limit until the window system counts it as hung (then sends
// fail at once), and then the waits as before.
std::uint64_t AfterFaultAllowanceMs(Fault fault, std::uint64_t limitMs) {
  constexpr std::uint64_t kHungAfterMs = 5'000;  // the window system's time
  constexpr std::uint64_t kSlackMs = 1'000;      // slices and pauses between steps
  switch (fault) {
    case Fault::ClientExits: return 2 * limitMs + kSlackMs;
    case Fault::WindowDestroyed:
    case Fault::WindowReplaced:
    case Fault::WindowClaimsHugeSize: return 3 * limitMs + kSlackMs;
    case Fault::ClientStopsAnswering: return kHungAfterMs + limitMs + 3 * limitMs + kSlackMs;
  }
  return 0;
}

// Operations whose wait is for the member (to enter a room), who may
// start the client again: they may wait to the limit after it ended.
bool WaitsForTheMember(const std::string& name) { return name == "WaitForChatRoom"; }

std::string Megabytes(std::size_t bytes) {
  return std::to_string(bytes >> 20) + "." + std::to_string(((bytes >> 10) & 1023) * 10 / 1024) +
         " MB";
}

// Every rule the run broke but the result's.
std::vector<Breach> RulesBroken(const Outcome& run, const std::string& where,
                                const Options& options) {
  std::vector<Breach> broken;
  if (!run.crash.empty()) broken.push_back({kNoCrash, where, "threw " + run.crash});
  if (!run.hung.empty()) broken.push_back({kEnds, where, run.hung});
  if (!run.foreign.empty()) broken.push_back({kOnlyTheClient, where, run.foreign.front()});
  // A send is answered or given up within the limit; nothing else the
  // record holds waits at all.
  if (run.longestCall.ms > static_cast<std::uint64_t>(options.waitLimitMs)) {
    broken.push_back({kCallsBounded, where,
                      std::to_string(run.longestCall.ms) + " ms in " + run.longestCall.described});
  }
  if (run.memory.refusedBytes != 0) {
    broken.push_back({kMemoryBounded, where,
                      "asked for " + Megabytes(run.memory.refusedBytes) + " past the budget of " +
                          Megabytes(options.memoryBudgetBytes)});
  }
  return broken;
}

}  // namespace

namespace {

// What became of one faulted run, held to the rules.
struct Judged {
  bool faulted = false;
  bool timedOut = false;
  bool crashed = false;
  bool hung = false;
  std::uint64_t afterFaultMs = 0;
  win::sim::LongestCall longestCall;
  std::size_t peakMemoryBytes = 0;
  std::vector<Breach> breaches;
};

Judged Judge(const frontend::Operation& op, const Options& options, const Outcome& clean,
             std::size_t k, Fault fault, Budget budget) {
  const Outcome run = RunOnce(op, options, k, fault, budget);
  Judged judged;
  judged.faulted = run.faulted;
  if (!run.faulted) return judged;
  const std::string name = op.name;
  const std::string where = name + " " + Name(fault) + " before call " + std::to_string(k);
  judged.timedOut = run.timedOut;
  judged.crashed = !run.crash.empty();
  judged.hung = !run.hung.empty();
  judged.afterFaultMs = run.afterFaultMs;
  judged.longestCall = run.longestCall;
  judged.peakMemoryBytes = run.memory.peakBytes;
  judged.breaches = RulesBroken(run, where, options);
  if (fault == Fault::ClientExits && k > 1 && run.timedOut && !WaitsForTheMember(name)) {
    judged.breaches.push_back(
        {kNoWaitForAGoneClient, where, "waited to the limit after the client had ended"});
  }
  // A count the window claims is what the client said: the rules on
  // memory and on ending are what hold a believed claim in check.
  if (run.crash.empty() && run.hung.empty() && fault != Fault::WindowClaimsHugeSize) {
    if (std::string wrong = ResultProblem(op, clean, run); !wrong.empty()) {
      judged.breaches.push_back({kRightResult, where, wrong});
    }
  }
  return judged;
}

// A run's judgement on one line, for a run made in a child process.
constexpr char kField = '\x1f';

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == kField) c = ' ';
  }
  return text;
}

std::string Serialised(const Judged& j) {
  std::string line = std::to_string(j.faulted) + kField + std::to_string(j.timedOut) + kField +
                     std::to_string(j.crashed) + kField + std::to_string(j.hung) + kField +
                     std::to_string(j.afterFaultMs) + kField + std::to_string(j.longestCall.ms) +
                     kField + OneLine(j.longestCall.described) + kField +
                     std::to_string(j.peakMemoryBytes);
  for (const Breach& b : j.breaches) {
    line += kField + std::to_string(b.rule) + kField + OneLine(b.run) + kField + OneLine(b.what);
  }
  return line + "\n";
}

Judged Deserialised(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == kField) fields.emplace_back();
    else fields.back() += c;
  }
  Judged j;
  if (fields.size() < 8) return j;
  j.faulted = fields[0] == "1";
  j.timedOut = fields[1] == "1";
  j.crashed = fields[2] == "1";
  j.hung = fields[3] == "1";
  j.afterFaultMs = std::stoull(fields[4]);
  j.longestCall = {std::stoull(fields[5]), fields[6]};
  j.peakMemoryBytes = std::stoull(fields[7]);
  for (std::size_t i = 8; i + 2 < fields.size(); i += 3) {
    j.breaches.push_back({static_cast<Rule>(std::stoul(fields[i])), fields[i + 1], fields[i + 2]});
  }
  return j;
}

// The last lines a child wrote on its error output, on one line.
std::string Tail(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return "";
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::size_t from = text.size();
  for (int lines = 0; lines < 3 && from != std::string::npos && from > 0; ++lines) {
    from = text.rfind('\n', from - 1);
  }
  return OneLine(from == std::string::npos ? text : text.substr(from + 1));
}

// The runs at `points`, each in a child process: a read that believes a
// huge claim may overflow (which the sanitizers end the process for) or
// run into memory that is not there. A child that dies is a crash of the
// run it was in; the next child goes on after it.
std::vector<Judged> JudgeApart(const frontend::Operation& op, const Options& options,
                               const Outcome& clean, const std::vector<std::size_t>& points,
                               Fault fault, Budget budget) {
  std::vector<Judged> judged;
  const std::string errors = "/tmp/fault-sweep-child-" + std::to_string(::getpid());
  while (judged.size() < points.size()) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("no pipe for a child run");
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("no child process for a run");
    if (child == 0) {
      ::close(channel[0]);
      if (std::FILE* err = std::freopen(errors.c_str(), "w", stderr))
        std::setvbuf(err, nullptr, _IONBF, 0);
      for (std::size_t i = judged.size(); i < points.size(); ++i) {
        const std::string line = Serialised(Judge(op, options, clean, points[i], fault, budget));
        if (::write(channel[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
          ::_exit(3);
        }
      }
      ::_exit(0);
    }
    ::close(channel[1]);
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        judged.push_back(Deserialised(pending.substr(0, end)));
        pending.erase(0, end + 1);
      }
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (judged.size() < points.size()) {
      const std::string where = std::string(op.name) + " " + Name(fault) + " before call " +
                                std::to_string(points[judged.size()]);
      Judged died;
      died.faulted = true;
      died.crashed = true;
      died.breaches.push_back({kNoCrash, where, "the process died: " + Tail(errors)});
      judged.push_back(died);
    }
  }
  std::remove(errors.c_str());
  return judged;
}

}  // namespace

Figures Run(const Options& options) {
  Figures figures;
  constexpr Fault kFaults[] = {Fault::ClientExits, Fault::WindowDestroyed,
                               Fault::ClientStopsAnswering, Fault::WindowReplaced,
                               Fault::WindowClaimsHugeSize};
  const auto limitMs = static_cast<std::uint64_t>(options.waitLimitMs);
  auto note = [&figures](const win::sim::LongestCall& call, std::size_t memory,
                         const std::string& where) {
    if (call.ms > figures.longestCallMs) {
      figures.longestCallMs = call.ms;
      figures.longestCall = where + ": " + call.described;
    }
    if (memory > figures.peakMemoryBytes) {
      figures.peakMemoryBytes = memory;
      figures.peakMemoryRun = where;
    }
  };
  for (Fault fault : kFaults) {
    figures.allowanceByFaultMs[static_cast<int>(fault)] = AfterFaultAllowanceMs(fault, limitMs);
  }
  for (const frontend::Operation& op : frontend::Library().operations) {
    if (op.needs != frontend::Needs::Client || op.invoke == nullptr) continue;
    if (!options.only.empty() && options.only != op.name) continue;
    ++figures.operations;
    const Outcome clean = RunOnce(op, options, 0, Fault::ClientExits, {3'600'000, 1'000'000});
    ++figures.runs;
    const std::string name = op.name;
    note(clean.longestCall, clean.memory.peakBytes, name + " clean");
    const auto cleanBroken = RulesBroken(clean, name + " clean", options);
    figures.breaches.insert(figures.breaches.end(), cleanBroken.begin(), cleanBroken.end());
    // Without a clean result there is nothing to hold the faulted runs to.
    if (!clean.crash.empty() || !clean.hung.empty()) continue;
    // A loop that never waits makes calls instead: many times the clean
    // run's number is a loop that does not end.
    const std::size_t callBudget = 20 * clean.calls + 20'000;
    const Budget budget{clean.durationMs + 8 * limitMs + 10'000, callBudget};
    const std::vector<std::size_t> points = FaultPoints(clean.calls, options.pointsPerFault);
    for (Fault fault : kFaults) {
      const Budget faultBudget{clean.durationMs + AfterFaultAllowanceMs(fault, limitMs),
                               callBudget};
      std::vector<Judged> judged;
      if (fault == Fault::WindowClaimsHugeSize) {
        judged = JudgeApart(op, options, clean, points, fault, faultBudget);
      } else {
        for (std::size_t k : points) {
          judged.push_back(Judge(op, options, clean, k, fault, faultBudget));
        }
      }
      for (std::size_t i = 0; i < judged.size(); ++i) {
        const Judged& run = judged[i];
        ++figures.runs;
        if (!run.faulted) continue;
        ++figures.faultPoints;
        const std::string where =
            name + " " + Name(fault) + " before call " + std::to_string(points[i]);
        note(run.longestCall, run.peakMemoryBytes, where);
        const int kind = static_cast<int>(fault);
        if (run.afterFaultMs > figures.longestAfterFaultMs) {
          figures.longestAfterFaultMs = run.afterFaultMs;
          figures.longestAfterFault = where;
        }
        figures.longestAfterFaultByFaultMs[kind] =
            std::max(figures.longestAfterFaultByFaultMs[kind], run.afterFaultMs);
        if (run.timedOut) {
          ++figures.endedAtLimit;
          ++figures.endedAtLimitByFault[kind];
        }
        if (run.crashed) ++figures.crashes;
        if (run.hung) ++figures.hangs;
        figures.breaches.insert(figures.breaches.end(), run.breaches.begin(), run.breaches.end());
      }
    }
    // Mail arriving between a removal's read and its click: the entries at
    // and after it move down one.
    if (std::string(op.area) != "mailbox" || name.rfind("Remove", 0) != 0) continue;
    for (std::size_t n = 1; n <= options.arrivalPoints; ++n) {
      const Outcome run = RunOnce(op, options, 0, Fault::ClientExits, budget, static_cast<int>(n));
      ++figures.runs;
      const std::string where = name + " mail arriving before selection " + std::to_string(n);
      auto broken = RulesBroken(run, where, options);
      for (const std::string& entry : run.removed) {
        const bool meant =
            std::find(clean.removed.begin(), clean.removed.end(), entry) != clean.removed.end() ||
            entry.find(kArrival) != std::string::npos;
        if (!meant) broken.push_back({kRemovesOnlyWhatItMeans, where, "removed " + entry});
      }
      figures.breaches.insert(figures.breaches.end(), broken.begin(), broken.end());
    }
  }
  return figures;
}

std::string Report(const Figures& f) {
  auto line = [](const std::string& label, const std::string& value) {
    std::string text = label;
    text.resize(std::max<std::size_t>(label.size() + 1, 26), ' ');
    return text + value + "\n";
  };
  std::string text;
  text += line("operations", std::to_string(f.operations));
  text += line("fault points", std::to_string(f.faultPoints));
  text += line("runs", std::to_string(f.runs));
  text += line("crashes", std::to_string(f.crashes));
  text += line("hangs", std::to_string(f.hangs));
  text += line("longest after a fault",
               std::to_string(f.longestAfterFaultMs) + " ms virtual (" + f.longestAfterFault + ")");
  for (int kind = 0; kind < kFaultKinds; ++kind) {
    text +=
        line(std::string("  ") + Name(static_cast<Fault>(kind)),
             std::to_string(f.longestAfterFaultByFaultMs[kind]) + " ms (budget: the clean run + " +
                 std::to_string(f.allowanceByFaultMs[kind]) + " ms)");
  }
  text +=
      line("longest call", std::to_string(f.longestCallMs) + " ms virtual (" + f.longestCall + ")");
  text += line("most memory in a run", Megabytes(f.peakMemoryBytes) + " (" + f.peakMemoryRun + ")");
  text += line("ended at the limit", std::to_string(f.endedAtLimit));
  for (int kind = 0; kind < kFaultKinds; ++kind) {
    text += line(std::string("  ") + Name(static_cast<Fault>(kind)),
                 std::to_string(f.endedAtLimitByFault[kind]));
  }
  std::size_t rulesBroken = 0;
  std::string breaches;
  for (unsigned bit = 1; bit <= kAllRules; bit <<= 1) {
    const auto rule = static_cast<Rule>(bit);
    if (rule == kRightResult) continue;
    rulesBroken += f.Count(rule);
    breaches += line("  " + std::string(Name(rule)), std::to_string(f.Count(rule)));
    for (const auto& each : f.Lines(rule)) breaches += "    " + each + "\n";
  }
  text += line("rules broken", std::to_string(rulesBroken)) + breaches;
  text += line("wrong results", std::to_string(f.Count(kRightResult)));
  for (const auto& each : f.Lines(kRightResult)) text += "    " + each + "\n";
  text += line("exit status", std::to_string(f.Broken()));
  return text;
}

}  // namespace sweep
