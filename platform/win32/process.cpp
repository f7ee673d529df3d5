// Processes and their memory, forwarded to kernel32 and user32.
#include <cstring>

#include "platform/addressed_process.h"
#include "platform/win32/internal/native.h"
#include "platform/win32/internal/observe.h"

// A macro for memmove in the platform's headers; ours is a routine.
#undef RtlMoveMemory

namespace win {

using native::From;
using native::To;

Dword GetWindowThreadProcessId(Hwnd window, Dword* processId) {
  native::Observe("GetWindowThreadProcessId", window);
  DWORD id = 0;
  const DWORD thread = ::GetWindowThreadProcessId(native::Wnd(window), &id);
  if (processId != nullptr) *processId = id;
  return thread;
}

Handle OpenProcess(Dword access, Bool inheritHandle, Dword processId) {
  native::Observe("OpenProcess", 0, 0, access, inheritHandle);
  return From(::OpenProcess(access, inheritHandle, processId));
}

Handle GetCurrentProcess() { return From(::GetCurrentProcess()); }

Dword GetCurrentProcessId() { return ::GetCurrentProcessId(); }

Bool ReadProcessMemory(Handle process, Address base, void* buffer, Dword size, Dword* bytesRead) {
  native::Observe("ReadProcessMemory", 0, 0, base, size);
  SIZE_T done = 0;
  const BOOL ok = ::ReadProcessMemory(To<HANDLE>(process),
                                      reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(base)),
                                      buffer, size, &done);
  if (bytesRead != nullptr) *bytesRead = static_cast<Dword>(done);
  return ok;
}

Bool WriteProcessMemory(Handle process, Address base, const void* buffer, Dword size,
                        Dword* bytesWritten) {
  native::Observe("WriteProcessMemory", 0, 0, base, size);
  SIZE_T done = 0;
  const BOOL ok = ::WriteProcessMemory(To<HANDLE>(process),
                                       reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(base)),
                                       buffer, size, &done);
  if (bytesWritten != nullptr) *bytesWritten = static_cast<Dword>(done);
  return ok;
}

// The platform's headers make RtlMoveMemory the C library's memmove; this
// is the same copy.
void RtlMoveMemory(void* destination, const void* source, Dword length) {
  native::Observe("RtlMoveMemory", 0, 0, 0, length);
  if (length != 0) std::memmove(destination, source, length);
}

Address VirtualAlloc(Address at, Dword size, Dword allocationType, Dword protect) {
  void* const block = ::VirtualAlloc(reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(at)),
                                     size, allocationType, protect);
  // A 64-bit process may be given memory above 4 GiB, which an Address
  // cannot name: that counts as refused rather than as some other block.
  if constexpr (sizeof(void*) > sizeof(Address)) {
    if (reinterpret_cast<std::uintptr_t>(block) > 0xFFFFFFFFu) {
      ::VirtualFree(block, 0, MEM_RELEASE);
      return 0;
    }
  }
  return static_cast<Address>(reinterpret_cast<std::uintptr_t>(block));
}

Bool VirtualFree(Address at, Dword size, Dword freeType) {
  return ::VirtualFree(reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(at)), size, freeType);
}

// Mutexes, for the programs of a session that take turns.
Handle CreateMutexA(const char* name) {
  native::Observe("CreateMutexA", 0, 0, 0, 0, name);
  return From(::CreateMutexA(nullptr, FALSE, name));
}

Dword WaitForSingleObject(Handle object, Dword milliseconds) {
  native::Observe("WaitForSingleObject", 0, 0, milliseconds);
  return ::WaitForSingleObject(To<HANDLE>(object), milliseconds);
}

Bool ReleaseMutex(Handle mutex) {
  native::Observe("ReleaseMutex", 0);
  return ::ReleaseMutex(To<HANDLE>(mutex));
}

}  // namespace win

namespace win::addressed_process {
namespace {

thread_local Dword lastAddressed = 0;

}  // namespace

Dword Last() { return lastAddressed; }

void Forget() { lastAddressed = 0; }

// Asked afresh each time, so nothing is held open between waits. An id is
// not given to a new process while the ended one is still being let go,
// and a wait lasts seconds: an id taken over meanwhile only makes the wait
// run to its limit, as it would have anyway.
bool Ended(Dword processId) {
  if (processId == 0) return false;
  const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

void detail::Note(Dword processId) { lastAddressed = processId; }

}  // namespace win::addressed_process
