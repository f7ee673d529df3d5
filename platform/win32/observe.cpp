// The win32 half of the call record: what the sim keeps for tests, told to
// an observer as the calls are made. Only the outermost call of this
// thread is reported, as on the simulated desktop.
#include "platform/win32/native.h"
#include "platform/win32/observe.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/call_record.h"

namespace win::native {
namespace {

thread_local int depth = 0;

// Whether p lies in a caller's frame on this thread's stack: above this
// frame (the stack grows down) and within the stack's usual reservation.
__attribute__((noinline)) bool OnThisStack(const void* p) {
  volatile char here = 0;
  const auto low = reinterpret_cast<std::uintptr_t>(&here);
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  return at > low && at - low < (std::uintptr_t{1} << 20);
}

record::ParamKind Classify(Uint message, LParam lParam, std::string& text) {
  if (lParam == 0) return record::ParamKind::Value;
  if (record::TakesText(message)) {
    text = reinterpret_cast<const char*>(lParam);
    return record::ParamKind::Text;
  }
  if (record::FillsBuffer(message)) return record::ParamKind::Buffer;
  const auto* cell = reinterpret_cast<const unsigned char*>(lParam);
  if (!OnThisStack(cell) || cell[0] != 0 || cell[1] != 0) {
    return record::ParamKind::Value;
  }
  return cell[2] == 0 && cell[3] == 0 ? record::ParamKind::ZeroCell32
                                      : record::ParamKind::ZeroCell16;
}

}  // namespace

void Observe(const char* routine, Hwnd window, Uint message, WParam wParam,
             LParam lParam, const char* text) {
  const auto& observer = record::CurrentObserver();
  if (!observer || depth != 0) return;
  ++depth;
  record::Call call;
  call.routine = routine;
  call.window = window;
  if (window != 0 && ::IsWindow(Wnd(window))) {
    char buffer[256] = {};
    ::GetClassNameA(Wnd(window), buffer, sizeof buffer);
    call.className = buffer;
    char caption[512] = {};
    ::GetWindowTextA(Wnd(window), caption, sizeof caption);
    call.caption = caption;
  }
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  if (record::IsMessageRoutine(call.routine)) {
    call.lParamKind = Classify(message, lParam, call.text);
  } else if (text != nullptr) {
    call.text = text;
  }
  observer(call);
  --depth;
}

}  // namespace win::native
