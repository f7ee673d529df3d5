#include "tests/wine/frontend_run.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "sessions/wine/driver.h"

namespace driver {
namespace {

std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The handle must be inheritable, or the child could not write through it as a standard stream.
HANDLE Inheritable(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

ConsoleRun Start(const std::string& program, const std::vector<std::string>& args, HANDLE input,
                 unsigned timeoutMs, const std::function<void()>& meanwhile = {});

}  // namespace

std::string QuoteArgument(const std::string& arg) {
  std::string quoted = "\"";
  std::size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    // Backslashes are special only before a quote: there each is doubled and one more escapes the
    // quote, so one backslash and a quote become three and a quote. Before any other character
    // they stay as they are.
    quoted.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    slashes = 0;
    quoted += c;
  }
  // Trailing backslashes are doubled, or the last would escape the closing quote and run this
  // argument into the next.
  quoted.append(slashes * 2, '\\');
  quoted += '"';
  return quoted;
}

ConsoleRun RunConsole(const std::string& program, const std::vector<std::string>& args,
                      unsigned timeoutMs) {
  return Start(program, args, GetStdHandle(STD_INPUT_HANDLE), timeoutMs);
}

ConsoleRun RunConsole(const std::string& program, const std::vector<std::string>& args,
                      const std::string& standardInput, unsigned timeoutMs) {
  const std::string inPath = TemporaryFile("console-in");
  std::ofstream(inPath, std::ios::binary) << standardInput;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE in = CreateFileA(inPath.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  ConsoleRun run = Start(program, args, in, timeoutMs);
  CloseHandle(in);
  DeleteFileA(inPath.c_str());
  return run;
}

void EndProcessOf(std::uintptr_t window) {
  DWORD id = 0;
  GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &id);
  if (id == 0) return;
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return;
  TerminateProcess(process, 1);
  // TerminateProcess only starts the ending; this wait, which needs the SYNCHRONIZE right, sees it
  // through.
  WaitForSingleObject(process, 10'000);
  CloseHandle(process);
}

ConsoleRun RunConsoleWhile(const std::string& program, const std::vector<std::string>& args,
                           const std::function<void()>& meanwhile, unsigned timeoutMs) {
  return Start(program, args, GetStdHandle(STD_INPUT_HANDLE), timeoutMs, meanwhile);
}

namespace {

ConsoleRun Start(const std::string& program, const std::vector<std::string>& args, HANDLE input,
                 unsigned timeoutMs, const std::function<void()>& meanwhile) {
  ConsoleRun run;
  const std::string outPath = TemporaryFile("console-out");
  const std::string errPath = TemporaryFile("console-err");
  HANDLE out = Inheritable(outPath);
  HANDLE err = Inheritable(errPath);
  std::string path = ProgramFolder();
  path.append("\\").append(program);
  std::string line = QuoteArgument(path);
  for (const auto& a : args) line.append(" ").append(QuoteArgument(a));
  std::wstring wide = Wide(line);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, wide.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    ULONGLONG after = GetTickCount64();
    if (meanwhile) {
      meanwhile();
      after = GetTickCount64();
    }
    if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 99);
      WaitForSingleObject(process.hProcess, 5'000);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    run.status = static_cast<int>(code);
    run.msAfterMeanwhile = static_cast<unsigned>(GetTickCount64() - after);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(out);
  CloseHandle(err);
  run.out = Contents(outPath);
  run.err = Contents(errPath);
  DeleteFileA(outPath.c_str());
  DeleteFileA(errPath.c_str());
  return run;
}

}  // namespace

}  // namespace driver
