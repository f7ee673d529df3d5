/*
 * Turns the ANSI paths that simulated programs use into paths of the host's file system, where
 * names may differ in case. HostPath walks a path part by part and looks through folders for a
 * name that matches once both are folded by FoldCase. The length check works on the resulting
 * path, turned back into the code page.
 */
#include "platform/sim/internal/host_paths.h"

#include <algorithm>
#include <system_error>

#include "platform/ansi.h"

namespace win::sim::detail {

namespace fs = std::filesystem;

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
  // À to Þ, but not the multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  // These lie outside Latin-1, so the fixed distance of 0x20 does not hold for them.
  switch (c) {
    case 0x0160: return 0x0161;  // Š
    case 0x0152: return 0x0153;  // Œ
    case 0x017D: return 0x017E;  // Ž
    case 0x0178: return 0x00FF;  // Ÿ
    default: return c;
  }
}

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return SameIgnoringCase(ansi::ToUtf16(a), ansi::ToUtf16(b));
}

fs::path HostPath(const char* ansiPath) {
  const fs::path given(ansi::ToUtf16(ansiPath));
  std::error_code error;
  // A path that exists as spelled is returned untouched, with no folder searched.
  if (fs::exists(given, error)) return given;
  fs::path resolved;
  bool found = true;
  for (const fs::path& part : given) {
    // After the first miss there is no folder left to search, so the remaining parts are only
    // appended.
    if (!found || part == part.root_path() || part == "." || part == ".." || part.empty()) {
      resolved /= part;
      continue;
    }
    const fs::path exact = resolved / part;
    if (fs::exists(exact, error)) {
      resolved = exact;
      continue;
    }
    // A relative path starts with nothing resolved, and an empty path cannot be listed.
    const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
    const std::u16string wanted = part.u16string();
    fs::path match;
    // With the error code given, a folder that cannot be opened yields no entries and counts as a
    // miss instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const fs::path name = entry.path().filename();
      if (SameIgnoringCase(name.u16string(), wanted)) {
        match = name;
        break;
      }
    }
    found = !match.empty();
    resolved /= found ? match : part;
  }
  return resolved;
}

bool TooLongForTheFileRoutines(const fs::path& path) {
  constexpr std::size_t kMaxPath = 260;  // with the terminating NUL
  std::error_code error;
  const fs::path full = fs::absolute(path, error);
  // Counted in code page bytes without the NUL: 259 passes, 260 is too long.
  return ansi::FromUtf16((error ? path : full).u16string()).size() >= kMaxPath;
}

}  // namespace win::sim::detail
