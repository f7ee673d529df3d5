// The win32 half of the call record: what the sim keeps for tests, told to
// an observer as the calls are made. Only the outermost call of this
// thread is reported, as on the simulated desktop.
#include "platform/win32/internal/observe.h"
#include "platform/win32/internal/native.h"

#include <string>

#include "platform/call_record.h"

namespace win::native {
namespace {

thread_local int depth = 0;

}  // namespace

void Observe(const char* routine, Hwnd window, Uint message, WParam wParam, LParam lParam,
             const char* text) {
  const auto& observer = record::CurrentObserver();
  if (!observer || depth != 0 || !record::IsRecorded(routine)) return;
  ++depth;
  record::Call call;
  call.routine = routine;
  call.window = window;
  if (window != 0 && ::IsWindow(Wnd(window))) {
    char buffer[256] = {};
    ::GetClassNameA(Wnd(window), buffer, sizeof buffer);
    call.className = buffer;
    // The text as WM_GETTEXT gives it, as the simulated desktop shows it:
    // another process's edit keeps its text apart from the caption that
    // GetWindowTextA reads. A window that does not answer soon has none.
    char caption[512] = {};
    DWORD_PTR copied = 0;
    if (::SendMessageTimeoutA(Wnd(window), WM_GETTEXT, sizeof caption,
                              reinterpret_cast<LPARAM>(caption), SMTO_ABORTIFHUNG, 200,
                              &copied) == 0) {
      caption[0] = '\0';
    }
    caption[sizeof caption - 1] = '\0';
    call.caption = caption;
  }
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  if (text != nullptr) call.text = text;
  if (record::IsMessageRoutine(call.routine)) {
    call.lParamKind =
        record::ClassifyLParam(message, lParam, call.text, call.routine == "SendMessageW");
  }
  observer(call);
  --depth;
}

}  // namespace win::native
