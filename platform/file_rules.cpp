#include "platform/file_rules.h"

#include <array>

#include "platform/utf8.h"

namespace file_rules {
namespace {

char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The last part of a path: after its last slash, backslash or drive colon.
std::u16string LastPart(const std::u16string& path) {
  const std::size_t cut = path.find_last_of(u"/\\");
  std::u16string part = cut == std::u16string::npos ? path : path.substr(cut + 1);
  if (part.size() >= 2 && part[1] == u':' && cut == std::u16string::npos) part.erase(0, 2);
  return part;
}

// The name Windows takes the device from: up to the first dot or colon,
// without the spaces before it ("nul .txt", "COM1:").
std::u16string DeviceStem(const std::u16string& part) {
  std::u16string stem = part.substr(0, part.find_first_of(u".:"));
  while (!stem.empty() && stem.back() == u' ') stem.pop_back();
  for (char16_t& c : stem) c = AsciiLower(c);
  return stem;
}

bool IsPortDigit(char16_t c) {
  return (c >= u'1' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

bool IsSlash(char16_t c) { return c == u'/' || c == u'\\'; }

// "\\.\X" is the system's device namespace (ports, pipes, disks, volumes);
// "\\?\X" reaches it too, unless X is a drive ("C:\..."), "UNC\..." or a
// volume's file ("Volume{...}\...").
bool InDeviceNamespace(const std::u16string& path) {
  if (path.size() < 4 || !IsSlash(path[0]) || !IsSlash(path[1]) || !IsSlash(path[3])) {
    return false;
  }
  if (path[2] == u'.') return true;
  if (path[2] != u'?') return false;
  const std::u16string rest = path.substr(4);
  const bool drive = rest.size() >= 2 && rest[1] == u':' &&
                     ((rest[0] >= u'a' && rest[0] <= u'z') || (rest[0] >= u'A' && rest[0] <= u'Z'));
  std::u16string lower = rest;
  for (char16_t& c : lower) c = AsciiLower(c);
  const bool unc = lower.size() >= 4 && lower.compare(0, 3, u"unc") == 0 && IsSlash(lower[3]);
  const std::size_t volumeEnd = lower.find(u'}');
  const bool volumeFile = lower.compare(0, 7, u"volume{") == 0 &&
                          volumeEnd != std::u16string::npos && volumeEnd + 2 < lower.size() &&
                          IsSlash(lower[volumeEnd + 1]);
  return !drive && !unc && !volumeFile;
}

}  // namespace

std::string ReadLimitProblem() {
  return std::string("it holds more than ")
      .append(std::to_string(kReadLimit / (1024 * 1024)))
      .append(" MB, the most Tolvenar reads from one file");
}

bool NamesDevice(const std::u16string& path) {
  if (InDeviceNamespace(path)) return true;
  const std::u16string stem = DeviceStem(LastPart(path));
  static const std::array<std::u16string, 4> kDevices = {u"con", u"prn", u"aux", u"nul"};
  for (const auto& device : kDevices) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.compare(0, 3, u"com") == 0 || stem.compare(0, 3, u"lpt") == 0) &&
         IsPortDigit(stem[3]);
}

std::string DeviceProblem(const std::u16string& path) {
  std::string problem(1, '"');
  if (InDeviceNamespace(path)) {
    problem.append(utf8::FromUtf16(path));
    problem.append("\" is in the system's device namespace (\\\\.\\), not the name of a file");
    return problem;
  }
  problem.append(utf8::FromUtf16(LastPart(path)));
  problem.append(
      "\" is the name of a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), not of "
      "a file");
  return problem;
}

}  // namespace file_rules
