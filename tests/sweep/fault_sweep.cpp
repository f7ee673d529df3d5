/*
 * Plays each chosen client operation once undisturbed, then repeatedly with one fault put in
 * before a given recorded call, and gathers what went wrong. Run chooses the operations and fault
 * points; RunOnce sets up a simulated desktop, arms the fault and a time budget, and brings back
 * an Outcome; ResultProblem holds a faulted outcome against the clean one. The clean run has to
 * come first, since its number of calls gives the fault points and its length the budget. This
 * relies on a run repeating the same calls up to the fault.
 */
#include "tests/sweep/fault_sweep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include "client/wait.h"
#include "frontend/boxes.h"
#include "frontend/table.h"
#include "platform/sim/desktop.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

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

// Takes the digits wherever they stand and skips other characters; a minus anywhere negates. Empty
// text gives 0 and "-1" gives -1, but "40,40" would give 4040, so lists must be split before they
// come here. The value has to fit in 32 bits, as nothing here checks for overflow.
std::int32_t Number(const std::u16string& text) {
  std::int32_t n = 0;
  bool negative = false;
  for (char16_t c : text) {
    if (c == u'-') negative = true;
    if (c >= u'0' && c <= u'9') n = n * 10 + (c - u'0');
  }
  return negative ? -n : n;
}

std::vector<frontend::Slot> Slots(const frontend::Operation& op) {
  const auto* given = ArgumentsOf(op.name);
  // Slot i belongs to parameter i; the one slot beyond the parameters is left as it was made.
  std::vector<frontend::Slot> slots(op.params.size() + 1);
  std::size_t next = 0;
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    using frontend::Kind;
    const Kind kind = op.params[i].kind;
    // A skipped parameter does not move next on, so it must have no entry in the table of
    // arguments either.
    if (!frontend::TakesArgument(kind) || frontend::FillsBox(kind)) continue;
    const std::u16string text =
        given != nullptr && next < given->size() ? (*given)[next] : u"";
    ++next;
    frontend::Slot& slot = slots[i];
    switch (kind) {
      case Kind::Text:
      case Kind::TextRef:
      case Kind::TextBoxIn:
        slot.text = text.empty() ? u"Bob" : text;
        break;
      case Kind::Flag:
        // With no text given the flag is true, written as -1 (all bits set); the text "0" would
        // make it false.
        slot.int16 = text.empty() ? -1 : static_cast<std::int16_t>(Number(text));
        break;
      case Kind::Int16:
      case Kind::Int16Ref:
        slot.int16 = static_cast<std::int16_t>(Number(text));
        break;
      case Kind::UInt32List:
        // For "40,40" the first round ends at the comma (2) and adds 40, the second starts at 3,
        // finds no further comma, ends at 5 and adds 40; at is then 6, past the end.
        for (std::size_t at = 0; at < text.size();) {
          std::size_t end = text.find(u',', at);
          if (end == std::u16string::npos) end = text.size();
          slot.numbers.push_back(static_cast<std::uint32_t>(Number(text.substr(at, end - at))));
          at = end + 1;
        }
        break;
      case Kind::ListIn:
      case Kind::ComboIn:
        slot.entries = {text.empty() ? u"Bob" : text};
        break;
      default:
        // The remaining kinds are 32-bit numbers, 0 where no text was given.
        slot.int32 = Number(text);
        break;
    }
  }
  return slots;
}

// What one run gave back: the result and every box the operation filled.
struct Outcome {
  frontend::Value value;
  std::vector<std::vector<std::u16string>> entries;
  std::vector<std::u16string> filledTexts;
  bool timedOut = false;
  // In the clean run this is the highest call number at which a fault can be put.
  std::size_t calls = 0;
  std::uint64_t durationMs = 0;
  std::uint64_t afterFaultMs = 0;
  bool faulted = false;     // the fault point was reached and applied
  std::string crash;        // what was thrown
  bool hung = false;
  std::vector<std::string> foreign;
  // Kept because ResultProblem has to tell, after the run, whether a window given back is the
  // client's.
  win::sim::ThreadId clientThread = 0;
};

// Thrown from a scheduled action when a run outlasts its budget.
struct Overran {};

constexpr std::uint32_t kBystanderWindowId = 0;

// A program beside the client that no operation may touch.
void StartBystander() {
  const auto bystander = win::sim::CreateThread("another program");
  // Made on a thread of its own, so that its window belongs neither to the client nor to the
  // application; ForeignTarget and ResultProblem tell a foreign window by just that.
  win::sim::RunOnThread(bystander, [] {
    win::WndClass wc{};
    wc.className = "Bystander";
    wc.wndProc = win::DefWindowProcA;
    win::RegisterClassA(&wc);
    win::CreateWindowExA(0, "Bystander", "America Online", win::WS_OVERLAPPEDWINDOW, 0, 0,
                         200, 100, 0, kBystanderWindowId, nullptr);
  });
}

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
  // The two faults of the whole client need no window and apply at whichever call they are put;
  // the other two need a call that names a living window of the client.
  if (fault == Fault::ClientExits) {
    win::sim::EndProcess(client);
    return true;
  }
  if (fault == Fault::ClientStopsAnswering) {
    // Ten times the limit outlasts a single wait: with a limit of 1,000 ms the client is silent
    // for 10,000 ms.
    win::sim::StopAnswering(client, 10 * static_cast<std::uint64_t>(waitLimitMs));
    return true;
  }
  const win::Hwnd window = ClientWindowOf(call, client);
  if (window == 0) return false;
  // The window's own description, as the client made it.
  const win::sim::detail::Window* made = win::sim::detail::Find(window);
  // made points into the simulation's own record of the window, so what a replacement needs is
  // copied before the window is destroyed.
  const std::string className = made->cls->name;
  const std::string caption = made->text;
  const win::Hwnd parent = made->parent;
  const win::Dword style = made->style;
  const win::Dword exStyle = made->exStyle;
  const std::uintptr_t id = made->id;
  const win::Rect place = made->rect;
  // Done on the client's thread because a window can be destroyed only by the thread that made it,
  // and so that the replacement is the client's too.
  win::sim::RunOnThread(client, [&] {
    win::DestroyWindow(window);
    // The parent may have gone along with the window, and a child cannot be made without one; the
    // fault then amounts to a destroyed window. A replacement has a handle of its own and none of
    // the old window's children.
    if (fault == Fault::WindowReplaced && (parent == 0 || win::IsWindow(parent))) {
      win::CreateWindowExA(exStyle, className.c_str(), caption.c_str(), style, place.left,
                           place.top, place.right - place.left, place.bottom - place.top,
                           parent, id, nullptr);
    }
  });
  return true;
}

// A faultAt of 0 means a clean run, in which fault is ignored; real fault points count from 1.
Outcome RunOnce(const frontend::Operation& op, const Options& options, std::size_t faultAt,
                Fault fault, std::uint64_t budgetMs) {
  Outcome outcome;
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  StartBystander();
  practice::Scenario scenario;
  practice::Scenario::Named(ScenarioOf(op.area), scenario);
  desktop.Start(scenario);
  outcome.clientThread = desktop.client;
  // The limit is one setting for the whole library, so it is put back to the default before the
  // return.
  tolvenar::SetWaitLimit(options.waitLimitMs);
  std::uint64_t faultMs = 0;
  {
    frontend::Boxes boxes;
    std::vector<frontend::Slot> slots = Slots(op);
    const std::uint64_t startMs = win::sim::NowMs();
    if (faultAt != 0) {
      // Runs just before the call is carried out, so the operation has chosen its window but not
      // yet acted on it when the fault strikes.
      win::sim::BeforeRecordedCall(faultAt, [&](const win::record::Call& call) {
        faultMs = win::sim::NowMs();
        outcome.faulted = Inject(fault, call, desktop.client, options.waitLimitMs);
      });
    }
    // The exception unwinds through the operation itself. Overran is not a std::exception, so the
    // handlers below can tell a run that lasted too long from one that threw an error.
    win::sim::ScheduleAt(startMs + budgetMs, desktop.user, [] { throw Overran{}; });
    const win::sim::ThreadId client = desktop.client;
    const bool print = options.printCleanCalls && faultAt == 0;
    std::size_t number = 0;
    // Foreign targets are gathered and do not stop the run, so its result and length can still be
    // taken.
    auto check = [&outcome, client, print, &number](const win::record::Call& call) {
      if (print) std::printf("%6zu %s\n", ++number, win::record::Describe(call).c_str());
      std::string foreign = ForeignTarget(call, client);
      if (!foreign.empty()) outcome.foreign.push_back(std::move(foreign));
    };
    // Started after the desktop and the arguments are ready, so that call 1 is the operation's own
    // and not one of the setup's.
    win::sim::StartCallRecord();
    try {
      outcome.value = boxes.Run(op, slots, check);
    } catch (const Overran&) {
      outcome.hung = true;
    } catch (const std::exception& e) {
      outcome.crash = e.what();
    }
    outcome.calls = win::sim::RecordedCallsSeen();
    win::sim::StopCallRecord();
    // The action holds references to locals of this function and may not have run yet, so it is
    // taken off before they go.
    win::sim::BeforeRecordedCall(0, {});
    outcome.timedOut = tolvenar::LastWaitTimedOut();
    outcome.durationMs = win::sim::NowMs() - startMs;
    if (outcome.faulted) outcome.afterFaultMs = win::sim::NowMs() - faultMs;
    // One entry goes into each list per filled box, in parameter order, so index i means the same
    // box in two runs of one operation.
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
    // The handle is looked up in the simulation as it now stands, so this has to be called before
    // the next RunOnce sets up another desktop.
    const auto window = static_cast<win::Hwnd>(faulted.value.number);
    if (window == 0 || !win::IsWindow(window) ||
        win::sim::WindowThread(window) == faulted.clientThread) {
      return "";
    }
    return "gave a window of another program";
  }
  const bool same = faulted.value.text == clean.value.text &&
                    faulted.value.number == clean.value.number;
  const bool empty = faulted.value.text.empty() && faulted.value.number == 0;
  // An operation without a result is judged by its boxes alone.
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
  }
  return "?";
}

// Looking at a foreign window is allowed, only acting on one is reported, and the application's
// own windows may be acted on. A routine counts as acting only when it is in this list, so a new
// one that changes windows has to be added.
std::string ForeignTarget(const win::record::Call& call, std::uint32_t clientThread) {
  static const char* const kActing[] = {
      "SendMessageA", "PostMessageA", "SetWindowTextA", "ShowWindow", "SetWindowPos",
      "MoveWindow", "DestroyWindow", "SetFocus", "SetForegroundWindow", "SetCapture"};
  const bool acts = std::any_of(std::begin(kActing), std::end(kActing),
                                [&](const char* r) { return call.routine == r; });
  if (!acts || call.window == 0 || !win::IsWindow(call.window)) return "";
  const auto thread = win::sim::WindowThread(call.window);
  if (thread == clientThread || thread == win::sim::ApplicationThread()) return "";
  return win::record::Describe(call) + " (a window of another program)";
}

Figures Run(const Options& options) {
  Figures figures;
  constexpr Fault kFaults[] = {Fault::ClientExits, Fault::WindowDestroyed,
                               Fault::ClientStopsAnswering, Fault::WindowReplaced};
  for (const frontend::Operation& op : frontend::Library().operations) {
    if (op.needs != frontend::Needs::Client || op.invoke == nullptr) continue;
    if (!options.only.empty() && options.only != op.name) continue;
    ++figures.operations;
    // Generous for any operation: its clean length, then a few limits for
    // the waits after the fault and the sends the client leaves waiting.
    const Outcome clean = RunOnce(op, options, 0, Fault::ClientExits, 3'600'000);
    ++figures.runs;
    const std::string name = op.name;
    // Without a good clean run there is nothing to compare with, so the operation gets no faults.
    if (!clean.crash.empty() || clean.hung || !clean.foreign.empty()) {
      figures.problems.push_back(name + " clean: " +
                                 (clean.hung ? "did not end" : clean.crash) +
                                 (clean.foreign.empty() ? "" : clean.foreign.front()));
      continue;
    }
    // For a clean run of 2,000 ms and a limit of 1,000 ms this gives 2,000 + 8,000 + 10,000 =
    // 20,000 ms.
    const std::uint64_t budgetMs =
        clean.durationMs + 8 * static_cast<std::uint64_t>(options.waitLimitMs) + 10'000;
    for (Fault fault : kFaults) {
      for (std::size_t k : FaultPoints(clean.calls, options.pointsPerFault)) {
        const Outcome run = RunOnce(op, options, k, fault, budgetMs);
        ++figures.runs;
        // The call named no living window of the client, or the run ended before call k; it counts
        // as a run but not as a fault point.
        if (!run.faulted) continue;
        ++figures.faultPoints;
        const std::string where =
            name + " " + Name(fault) + " before call " + std::to_string(k) + ": ";
        if (run.afterFaultMs > figures.longestAfterFaultMs) {
          figures.longestAfterFaultMs = run.afterFaultMs;
          figures.longestAfterFault = where;
        }
        if (run.timedOut) {
          ++figures.endedAtLimit;
          // Indexed by the enum's value, so the array needs a place for each Fault.
          ++figures.endedAtLimitByFault[static_cast<int>(fault)];
          // At call 1 the client is gone before the operation has begun, so only later calls are
          // listed.
          if (fault == Fault::ClientExits && k > 1) figures.waitedForAGoneClient.push_back(where);
        }
        // Only the first finding is told, in the order thrown, hung, foreign window, result. A
        // wrong result goes into a list of its own and leaves problem empty, so it does not count
        // as a broken rule.
        std::string problem;
        if (!run.crash.empty()) {
          ++figures.crashes;
          problem = "threw " + run.crash;
        } else if (run.hung) {
          ++figures.hangs;
          problem = "still running after " + std::to_string(budgetMs) + " ms";
        } else if (!run.foreign.empty()) {
          problem = run.foreign.front();
        } else if (std::string wrong = ResultProblem(op, clean, run); !wrong.empty()) {
          figures.wrongResults.push_back(where + wrong);
        }
        if (!problem.empty()) figures.problems.push_back(where + problem);
      }
    }
  }
  return figures;
}

std::string Report(const Figures& f) {
  std::string text;
  text += "operations            " + std::to_string(f.operations) + "\n";
  text += "fault points          " + std::to_string(f.faultPoints) + "\n";
  text += "runs                  " + std::to_string(f.runs) + "\n";
  text += "crashes               " + std::to_string(f.crashes) + "\n";
  text += "hangs                 " + std::to_string(f.hangs) + "\n";
  text += "longest after a fault " + std::to_string(f.longestAfterFaultMs) + " ms virtual (" +
          f.longestAfterFault + ")\n";
  text += "ended at the limit    " + std::to_string(f.endedAtLimit) + "\n";
  for (Fault fault : {Fault::ClientExits, Fault::WindowDestroyed, Fault::ClientStopsAnswering,
                      Fault::WindowReplaced}) {
    text += std::string("  ") + Name(fault) + ": " +
            std::to_string(f.endedAtLimitByFault[static_cast<int>(fault)]) + "\n";
  }
  // Holds the failed clean runs and the foreign windows as well, so it can be more than crashes
  // and hangs together.
  text += "rules broken          " + std::to_string(f.problems.size()) + "\n";
  for (const auto& problem : f.problems) text += "  " + problem + "\n";
  text += "wrong results         " + std::to_string(f.wrongResults.size()) + "\n";
  for (const auto& wrong : f.wrongResults) text += "  " + wrong + "\n";
  return text;
}

}  // namespace sweep
