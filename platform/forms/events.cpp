// The event-processing step and the message loop.
#include "platform/forms/forms.h"
#include "platform/forms/internal/runtime.h"

namespace forms {
namespace {

bool ending = false;
WaiterPass* innermostPass = nullptr;

// True when something was handled or the quit message came, which tells DoEventsWithin that it
// need not wait.
bool PumpPending() {
  bool any = false;
  win::Msg msg;
  while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE) != 0) {
    if (msg.message == win::WM_QUIT) {
      // The quit message has been taken off the queue here, so Run() will not receive it; this
      // flag is what ends its loop.
      ending = true;
      return true;
    }
    any = true;
    win::TranslateMessage(&msg);
    win::DispatchMessageA(&msg);
  }
  return any;
}

}  // namespace

namespace runtime {

void EndApplication() {
  ending = true;
  win::PostQuitMessage(0);
}

}  // namespace runtime

// Passes form a stack through outer_, so they must end in the reverse order of their start. Steps
// of an inner pass count for the outer too: 2 of its own and 3 inside make 5.
WaiterPass::WaiterPass() : outer_(innermostPass) { innermostPass = this; }

WaiterPass::~WaiterPass() {
  innermostPass = outer_;
  if (outer_ != nullptr) outer_->steps_ += steps_;
}

void DoEventsWithin(std::uint32_t maxWaitMs) {
  if (innermostPass != nullptr) ++innermostPass->steps_;
  if (PumpPending()) return;
  if (!runtime::WaitForNextEvent(maxWaitMs)) return;
  PumpPending();
}

// Inside a waiter's pass the waiter has done the waiting already.
void DoEvents() { DoEventsWithin(innermostPass != nullptr ? 0 : kIdleWaitMs); }

bool Ending() { return ending; }

void BeginApplication() { ending = false; }

int Run() {
  while (!ending) {
    win::Msg msg;
    // 0 means the quit message and -1 an error; either ends the loop.
    if (win::GetMessageA(&msg, 0, 0, 0) <= 0) {
      ending = true;
      break;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace forms
