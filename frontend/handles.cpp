#include "frontend/handles.h"

#include "frontend/text.h"
#include "snapshot/snapshot_format.h"

namespace frontend {

std::optional<win::Hwnd> ParseWindowHandle(const std::string& text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::string digits = text.substr(2);
    // Eight digits reach at most FFFFFFFF, so stoul below can neither overflow nor throw.
    if (digits.size() > 8 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      return std::nullopt;
    }
    return static_cast<win::Hwnd>(std::stoul(digits, nullptr, 16));
  }
  const auto value = ParseInteger(text, 0, UINT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<win::Hwnd>(*value);
}

std::string HandleText(win::Hwnd window) { return snapshot::Hex(window); }

}  // namespace frontend
