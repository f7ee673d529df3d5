#include "platform/bounded_send.h"

namespace win::bounded_send {
namespace {

Dword limitMs = kDefaultLimitMs;

}  // namespace

void SetLimit(Dword milliseconds) { limitMs = milliseconds; }

Dword Limit() { return limitMs; }

}  // namespace win::bounded_send
