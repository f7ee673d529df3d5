// The call record: what the application thread's code asked of the window
// system, in order, for tests that hold an operation's messages against
// the steps it must take.
#include "platform/sim/call_times.h"
#include "platform/sim/internal/desktop.h"

namespace win::sim {

using detail::State;

namespace {
LongestCall& Longest() {
  static LongestCall longest;
  return longest;
}
}  // namespace

const LongestCall& LongestRecordedCall() { return Longest(); }

void StartCallRecord() {
  State().calls.clear();
  Longest() = {};
  State().recording = true;
}

void StopCallRecord() { State().recording = false; }

const std::vector<Call>& RecordedCalls() { return State().calls; }

// Counting starts afresh here, and from 1: with n = 1 the hook runs before the very next recorded
// call. With n = 0 it does not run.
void BeforeRecordedCall(std::size_t n, std::function<void(const Call&)> fn) {
  auto& desktop = State();
  desktop.beforeRecordedCall = std::move(fn);
  desktop.beforeRecordedCallAt = n;
  desktop.recordedSeen = 0;
}

std::size_t RecordedCallsSeen() { return State().recordedSeen; }

std::string MessageName(Uint message) { return record::MessageName(message); }

std::string Describe(const Call& call) { return record::Describe(call); }

}  // namespace win::sim

namespace win::sim::detail {

SystemCall::SystemCall(const char* routine, Hwnd window, Uint message, WParam wParam, LParam lParam,
                       std::string text) {
  auto& desktop = State();
  const bool outermost = desktop.systemDepth++ == 0;
  const auto& observer = record::CurrentObserver();
  if (!(desktop.recording || observer) || !outermost || desktop.current != ApplicationThread() ||
      !record::IsRecorded(routine)) {
    return;
  }
  Call call;
  call.routine = routine;
  call.window = window;
  if (const Window* target = Find(window)) {
    call.className = target->cls->name;
    call.caption = AnsiText(*target);
  }
  if (++desktop.recordedSeen == desktop.beforeRecordedCallAt && desktop.beforeRecordedCall) {
    const auto hook = std::move(desktop.beforeRecordedCall);
    desktop.beforeRecordedCall = {};
    Call preview = call;
    preview.message = message;
    preview.wParam = wParam;
    preview.lParam = lParam;
    preview.text = text;
    hook(preview);
    // The call goes on against the desktop as the hook left it.
    const Window* target = Find(window);
    call.className = target != nullptr ? target->cls->name : "";
    call.caption = target != nullptr ? AnsiText(*target) : "";
  }
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  call.text = std::move(text);
  if (record::IsMessageRoutine(call.routine)) {
    call.lParamKind =
        record::ClassifyLParam(message, lParam, call.text, call.routine == "SendMessageW");
  }
  if (observer) observer(call);
  if (desktop.recording) {
    recordIndex_ = desktop.calls.size();
    startMs_ = desktop.nowMs;
    desktop.calls.push_back(std::move(call));
  }
}

SystemCall::~SystemCall() {
  auto& desktop = State();
  --desktop.systemDepth;
  if (recordIndex_ >= desktop.calls.size() || desktop.nowMs < startMs_) return;
  const std::uint64_t ms = desktop.nowMs - startMs_;
  if (ms > Longest().ms) Longest() = {ms, record::Describe(desktop.calls[recordIndex_])};
}

LResult CallProc(WndProc proc, Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  if (proc == nullptr) return 0;
  auto& desktop = State();
  for (WndProc system : desktop.systemProcs) {
    if (system == proc) return proc(hwnd, message, wParam, lParam);
  }
  // A caller's procedure: its own calls are the caller's again.
  struct CallerCode {
    int saved = State().systemDepth;
    CallerCode() { State().systemDepth = 0; }
    ~CallerCode() { State().systemDepth = saved; }
  } callerCode;
  return proc(hwnd, message, wParam, lParam);
}

}  // namespace win::sim::detail
