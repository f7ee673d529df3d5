// File attributes, sounds and media.
#include "client/outcome.h"
#include "files/files.h"
#include "files/internal/paths.h"
#include "platform/ansi.h"
#include "platform/file_rules.h"
#include "platform/win.h"

namespace tolvenar {
namespace {

using files_internal::Guarded;

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// The bits a caller is told about.
constexpr win::Dword kReported = win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN |
                                 win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_DIRECTORY |
                                 win::FILE_ATTRIBUTE_ARCHIVE;

// What the default search mask leaves out.
constexpr win::Dword kNotFound =
    win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_DIRECTORY;

// The directory search with the default mask: any match that is not
// hidden, system or a folder.
bool Found(const std::string& ansiPath) {
  win::FindData data;
  const win::Handle search = win::FindFirstFileA(ansiPath.c_str(), &data);
  if (search == win::INVALID_HANDLE_VALUE || search == 0) return false;
  bool found = false;
  do {
    found = (data.attributes & kNotFound) == 0;
  } while (!found && win::FindNextFileA(search, &data) != 0);
  win::FindClose(search);
  return found;
}

// The path for the file routines; a device's name is refused with a file
// error, any other path they cannot take names no file.
bool UsablePath(const std::u16string& path, std::string& ansiPath) {
  std::string problem;
  if (files_internal::ToAnsiPath(path, ansiPath, problem)) return true;
  if (file_rules::NamesDevice(path)) files_internal::MarkFileError(problem);
  return false;
}

// The path of the one file the operation may act on: found by the search,
// and naming one file, not a pattern. Without one, the call had nothing to
// act on.
bool FoundFile(const std::u16string& path, std::string& ansiPath) {
  if (!UsablePath(path, ansiPath)) return false;
  if (ansiPath.find_first_of("*?") == std::string::npos && Found(ansiPath)) return true;
  outcome::Mark(Outcome::NotFound, "no such file");
  return false;
}

void SetAttributes(const std::u16string& path, win::Dword attributes) {
  std::string ansiPath;
  if (FoundFile(path, ansiPath) && win::SetFileAttributesA(ansiPath.c_str(), attributes) == 0) {
    files_internal::MarkFileError(files_internal::LastSystemReason());
  }
}

void SendMediaCommand(const char* word, const std::u16string& path) {
  std::string ansiPath;
  if (!FoundFile(path, ansiPath)) return;
  // Quoted, the path is one word of the command whatever spaces it holds;
  // a quote inside it would end that word early.
  if (ansiPath.find('"') != std::string::npos) return;
  const std::string command = std::string(word) + " \"" + ansiPath + "\"";
  char returned[] = "0";
  win::mciSendStringA(command.c_str(), returned, 0, 0);
}

}  // namespace

std::int16_t FileExists(const std::u16string& path) {
  return Guarded([&] {
    std::string ansiPath;
    if (!UsablePath(path, ansiPath)) return kFalse;
    return Found(ansiPath) ? kTrue : kFalse;
  });
}

std::int16_t ReadFileAttributes(const std::u16string& path) {
  return Guarded([&] {
    std::string ansiPath;
    if (!FoundFile(path, ansiPath)) return std::int16_t{0};
    const win::Dword attributes = win::GetFileAttributesA(ansiPath.c_str());
    if (attributes == win::INVALID_FILE_ATTRIBUTES) return std::int16_t{0};
    return static_cast<std::int16_t>(attributes & kReported);
  });
}

void HideFile(const std::u16string& path) {
  Guarded([&] { SetAttributes(path, win::FILE_ATTRIBUTE_HIDDEN); });
}

void MakeFileReadOnly(const std::u16string& path) {
  Guarded([&] { SetAttributes(path, win::FILE_ATTRIBUTE_READONLY); });
}

void MakeFileNormal(const std::u16string& path) {
  Guarded([&] { SetAttributes(path, 0); });
}

void PlaySoundFile(std::u16string& path) {
  Guarded([&] {
    std::string ansiPath;
    if (!FoundFile(path, ansiPath)) return;
    win::sndPlaySoundA(ansiPath.c_str(), win::SND_ASYNC | win::SND_NODEFAULT);
    path = ansi::ToUtf16(ansiPath);
  });
}

void PlayMedia(const std::u16string& path) {
  Guarded([&] { SendMediaCommand("play", path); });
}

void StopMedia(const std::u16string& path) {
  Guarded([&] { SendMediaCommand("stop", path); });
}

}  // namespace tolvenar
