// Files read and replaced whole.
//
// A save builds the whole file first, writes it to a new file beside the old
// one, flushes it to the disk and only then moves it into the old one's
// place, so a save that fails at any step (the new file cannot be created,
// a write, the flush or the close fails, the move is refused) leaves the old
// file byte for byte and removes its own new file, and a power cut leaves
// the old content or the new, never a part of it or an empty file.
//
// A save that is killed cannot remove its new file. Such a file is named
// "<the file's name>~<8 hex digits>.tmp", and the next save of the same file
// removes what it finds of that name. (On Windows a file that a running save
// still writes cannot be deleted, so a save in another process is safe.)
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "files/internal/paths.h"
#include "platform/file_rules.h"
#include "platform/win.h"

namespace tolvenar::files_internal {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kMarkDigits = 8;
constexpr const char* kTemporarySuffix = ".tmp";

std::string RandomHex(std::size_t digits) {
  static std::mt19937_64 random{std::random_device{}()};
  std::string hex;
  for (std::size_t i = 0; i < digits; ++i) hex += kHexDigits[random() % 16];
  return hex;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

struct Split {
  std::string folder;  // with its final separator, or empty
  std::string name;
};

Split SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\:");
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Whether `candidate` is a temporary of a save of `name`:
// name~XXXXXXXX.tmp.
bool IsTemporaryOf(const std::string& candidate, const std::string& name) {
  const std::string suffix = kTemporarySuffix;
  if (candidate.size() != name.size() + 1 + kMarkDigits + suffix.size()) return false;
  if (!SameIgnoringAsciiCase(candidate.substr(0, name.size()), name) ||
      candidate[name.size()] != '~' ||
      !SameIgnoringAsciiCase(candidate.substr(candidate.size() - suffix.size()), suffix)) {
    return false;
  }
  const std::string mark = candidate.substr(name.size() + 1, kMarkDigits);
  return mark.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Removes the temporaries that killed saves of the file left behind.
void RemoveLeftovers(const Split& target) {
  const std::string pattern = target.folder + target.name + "~*" + kTemporarySuffix;
  win::FindData found;
  const win::Handle search = win::FindFirstFileA(pattern.c_str(), &found);
  if (search == win::INVALID_HANDLE_VALUE || search == 0) return;
  std::vector<std::string> leftovers;
  do {
    if ((found.attributes & win::FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        IsTemporaryOf(found.fileName, target.name)) {
      leftovers.push_back(target.folder + found.fileName);
    }
  } while (win::FindNextFileA(search, &found) != 0);
  win::FindClose(search);
  for (const std::string& leftover : leftovers) win::DeleteFileA(leftover.c_str());
}

// A new file beside the target, made by this save alone; its path in
// `temporary`. Its name is the target's with "~", a random mark and ".tmp"
// after it; where the file routines would refuse a path that long, the
// target's own last characters give way to "~" and the mark, so any path
// they take gives a temporary they take too. Only a name already taken is
// tried again, with another mark. INVALID_HANDLE_VALUE, with the system's
// last error, when none can be made.
win::Handle CreateTemporary(const Split& target, std::string& temporary) {
  constexpr int kTries = 64;
  bool keepLength = false;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::string name;
    if (!keepLength) {
      name = target.name + "~" + RandomHex(kMarkDigits) + kTemporarySuffix;
    } else {
      const std::size_t marked = std::min(target.name.size(), kMarkDigits + 1);
      name = target.name.substr(0, target.name.size() - marked) +
             (marked == 1 ? RandomHex(1) : std::string(1, '~').append(RandomHex(marked - 1)));
      if (SameIgnoringAsciiCase(name, target.name)) continue;
    }
    temporary = target.folder + name;
    // Only a name nothing uses: CREATE_NEW never opens an existing file.
    const win::Handle file = win::CreateFileA(temporary.c_str(), win::GENERIC_WRITE, 0,
                                              win::CREATE_NEW, win::FILE_ATTRIBUTE_NORMAL);
    if (file != win::INVALID_HANDLE_VALUE) return file;
    const win::Dword error = win::GetLastError();
    if (error == win::ERROR_FILE_EXISTS || error == win::ERROR_ALREADY_EXISTS) continue;
    if (keepLength || error == win::ERROR_PATH_NOT_FOUND || error == win::ERROR_ACCESS_DENIED) {
      return win::INVALID_HANDLE_VALUE;
    }
    keepLength = true;  // the longer name may be what was refused
  }
  win::SetLastError(win::ERROR_FILE_EXISTS);
  return win::INVALID_HANDLE_VALUE;
}

// Writes the bytes and puts them on the disk; closes the file either way.
bool WriteAndFlush(win::Handle file, const std::string& bytes) {
  win::Dword written = 0;
  bool ok =
      win::WriteFile(file, bytes.data(), static_cast<win::Dword>(bytes.size()), &written) != 0 &&
      written == bytes.size();
  ok = ok && win::FlushFileBuffers(file) != 0;
  if (!ok) {
    const win::Dword error = win::GetLastError();
    win::CloseHandle(file);
    win::SetLastError(error);
    return false;
  }
  return win::CloseHandle(file) != 0;
}

// Puts what another routine wrote into the file on the disk.
bool Flush(const std::string& path) {
  const win::Handle file = win::CreateFileA(path.c_str(), win::GENERIC_WRITE, 0, win::OPEN_EXISTING,
                                            win::FILE_ATTRIBUTE_NORMAL);
  if (file == win::INVALID_HANDLE_VALUE) return false;
  return WriteAndFlush(file, {});
}

void MarkAccessDenied() {
  win::SetLastError(win::ERROR_ACCESS_DENIED);
  MarkFileError(LastSystemReason());
}

}  // namespace

bool ReadWholeFile(const std::string& ansiPath, std::string& bytes) {
  const win::Handle file =
      win::CreateFileA(ansiPath.c_str(), win::GENERIC_READ, win::FILE_SHARE_READ,
                       win::OPEN_EXISTING, win::FILE_ATTRIBUTE_NORMAL);
  if (file == win::INVALID_HANDLE_VALUE) {
    MarkFileError(LastSystemReason());
    return false;
  }
  bytes.clear();
  constexpr win::Dword kChunk = 64 * 1024;
  std::vector<char> chunk(kChunk);
  bool ok = true;
  for (;;) {
    win::Dword count = 0;
    if (win::ReadFile(file, chunk.data(), kChunk, &count) == 0) {
      MarkFileError(LastSystemReason());
      ok = false;
      break;
    }
    if (count == 0) break;  // the end of the file
    if (bytes.size() + count > file_rules::kReadLimit) {
      MarkFileError(std::string("the file is not read: ").append(file_rules::ReadLimitProblem()));
      ok = false;
      break;
    }
    bytes.append(chunk.data(), count);
  }
  win::CloseHandle(file);
  if (!ok) bytes.clear();
  return ok;
}

bool ReplaceFile(const std::string& ansiPath, const std::string& bytes,
                 const std::function<bool(const std::string& temporary)>& edit) {
  const Split target = SplitPath(ansiPath);
  if (target.name.empty()) {
    MarkFileError("the path names a folder, not a file");
    return false;
  }
  // Opening a read-only file or a folder for output is refused.
  const win::Dword attributes = win::GetFileAttributesA(ansiPath.c_str());
  if (attributes != win::INVALID_FILE_ATTRIBUTES &&
      (attributes & (win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    MarkAccessDenied();
    return false;
  }
  // What could not be read back is not written either.
  if (bytes.size() > file_rules::kReadLimit) {
    MarkFileError(std::string("the file is not written: ").append(file_rules::ReadLimitProblem()));
    return false;
  }
  RemoveLeftovers(target);
  std::string temporary;
  const win::Handle file = CreateTemporary(target, temporary);
  if (file == win::INVALID_HANDLE_VALUE) {
    MarkFileError(LastSystemReason());
    return false;
  }
  // The old file gives way only to a new one that is wholly on the disk,
  // and the move itself is on the disk before the save returns.
  bool ok = WriteAndFlush(file, bytes);
  if (!ok) MarkFileError(LastSystemReason());
  if (ok && edit) {
    ok = edit(temporary);
    if (ok && !Flush(temporary)) {
      MarkFileError(LastSystemReason());
      ok = false;
    }
  }
  if (ok && win::MoveFileExA(temporary.c_str(), ansiPath.c_str(),
                             win::MOVEFILE_REPLACE_EXISTING | win::MOVEFILE_WRITE_THROUGH) == 0) {
    MarkFileError(LastSystemReason());
    ok = false;
  }
  if (!ok) win::DeleteFileA(temporary.c_str());
  return ok;
}

}  // namespace tolvenar::files_internal
