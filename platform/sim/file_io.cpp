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
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/sim/desktop.h"
#include "platform/sim/host_paths.h"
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

OpenFile* Find(Handle file) {
  const auto found = OpenFiles().find(file);
  return found == OpenFiles().end() ? nullptr : &found->second;
}

// Puts a folder's entries (a rename into it) on the disk.
bool SyncFolder(const fs::path& folder) {
  const int descriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

}  // namespace

namespace sim {
void SetFileFlushFails(bool fails) { FlushFails() = fails; }
}  // namespace sim

Handle CreateFileA(const char* path, Dword access, Dword /*shareMode*/,
                   Dword creationDisposition, Dword /*flagsAndAttributes*/) {
  SystemCall call("CreateFileA", 0, 0, creationDisposition, access,
                  path != nullptr ? path : "");
  if (path == nullptr || *path == '\0') return INVALID_HANDLE_VALUE;
  // Only what the library asks for: an existing file for reading, or a
  // new one for writing.
  const bool reading = creationDisposition == OPEN_EXISTING && access == GENERIC_READ;
  const bool writing = creationDisposition == CREATE_NEW && access == GENERIC_WRITE;
  if (!reading && !writing) return INVALID_HANDLE_VALUE;
  const fs::path host = HostPath(path);
  if (TooLongForTheFileRoutines(host)) return INVALID_HANDLE_VALUE;
  std::error_code error;
  // A folder opens only with a flag the library does not use.
  if (reading && !fs::is_regular_file(host, error)) return INVALID_HANDLE_VALUE;
  const int descriptor =
      reading ? ::open(host.c_str(), O_RDONLY | O_CLOEXEC)
              : ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) return INVALID_HANDLE_VALUE;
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
  if (count < 0) return 0;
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
    if (count <= 0) break;
    done += static_cast<Dword>(count);
  }
  if (written != nullptr) *written = done;
  return done == size ? 1 : 0;
}

Bool FlushFileBuffers(Handle file) {
  SystemCall call("FlushFileBuffers", 0, 0, file);
  OpenFile* open = Find(file);
  if (open == nullptr || FlushFails()) return 0;
  return ::fsync(open->descriptor) == 0 ? 1 : 0;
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
  SystemCall call("MoveFileExA", 0, 0, flags, 0,
                  record::MoveText(from, to));
  if (from == nullptr || to == nullptr) return 0;
  const fs::path source = HostPath(from);
  const fs::path target = HostPath(to);
  if (TooLongForTheFileRoutines(source) || TooLongForTheFileRoutines(target)) {
    return 0;
  }
  std::error_code error;
  if (!fs::is_regular_file(source, error)) return 0;
  if (fs::exists(target, error)) {
    // Windows replaces neither a folder nor a read-only file.
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 ||
        !fs::is_regular_file(target, error) ||
        sim::detail::IsReadOnlyFile(target)) {
      return 0;
    }
  }
  if (std::rename(source.c_str(), target.c_str()) != 0) return 0;
  if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !SyncFolder(target.parent_path())) {
    return 0;
  }
  return 1;
}

Bool DeleteFileA(const char* path) {
  SystemCall call("DeleteFileA", 0, 0, 0, 0, path != nullptr ? path : "");
  if (path == nullptr) return 0;
  const fs::path host = HostPath(path);
  std::error_code error;
  if (!fs::is_regular_file(host, error) || sim::detail::IsReadOnlyFile(host)) {
    return 0;
  }
  return ::unlink(host.c_str()) == 0 ? 1 : 0;
}

}  // namespace win
