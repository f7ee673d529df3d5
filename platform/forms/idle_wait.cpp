#include "platform/forms/internal/runtime.h"

namespace forms::runtime {

bool WaitForNextEvent(std::uint32_t maxWaitMs) {
  win::MsgWaitForMultipleObjects(0, nullptr, 0, maxWaitMs, win::QS_ALLINPUT);
  return true;
}

}  // namespace forms::runtime
