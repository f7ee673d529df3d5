/*
 * Takes a snapshot of what a running process holds, so that an early one can be compared with a
 * later one. CountsOf asks for the handle count directly and falls back on searching the
 * system-wide handle list when that call fails or gives 0. Windows are tallied by callbacks that
 * share one WindowWalk through their LPARAM.
 */
#include "tests/wine/soak_process.h"

#include <windows.h>

#include <algorithm>

namespace soak {

std::string Describe(const Counts& counts) {
  return std::to_string(counts.handles) + " handles, " + std::to_string(counts.user) + " USER, " +
         std::to_string(counts.gdi) + " GDI, " + std::to_string(counts.windows) + " windows";
}

namespace {

// The system's handle list (SystemHandleInformation), as ntdll gives it.
struct HandleEntry {
  ULONG processId;
  UCHAR objectType;
  UCHAR flags;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};
// entries is declared with one element, but count of them follow one another in the buffer.
struct HandleList {
  ULONG count;
  HandleEntry entries[1];
};
using QuerySystem = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

std::uint32_t HandlesInSystemList(DWORD processId) {
  const auto query = reinterpret_cast<QuerySystem>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return 0;
  std::string buffer(1 << 20, '\0');
  for (int attempt = 0; attempt < 6; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(16, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
      std::uint32_t count = 0;
      for (ULONG i = 0; i < list->count; ++i) count += list->entries[i].processId == processId;
      return count;
    }
    // Any nonzero status leads to a retry with at least twice the room: 1 MiB first, so 32 MiB or
    // more on the sixth try. The spare 4096 bytes allow for handles opened between two calls.
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
  }
  return 0;
}

struct WindowWalk {
  DWORD processId;
  std::uint32_t count;
};

BOOL CALLBACK CountChild(HWND window, LPARAM walk) {
  auto* w = reinterpret_cast<WindowWalk*>(walk);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == w->processId) ++w->count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM walk) {
  // EnumChildWindows visits descendants only, so the top-level window is counted here. Ownership
  // is checked per window, since a child can belong to another process than its parent.
  CountChild(window, walk);
  EnumChildWindows(window, CountChild, walk);
  return TRUE;
}

}  // namespace

Counts CountsOf(const driver::Process& program) {
  Counts counts;
  const HANDLE process = program.handle();
  if (process == nullptr) return counts;
  DWORD handles = 0;
  if (GetProcessHandleCount(process, &handles) && handles != 0) {
    counts.handles = handles;
  } else {
    counts.handles = HandlesInSystemList(GetProcessId(process));
  }
  WindowWalk walk{GetProcessId(process), 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&walk));
  counts.windows = walk.count;
  counts.user = GetGuiResources(process, GR_USEROBJECTS);
  counts.gdi = GetGuiResources(process, GR_GDIOBJECTS);
  return counts;
}

}  // namespace soak
