#include "platform/ansi.h"

#include "platform/win.h"

namespace ansi {

std::string FromUtf16(const std::u16string& text) {
  if (text.empty()) return {};
  const auto length = static_cast<std::int32_t>(text.size());
  const std::int32_t needed = win::WideCharToMultiByte(
      win::CP_ACP, win::WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, "?", nullptr);
  std::string result(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
  if (needed > 0) {
    win::WideCharToMultiByte(win::CP_ACP, win::WC_NO_BEST_FIT_CHARS, text.data(), length,
                             result.data(), needed, "?", nullptr);
  }
  return result;
}

std::u16string ToUtf16(const std::string& text) {
  if (text.empty()) return {};
  const auto length = static_cast<std::int32_t>(text.size());
  const std::int32_t needed =
      win::MultiByteToWideChar(win::CP_ACP, 0, text.data(), length, nullptr, 0);
  std::u16string result(static_cast<std::size_t>(needed > 0 ? needed : 0), u'\0');
  if (needed > 0) {
    win::MultiByteToWideChar(win::CP_ACP, 0, text.data(), length, result.data(), needed);
  }
  return result;
}

}  // namespace ansi
