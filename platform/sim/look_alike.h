// Windows of another program under the client's own class names. On
// Windows a class belongs to the process that registered it, so another
// program may have its own "AOL Frame25" or "RICHCNTL"; the simulated
// desktop keeps one table of classes, so such a window is made here apart
// from it. The fault sweep's bystander uses these to look like the client.
#pragma once

#include "platform/win.h"

namespace win::sim {

// A window of the current thread whose class reads as `className` to every
// lookup and to GetClassNameA, and that behaves as DefWindowProcA does.
// Whatever class of that name the desktop has is left untouched. 0 when
// the parent is given and gone.
Hwnd CreateLookAlikeWindow(const char* className, const char* caption, Dword style, Hwnd parent);

}  // namespace win::sim
