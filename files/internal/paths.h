// How the files area hands a path to the file system, tells what became of
// a call, and reads and replaces whole files.
#pragma once

#include <exception>
#include <functional>
#include <new>
#include <string>
#include <type_traits>

#include "client/outcome.h"
#include "client/wait.h"

namespace tolvenar::files_internal {

// The path in the ANSI code page. False, with the reason in `problem`, for
// the empty path, a path that the code page cannot name (a character it
// lacks, or a NUL, which would name another file) and a device's name.
bool ToAnsiPath(const std::u16string& path, std::string& ansiPath, std::string& problem);
inline bool ToAnsiPath(const std::u16string& path, std::string& ansiPath) {
  std::string ignored;
  return ToAnsiPath(path, ansiPath, ignored);
}

// The system's sentence for the thread's last error, in UTF-8.
std::string LastSystemReason();
void MarkFileError(const std::string& reason);

// Runs one operation of the area as a whole operation of its own: its
// outcome starts afresh when no caller's operation holds it already, and
// nothing is thrown out of it: memory that runs out, or any other failure,
// ends it with a Failed outcome and the empty result.
template <typename Body>
auto Guarded(Body&& body) -> decltype(body()) {
  using Result = decltype(body());
  wait::Operation operation;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    outcome::Mark(Outcome::Failed, "there was not enough memory");
  } catch (const std::exception& error) {
    outcome::Mark(Outcome::Failed, error.what());
  } catch (...) {
    outcome::Mark(Outcome::Failed, "an unexpected failure");
  }
  if constexpr (!std::is_void_v<Result>) return Result{};
}

// The whole file's bytes, at most file_rules::kReadLimit of them. False,
// and the file error marked, when it cannot be opened or read or holds
// more.
bool ReadWholeFile(const std::string& ansiPath, std::string& bytes);

// Replaces the file as a whole or not at all: `bytes` go to a new file
// beside it, `edit` (when given) works on that file by its path, the new
// file is flushed to the disk and then moved into the old one's place by a
// move that is itself on the disk. On any failure the old file stays byte
// for byte, the new file is removed and the file error is marked; `edit`
// returns false having marked its own. Temporaries that saves of the same
// file killed part-way left behind are removed first.
bool ReplaceFile(const std::string& ansiPath, const std::string& bytes,
                 const std::function<bool(const std::string& temporary)>& edit = {});

}  // namespace tolvenar::files_internal
