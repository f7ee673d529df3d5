// The call record: what the application thread's code asked of the window
// system, in order, for tests that hold an operation's messages against
// the steps it must take.
#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/sim/desktop.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __asan_address_is_poisoned(void const volatile* addr);
extern "C" void* __asan_get_current_fake_stack();
extern "C" void* __asan_addr_is_in_fake_stack(void* fake_stack, void* addr,
                                              void** beg, void** end);
#endif

namespace win::sim {
namespace {

using record::FillsBuffer;
using record::IsMessageRoutine;
using record::TakesText;

using detail::State;

// Whether p lies on this OS thread's stack: the only place the library
// keeps the cells whose address it passes.
bool OnThisStack(const void* p) {
#if defined(__SANITIZE_ADDRESS__)
  if (void* fake = __asan_get_current_fake_stack()) {
    if (__asan_addr_is_in_fake_stack(fake, const_cast<void*>(p), nullptr,
                                     nullptr) != nullptr) {
      return true;
    }
  }
#endif
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return false;
  void* base = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attr, &base, &size);
  pthread_attr_destroy(&attr);
  const auto* low = static_cast<const char*>(base);
  const auto* at = static_cast<const char*>(p);
  return at >= low && at + 4 <= low + size;
}

ParamKind Classify(Uint message, LParam lParam, std::string& text) {
  if (lParam == 0) return ParamKind::Value;
  if (TakesText(message)) {
    text = reinterpret_cast<const char*>(lParam);
    return ParamKind::Text;
  }
  if (FillsBuffer(message)) return ParamKind::Buffer;
  const auto* cell = reinterpret_cast<const unsigned char*>(lParam);
  if (!OnThisStack(cell) || cell[0] != 0 || cell[1] != 0) {
    return ParamKind::Value;
  }
#if defined(__SANITIZE_ADDRESS__)
  // A 16-bit cell is followed by the sanitizer's red zone.
  if (__asan_address_is_poisoned(cell + 2) != 0) return ParamKind::ZeroCell16;
#endif
  return cell[2] == 0 && cell[3] == 0 ? ParamKind::ZeroCell32
                                      : ParamKind::ZeroCell16;
}

}  // namespace

void StartCallRecord() {
  State().calls.clear();
  State().recording = true;
}

void StopCallRecord() { State().recording = false; }

const std::vector<Call>& RecordedCalls() { return State().calls; }

std::string MessageName(Uint message) { return record::MessageName(message); }

std::string Describe(const Call& call) { return record::Describe(call); }

}  // namespace win::sim

namespace win::sim::detail {

SystemCall::SystemCall(const char* routine, Hwnd window, Uint message,
                       WParam wParam, LParam lParam) {
  auto& desktop = State();
  const bool outermost = desktop.systemDepth++ == 0;
  const auto& observer = record::CurrentObserver();
  if (routine == nullptr || !(desktop.recording || observer) || !outermost ||
      desktop.current != ApplicationThread()) {
    return;
  }
  Call call;
  call.routine = routine;
  call.window = window;
  if (const Window* target = Find(window)) {
    call.className = target->cls->name;
    call.caption = target->text;
  }
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  if (IsMessageRoutine(call.routine)) {
    call.lParamKind = Classify(message, lParam, call.text);
  }
  if (observer) {
    // These routines note their text or place next; the observer hears
    // of them then.
    const bool notes = call.routine == "SetWindowTextA" ||
                       call.routine == "SetWindowPos" || call.routine == "MoveWindow";
    if (notes) {
      heldForObserver_ = std::make_unique<Call>(call);
    } else {
      observer(call);
    }
  }
  if (!desktop.recording) return;
  desktop.calls.push_back(std::move(call));
  recorded_ = true;
}

SystemCall::~SystemCall() { --State().systemDepth; }

void SystemCall::Note(std::string text) {
  if (heldForObserver_) {
    heldForObserver_->text = text;
    if (const auto& observer = record::CurrentObserver()) observer(*heldForObserver_);
    heldForObserver_.reset();
  }
  if (recorded_) State().calls.back().text = std::move(text);
}

LResult CallProc(WndProc proc, Hwnd hwnd, Uint message, WParam wParam,
                 LParam lParam) {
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
