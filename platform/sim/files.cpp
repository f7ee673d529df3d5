// The simulated desktop's profiles, directory search and file attributes.
//
// Profiles and searches work on real files of the host. Paths are ANSI
// texts, mapped to the host's own file names through UTF-16; a name that
// differs only in case from one on disk names that file, as on Windows
// (host_paths.h). The Windows attribute bits have no place on the host, so
// they live in a table beside the files, keyed by the file's full path and
// its identity (device and inode): a file that is replaced or deleted and
// created afresh starts again with the attributes of a new file, archive
// only.
//
// Profiles follow the rules of the Windows routines, as Wine's kernel32
// shows them on the same bytes, except where Wine departs from Windows (it
// matches names in ASCII case only):
// - lines end at CR LF, a lone CR or a lone LF; new lines end in CR LF;
// - "[name]" after optional spaces begins a section, the name trimmed; a
//   line "key=value" is an entry, key and value trimmed of spaces and tabs;
//   other lines are kept but hold nothing;
// - the caller's section and key names are trimmed of spaces and tabs as
//   the file's are; sections and keys compare without regard to case, the
//   code page's accented letters included; the first section of a name is
//   the one read and written;
// - a value (and the default) enclosed in a pair of matching double or
//   single quotes is read without them; the default loses its trailing
//   spaces;
// - a write replaces the value of an existing key on its own line, keeping
//   the key's spelling and every other line byte for byte, adds a new key
//   after the last entry of its section and a new section at the end of the
//   file; a read-only file, or one that cannot be written, is left alone
//   and the write reports failure;
// - a null key asks for the section's key names, a null section for the
//   file's section names, each followed by a NUL, the list by one more.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ansi.h"
#include "platform/sim/host_paths.h"
#include "platform/sim/sim.h"
#include "platform/win.h"

namespace win {
namespace {

namespace fs = std::filesystem;

using sim::detail::FoldCase;
using sim::detail::HostPath;
using sim::detail::SameIgnoringCase;

// ------------------------------------------------------------------ paths

std::string& WindowsFolderSetting() {
  static std::string folder =
      (fs::temp_directory_path() / "tolvenar-sim-windows").string();
  return folder;
}

// A profile named without a folder lives in the Windows folder.
fs::path ProfilePath(const char* fileName) {
  const std::string name(fileName);
  if (name.find_first_of("/\\") == std::string::npos) {
    return HostPath((sim::WindowsFolder() + "/" + name).c_str());
  }
  return HostPath(fileName);
}

// ------------------------------------------------------------- attributes

constexpr Dword kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Identity&) const = default;
};

struct StoredAttributes {
  Identity identity;
  Dword attributes = 0;
};

std::map<std::string, StoredAttributes>& AttributeTable() {
  static std::map<std::string, StoredAttributes> table;
  return table;
}

std::string TableKey(const fs::path& path) {
  std::error_code error;
  fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
  return (error ? path : full).string();
}

// The host's view of a path: whether it exists, is a folder, and which
// file it is.
struct HostFile {
  bool exists = false;
  bool folder = false;
  Identity identity;
  std::uint64_t size = 0;
};

HostFile Inspect(const fs::path& path) {
  HostFile file;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return file;
  file.exists = true;
  file.folder = S_ISDIR(info.st_mode);
  file.identity = {info.st_dev, info.st_ino};
  file.size = file.folder ? 0 : static_cast<std::uint64_t>(info.st_size);
  return file;
}

// The attributes of an existing host file, as GetFileAttributesA gives them.
Dword AttributesOf(const fs::path& path, const HostFile& file) {
  Dword attributes = file.folder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
  const auto found = AttributeTable().find(TableKey(path));
  if (found != AttributeTable().end() &&
      found->second.identity == file.identity) {
    attributes = found->second.attributes;
  }
  if (file.folder) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

}  // namespace

bool sim::detail::IsReadOnlyFile(const fs::path& path) {
  const HostFile file = Inspect(path);
  return file.exists &&
         (AttributesOf(path, file) & FILE_ATTRIBUTE_READONLY) != 0;
}

namespace {

using sim::detail::IsReadOnlyFile;

// ------------------------------------------------------- directory search

struct Search {
  std::vector<FindData> found;
  std::size_t next = 0;
};

std::map<Handle, Search>& Searches() {
  static std::map<Handle, Search> searches;
  return searches;
}

// '*' any run of characters, '?' one character; case ignored, as the
// Windows file system ignores it. "*.*" matches every name.
bool MatchesPattern(const std::u16string& pattern, const std::u16string& name) {
  if (pattern == u"*.*") return true;
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::u16string::npos;
  std::size_t resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = n;
    } else if (star != std::u16string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

FindData Describe(const fs::path& path, const std::u16string& name,
                  const HostFile& file) {
  FindData data;
  data.attributes = AttributesOf(path, file);
  data.size = file.size;
  const std::string ansiName = ansi::FromUtf16(name);
  const std::size_t length =
      std::min(ansiName.size(), sizeof(data.fileName) - 1);
  std::memcpy(data.fileName, ansiName.data(), length);
  data.fileName[length] = '\0';
  return data;
}

// ----------------------------------------------------------------- profiles

struct Line {
  std::string text;
  std::string end;  // "\r\n", "\n", "\r", or "" for a last line without one
};

std::vector<Line> SplitLines(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t stop = bytes.find_first_of("\r\n", pos);
    Line line;
    if (stop == std::string::npos) {
      line.text = bytes.substr(pos);
      pos = bytes.size();
    } else {
      line.text = bytes.substr(pos, stop - pos);
      const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() &&
                        bytes[stop + 1] == '\n';
      line.end = crlf ? "\r\n" : bytes.substr(stop, 1);
      pos = stop + line.end.size();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
  std::string bytes;
  for (const Line& line : lines) bytes += line.text + line.end;
  return bytes;
}

constexpr const char* kBlanks = " \t";

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

struct Parsed {
  enum class Kind { kNothing, kSection, kEntry } kind = Kind::kNothing;
  std::string name;  // section name or key
  std::string value;
};

Parsed Parse(const std::string& text) {
  Parsed parsed;
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first != std::string::npos && text[first] == '[') {
    const std::size_t close = text.find(']', first);
    if (close != std::string::npos) {
      parsed.kind = Parsed::Kind::kSection;
      parsed.name = Trim(text.substr(first + 1, close - first - 1));
    }
    return parsed;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return parsed;
  parsed.kind = Parsed::Kind::kEntry;
  parsed.name = Trim(text.substr(0, equals));
  parsed.value = Trim(text.substr(equals + 1));
  return parsed;
}

// Where a section's lines lie: its header at `header`, its entries up to
// (not including) `end`.
struct SectionSpan {
  std::size_t header = 0;
  std::size_t end = 0;
};

bool FindSection(const std::vector<Line>& lines, const std::string& name,
                 SectionSpan& span) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Parsed parsed = Parse(lines[i].text);
    if (parsed.kind != Parsed::Kind::kSection ||
        !SameIgnoringCase(parsed.name, name)) {
      continue;
    }
    span.header = i;
    span.end = i + 1;
    while (span.end < lines.size() &&
           Parse(lines[span.end].text).kind != Parsed::Kind::kSection) {
      ++span.end;
    }
    return true;
  }
  return false;
}

bool FindKey(const std::vector<Line>& lines, const SectionSpan& span,
             const std::string& key, std::size_t& index, Parsed& entry) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    Parsed parsed = Parse(lines[i].text);
    if (parsed.kind == Parsed::Kind::kEntry &&
        SameIgnoringCase(parsed.name, key)) {
      index = i;
      entry = std::move(parsed);
      return true;
    }
  }
  return false;
}

std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

std::vector<Line> LoadProfile(const fs::path& path) {
  std::string bytes;
  const HostFile file = Inspect(path);
  if (!file.exists || file.folder || !ReadBytes(path, bytes)) return {};
  return SplitLines(bytes);
}

// Copies text, cut to size - 1 characters and NUL-terminated.
Dword CopyText(const std::string& text, char* buffer, Dword size) {
  const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<Dword>(length);
}

// Copies names, each followed by a NUL, and a final NUL. A list that does
// not fit is cut and ends in two NULs; the result is then size - 2.
Dword CopyNames(const std::vector<std::string>& names, char* buffer,
                Dword size) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<Dword>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// A new line after `index`, the line there given a line end if it lacked
// one.
void InsertAfter(std::vector<Line>& lines, std::size_t index, Line line) {
  if (lines[index].end.empty()) lines[index].end = "\r\n";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index) + 1,
               std::move(line));
}

}  // namespace

// --------------------------------------------------------- control of sim

namespace sim {

void SetWindowsFolder(const std::string& folder) {
  WindowsFolderSetting() = folder;
}

std::string WindowsFolder() {
  const std::string& folder = WindowsFolderSetting();
  std::error_code error;
  fs::create_directories(folder, error);
  return folder;
}

}  // namespace sim

// ---------------------------------------------------------------- profiles

Dword GetPrivateProfileStringA(const char* section, const char* key,
                               const char* defaultValue, char* buffer,
                               Dword size, const char* fileName) {
  if (buffer == nullptr || size == 0 || fileName == nullptr) return 0;
  std::string fallback(defaultValue != nullptr ? defaultValue : "");
  fallback.erase(fallback.find_last_not_of(' ') + 1);
  fallback = Unquote(fallback);

  const std::vector<Line> lines = LoadProfile(ProfilePath(fileName));
  const std::string sectionName = Trim(section != nullptr ? section : "");
  const std::string keyName = Trim(key != nullptr ? key : "");
  if (section == nullptr) {
    std::vector<std::string> names;
    for (const Line& line : lines) {
      const Parsed parsed = Parse(line.text);
      if (parsed.kind == Parsed::Kind::kSection) names.push_back(parsed.name);
    }
    return CopyNames(names, buffer, size);
  }
  SectionSpan span;
  if (!FindSection(lines, sectionName, span)) {
    return CopyText(fallback, buffer, size);
  }
  if (key == nullptr) {
    std::vector<std::string> names;
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
      const Parsed parsed = Parse(lines[i].text);
      if (parsed.kind == Parsed::Kind::kEntry) names.push_back(parsed.name);
    }
    return CopyNames(names, buffer, size);
  }
  std::size_t index = 0;
  Parsed entry;
  if (!FindKey(lines, span, keyName, index, entry)) {
    return CopyText(fallback, buffer, size);
  }
  // A value reads as a C string: a NUL in the file ends it.
  std::string value = entry.value.substr(0, entry.value.find('\0'));
  return CopyText(Unquote(Trim(value)), buffer, size);
}

Bool WritePrivateProfileStringA(const char* section, const char* key,
                                const char* value, const char* fileName) {
  if (section == nullptr || fileName == nullptr) return 0;
  const fs::path path = ProfilePath(fileName);
  const HostFile file = Inspect(path);
  std::string bytes;
  if (file.exists) {
    if (file.folder || IsReadOnlyFile(path) || !ReadBytes(path, bytes)) return 0;
  } else if (key == nullptr || value == nullptr) {
    return 1;  // nothing to delete
  }

  std::vector<Line> lines = SplitLines(bytes);
  const std::string sectionName = Trim(section);
  const std::string keyName = Trim(key != nullptr ? key : "");
  SectionSpan span;
  const bool haveSection = FindSection(lines, sectionName, span);
  std::size_t index = 0;
  Parsed entry;
  const bool haveKey = haveSection && key != nullptr &&
                       FindKey(lines, span, keyName, index, entry);
  const auto at = [&lines](std::size_t i) {
    return lines.begin() + static_cast<std::ptrdiff_t>(i);
  };

  if (key == nullptr) {
    if (!haveSection) return 1;
    lines.erase(at(span.header), at(span.end));
  } else if (value == nullptr) {
    if (!haveKey) return 1;
    lines.erase(at(index));
  } else if (haveKey) {
    lines[index].text = entry.name + "=" + value;
  } else if (haveSection) {
    // After the section's last line that holds anything, so blank lines
    // before the next section stay where they are.
    std::size_t last = span.end - 1;
    while (last > span.header && Trim(lines[last].text).empty()) --last;
    InsertAfter(lines, last, {keyName + "=" + value, "\r\n"});
  } else {
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = "\r\n";
    lines.push_back({"[" + sectionName + "]", "\r\n"});
    lines.push_back({keyName + "=" + value, "\r\n"});
  }
  return WriteBytes(path, JoinLines(lines)) ? 1 : 0;
}

// ------------------------------------------ directory search and attributes

Handle FindFirstFileA(const char* pattern, FindData* data) {
  if (pattern == nullptr || *pattern == '\0') return INVALID_HANDLE_VALUE;
  const std::string text(pattern);
  if (text.back() == '/') return INVALID_HANDLE_VALUE;
  const fs::path full = HostPath(pattern);
  fs::path folder = full.parent_path();
  if (folder.empty()) folder = ".";
  const std::u16string wanted = full.filename().u16string();
  std::error_code error;
  if (!fs::is_directory(folder, error)) return INVALID_HANDLE_VALUE;

  std::vector<std::pair<std::u16string, fs::path>> matches;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::u16string name = entry.path().filename().u16string();
    if (MatchesPattern(wanted, name)) {
      matches.emplace_back(std::move(name), entry.path());
    }
  }
  // The folder's own entries, as a search inside a folder lists them.
  for (const std::u16string dots : {u".", u".."}) {
    if (MatchesPattern(wanted, dots)) {
      matches.emplace_back(dots, folder / fs::path(dots));
    }
  }
  std::sort(matches.begin(), matches.end());

  Search search;
  for (const auto& [name, path] : matches) {
    const HostFile file = Inspect(path);
    if (file.exists) search.found.push_back(Describe(path, name, file));
  }
  if (search.found.empty()) return INVALID_HANDLE_VALUE;
  static Handle nextHandle = 0x5000;
  const Handle handle = nextHandle++;
  if (data != nullptr) *data = search.found.front();
  search.next = 1;
  Searches()[handle] = std::move(search);
  return handle;
}

Bool FindNextFileA(Handle search, FindData* data) {
  const auto found = Searches().find(search);
  if (found == Searches().end()) return 0;
  Search& state = found->second;
  if (state.next >= state.found.size()) return 0;
  if (data != nullptr) *data = state.found[state.next];
  ++state.next;
  return 1;
}

Bool FindClose(Handle search) { return Searches().erase(search) > 0 ? 1 : 0; }

Dword GetFileAttributesA(const char* path) {
  if (path == nullptr || *path == '\0') return INVALID_FILE_ATTRIBUTES;
  const fs::path host = HostPath(path);
  const HostFile file = Inspect(host);
  if (!file.exists) return INVALID_FILE_ATTRIBUTES;
  return AttributesOf(host, file);
}

Bool SetFileAttributesA(const char* path, Dword attributes) {
  if (path == nullptr || *path == '\0') return 0;
  const fs::path host = HostPath(path);
  const HostFile file = Inspect(host);
  if (!file.exists) return 0;
  AttributeTable()[TableKey(host)] = {file.identity, attributes & kSettable};
  return 1;
}

}  // namespace win
