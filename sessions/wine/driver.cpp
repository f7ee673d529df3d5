#include "sessions/wine/driver.h"

#include <windows.h>

namespace driver {
namespace {

HWND Native(Window window) { return reinterpret_cast<HWND>(window); }
Window Ours(HWND window) { return reinterpret_cast<Window>(window); }

}  // namespace

void SleepMs(Milliseconds ms) { Sleep(ms); }

std::uint64_t Clock() { return GetTickCount64(); }

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  const auto slash = folder.find_last_of("\\/");
  // A path without any separator gives ".", so callers can append a backslash and a file name in
  // either case.
  return slash == std::string::npos ? "." : folder.substr(0, slash);
}

bool Process::Start(const std::string& commandLine, const std::string& outputFile) {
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
  std::string mutableLine = commandLine;
  const BOOL made = CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, output != nullptr,
                                   0, nullptr, nullptr, &startup, &info);
  if (output != nullptr) CloseHandle(output);  // the program holds its own
  if (made == 0) return false;
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
  return true;
}

bool Process::WaitForExit(Milliseconds timeoutMs) {
  // With no process held there is nothing to wait for, which counts as having exited.
  if (process_ == nullptr) return true;
  return WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

bool Process::Running() const {
  // A wait of 0 ms returns at once: a timeout means the process has not been signaled, so it is
  // still running.
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void Process::Kill() {
  if (Running()) TerminateProcess(process_, 1);
  // TerminateProcess returns before the process has gone, so its end is waited for here, for at
  // most 30 seconds.
  WaitForExit(30'000);
}

void Process::End() {
  Kill();
  if (process_ != nullptr) CloseHandle(process_);
  process_ = nullptr;
  id_ = 0;
}

Window WaitForWindow(const char* className, const char* caption, Milliseconds timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (HWND window = FindWindowA(className, caption)) return Ours(window);
    if (GetTickCount64() >= end) return 0;
    Sleep(20);
  }
}

void Type(Window window, const std::string& ansiText) {
  for (char c : ansiText) {
    // The cast keeps bytes above 127 positive: 0xE9 is sent as 233, where a signed char would be
    // sign-extended to a huge wParam. The lParam of 1 is the repeat count.
    PostMessageA(Native(window), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
}

void Click(Window window) {
  // The point is in client coordinates, 4 pixels in from the top left corner. Both messages are
  // posted, so this returns before the window has handled them.
  PostMessageA(Native(window), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageA(Native(window), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

namespace {

// Absolute input is given in 0..65535 across the primary screen.
void SendMouse(DWORD flags, Point at) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Adding half the width rounds to the nearest unit: on a screen 800 wide, x = 1 is 81.92 units
  // and gives 65936 / 800 = 82, not 81. The LL constant makes the product 64 bits wide.
  input.mi.dx = static_cast<LONG>((at.x * 65536LL + width / 2) / width);
  input.mi.dy = static_cast<LONG>((at.y * 65536LL + height / 2) / height);
  // The move flag goes with button events too, so a press or release takes place at the given
  // point and not wherever the cursor was left.
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &input, sizeof input);
}

Point CursorNow() {
  POINT at{};
  GetCursorPos(&at);
  return {at.x, at.y};
}

// Lets the receiving program take in one step of input, as a hand would.
constexpr Milliseconds kInputStepMs = 40;

}  // namespace

void MouseMoveTo(Point at) {
  SendMouse(0, at);
  Sleep(kInputStepMs);
}

void MousePress() {
  SendMouse(MOUSEEVENTF_LEFTDOWN, CursorNow());
  Sleep(kInputStepMs);
}

void MouseRelease() {
  SendMouse(MOUSEEVENTF_LEFTUP, CursorNow());
  Sleep(kInputStepMs);
}

void MouseClicks(Point at, int times) {
  MouseMoveTo(at);
  // The presses of a double-click come about 80 ms apart, two input steps, well inside the usual
  // double-click time. With times at 0 the mouse is moved and nothing is pressed.
  for (int i = 0; i < times; ++i) {
    SendMouse(MOUSEEVENTF_LEFTDOWN, at);
    Sleep(kInputStepMs);
    SendMouse(MOUSEEVENTF_LEFTUP, at);
    Sleep(kInputStepMs);
  }
}

void MouseDrag(Point from, Point to) {
  MouseMoveTo(from);
  MousePress();
  constexpr int kSteps = 5;
  for (int i = 1; i <= kSteps; ++i) {
    MouseMoveTo({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
  }
  MouseRelease();
}

Point MiddleOf(Window window) {
  RECT rect{};
  GetWindowRect(Native(window), &rect);
  if (const HWND parent = GetParent(Native(window))) {
    RECT shown{};
    GetClientRect(parent, &shown);
    // The parent's client rectangle is relative to the parent, while GetWindowRect gives screen
    // coordinates, so it is mapped to the screen before the two are intersected.
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&shown), 2);
    IntersectRect(&rect, &rect, &shown);
  }
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Walks the caption row from the right edge until the window answers that
// the point is its close box, and takes the middle of that run.
Point CloseBoxOf(Window window) {
  RECT rect{};
  GetWindowRect(Native(window), &rect);
  RECT client{};
  GetClientRect(Native(window), &client);
  POINT clientTop{0, 0};
  ClientToScreen(Native(window), &clientTop);
  const int y = (rect.top + clientTop.y) / 2;
  int first = -1, last = -1;
  for (int x = rect.right - 1; x >= rect.left; --x) {
    DWORD_PTR hit = 0;
    if (SendMessageTimeoutA(Native(window), WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG,
                            2000, &hit) == 0) {
      break;
    }
    if (hit == HTCLOSE) {
      if (last < 0) last = x;
      first = x;
    } else if (last >= 0) {
      break;
    }
  }
  if (last < 0) return {-1, y};
  return {(first + last) / 2, y};
}

Window WindowAt(Point at) { return Ours(WindowFromPoint(POINT{at.x, at.y})); }

Window CaptureIn(Window window) {
  GUITHREADINFO gui{};
  // GetGUIThreadInfo requires the structure's size to be set before the call.
  gui.cbSize = sizeof gui;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(Native(window), nullptr), &gui)) return 0;
  return Ours(gui.hwndCapture);
}

bool WaitForNoCapture(Window window, Milliseconds timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (CaptureIn(window) != 0) {
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
  return true;
}

void Close(Window window) {
  // Zero is ignored, so the result of a failed window search can be passed in directly. The
  // message is posted, so the window may still exist on return.
  if (window != 0) PostMessageA(Native(window), WM_CLOSE, 0, 0);
}

bool CloseAndWait(Window window, Milliseconds timeoutMs) {
  Close(window);
  return WaitForNoWindow(window, timeoutMs);
}

bool WaitForNoWindow(Window window, Milliseconds timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (IsWindow(Native(window))) {
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
  return true;
}

Placement WindowPlacement(Window window) {
  RECT rect{};
  GetWindowRect(Native(window), &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The form's window exists a moment before its controls do: look until
// all of them are there.
IdleWindows FindIdleWindows(Milliseconds timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    // Made anew on each pass, so controls found earlier are not mixed with those of a later look.
    IdleWindows found;
    const HWND form = FindWindowA("TolvenarForm", "Tolvenar Idle");
    found.form1 = Ours(form);
    if (form != nullptr) {
      found.text1 = Ours(FindWindowExA(form, nullptr, "TolvenarTextBox", nullptr));
      found.start = Ours(FindWindowExA(form, nullptr, "TolvenarLabel", "Start"));
      found.stop = Ours(FindWindowExA(form, nullptr, "TolvenarLabel", "Stop"));
      found.about = Ours(FindWindowExA(form, nullptr, "TolvenarLabel", "About"));
      // The counter is recognized by its caption, so this search works just while it still shows
      // 0, before any counting.
      found.counter = Ours(FindWindowExA(form, nullptr, "TolvenarLabel", "0"));
      found.exit = Ours(FindWindowExA(form, nullptr, "TolvenarLabel", "Exit"));
      if (found.text1 != 0 && found.start != 0 && found.stop != 0 && found.about != 0 &&
          found.counter != 0 && found.exit != 0) {
        return found;
      }
    }
    // At the limit the incomplete set is returned with 0 for what is missing; the caller has to
    // check the fields, as Session::Open does.
    if (GetTickCount64() >= end) return found;
    Sleep(20);
  }
}

Window FindAboutWindow() { return Ours(FindWindowA("TolvenarForm", "About")); }

// Read with the wide messages: Wine 8 answers a SendMessageA(LB_GETTEXT)
// from another process with UTF-16 text, overrunning an ANSI-sized buffer.
std::vector<std::string> AboutLines(Window aboutWindow) {
  std::vector<std::string> lines;
  HWND list = FindWindowExA(Native(aboutWindow), nullptr, "ListBox", nullptr);
  if (list == nullptr) return lines;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
    if (length < 0) break;
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    std::string text(wide.size() * 2 + 1, '\0');
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                          static_cast<int>(wide.size()), text.data(),
                                          static_cast<int>(text.size()), "?", nullptr);
    text.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    lines.push_back(text);
  }
  return lines;
}

std::string Utf8FromAnsi(const std::string& text) {
  // MultiByteToWideChar fails on a length of 0, so empty text is answered here.
  if (text.empty()) return {};
  std::wstring wide(text.size(), L'\0');
  const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                        wide.data(), static_cast<int>(wide.size()));
  // A UTF-16 unit takes at most three bytes in UTF-8, and a surrogate pair takes four for its two
  // units, so this is enough for any text; the resize below trims it to the bytes written.
  std::string utf8(static_cast<std::size_t>(units > 0 ? units : 0) * 3, '\0');
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
  return utf8;
}

std::string TemporaryFile(const std::string& stem) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  static unsigned serial = 0;
  return std::string(folder) + stem + "-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(++serial) + ".txt";
}

bool ClientSession::Open(const std::string& scenario, const std::string& screenName,
                         std::string& problem) {
  transcript_ = TemporaryFile("practice-transcript");
  DeleteFileA(transcript_.c_str());
  std::string client = "\"";
  client += ProgramFolder();
  client += "\\practice-client.exe\" --scenario ";
  client += scenario;
  client += " --screen-name \"";
  client += screenName;
  client += "\" --transcript \"";
  client += transcript_;
  client += "\"";
  if (!client_.Start(client)) {
    problem = "practice-client.exe did not start";
    return false;
  }
  if (scenario == "no-client") return true;
  const HWND frame = Native(WaitForWindow("AOL Frame25", nullptr, 30000));
  // The client shows its frame once its whole tree is made.
  const auto end = Clock() + 30000;
  while (frame != nullptr && !IsWindowVisible(frame) && Clock() < end) SleepMs(20);
  if (frame == nullptr || !IsWindowVisible(frame)) {
    problem = "the practice client's frame did not appear";
    return false;
  }
  return true;
}

void ClientSession::Close() {
  if (client_.Running()) {
    // The qualified name is needed because the member Close hides the free function. The client
    // gets 10 seconds to close by itself before it is killed.
    driver::Close(Ours(FindWindowA("AOL Frame25", nullptr)));
    if (!client_.WaitForExit(10000)) client_.Kill();
  }
}

bool Session::Open(const std::string& scenario, const std::string& screenName, std::string& problem,
                   const std::string& idleProgram) {
  transcript_ = TemporaryFile("practice-transcript");
  DeleteFileA(transcript_.c_str());
  const std::string folder = ProgramFolder();
  const std::string client = "\"" + folder + "\\practice-client.exe\" --scenario " + scenario +
                             " --screen-name \"" + screenName + "\" --transcript \"" + transcript_ +
                             "\"";
  if (!client_.Start(client)) {
    problem = "practice-client.exe did not start";
    return false;
  }
  if (scenario != "no-client" && WaitForWindow("AOL Frame25", nullptr, 30000) == 0) {
    problem = "the practice client's frame did not appear";
    return false;
  }
  if (!idle_process_.Start("\"" + folder + "\\" + idleProgram + "\"")) {
    problem = idleProgram + " did not start";
    return false;
  }
  idle_ = FindIdleWindows(30000);
  if (idle_.form1 == 0 || idle_.text1 == 0 || idle_.start == 0 || idle_.stop == 0 ||
      idle_.about == 0 || idle_.counter == 0 || idle_.exit == 0) {
    problem = "Tolvenar Idle's window or one of its controls did not appear";
    return false;
  }
  return true;
}

void Session::Close() {
  if (idle_process_.Running()) {
    // The About window is closed before the main form, and Tolvenar Idle as a whole before the
    // client whose windows it works with. If About is not open, the search gives 0 and the call
    // does nothing.
    driver::Close(FindAboutWindow());
    driver::Close(idle_.form1);
    if (!idle_process_.WaitForExit(10000)) idle_process_.Kill();
  }
  if (client_.Running()) {
    driver::Close(Ours(FindWindowA("AOL Frame25", nullptr)));
    if (!client_.WaitForExit(10000)) client_.Kill();
  }
}

}  // namespace driver
