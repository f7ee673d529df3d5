#include <algorithm>

#include "files/files.h"
#include "files/paths.h"
#include "platform/ansi.h"
#include "platform/win.h"
#include "text/lower_case.h"
#include "text/upper_case.h"

namespace tolvenar {
namespace {

constexpr win::Dword kValueBuffer = 750;  // 749 characters and the NUL

}  // namespace

void WriteSetting(const std::u16string& section, const std::u16string& key,
                  const std::u16string& value, const std::u16string& fileName) {
  std::string file;
  if (!files_internal::ToAnsiPath(fileName, file)) return;
  const std::string ansiSection = ansi::FromUtf16(section);
  const std::string ansiKey = ansi::FromUtf16(UpperCase(key));
  const std::string ansiValue = ansi::FromUtf16(value);
  // A write the file system refuses leaves nothing written; nothing to
  // report.
  win::WritePrivateProfileStringA(ansiSection.c_str(), ansiKey.c_str(),
                                  ansiValue.c_str(), file.c_str());
}

std::u16string ReadSetting(const std::u16string& section, std::u16string& key,
                           const std::u16string& fileName) {
  key = LowerCase(key);
  std::string file;
  if (!files_internal::ToAnsiPath(fileName, file)) return {};
  const std::string ansiSection = ansi::FromUtf16(section);
  const std::string ansiKey = ansi::FromUtf16(key);
  std::string buffer(kValueBuffer, '\0');
  const win::Dword count =
      win::GetPrivateProfileStringA(ansiSection.c_str(), ansiKey.c_str(), "",
                                    buffer.data(), kValueBuffer, file.c_str());
  buffer.resize(std::min<win::Dword>(count, kValueBuffer - 1));
  return ansi::ToUtf16(buffer);
}

}  // namespace tolvenar
