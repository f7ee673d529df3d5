// The simulated desktop's files read and written whole: CreateFileA for an
// existing file to read or a new one to write, ReadFile, WriteFile,
// FlushFileBuffers, CloseHandle, MoveFileExA and DeleteFileA, over the
// host's own files. FlushFileBuffers puts the bytes on the disk
// (fsync); a move asked to write through also puts the folder's new entry
// there. A file the routines cannot name (longer than 259 characters, as
// Windows counts) is refused, as Windows refuses it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/sim/internal/desktop.h"
#include "platform/sim/internal/host_paths.h"
#include "platform/sim/sim.h"
#include "platform/win.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using sim::detail::HostPath;
using sim::detail::SystemCall;
using sim::detail::TooLongForTheFileRoutines;

struct OpenFile {
  int descriptor = -1;
};

std::map<Handle, OpenFile>& OpenFiles() {
  static std::map<Handle, OpenFile> files;
  return files;
}

bool& FlushFails() {
  static bool fails = false;
  return fails;
}

Dword& LastError() {
  static Dword error = 0;
  return error;
}

// The Windows error for a host error number.
Dword FromErrno(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EIO: return ERROR_WRITE_FAULT;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    default: return ERROR_INVALID_PARAMETER;
  }
}

// The Windows error for the host's reason about a path: ENOENT for a
// missing folder is Windows' "path not found".
Dword FailCode(int error, const fs::path& path = {}) {
  Dword code = FromErrno(error);
  if (code == ERROR_FILE_NOT_FOUND && !path.empty()) {
    std::error_code ignored;
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ignored)) code = ERROR_PATH_NOT_FOUND;
  }
  return code;
}

}  // namespace

std::uint32_t sim::detail::WindowsErrorOf(int hostError, const fs::path& path) {
  return FailCode(hostError, path);
}

namespace {

Bool FailWith(int error, const fs::path& path = {}) {
  LastError() = FailCode(error, path);
  return 0;
}

Handle FailHandle(Dword code) {
  LastError() = code;
  return INVALID_HANDLE_VALUE;
}

OpenFile* Find(Handle file) {
  const auto found = OpenFiles().find(file);
  return found == OpenFiles().end() ? nullptr : &found->second;
}

// Puts a folder's entries (a rename into it) on the disk.
bool SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

}  // namespace

namespace sim {
void SetFileFlushFails(bool fails) { FlushFails() = fails; }
}  // namespace sim

Handle CreateFileA(const char* path, Dword access, Dword /*shareMode*/, Dword creationDisposition,
                   Dword /*flagsAndAttributes*/) {
  SystemCall call("CreateFileA", 0, 0, creationDisposition, access, path != nullptr ? path : "");
  if (path == nullptr || *path == '\0') return FailHandle(ERROR_PATH_NOT_FOUND);
  // Only what the library asks for: an existing file for reading or to
  // flush, or a new one for writing.
  const bool existing =
      creationDisposition == OPEN_EXISTING && (access == GENERIC_READ || access == GENERIC_WRITE);
  const bool creating = creationDisposition == CREATE_NEW && access == GENERIC_WRITE;
  if (!existing && !creating) return FailHandle(ERROR_INVALID_PARAMETER);
  const fs::path host = HostPath(path);
  if (TooLongForTheFileRoutines(host)) return FailHandle(ERROR_FILENAME_EXCED_RANGE);
  std::error_code error;
  if (existing && !fs::exists(host, error)) return FailHandle(FailCode(ENOENT, host));
  // A folder opens only with a flag the library does not use; nor does a
  // read-only file open for writing.
  if (existing && !fs::is_regular_file(host, error)) return FailHandle(ERROR_ACCESS_DENIED);
  if (existing && access == GENERIC_WRITE && sim::detail::IsReadOnlyFile(host)) {
    return FailHandle(ERROR_ACCESS_DENIED);
  }
  const int descriptor =
      !creating ? ::open(host.c_str(), (access == GENERIC_READ ? O_RDONLY : O_WRONLY) | O_CLOEXEC)
                : ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) return FailHandle(FailCode(errno, host));
  static Handle nextHandle = 0x60000000;  // apart from process handles
  const Handle handle = nextHandle++;
  OpenFiles()[handle] = OpenFile{descriptor};
  return handle;
}

Bool ReadFile(Handle file, void* buffer, Dword size, Dword* read) {
  SystemCall call("ReadFile", 0, 0, file, static_cast<LParam>(size));
  if (read != nullptr) *read = 0;
  OpenFile* open = Find(file);
  if (open == nullptr || (buffer == nullptr && size > 0)) return 0;
  ssize_t count = 0;
  do {
    count = ::read(open->descriptor, buffer, size);
  } while (count < 0 && errno == EINTR);
  if (count < 0) return FailWith(errno);
  if (read != nullptr) *read = static_cast<Dword>(count);
  return 1;
}

Bool WriteFile(Handle file, const void* data, Dword size, Dword* written) {
  SystemCall call("WriteFile", 0, 0, file, static_cast<LParam>(size));
  if (written != nullptr) *written = 0;
  OpenFile* open = Find(file);
  if (open == nullptr || (data == nullptr && size > 0)) return 0;
  const char* at = static_cast<const char*>(data);
  Dword done = 0;
  while (done < size) {
    const ssize_t count = ::write(open->descriptor, at + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      FailWith(count < 0 ? errno : ENOSPC);
      break;
    }
    done += static_cast<Dword>(count);
  }
  if (written != nullptr) *written = done;
  return done == size ? 1 : 0;
}

Bool FlushFileBuffers(Handle file) {
  SystemCall call("FlushFileBuffers", 0, 0, file);
  OpenFile* open = Find(file);
  if (open == nullptr) return FailWith(EBADF);
  if (FlushFails()) return FailWith(EIO);
  return ::fsync(open->descriptor) == 0 ? 1 : FailWith(errno);
}

Bool CloseHandle(Handle handle) {
  SystemCall call("CloseHandle", 0, 0, handle);
  OpenFile* open = Find(handle);
  if (open == nullptr) {
    return sim::detail::CloseProcessHandle(handle) || sim::detail::CloseMutexHandle(handle) ? 1 : 0;
  }
  const bool closed = ::close(open->descriptor) == 0;
  OpenFiles().erase(handle);
  return closed ? 1 : 0;
}

Bool MoveFileExA(const char* from, const char* to, Dword flags) {
  SystemCall call("MoveFileExA", 0, 0, flags, 0, record::MoveText(from, to));
  if (from == nullptr || to == nullptr) return FailWith(EINVAL);
  const fs::path source = HostPath(from);
  const fs::path target = HostPath(to);
  if (TooLongForTheFileRoutines(source) || TooLongForTheFileRoutines(target)) {
    return FailWith(ENAMETOOLONG);
  }
  std::error_code error;
  if (!fs::is_regular_file(source, error)) return FailWith(ENOENT, source);
  if (fs::exists(target, error)) {
    // Windows replaces neither a folder nor a read-only file.
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return FailWith(EEXIST);
    if (!fs::is_regular_file(target, error) || sim::detail::IsReadOnlyFile(target)) {
      return FailWith(EACCES);
    }
  }
  if (std::rename(source.c_str(), target.c_str()) != 0) return FailWith(errno, target);
  if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !SyncFolder(target.parent_path())) {
    return FailWith(errno);
  }
  return 1;
}

Bool DeleteFileA(const char* path) {
  SystemCall call("DeleteFileA", 0, 0, 0, 0, path != nullptr ? path : "");
  if (path == nullptr) return FailWith(EINVAL);
  const fs::path host = HostPath(path);
  std::error_code error;
  if (!fs::exists(host, error)) return FailWith(ENOENT, host);
  if (!fs::is_regular_file(host, error) || sim::detail::IsReadOnlyFile(host)) {
    return FailWith(EACCES);
  }
  return ::unlink(host.c_str()) == 0 ? 1 : FailWith(errno);
}

Dword GetLastError() { return LastError(); }

void SetLastError(Dword error) { LastError() = error; }

Dword FormatMessageA(Dword flags, const void* /*source*/, Dword messageId, Dword /*languageId*/,
                     char* buffer, Dword size) {
  if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || buffer == nullptr || size == 0) return 0;
  // Windows' sentences, each ending in a full stop and CR LF as Windows
  // gives them.
  const char* sentence = nullptr;
  switch (messageId) {
    case ERROR_FILE_NOT_FOUND: sentence = "The system cannot find the file specified."; break;
    case ERROR_PATH_NOT_FOUND: sentence = "The system cannot find the path specified."; break;
    case ERROR_ACCESS_DENIED: sentence = "Access is denied."; break;
    case ERROR_NOT_ENOUGH_MEMORY:
      sentence = "Not enough memory resources are available to process this command.";
      break;
    case ERROR_WRITE_FAULT: sentence = "The system cannot write to the specified device."; break;
    case ERROR_SHARING_VIOLATION:
      sentence =
          "The process cannot access the file because it is being used by another "
          "process.";
      break;
    case ERROR_FILE_EXISTS: sentence = "The file exists."; break;
    case ERROR_INVALID_PARAMETER: sentence = "The parameter is incorrect."; break;
    case ERROR_DISK_FULL: sentence = "There is not enough space on the disk."; break;
    case ERROR_INVALID_NAME:
      sentence = "The filename, directory name, or volume label syntax is incorrect.";
      break;
    case ERROR_ALREADY_EXISTS:
      sentence = "Cannot create a file when that file already exists.";
      break;
    case ERROR_FILENAME_EXCED_RANGE: sentence = "The filename or extension is too long."; break;
    default: return 0;
  }
  const std::string text = std::string(sentence) + "\r\n";
  if (text.size() + 1 > size) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<Dword>(text.size());
}

}  // namespace win
