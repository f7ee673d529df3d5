// The simulated desktop's profiles, directory search and file attributes.
//
// Profiles and searches work on real files of the host. Paths are ANSI
// texts, mapped to the host's own file names through UTF-16; a name that
// differs only in case from one on disk names that file, as on Windows
// (internal/host_paths.h). The Windows attribute bits have no place on the
// host, so they live in a table beside the files, keyed by the file's full
// path and its identity (device and inode): a file that is replaced or
// deleted and created afresh starts again with the attributes of a new
// file, archive only.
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
//   file's section names, each followed by a NUL, the list by one more;
// - a file that begins with the UTF-16LE byte order mark is read and
//   written as UTF-16, by the ANSI routines too (their texts converted);
//   any other file, a new one included, is read and written in the code
//   page, by the wide routines too (a character it lacks becomes "?").
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ansi.h"
#include "platform/sim/internal/host_paths.h"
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
  static std::string folder = (fs::temp_directory_path() / "tolvenar-sim-windows").string();
  return folder;
}

// A profile named without a folder lives in the Windows folder.
fs::path ProfilePath(const std::u16string& fileName) {
  const std::string name = ansi::FromUtf16(fileName);
  if (name.find_first_of("/\\") == std::string::npos) {
    return HostPath((sim::WindowsFolder() + "/" + name).c_str());
  }
  return HostPath(name.c_str());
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
  if (found != AttributeTable().end() && found->second.identity == file.identity) {
    attributes = found->second.attributes;
  }
  if (file.folder) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

}  // namespace

bool sim::detail::IsReadOnlyFile(const fs::path& path) {
  const HostFile file = Inspect(path);
  return file.exists && (AttributesOf(path, file) & FILE_ATTRIBUTE_READONLY) != 0;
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
    if (p < pattern.size() && (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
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

FindData Describe(const fs::path& path, const std::u16string& name, const HostFile& file) {
  FindData data;
  data.attributes = AttributesOf(path, file);
  data.size = file.size;
  const std::string ansiName = ansi::FromUtf16(name);
  const std::size_t length = std::min(ansiName.size(), sizeof(data.fileName) - 1);
  std::memcpy(data.fileName, ansiName.data(), length);
  data.fileName[length] = '\0';
  return data;
}

// ----------------------------------------------------------------- profiles
// A profile is worked on as UTF-16 text, whichever form its file has.

using Text = std::u16string;

struct Line {
  Text text;
  Text end;  // "\r\n", "\n", "\r", or "" for a last line without one
};

std::vector<Line> SplitLines(const Text& bytes) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t stop = bytes.find_first_of(u"\r\n", pos);
    Line line;
    if (stop == Text::npos) {
      line.text = bytes.substr(pos);
      pos = bytes.size();
    } else {
      line.text = bytes.substr(pos, stop - pos);
      const bool crlf = bytes[stop] == u'\r' && stop + 1 < bytes.size() && bytes[stop + 1] == u'\n';
      line.end = crlf ? u"\r\n" : bytes.substr(stop, 1);
      pos = stop + line.end.size();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

Text JoinLines(const std::vector<Line>& lines) {
  Text text;
  for (const Line& line : lines) text += line.text + line.end;
  return text;
}

constexpr const char16_t* kBlanks = u" \t";

Text Trim(const Text& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == Text::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

struct Parsed {
  enum class Kind { kNothing, kSection, kEntry } kind = Kind::kNothing;
  Text name;  // section name or key
  Text value;
};

Parsed Parse(const Text& text) {
  Parsed parsed;
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first != Text::npos && text[first] == u'[') {
    const std::size_t close = text.find(u']', first);
    if (close != Text::npos) {
      parsed.kind = Parsed::Kind::kSection;
      parsed.name = Trim(text.substr(first + 1, close - first - 1));
    }
    return parsed;
  }
  const std::size_t equals = text.find(u'=');
  if (equals == Text::npos) return parsed;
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

bool FindSection(const std::vector<Line>& lines, const Text& name, SectionSpan& span) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Parsed parsed = Parse(lines[i].text);
    if (parsed.kind != Parsed::Kind::kSection || !SameIgnoringCase(parsed.name, name)) {
      continue;
    }
    span.header = i;
    span.end = i + 1;
    while (span.end < lines.size() && Parse(lines[span.end].text).kind != Parsed::Kind::kSection) {
      ++span.end;
    }
    return true;
  }
  return false;
}

bool FindKey(const std::vector<Line>& lines, const SectionSpan& span, const Text& key,
             std::size_t& index, Parsed& entry) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    Parsed parsed = Parse(lines[i].text);
    if (parsed.kind == Parsed::Kind::kEntry && SameIgnoringCase(parsed.name, key)) {
      index = i;
      entry = std::move(parsed);
      return true;
    }
  }
  return false;
}

Text Unquote(const Text& value) {
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

// A file that begins with the UTF-16LE byte order mark is UTF-16 text;
// any other is in the code page.
constexpr char kUtf16Mark[] = "\xFF\xFE";

struct ProfileText {
  Text text;
  bool unicode = false;
};

ProfileText Decode(const std::string& bytes) {
  ProfileText profile;
  if (bytes.compare(0, 2, kUtf16Mark) != 0) {
    profile.text = ansi::ToUtf16(bytes);
    return profile;
  }
  profile.unicode = true;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    profile.text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return profile;
}

std::string Encode(const ProfileText& profile) {
  if (!profile.unicode) return ansi::FromUtf16(profile.text);
  std::string bytes(kUtf16Mark);
  for (const char16_t unit : profile.text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

ProfileText LoadProfile(const fs::path& path) {
  std::string bytes;
  const HostFile file = Inspect(path);
  if (!file.exists || file.folder || !ReadBytes(path, bytes)) return {};
  return Decode(bytes);
}

// Copies text, cut to size - 1 characters and NUL-terminated.
template <typename Char>
Dword CopyText(const std::basic_string<Char>& text, Char* buffer, Dword size) {
  const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
  std::copy_n(text.data(), length, buffer);
  buffer[length] = Char();
  return static_cast<Dword>(length);
}

// Copies names, each followed by a NUL, and a final NUL. A list that does
// not fit is cut and ends in two NULs; the result is then size - 2.
template <typename Char>
Dword CopyNames(const std::vector<std::basic_string<Char>>& names, Char* buffer, Dword size) {
  std::basic_string<Char> list;
  for (const auto& name : names) {
    list += name;
    list += Char();
  }
  if (list.size() + 1 <= size) {
    std::copy_n(list.data(), list.size(), buffer);
    buffer[list.size()] = Char();
    return static_cast<Dword>(list.size());
  }
  if (size < 2) {
    buffer[0] = Char();
    return 0;
  }
  std::copy_n(list.data(), size - 2, buffer);
  buffer[size - 2] = Char();
  buffer[size - 1] = Char();
  return size - 2;
}

// A new line after `index`, the line there given a line end if it lacked
// one.
void InsertAfter(std::vector<Line>& lines, std::size_t index, Line line) {
  if (lines[index].end.empty()) lines[index].end = u"\r\n";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(line));
}

// What a read finds: a value (or the default), or a list of names.
struct Found {
  bool isList = false;
  Text value;
  std::vector<Text> names;
};

// A null section asks for the file's section names, a null key for the
// section's key names.
Found ReadProfile(const Text* section, const Text* key, Text fallback, const fs::path& path) {
  Found found;
  fallback.erase(fallback.find_last_not_of(u' ') + 1);
  found.value = Unquote(fallback);
  const std::vector<Line> lines = SplitLines(LoadProfile(path).text);
  if (section == nullptr) {
    found.isList = true;
    for (const Line& line : lines) {
      const Parsed parsed = Parse(line.text);
      if (parsed.kind == Parsed::Kind::kSection) found.names.push_back(parsed.name);
    }
    return found;
  }
  SectionSpan span;
  if (!FindSection(lines, Trim(*section), span)) return found;
  if (key == nullptr) {
    found.isList = true;
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
      const Parsed parsed = Parse(lines[i].text);
      if (parsed.kind == Parsed::Kind::kEntry) found.names.push_back(parsed.name);
    }
    return found;
  }
  std::size_t index = 0;
  Parsed entry;
  if (!FindKey(lines, span, Trim(*key), index, entry)) return found;
  // A value reads as a C string: a NUL in the file ends it.
  const Text value = entry.value.substr(0, entry.value.find(u'\0'));
  found.value = Unquote(Trim(value));
  return found;
}

Bool Refuse(Dword error) {
  SetLastError(error);
  return 0;
}

// A null key deletes the section, a null value the key.
Bool WriteProfile(const Text& section, const Text* key, const Text* value, const fs::path& path) {
  const HostFile file = Inspect(path);
  ProfileText profile;
  if (file.exists) {
    if (file.folder || IsReadOnlyFile(path)) return Refuse(ERROR_ACCESS_DENIED);
    std::string bytes;
    if (!ReadBytes(path, bytes)) return Refuse(sim::detail::WindowsErrorOf(errno, path));
    profile = Decode(bytes);
  } else if (key == nullptr || value == nullptr) {
    return 1;  // nothing to delete
  }

  std::vector<Line> lines = SplitLines(profile.text);
  const Text sectionName = Trim(section);
  const Text keyName = Trim(key != nullptr ? *key : Text());
  SectionSpan span;
  const bool haveSection = FindSection(lines, sectionName, span);
  std::size_t index = 0;
  Parsed entry;
  const bool haveKey = haveSection && key != nullptr && FindKey(lines, span, keyName, index, entry);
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
    lines[index].text = entry.name + u"=" + *value;
  } else if (haveSection) {
    // After the section's last line that holds anything, so blank lines
    // before the next section stay where they are.
    std::size_t last = span.end - 1;
    while (last > span.header && Trim(lines[last].text).empty()) --last;
    InsertAfter(lines, last, {keyName + u"=" + *value, u"\r\n"});
  } else {
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = u"\r\n";
    lines.push_back({u"[" + sectionName + u"]", u"\r\n"});
    lines.push_back({keyName + u"=" + *value, u"\r\n"});
  }
  profile.text = JoinLines(lines);
  if (!WriteBytes(path, Encode(profile))) {
    return Refuse(sim::detail::WindowsErrorOf(errno, path));
  }
  return 1;
}

// An ANSI text as UTF-16; null stays null.
std::optional<Text> Wide(const char* text) {
  if (text == nullptr) return std::nullopt;
  return ansi::ToUtf16(text);
}

std::optional<Text> Wide(const char16_t* text) {
  if (text == nullptr) return std::nullopt;
  return Text(text);
}

const Text* Or(const std::optional<Text>& text) { return text ? &*text : nullptr; }

}  // namespace

// --------------------------------------------------------- control of sim

namespace sim {

void SetWindowsFolder(const std::string& folder) { WindowsFolderSetting() = folder; }

std::string WindowsFolder() {
  const std::string& folder = WindowsFolderSetting();
  std::error_code error;
  fs::create_directories(folder, error);
  return folder;
}

}  // namespace sim

// ---------------------------------------------------------------- profiles

Dword GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, Dword size, const char* fileName) {
  if (buffer == nullptr || size == 0 || fileName == nullptr) return 0;
  const Found found = ReadProfile(Or(Wide(section)), Or(Wide(key)),
                                  *Wide(defaultValue != nullptr ? defaultValue : ""),
                                  ProfilePath(ansi::ToUtf16(fileName)));
  if (!found.isList) return CopyText(ansi::FromUtf16(found.value), buffer, size);
  std::vector<std::string> names;
  for (const Text& name : found.names) names.push_back(ansi::FromUtf16(name));
  return CopyNames(names, buffer, size);
}

Dword GetPrivateProfileStringW(const char16_t* section, const char16_t* key,
                               const char16_t* defaultValue, char16_t* buffer, Dword size,
                               const char16_t* fileName) {
  if (buffer == nullptr || size == 0 || fileName == nullptr) return 0;
  const Found found =
      ReadProfile(Or(Wide(section)), Or(Wide(key)),
                  defaultValue != nullptr ? Text(defaultValue) : Text(), ProfilePath(fileName));
  if (!found.isList) return CopyText(found.value, buffer, size);
  return CopyNames(found.names, buffer, size);
}

Bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
  if (section == nullptr || fileName == nullptr) return Refuse(ERROR_INVALID_PARAMETER);
  return WriteProfile(*Wide(section), Or(Wide(key)), Or(Wide(value)),
                      ProfilePath(ansi::ToUtf16(fileName)));
}

Bool WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* fileName) {
  if (section == nullptr || fileName == nullptr) return Refuse(ERROR_INVALID_PARAMETER);
  return WriteProfile(section, Or(Wide(key)), Or(Wide(value)), ProfilePath(fileName));
}

Uint GetWindowsDirectoryA(char* buffer, Uint size) {
  if (buffer == nullptr || size == 0) return 0;
  const std::string folder = sim::WindowsFolder();
  if (folder.size() + 1 > size) return 0;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<Uint>(folder.size());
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
