#include "platform/sim/window_description.h"

#include "platform/sim/internal/desktop.h"

namespace win::sim {

std::optional<WindowDescription> DescriptionOf(Hwnd window) {
  const detail::Window* made = detail::Find(window);
  if (made == nullptr) return std::nullopt;
  return WindowDescription{made->cls->name, made->text, made->style, made->exStyle,
                           made->parent,    made->id,   made->rect};
}

}  // namespace win::sim
