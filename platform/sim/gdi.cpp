// Painting on the simulated desktop draws nothing: nothing on it is ever
// looked at as pixels. The calls succeed so that painting code runs.
#include "platform/sim/internal/desktop.h"

namespace win {

Handle BeginPaint(Hwnd hwnd, PaintStruct* paint) {
  if (paint == nullptr || sim::detail::Find(hwnd) == nullptr) return 0;
  *paint = PaintStruct{};
  paint->hdc = 0x2000;
  GetClientRect(hwnd, &paint->paint);
  return paint->hdc;
}

Bool EndPaint(Hwnd /*hwnd*/, const PaintStruct* /*paint*/) { return 1; }
Bool InvalidateRect(Hwnd hwnd, const Rect* /*rect*/, Bool /*erase*/) {
  return sim::detail::Find(hwnd) != nullptr ? 1 : 0;
}
std::int32_t FillRect(Handle /*hdc*/, const Rect* /*rect*/, Handle /*brush*/) { return 1; }
Handle CreateSolidBrush(ColorRef /*color*/) { return sim::detail::State().nextBrush++; }
Bool DeleteObject(Handle object) { return object != 0 ? 1 : 0; }
ColorRef SetTextColor(Handle /*hdc*/, ColorRef /*color*/) { return 0; }
ColorRef SetBkColor(Handle /*hdc*/, ColorRef /*color*/) { return 0; }
std::int32_t SetBkMode(Handle /*hdc*/, std::int32_t /*mode*/) { return OPAQUE; }
std::int32_t DrawTextA(Handle /*hdc*/, const char* /*text*/, std::int32_t /*count*/, Rect* /*rect*/,
                       Uint /*format*/) {
  return 16;
}
Handle LoadCursorA(Handle /*instance*/, std::uintptr_t id) { return static_cast<Handle>(id); }
Handle LoadIconA(Handle /*instance*/, std::uintptr_t id) { return static_cast<Handle>(id); }

}  // namespace win
