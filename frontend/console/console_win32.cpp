// The console's edges on Windows: the wide command line, and output in
// UTF-8, or through the console's wide-character routine to a console.
#include <cstdint>
#include <cstdio>

#include "frontend/console/console.h"
#include "frontend/text.h"
#include "platform/file_rules.h"

// The few kernel32 routines used here, declared as the platform documents
// them.
extern "C" {
__declspec(dllimport) const wchar_t* __stdcall GetCommandLineW();
__declspec(dllimport) void* __stdcall GetStdHandle(std::uint32_t which);
__declspec(dllimport) int __stdcall GetConsoleMode(void* handle, std::uint32_t* mode);
__declspec(dllimport) int __stdcall WriteConsoleW(void* handle, const wchar_t* text,
                                                  std::uint32_t count, std::uint32_t* written,
                                                  void* reserved);
__declspec(dllimport) int __stdcall ReadFile(void* handle, void* bytes, std::uint32_t count,
                                             std::uint32_t* read, void* overlapped);
__declspec(dllimport) std::uint32_t __stdcall GetLastError();
__declspec(dllimport) int __stdcall WriteFile(void* handle, const void* bytes, std::uint32_t count,
                                              std::uint32_t* written, void* overlapped);
}

namespace console {
namespace {

constexpr std::uint32_t kStdInput = static_cast<std::uint32_t>(-10);
constexpr std::uint32_t kStdOutput = static_cast<std::uint32_t>(-11);
constexpr std::uint32_t kStdError = static_cast<std::uint32_t>(-12);
constexpr std::uint32_t kErrorBrokenPipe = 109;  // a pipe's writer has closed it

bool IsConsole(void* handle) {
  std::uint32_t mode = 0;
  return handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

void Write(std::uint32_t which, const std::string& utf8) {
  void* handle = GetStdHandle(which);
  if (handle == nullptr || handle == reinterpret_cast<void*>(-1)) return;
  if (IsConsole(handle)) {
    const auto wide = frontend::FromUtf8(utf8).value_or(u"?");
    std::uint32_t written = 0;
    WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(wide.data()),
                  static_cast<std::uint32_t>(wide.size()), &written, nullptr);
    return;
  }
  std::uint32_t written = 0;
  WriteFile(handle, utf8.data(), static_cast<std::uint32_t>(utf8.size()), &written, nullptr);
}

}  // namespace

std::optional<std::vector<std::u16string>> Arguments(int, char**) {
  const wchar_t* line = GetCommandLineW();
  std::u16string text;
  for (const wchar_t* p = line; p != nullptr && *p != 0; ++p) {
    text += static_cast<char16_t>(*p);
  }
  // The program's own name: up to the first blank, or quoted, with no
  // escapes (as Windows reads it).
  std::size_t i = 0;
  if (i < text.size() && text[i] == u'"') {
    const std::size_t close = text.find(u'"', 1);
    i = close == std::u16string::npos ? text.size() : close + 1;
  } else {
    while (i < text.size() && text[i] != u' ' && text[i] != u'\t') ++i;
  }
  auto args = frontend::SplitCommandLine(text.substr(i));
  if (!args) {
    // Windows lets a last quote stay open; so does the command line.
    args = frontend::SplitCommandLine(text.substr(i) + u"\"");
  }
  return args;
}

// Straight from the handle: the C runtime's text mode would end the
// input at a Ctrl+Z byte and drop carriage returns.
std::optional<std::string> ReadStandardInput() {
  void* handle = GetStdHandle(kStdInput);
  if (handle == nullptr || handle == reinterpret_cast<void*>(-1)) return std::string();
  std::string bytes;
  char buffer[65536];
  // One byte past the read limit is enough to refuse the input.
  while (bytes.size() <= file_rules::kReadLimit) {
    std::uint32_t got = 0;
    if (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) == 0) {
      if (GetLastError() == kErrorBrokenPipe) break;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

void WriteOut(const std::string& utf8) { Write(kStdOutput, utf8); }
void WriteErr(const std::string& utf8) { Write(kStdError, utf8); }
bool ErrIsConsole() { return IsConsole(GetStdHandle(kStdError)); }

std::optional<int> RunWithPractice(std::vector<std::u16string>&, frontend::Io&) {
  return std::nullopt;
}

}  // namespace console
