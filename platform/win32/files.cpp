// Profiles, directory search, file attributes, sound and MCI: forwarded to
// kernel32 and winmm. winmm is not one of the DLLs Windows always takes
// from its system folder, so it is not imported: it is loaded from there
// at first use, never from beside the program.
#include "platform/call_record.h"
#include "platform/win32/internal/native.h"
#include "platform/win32/internal/observe.h"

#include <mmsystem.h>

#include <cstring>
#include <map>
#include <mutex>

namespace win {

namespace {

// A directory search's handle is the address of the search's own record,
// on Windows and under Wine alike. On 64-bit Windows that address does not
// fit the seam's 32-bit Handle, and on either width a closed search's
// address would reach the system as a dangling pointer; so each open search
// goes by a number of its own, which is never 0 nor INVALID_HANDLE_VALUE,
// and a number that stands for no open search is refused here.
class OpenSearches {
 public:
  Handle Add(HANDLE search) {
    const std::lock_guard lock(mutex_);
    do {
      ++last_;
    } while (last_ == 0 || last_ == native::From(INVALID_HANDLE_VALUE) ||
             searches_.contains(last_));
    searches_.emplace(last_, search);
    return last_;
  }

  // The search the number stands for; INVALID_HANDLE_VALUE for none.
  HANDLE Find(Handle number) {
    const std::lock_guard lock(mutex_);
    const auto found = searches_.find(number);
    return found == searches_.end() ? INVALID_HANDLE_VALUE : found->second;
  }

  // As Find, and the number stands for nothing afterwards.
  HANDLE Remove(Handle number) {
    const std::lock_guard lock(mutex_);
    const auto found = searches_.find(number);
    if (found == searches_.end()) return INVALID_HANDLE_VALUE;
    const HANDLE search = found->second;
    searches_.erase(found);
    return search;
  }

 private:
  std::mutex mutex_;
  std::map<Handle, HANDLE> searches_;
  Handle last_ = 0;
};

OpenSearches& TheOpenSearches() {
  static OpenSearches searches;
  return searches;
}

void FromFindData(const WIN32_FIND_DATAA& in, FindData* out) {
  static_assert(sizeof(out->fileName) == sizeof(in.cFileName));
  out->attributes = in.dwFileAttributes;
  out->size = (static_cast<std::uint64_t>(in.nFileSizeHigh) << 32) | in.nFileSizeLow;
  std::memcpy(out->fileName, in.cFileName, sizeof(out->fileName));
  out->fileName[sizeof(out->fileName) - 1] = '\0';
}

bool IsSearch(HANDLE search) { return search != nullptr && search != INVALID_HANDLE_VALUE; }

// winmm's two routines, or null where the system has none.
struct Multimedia {
  using PlaySoundRoutine = BOOL(WINAPI*)(LPCSTR, UINT);
  using SendStringRoutine = MCIERROR(WINAPI*)(LPCSTR, LPSTR, UINT, HWND);
  PlaySoundRoutine playSound = nullptr;
  SendStringRoutine sendString = nullptr;
};

HMODULE LoadFromSystemFolder(const char* dll) {
  // The system folder alone, for the DLL and the DLLs it needs.
  constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
  if (HMODULE module = ::LoadLibraryExA(dll, nullptr, kSearchSystem32)) return module;
  // A Windows without that flag (before the 2011 loader update) refuses it:
  // the full path then names the system's copy.
  char path[MAX_PATH];
  const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
  if (length == 0 || length + std::strlen(dll) + 2 > MAX_PATH) return nullptr;
  path[length] = '\\';
  std::strcpy(path + length + 1, dll);
  return ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

const Multimedia& TheMultimedia() {
  static const Multimedia multimedia = [] {
    Multimedia m;
    if (HMODULE winmm = LoadFromSystemFolder("winmm.dll")) {
      m.playSound = reinterpret_cast<Multimedia::PlaySoundRoutine>(
          reinterpret_cast<void*>(::GetProcAddress(winmm, "sndPlaySoundA")));
      m.sendString = reinterpret_cast<Multimedia::SendStringRoutine>(
          reinterpret_cast<void*>(::GetProcAddress(winmm, "mciSendStringA")));
    }
    return m;
  }();
  return multimedia;
}

}  // namespace

// --------------------------------------------------------------- profiles

Dword GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, Dword size, const char* fileName) {
  if (buffer == nullptr || size == 0) return 0;
  return ::GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}

Bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
  return ::WritePrivateProfileStringA(section, key, value, fileName);
}

Dword GetPrivateProfileStringW(const char16_t* section, const char16_t* key,
                               const char16_t* defaultValue, char16_t* buffer, Dword size,
                               const char16_t* fileName) {
  if (buffer == nullptr || size == 0) return 0;
  return ::GetPrivateProfileStringW(
      reinterpret_cast<LPCWSTR>(section), reinterpret_cast<LPCWSTR>(key),
      reinterpret_cast<LPCWSTR>(defaultValue), reinterpret_cast<LPWSTR>(buffer), size,
      reinterpret_cast<LPCWSTR>(fileName));
}

Bool WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* fileName) {
  return ::WritePrivateProfileStringW(
      reinterpret_cast<LPCWSTR>(section), reinterpret_cast<LPCWSTR>(key),
      reinterpret_cast<LPCWSTR>(value), reinterpret_cast<LPCWSTR>(fileName));
}

Uint GetWindowsDirectoryA(char* buffer, Uint size) {
  if (buffer == nullptr || size == 0) return 0;
  const UINT length = ::GetWindowsDirectoryA(buffer, size);
  return length < size ? length : 0;
}

// ----------------------------------------- directory search and attributes

Handle FindFirstFileA(const char* pattern, FindData* data) {
  if (pattern == nullptr) return native::From(INVALID_HANDLE_VALUE);
  WIN32_FIND_DATAA found{};
  const HANDLE search = ::FindFirstFileA(pattern, &found);
  if (!IsSearch(search)) return native::From(INVALID_HANDLE_VALUE);
  if (data != nullptr) FromFindData(found, data);
  return TheOpenSearches().Add(search);
}

Bool FindNextFileA(Handle search, FindData* data) {
  const HANDLE native = TheOpenSearches().Find(search);
  if (!IsSearch(native)) return 0;
  WIN32_FIND_DATAA found{};
  const BOOL ok = ::FindNextFileA(native, &found);
  if (ok && data != nullptr) FromFindData(found, data);
  return ok;
}

Bool FindClose(Handle search) {
  const HANDLE native = TheOpenSearches().Remove(search);
  if (!IsSearch(native)) return 0;
  return ::FindClose(native);
}

Dword GetFileAttributesA(const char* path) {
  if (path == nullptr) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesA(path);
}

Bool SetFileAttributesA(const char* path, Dword attributes) {
  if (path == nullptr) return 0;
  return ::SetFileAttributesA(path, attributes);
}

// ------------------------------------------------------ files written whole

Handle CreateFileA(const char* path, Dword access, Dword shareMode, Dword creationDisposition,
                   Dword flagsAndAttributes) {
  native::Observe("CreateFileA", 0, 0, creationDisposition, access, path != nullptr ? path : "");
  if (path == nullptr) return native::From(INVALID_HANDLE_VALUE);
  return native::From(::CreateFileA(path, access, shareMode, nullptr, creationDisposition,
                                    flagsAndAttributes, nullptr));
}

Bool ReadFile(Handle file, void* buffer, Dword size, Dword* read) {
  native::Observe("ReadFile", 0, 0, file, size);
  DWORD count = 0;
  const BOOL ok = ::ReadFile(native::To<HANDLE>(file), buffer, size, &count, nullptr);
  if (read != nullptr) *read = count;
  return ok;
}

Bool WriteFile(Handle file, const void* data, Dword size, Dword* written) {
  native::Observe("WriteFile", 0, 0, file, size);
  DWORD count = 0;
  const BOOL ok = ::WriteFile(native::To<HANDLE>(file), data, size, &count, nullptr);
  if (written != nullptr) *written = count;
  return ok;
}

Bool FlushFileBuffers(Handle file) {
  native::Observe("FlushFileBuffers", 0, 0, file);
  return ::FlushFileBuffers(native::To<HANDLE>(file));
}

Bool CloseHandle(Handle handle) {
  native::Observe("CloseHandle", 0, 0, handle);
  return ::CloseHandle(native::To<HANDLE>(handle));
}

Bool MoveFileExA(const char* from, const char* to, Dword flags) {
  native::Observe("MoveFileExA", 0, 0, flags, 0, record::MoveText(from, to).c_str());
  if (from == nullptr || to == nullptr) return 0;
  return ::MoveFileExA(from, to, flags);
}

Bool DeleteFileA(const char* path) {
  native::Observe("DeleteFileA", 0, 0, 0, 0, path != nullptr ? path : "");
  if (path == nullptr) return 0;
  return ::DeleteFileA(path);
}

Dword GetLastError() { return ::GetLastError(); }

void SetLastError(Dword error) { ::SetLastError(error); }

Dword FormatMessageA(Dword flags, const void* source, Dword messageId, Dword languageId,
                     char* buffer, Dword size) {
  if (buffer == nullptr || size == 0) return 0;
  // Without inserts: a sentence with %1 in it is given as it stands.
  return ::FormatMessageA(flags | FORMAT_MESSAGE_IGNORE_INSERTS, source, messageId, languageId,
                          buffer, size, nullptr);
}

// ------------------------------------------------------ sound, multimedia

Bool sndPlaySoundA(const char* file, Uint flags) {
  // A null file stops the sound that is playing.
  const auto playSound = TheMultimedia().playSound;
  return playSound != nullptr ? playSound(file, flags) : 0;
}

Dword mciSendStringA(const char* command, char* returnBuffer, Uint returnLength, Hwnd callback) {
  if (command == nullptr) return MCIERR_MISSING_COMMAND_STRING;
  if (returnBuffer == nullptr) returnLength = 0;
  const auto sendString = TheMultimedia().sendString;
  if (sendString == nullptr) return MCIERR_DEVICE_NOT_INSTALLED;
  return sendString(command, returnBuffer, returnLength, native::Wnd(callback));
}

}  // namespace win
