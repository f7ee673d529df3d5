#include "files/internal/paths.h"

#include "platform/ansi.h"
#include "platform/file_rules.h"
#include "platform/utf8.h"
#include "platform/win.h"

namespace tolvenar::files_internal {

bool ToAnsiPath(const std::u16string& path, std::string& ansiPath, std::string& problem) {
  if (path.empty()) {
    problem = "no file was named";
    return false;
  }
  if (file_rules::NamesDevice(path)) {
    problem = file_rules::DeviceProblem(path);
    return false;
  }
  std::string converted = ansi::FromUtf16(path);
  if (path.find(u'\0') != std::u16string::npos || ansi::ToUtf16(converted) != path) {
    problem = "the path holds a character that the system's code page cannot name";
    return false;
  }
  ansiPath = std::move(converted);
  return true;
}

std::string LastSystemReason() {
  const win::Dword error = win::GetLastError();
  char buffer[512] = {};
  const win::Dword length =
      win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                          nullptr, error, 0, buffer, sizeof buffer);
  std::string sentence(buffer, length);
  while (!sentence.empty() &&
         (sentence.back() == '\n' || sentence.back() == '\r' || sentence.back() == ' ')) {
    sentence.pop_back();
  }
  if (sentence.empty()) {
    return std::string("the system refused it (error ").append(std::to_string(error)).append(")");
  }
  return utf8::FromUtf16(ansi::ToUtf16(sentence));
}

void MarkFileError(const std::string& reason) { outcome::Mark(Outcome::FileError, reason); }

}  // namespace tolvenar::files_internal
