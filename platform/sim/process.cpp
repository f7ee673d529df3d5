// Simulated processes: every simulated thread runs in a process of its own,
// with an address space of its own. Memory comes in pages; a read or write
// that touches a page that is not committed fails and leaves the buffer as
// it was, and a handle opened without read (write) access cannot read
// (write).
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/addressed_process.h"
#include "platform/sim/internal/desktop.h"

namespace win::sim::detail {
namespace {

constexpr Dword kPageSize = 0x1000;
constexpr Dword kAllocationGranularity = 0x10000;
constexpr Address kFirstAddress = 0x00410000;
constexpr Handle kCurrentProcessPseudoHandle = 0xFFFFFFFF;
constexpr Dword kAllAccess = 0x001FFFFF;

struct Region {
  std::vector<std::uint8_t> bytes;
  std::vector<bool> committed;  // per page
};

struct Process {
  std::map<Address, Region> regions;  // by base address
  Address next = kFirstAddress;       // never reused, so a freed block stays unmapped
};

struct OpenHandle {
  Dword process = 0;
  Dword access = 0;
};

struct Processes {
  std::map<Dword, Process> processes;
  std::map<Handle, OpenHandle> handles;
  Handle nextHandle = 0x100;
  std::set<Dword> refused;
};

Processes& Memory() {
  static Processes processes;
  return processes;
}

Dword CurrentProcess() { return sim::ProcessOf(State().current); }

bool ProcessExists(Dword processId) {
  for (const auto& [id, thread] : State().threads) {
    if (sim::ProcessOf(id) == processId) return true;
  }
  return false;
}

// The process a handle names and whether it carries `right`; 0 if not.
Dword ProcessWithRight(Handle handle, Dword right) {
  if (handle == kCurrentProcessPseudoHandle) return CurrentProcess();
  const auto& handles = Memory().handles;
  const auto it = handles.find(handle);
  if (it == handles.end() || (it->second.access & right) == 0) return 0;
  return it->second.process;
}

// The byte at `at` of the process, or nullptr when its page is not
// committed.
std::uint8_t* Byte(Process& process, Address at) {
  auto it = process.regions.upper_bound(at);
  if (it == process.regions.begin()) return nullptr;
  --it;
  const Address offset = at - it->first;
  Region& region = it->second;
  if (offset >= region.bytes.size() || !region.committed[offset / kPageSize]) {
    return nullptr;
  }
  return &region.bytes[offset];
}

// Whether every byte of [base, base + size) is committed; a range that
// wraps past the top of the address space is not.
bool Accessible(Process& process, Address base, Dword size) {
  if (size == 0) return true;
  if (static_cast<std::uint64_t>(base) + size > 0x100000000ULL) return false;
  for (std::uint64_t page = base / kPageSize * kPageSize;
       page < static_cast<std::uint64_t>(base) + size; page += kPageSize) {
    const Address at = std::max<Address>(base, static_cast<Address>(page));
    if (Byte(process, at) == nullptr) return false;
  }
  return true;
}

Dword RoundUp(Dword size, Dword unit) { return (size + unit - 1) / unit * unit; }

}  // namespace

void ResetProcesses() { Memory() = Processes{}; }

// Open handles stay, as they do on the platform, but read nothing.
void ForgetProcessMemory(Dword processId) { Memory().processes.erase(processId); }

}  // namespace win::sim::detail

namespace win::sim {

Dword ProcessOf(ThreadId thread) { return 0x1000 + 4 * thread; }

void RefuseProcessOpen(Dword processId) { detail::Memory().refused.insert(processId); }

}  // namespace win::sim

namespace win {

using namespace sim::detail;

Dword GetWindowThreadProcessId(Hwnd window, Dword* processId) {
  SystemCall call("GetWindowThreadProcessId", window);
  const Window* found = Find(window);
  const sim::ThreadId thread = found == nullptr ? 0 : found->thread;
  if (processId != nullptr) *processId = thread == 0 ? 0 : sim::ProcessOf(thread);
  return thread;
}

Handle OpenProcess(Dword access, Bool inheritHandle, Dword processId) {
  SystemCall call("OpenProcess", 0, 0, access, inheritHandle);
  auto& memory = Memory();
  if (!ProcessExists(processId) || memory.refused.count(processId) != 0) return 0;
  const Handle handle = memory.nextHandle;
  memory.nextHandle += 4;
  memory.handles[handle] = OpenHandle{processId, access};
  return handle;
}

Handle GetCurrentProcess() { return 0xFFFFFFFF; }

Dword GetCurrentProcessId() { return sim::ProcessOf(State().current); }

Bool ReadProcessMemory(Handle process, Address base, void* buffer, Dword size, Dword* bytesRead) {
  SystemCall call("ReadProcessMemory", 0, 0, base, size);
  if (bytesRead != nullptr) *bytesRead = 0;
  const Dword id = ProcessWithRight(process, PROCESS_VM_READ);
  if (id == 0 || buffer == nullptr) return 0;
  Process& target = Memory().processes[id];
  auto* out = static_cast<std::uint8_t*>(buffer);
  if (!Accessible(target, base, size)) {
    // As Windows does: what lies before the first unreadable page is
    // copied and told, and the read fails.
    Dword copied = 0;
    if (static_cast<std::uint64_t>(base) + size <= 0x100000000ULL) {
      for (; copied < size; ++copied) {
        const std::uint8_t* byte = Byte(target, base + copied);
        if (byte == nullptr) break;
        out[copied] = *byte;
      }
    }
    if (bytesRead != nullptr) *bytesRead = copied;
    return 0;
  }
  for (Dword i = 0; i < size; ++i) out[i] = *Byte(target, base + i);
  if (bytesRead != nullptr) *bytesRead = size;
  return 1;
}

Bool WriteProcessMemory(Handle process, Address base, const void* buffer, Dword size,
                        Dword* bytesWritten) {
  SystemCall call("WriteProcessMemory", 0, 0, base, size);
  if (bytesWritten != nullptr) *bytesWritten = 0;
  const Dword id = ProcessWithRight(process, PROCESS_VM_WRITE);
  if (id == 0 || buffer == nullptr) return 0;
  Process& target = Memory().processes[id];
  if (!Accessible(target, base, size)) return 0;
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  for (Dword i = 0; i < size; ++i) *Byte(target, base + i) = in[i];
  if (bytesWritten != nullptr) *bytesWritten = size;
  return 1;
}

}  // namespace win

namespace win::sim::detail {

// CloseHandle (with the files') closes process handles through here.
bool CloseProcessHandle(Handle handle) { return Memory().handles.erase(handle) != 0; }

}  // namespace win::sim::detail

namespace win {

void RtlMoveMemory(void* destination, const void* source, Dword length) {
  SystemCall call("RtlMoveMemory", 0, 0, 0, length);
  if (length != 0) std::memmove(destination, source, length);
}

Address VirtualAlloc(Address at, Dword size, Dword allocationType, Dword protect) {
  if (size == 0) return 0;
  Process& process = Memory().processes[CurrentProcess()];
  const bool readable = protect != PAGE_NOACCESS;
  if (at == 0 && (allocationType & MEM_RESERVE) != 0) {
    const Dword rounded = RoundUp(size, kPageSize);
    if (static_cast<std::uint64_t>(process.next) + rounded > 0x7FFF0000ULL) return 0;
    const Address base = process.next;
    process.next += RoundUp(rounded, kAllocationGranularity);
    Region region;
    region.bytes.assign(rounded, 0);
    region.committed.assign(rounded / kPageSize, (allocationType & MEM_COMMIT) != 0 && readable);
    process.regions.emplace(base, std::move(region));
    return base;
  }
  if (at != 0 && allocationType == MEM_COMMIT) {
    auto it = process.regions.upper_bound(at);
    if (it == process.regions.begin()) return 0;
    --it;
    Region& region = it->second;
    const Address first = at - it->first;
    if (static_cast<std::uint64_t>(first) + size > region.bytes.size()) return 0;
    for (Dword page = first / kPageSize; page <= (first + size - 1) / kPageSize; ++page) {
      region.committed[page] = readable;
    }
    return at / kPageSize * kPageSize;
  }
  return 0;
}

Bool VirtualFree(Address at, Dword size, Dword freeType) {
  if (freeType != MEM_RELEASE || size != 0) return 0;
  return Memory().processes[CurrentProcess()].regions.erase(at) != 0 ? 1 : 0;
}

}  // namespace win

namespace win::addressed_process {
namespace {

Dword lastAddressed = 0;

}  // namespace
}  // namespace win::addressed_process

namespace win::sim::detail {

bool IsApplicationsOwnCall() {
  const auto& desktop = State();
  return desktop.current == sim::ApplicationThread() && desktop.systemDepth == 1;
}

void NoteIfAddressed(const Window* window) {
  if (window == nullptr || !IsApplicationsOwnCall()) return;
  const Dword process = sim::ProcessOf(window->thread);
  if (process != CurrentProcess()) addressed_process::detail::Note(process);
}

}  // namespace win::sim::detail

namespace win::addressed_process {

Dword Last() { return lastAddressed; }

void Forget() { lastAddressed = 0; }

// Thread ids are never reused on the desktop, so neither are processes.
bool Ended(Dword processId) { return !sim::detail::ProcessExists(processId); }

void detail::Note(Dword processId) { lastAddressed = processId; }

}  // namespace win::addressed_process
