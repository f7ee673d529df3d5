/*
 * Accepts a path only if converting it to ANSI and back returns the same text, and otherwise
 * leaves ansiPath untouched.
 */
#include "files/paths.h"

#include "platform/ansi.h"

namespace tolvenar::files_internal {

bool ToAnsiPath(const std::u16string& path, std::string& ansiPath) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
  std::string converted = ansi::FromUtf16(path);
  if (ansi::ToUtf16(converted) != path) return false;
  ansiPath = std::move(converted);
  return true;
}

}  // namespace tolvenar::files_internal
