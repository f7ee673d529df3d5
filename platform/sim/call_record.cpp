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

// Messages whose lParam is a text the receiver reads, or a buffer it fills.
bool TakesText(Uint message) {
  switch (message) {
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
      return true;
    default:
      return false;
  }
}

bool FillsBuffer(Uint message) {
  return message == WM_GETTEXT || message == LB_GETTEXT ||
         message == CB_GETLBTEXT;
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

bool IsMessageRoutine(const std::string& routine) {
  return routine == "SendMessageA" || routine == "PostMessageA";
}

}  // namespace

void StartCallRecord() {
  State().calls.clear();
  State().recording = true;
}

void StopCallRecord() { State().recording = false; }

const std::vector<Call>& RecordedCalls() { return State().calls; }

std::string MessageName(Uint message) {
  static const std::map<Uint, const char*> names = {
      {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"},
      {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_CLOSE, "WM_CLOSE"},
      {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"}, {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {LB_ADDSTRING, "LB_ADDSTRING"}, {LB_DELETESTRING, "LB_DELETESTRING"},
      {LB_RESETCONTENT, "LB_RESETCONTENT"}, {LB_SETSEL, "LB_SETSEL"},
      {LB_SETCURSEL, "LB_SETCURSEL"}, {LB_GETCURSEL, "LB_GETCURSEL"},
      {LB_GETTEXT, "LB_GETTEXT"}, {LB_GETTEXTLEN, "LB_GETTEXTLEN"},
      {LB_GETCOUNT, "LB_GETCOUNT"}, {LB_GETITEMDATA, "LB_GETITEMDATA"},
      {CB_ADDSTRING, "CB_ADDSTRING"}, {CB_GETCOUNT, "CB_GETCOUNT"},
      {CB_GETLBTEXT, "CB_GETLBTEXT"}, {CB_GETLBTEXTLEN, "CB_GETLBTEXTLEN"},
      {CB_SETCURSEL, "CB_SETCURSEL"}, {CB_RESETCONTENT, "CB_RESETCONTENT"},
      {BM_GETCHECK, "BM_GETCHECK"}, {BM_SETCHECK, "BM_SETCHECK"},
      {BM_CLICK, "BM_CLICK"}, {EM_REPLACESEL, "EM_REPLACESEL"},
  };
  const auto it = names.find(message);
  if (it != names.end()) return it->second;
  char number[16];
  std::snprintf(number, sizeof number, "0x%04X", message);
  return number;
}

std::string Describe(const Call& call) {
  std::string line = call.routine + " " + call.className + " \"" +
                     call.caption + "\"";
  if (IsMessageRoutine(call.routine)) {
    line += " " + MessageName(call.message);
  }
  line += " " + std::to_string(call.wParam);
  switch (call.lParamKind) {
    case ParamKind::Value: line += " " + std::to_string(call.lParam); break;
    case ParamKind::ZeroCell16: line += " zero16"; break;
    case ParamKind::ZeroCell32: line += " zero32"; break;
    case ParamKind::Text: line += " text"; break;
    case ParamKind::Buffer: line += " buffer"; break;
  }
  if (!call.text.empty() || call.lParamKind == ParamKind::Text) {
    line += " \"" + call.text + "\"";
  }
  return line;
}

}  // namespace win::sim

namespace win::sim::detail {

SystemCall::SystemCall(const char* routine, Hwnd window, Uint message,
                       WParam wParam, LParam lParam) {
  auto& desktop = State();
  const bool outermost = desktop.systemDepth++ == 0;
  if (routine == nullptr || !desktop.recording || !outermost ||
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
  desktop.calls.push_back(std::move(call));
  recorded_ = true;
}

SystemCall::~SystemCall() { --State().systemDepth; }

void SystemCall::Note(std::string text) {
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
