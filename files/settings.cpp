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

bool HasLineBreakOrNul(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The profile routines trim names of spaces and tabs.
std::string Trimmed(const std::string& name) {
  const std::size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

// Whether the profile file would hold exactly this section, key and value:
// a line break would start further lines, a "]" end the section's name
// early, an "=" end the key early, and a key beginning with "[" read back
// as a section. Judged on the texts as they reach the file.
bool CanBeStored(const std::string& section, const std::string& key,
                 const std::string& value) {
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) ||
      HasLineBreakOrNul(value)) {
    return false;
  }
  const std::string name = Trimmed(section);
  const std::string keyName = Trimmed(key);
  return !name.empty() && name.find(']') == std::string::npos &&
         !keyName.empty() && keyName.front() != '[' &&
         keyName.find('=') == std::string::npos;
}

}  // namespace

void WriteSetting(const std::u16string& section, const std::u16string& key,
                  const std::u16string& value, const std::u16string& fileName) {
  std::string file;
  if (!files_internal::ToAnsiPath(fileName, file)) return;
  const std::string ansiSection = ansi::FromUtf16(section);
  const std::string ansiKey = ansi::FromUtf16(UpperCase(key));
  const std::string ansiValue = ansi::FromUtf16(value);
  if (!CanBeStored(ansiSection, ansiKey, ansiValue)) return;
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
