// Settings files.
//
// A settings file keeps the profile format that Windows' own routines read
// back. A file whose every text the ANSI code page holds stays an ANSI
// file, written by the ANSI routine byte for byte as ever. A value, key or
// section that the code page cannot hold turns the file into the form
// Windows reads as Unicode: UTF-16LE after its byte order mark (Windows
// reads a UTF-8 file in the code page). The wide routines then keep it in
// that form, and reads always go through them, so every character comes
// back.
//
// A write is whole or not at all: the profile routine edits a copy beside
// the file, which is flushed and then moved into the file's place, so a
// write that fails or is killed leaves the old file as it was.
#include <algorithm>

#include "files/files.h"
#include "files/internal/paths.h"
#include "platform/ansi.h"
#include "platform/win.h"
#include "text/lower_case.h"
#include "text/upper_case.h"

namespace tolvenar {
namespace {

using files_internal::Guarded;

constexpr win::Dword kValueBuffer = 750;  // 749 characters and the NUL
constexpr char kUtf16Mark[] = "\xFF\xFE";

bool HasLineBreakOrNul(const std::u16string& text) {
  return text.find_first_of(std::u16string(u"\r\n\0", 3)) != std::u16string::npos;
}

// The profile routines trim names of spaces and tabs.
std::u16string Trimmed(const std::u16string& name) {
  const std::size_t first = name.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  return name.substr(first, name.find_last_not_of(u" \t") - first + 1);
}

// Whether the profile file would hold exactly this section, key and value:
// a line break would start further lines, a "]" end the section's name
// early, an "=" end the key early, and a key beginning with "[" read back
// as a section.
bool CanBeStored(const std::u16string& section, const std::u16string& key,
                 const std::u16string& value) {
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
    return false;
  }
  const std::u16string name = Trimmed(section);
  const std::u16string keyName = Trimmed(key);
  return !name.empty() && name.find(u']') == std::u16string::npos && !keyName.empty() &&
         keyName.front() != u'[' && keyName.find(u'=') == std::u16string::npos;
}

bool FitsTheCodePage(const std::u16string& text) { return ansi::RoundTrip(text) == text; }

// The file the profile routines mean: a name without a folder is in the
// Windows folder.
bool ProfileFile(const std::string& fileName, std::string& path) {
  if (fileName.find_first_of("/\\") != std::string::npos) {
    path = fileName;
    return true;
  }
  char folder[260] = {};
  const win::Uint length = win::GetWindowsDirectoryA(folder, sizeof folder);
  if (length == 0) {
    files_internal::MarkFileError(files_internal::LastSystemReason());
    return false;
  }
  const std::string windows(folder, length);
  const char separator =
      windows.find('\\') == std::string::npos && windows.find('/') != std::string::npos ? '/'
                                                                                        : '\\';
  path = windows + separator + fileName;
  return true;
}

// The file's present bytes: none for a file not made yet.
bool PresentBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (win::GetFileAttributesA(path.c_str()) == win::INVALID_FILE_ATTRIBUTES) return true;
  return files_internal::ReadWholeFile(path, bytes);
}

// The bytes of an ANSI profile as a UTF-16LE one, its mark first.
std::string AsUtf16File(const std::string& ansiBytes) {
  std::string bytes(kUtf16Mark);
  for (const char16_t unit : ansi::ToUtf16(ansiBytes)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace

void WriteSetting(const std::u16string& section, const std::u16string& key,
                  const std::u16string& value, const std::u16string& fileName) {
  Guarded([&] {
    std::string file, problem;
    if (!files_internal::ToAnsiPath(fileName, file, problem)) {
      files_internal::MarkFileError(problem);
      return;
    }
    const std::u16string upperKey = UpperCase(key);
    if (!CanBeStored(section, upperKey, value)) {
      files_internal::MarkFileError(
          "the setting is not written: a line break or NUL, a \"]\" in the section, an \"=\" "
          "in the key or a key that begins with \"[\" would change other settings, and a "
          "section or key may not be empty");
      return;
    }
    std::string path, bytes;
    if (!ProfileFile(file, path) || !PresentBytes(path, bytes)) return;
    const bool unicodeFile = bytes.rfind(kUtf16Mark, 0) == 0;
    const bool wide = unicodeFile || !FitsTheCodePage(section) || !FitsTheCodePage(upperKey) ||
                      !FitsTheCodePage(value);
    if (wide && !unicodeFile) bytes = AsUtf16File(bytes);
    files_internal::ReplaceFile(path, bytes, [&](const std::string& temporary) {
      const bool written =
          wide ? win::WritePrivateProfileStringW(section.c_str(), upperKey.c_str(), value.c_str(),
                                                 ansi::ToUtf16(temporary).c_str()) != 0
               : win::WritePrivateProfileStringA(
                     ansi::FromUtf16(section).c_str(), ansi::FromUtf16(upperKey).c_str(),
                     ansi::FromUtf16(value).c_str(), temporary.c_str()) != 0;
      if (!written) files_internal::MarkFileError(files_internal::LastSystemReason());
      return written;
    });
  });
}

std::u16string ReadSetting(const std::u16string& section, std::u16string& key,
                           const std::u16string& fileName) {
  key = LowerCase(key);
  return Guarded([&] {
    std::string file, problem;
    if (!files_internal::ToAnsiPath(fileName, file, problem)) {
      files_internal::MarkFileError(problem);
      return std::u16string();
    }
    std::u16string buffer(kValueBuffer, u'\0');
    const win::Dword count = win::GetPrivateProfileStringW(
        section.c_str(), key.c_str(), u"", buffer.data(), kValueBuffer, fileName.c_str());
    buffer.resize(std::min<win::Dword>(count, kValueBuffer - 1));
    return buffer;
  });
}

}  // namespace tolvenar
