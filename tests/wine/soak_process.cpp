#include "tests/wine/soak_process.h"

#include <windows.h>

#include <algorithm>

namespace soak {

std::string Describe(const Counts& counts) {
  return std::to_string(counts.handles) + " handles, " + std::to_string(counts.user) +
         " USER, " + std::to_string(counts.gdi) + " GDI, " + std::to_string(counts.windows) +
         " windows";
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
struct HandleList {
  ULONG count;
  HandleEntry entries[1];
};
using QuerySystem = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

std::uint32_t HandlesInSystemList(DWORD processId) {
  const auto query = reinterpret_cast<QuerySystem>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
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
  CountChild(window, walk);
  EnumChildWindows(window, CountChild, walk);
  return TRUE;
}

}  // namespace

std::uint64_t NowMs() { return GetTickCount64(); }

bool Program::Start(const std::string& commandLine, const std::string& outputFile) {
  End();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  HANDLE output = nullptr;
  if (!outputFile.empty()) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    output = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return false;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  PROCESS_INFORMATION info{};
  std::string line = commandLine;
  const BOOL made = CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0,
                                   nullptr, nullptr, &startup, &info);
  if (output != nullptr) CloseHandle(output);  // the program holds its own
  if (!made) return false;
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  return true;
}

bool Program::Running() const {
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool Program::WaitForExit(std::uint32_t ms) {
  return process_ == nullptr || WaitForSingleObject(process_, ms) == WAIT_OBJECT_0;
}

void Program::Kill() {
  if (Running()) TerminateProcess(process_, 1);
  WaitForExit(30'000);
}

void Program::End() {
  Kill();
  if (process_ != nullptr) CloseHandle(process_);
  process_ = nullptr;
}

Counts Program::CountsNow() const {
  Counts counts;
  if (process_ == nullptr) return counts;
  DWORD handles = 0;
  if (GetProcessHandleCount(process_, &handles) && handles != 0) {
    counts.handles = handles;
  } else {
    counts.handles = HandlesInSystemList(GetProcessId(process_));
  }
  WindowWalk walk{GetProcessId(process_), 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&walk));
  counts.windows = walk.count;
  counts.user = GetGuiResources(process_, GR_USEROBJECTS);
  counts.gdi = GetGuiResources(process_, GR_GDIOBJECTS);
  return counts;
}

}  // namespace soak
