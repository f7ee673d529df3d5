#include "frontend/dll/marshal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/outcome.h"
#include "client/wait.h"
#include "frontend/boxes.h"
#include "frontend/table.h"
#include "platform/call_record.h"
#include "platform/utf8.h"
#include "platform/win.h"

namespace frontend::dll {
namespace {

// The library and the forms runtime are single-threaded: one call runs at
// a time in the process. Recursive, because a waiting operation runs the
// program's own window procedures, which may call again.
std::recursive_timed_mutex callTurn;

// What the calling thread's last call left, for it alone.
thread_local std::int32_t neededSize = 0;
thread_local bool lastWaitTimedOut = false;
thread_local bool lastCallRefused = false;
thread_local tolvenar::Outcome lastOutcome = tolvenar::Outcome::Done;
// Each thread's last call's text result and each buffer it wrote back,
// whole, for a caller whose buffer was too short: running the operation
// again to get them would do it twice. Kept by thread rather than in a
// thread_local: MinGW's destructors of thread_local objects in a DLL can
// hang the process's exit.
using Outputs = std::vector<std::optional<std::u16string>>;
std::mutex lastOutputsLock;
std::map<std::thread::id, Outputs>& LastOutputs() {
  static auto* outputs = new std::map<std::thread::id, Outputs>;  // outlives every call
  return *outputs;
}
void KeepOutputs(Outputs outputs) {
  std::lock_guard<std::mutex> lock(lastOutputsLock);
  if (outputs.empty()) {
    LastOutputs().erase(std::this_thread::get_id());
  } else {
    LastOutputs()[std::this_thread::get_id()] = std::move(outputs);
  }
}

// Each thread's last outcome's reason, kept as the outputs are.
std::mutex lastReasonsLock;
std::map<std::thread::id, std::u16string>& LastReasons() {
  static auto* reasons = new std::map<std::thread::id, std::u16string>;  // outlives every call
  return *reasons;
}
void KeepOutcome(tolvenar::Outcome outcome, const std::string& reasonUtf8) {
  lastOutcome = outcome;
  std::lock_guard<std::mutex> lock(lastReasonsLock);
  if (reasonUtf8.empty()) {
    LastReasons().erase(std::this_thread::get_id());
  } else {
    LastReasons()[std::this_thread::get_id()] =
        *utf8::ToUtf16(reasonUtf8, utf8::Malformed::Replace);
  }
}

using Preparation = void (*)();
constinit Preparation firstCallPreparation = nullptr;

// The limit is the process's; it is handed to the library inside each
// call, so setting it never waits for another thread's call.
std::atomic<std::int32_t> waitLimit{tolvenar::kDefaultWaitLimitMs};
// A thread's own limit for its calls, in place of the process's (a caller
// that wants one call to wait longer or shorter); -1 for none.
thread_local std::int32_t threadWaitLimit = -1;

std::int32_t CallersWaitLimit() {
  return threadWaitLimit >= 0 ? threadWaitLimit : waitLimit.load();
}

// Waits for the turn, at most the wait limit (0: for ever). Messages sent
// to this thread's windows are handled meanwhile: the running call may be
// sending one of them and waiting for the answer.
bool TakeTurn() {
  if (callTurn.try_lock()) return true;
  const std::int32_t limit = CallersWaitLimit();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
  for (;;) {
    if (callTurn.try_lock_for(std::chrono::milliseconds(20))) return true;
    win::Msg msg;
    win::PeekMessageA(&msg, 0, 0, 0, win::PM_NOREMOVE);  // delivers sent messages
    if (limit != 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
}

std::u16string ReadText(const void* in, std::int32_t size = -1) {
  std::u16string text;
  const auto* p = static_cast<const TolvenarChar*>(in);
  if (p == nullptr) return text;
  for (std::int32_t i = 0; (size < 0 || i < size) && p[i] != 0; ++i) {
    text += static_cast<char16_t>(p[i]);
  }
  return text;
}

// Entries each ended by a NUL, the list ended by an empty entry.
std::vector<std::u16string> ReadEntries(const void* in) {
  std::vector<std::u16string> entries;
  const auto* p = static_cast<const TolvenarChar*>(in);
  if (p == nullptr) return entries;
  while (*p != 0) {
    entries.push_back(ReadText(p));
    p += entries.back().size() + 1;
  }
  return entries;
}

// Copies the units and a NUL when they fit; notes the size needed when not.
bool Write(const std::u16string& units, void* out, std::int32_t size) {
  const auto needed = static_cast<std::int32_t>(units.size() + 1);
  if (out == nullptr || size < needed) {
    neededSize = std::max(neededSize, needed);
    return false;
  }
  auto* p = static_cast<TolvenarChar*>(out);
  for (char16_t c : units) *p++ = static_cast<TolvenarChar>(c);
  *p = 0;
  return true;
}

std::u16string JoinEntries(const std::vector<std::u16string>& entries) {
  std::u16string joined;
  for (const auto& entry : entries) {
    joined += entry;
    joined += u'\0';
  }
  return joined;  // Write adds the final NUL
}

// Hidden boxes are windows, and a window answers only on the thread that
// made it: a call takes boxes of its own thread. The first thread to need
// them keeps its boxes for the process's life (unloading the last form
// would end the host's message loop); any other thread, or a nested call
// while they are in use, gets boxes for the call alone. Called with the
// turn held.
class BoxesForThisCall {
 public:
  BoxesForThisCall() {
    if (!keptOwner_) keptOwner_ = std::this_thread::get_id();
    if (*keptOwner_ == std::this_thread::get_id() && !keptInUse_) {
      if (kept_ == nullptr) kept_ = new Boxes;
      keptInUse_ = true;
      boxes_ = kept_;
    } else {
      own_ = std::make_unique<Boxes>();
      boxes_ = own_.get();
    }
  }
  ~BoxesForThisCall() {
    if (boxes_ == kept_) keptInUse_ = false;
  }
  BoxesForThisCall(const BoxesForThisCall&) = delete;
  BoxesForThisCall& operator=(const BoxesForThisCall&) = delete;
  Boxes& boxes() { return *boxes_; }

 private:
  static inline Boxes* kept_ = nullptr;
  static inline std::optional<std::thread::id> keptOwner_;
  static inline bool keptInUse_ = false;
  std::unique_ptr<Boxes> own_;
  Boxes* boxes_ = nullptr;
};

std::int64_t RunWithTurn(const Operation* op, const Arg* args, TolvenarChar* result,
                         std::int32_t resultSize);

}  // namespace

std::int32_t LastNeededSize() { return neededSize; }

std::int32_t LastOutput(std::int32_t which, TolvenarChar* buffer, std::int32_t size) {
  std::lock_guard<std::mutex> lock(lastOutputsLock);
  const auto found = LastOutputs().find(std::this_thread::get_id());
  if (found == LastOutputs().end() || which < 0 ||
      static_cast<std::size_t>(which) >= found->second.size() ||
      !found->second[static_cast<std::size_t>(which)]) {
    return -1;
  }
  const std::u16string& units = *found->second[static_cast<std::size_t>(which)];
  const auto length = static_cast<std::int32_t>(units.size());
  if (buffer == nullptr || size <= length) return length + 1;
  std::copy(units.begin(), units.end(), buffer);
  buffer[length] = 0;
  return length;
}

void SetFirstCallPreparation(void (*prepare)()) { firstCallPreparation = prepare; }
bool LastWaitTimedOut() { return lastWaitTimedOut; }
bool LastCallRefused() { return lastCallRefused; }
tolvenar::Outcome LastOutcome() { return lastOutcome; }

std::int32_t LastOutcomeReason(TolvenarChar* buffer, std::int32_t size) {
  std::u16string reason;
  {
    std::lock_guard<std::mutex> lock(lastReasonsLock);
    const auto found = LastReasons().find(std::this_thread::get_id());
    if (found != LastReasons().end()) reason = found->second;
  }
  const auto length = static_cast<std::int32_t>(reason.size());
  if (buffer == nullptr || size <= length) return length + 1;
  std::copy(reason.begin(), reason.end(), buffer);
  buffer[length] = 0;
  return length;
}

bool SetWaitLimit(std::int32_t milliseconds) {
  if (milliseconds < 0) return false;
  waitLimit = milliseconds;
  // The library has it now unless a call runs; that call's thread, or the
  // next call, hands it over.
  if (callTurn.try_lock()) {
    tolvenar::SetWaitLimit(milliseconds);
    callTurn.unlock();
  }
  return true;
}
std::int32_t GetWaitLimit() { return waitLimit; }

bool SetThreadWaitLimit(std::int32_t milliseconds) {
  if (milliseconds < -1) return false;
  threadWaitLimit = milliseconds;
  return true;
}

std::int64_t Run(const char* name, const Arg* args, TolvenarChar* result, std::int32_t resultSize) {
  neededSize = 0;
  lastWaitTimedOut = false;
  lastCallRefused = false;
  // Nothing thrown inside may cross into a caller that is not C++: it
  // ends the call as failed, with the empty result.
  const Operation* op = nullptr;
  // The empty result, as a call that could not run gives.
  const auto giveEmptyResult = [&] {
    if (op != nullptr && op->result == Result::Text && result != nullptr && resultSize > 0) {
      result[0] = 0;
    }
  };
  try {
    KeepOutputs({});
    KeepOutcome(tolvenar::Outcome::Done, {});
    std::u16string wanted(name, name + std::char_traits<char>::length(name));
    op = Library().Find(wanted);
    if (op == nullptr || op->invoke == nullptr) return 0;
    if (!TakeTurn()) {
      lastCallRefused = true;
      lastWaitTimedOut = true;
      KeepOutcome(tolvenar::Outcome::Busy, {});
      giveEmptyResult();
      return 0;
    }
    std::lock_guard<std::recursive_timed_mutex> turn(callTurn, std::adopt_lock);
    if (auto* prepare = std::exchange(firstCallPreparation, nullptr)) prepare();
    tolvenar::SetWaitLimit(CallersWaitLimit());
    try {
      return RunWithTurn(op, args, result, resultSize);
    } catch (...) {
      win::record::SetObserver({});
      throw;
    }
  } catch (const std::bad_alloc&) {
    KeepOutcome(tolvenar::Outcome::Failed, "out of memory");
  } catch (const std::exception& error) {
    KeepOutcome(tolvenar::Outcome::Failed, error.what());
  } catch (...) {
    KeepOutcome(tolvenar::Outcome::Failed, "an unknown error");
  }
  giveEmptyResult();
  return 0;
}

namespace {

std::int64_t RunWithTurn(const Operation* op, const Arg* args, TolvenarChar* result,
                         std::int32_t resultSize) {
  std::vector<Slot> slots(op->params.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Arg& arg = args[i];
    Slot& slot = slots[i];
    switch (op->params[i].kind) {
      case Kind::Text:
      case Kind::TextBoxIn: slot.text = ReadText(arg.in); break;
      case Kind::TextRef: slot.text = ReadText(arg.in, arg.size); break;
      case Kind::Int16:
      case Kind::Flag: slot.int16 = static_cast<std::int16_t>(arg.number); break;
      case Kind::Int32:
      case Kind::Int32ConstRef: slot.int32 = static_cast<std::int32_t>(arg.number); break;
      case Kind::Window: slot.window = static_cast<win::Hwnd>(arg.number); break;
      case Kind::Int16Ref:
        if (arg.in != nullptr) slot.int16 = *static_cast<const std::int16_t*>(arg.in);
        break;
      case Kind::Int32Ref:
        if (arg.in != nullptr) slot.int32 = *static_cast<const std::int32_t*>(arg.in);
        break;
      case Kind::ListIn:
      case Kind::ComboIn: slot.entries = ReadEntries(arg.in); break;
      case Kind::UInt32List:
        if (arg.in != nullptr && arg.size > 0) {
          const auto* p = static_cast<const std::uint32_t*>(arg.in);
          slot.numbers.assign(p, p + arg.size);
        }
        break;
      default: break;
    }
  }
  Value value;
  {
    BoxesForThisCall boxes;
    value = boxes.boxes().Run(*op, slots);
  }
  lastWaitTimedOut = tolvenar::LastWaitTimedOut();
  KeepOutcome(tolvenar::LastOutcome(), tolvenar::LastOutcomeReason());
  Outputs lastOutputs;
  if (op->result == Result::Text) {
    lastOutputs.emplace_back(value.text);
  } else {
    lastOutputs.emplace_back(std::nullopt);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Arg& arg = args[i];
    const Slot& slot = slots[i];
    switch (op->params[i].kind) {
      case Kind::TextRef:
      case Kind::FillTextBox:
        Write(slot.text, arg.out, arg.size);
        lastOutputs.emplace_back(slot.text);
        break;
      case Kind::FillList:
      case Kind::FillCombo:
        lastOutputs.emplace_back(JoinEntries(slot.entries));
        Write(*lastOutputs.back(), arg.out, arg.size);
        break;
      case Kind::Int16Ref:
        if (arg.out != nullptr) *static_cast<std::int16_t*>(arg.out) = slot.int16;
        break;
      case Kind::Int32Ref:
        if (arg.out != nullptr) *static_cast<std::int32_t*>(arg.out) = slot.int32;
        break;
      default: break;
    }
  }
  KeepOutputs(std::move(lastOutputs));
  if (op->result != Result::Text) return value.number;
  if (Write(value.text, result, resultSize)) {
    return static_cast<std::int64_t>(value.text.size());
  }
  return static_cast<std::int64_t>(value.text.size() + 1);
}

}  // namespace
}  // namespace frontend::dll

// The version, the wait limit and the last call's answers, for callers
// of the DLL.
#if defined(_WIN32)
#define TOLVENAR_EXPORT extern "C" __declspec(dllexport)
#define TOLVENAR_STDCALL __stdcall
#else
#define TOLVENAR_EXPORT extern "C" __attribute__((visibility("default")))
#define TOLVENAR_STDCALL
#endif

TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarGetVersion() {
  return TOLVENAR_VERSION_NUMBER;
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarSetWaitLimit(std::int32_t milliseconds) {
  return frontend::dll::SetWaitLimit(milliseconds) ? 1 : 0;
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarGetWaitLimit() {
  return frontend::dll::GetWaitLimit();
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL
TolvenarSetThreadWaitLimit(std::int32_t milliseconds) {
  return frontend::dll::SetThreadWaitLimit(milliseconds) ? 1 : 0;
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastWaitTimedOut() {
  return frontend::dll::LastWaitTimedOut() ? 1 : 0;
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastNeededSize() {
  return frontend::dll::LastNeededSize();
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastCallRefused() {
  return frontend::dll::LastCallRefused() ? 1 : 0;
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastOutcome() {
  return static_cast<std::int32_t>(frontend::dll::LastOutcome());
}
TOLVENAR_EXPORT const char* TOLVENAR_STDCALL TolvenarOutcomeName(std::int32_t outcome) {
  return tolvenar::OutcomeName(static_cast<tolvenar::Outcome>(outcome));
}
TOLVENAR_EXPORT const char* TOLVENAR_STDCALL TolvenarOutcomeSentence(std::int32_t outcome) {
  return tolvenar::OutcomeSentence(static_cast<tolvenar::Outcome>(outcome));
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastOutcomeReason(TolvenarChar* buffer,
                                                                        std::int32_t bufferSize) {
  return frontend::dll::LastOutcomeReason(buffer, bufferSize);
}
TOLVENAR_EXPORT std::int32_t TOLVENAR_STDCALL TolvenarLastOutput(std::int32_t which,
                                                                 TolvenarChar* buffer,
                                                                 std::int32_t bufferSize) {
  return frontend::dll::LastOutput(which, buffer, bufferSize);
}
