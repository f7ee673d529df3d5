#include "client/input_turn.h"

namespace tolvenar::input_turn {

Turn::Turn(const char* input) : mutex_(win::CreateMutexA(input)) {
  if (mutex_ == 0) return;
  const win::Dword waited = win::WaitForSingleObject(mutex_, kWaitMs);
  // Abandoned: its last owner ended mid-turn; the turn is ours now.
  owned_ = waited == win::WAIT_OBJECT_0 || waited == win::WAIT_ABANDONED;
}

Turn::~Turn() {
  if (owned_) win::ReleaseMutex(mutex_);
  if (mutex_ != 0) win::CloseHandle(mutex_);
}

}  // namespace tolvenar::input_turn
