// Reporting the application's window-system calls to the call record's
// observer (platform/call_record.h), when one is set.
#pragma once

#include "platform/win.h"

namespace win::native {

void Observe(const char* routine, Hwnd window, Uint message = 0, WParam wParam = 0,
             LParam lParam = 0, const char* text = nullptr);

}  // namespace win::native
