// Acting as the user of Tolvenar Idle on a real window system: starting
// practice-client.exe and tolvenar-idle.exe, typing and clicking with
// posted messages, and reading the practice client's transcript file.
// Every wait has a limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Windows headers and the system's own seam define the same names, so
// this header shows neither: windows travel as plain numbers.
namespace driver {

using Window = std::uintptr_t;  // an HWND; 0 for none
using Milliseconds = std::uint32_t;

void SleepMs(Milliseconds ms);
// Milliseconds since the system started.
std::uint64_t Clock();

// The folder this program was started from (where the .exe files are).
std::string ProgramFolder();

class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { End(); }

  // Ends the process this one last started, if any. With an output file,
  // the program's output and errors go there.
  bool Start(const std::string& commandLine, const std::string& outputFile = {});
  bool WaitForExit(Milliseconds timeoutMs);
  bool Running() const;
  void Kill();  // and waits for it to go
  void End();   // kills it if it runs, and lets its handle go
  std::uint32_t id() const { return id_; }
  void* handle() const { return process_; }  // the process's HANDLE

 private:
  void* process_ = nullptr;
  std::uint32_t id_ = 0;
};

// Polls (every 20 ms, sleeping in between) until the window exists.
Window WaitForWindow(const char* className, const char* caption, Milliseconds timeoutMs);

void Type(Window window, const std::string& ansiText);
void Click(Window window);
void Close(Window window);
// Closes the window and waits until it has gone.
bool CloseAndWait(Window window, Milliseconds timeoutMs);
// Waits until the window has gone.
bool WaitForNoWindow(Window window, Milliseconds timeoutMs);
// The window's rectangle on the screen: left, top, width, height.
struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
};
Placement WindowPlacement(Window window);

// Real mouse input, given to the window system as a user's mouse gives it
// (not posted to a window): the window system decides which window gets
// it, holds the capture, tells double-clicks apart. Points are screen
// pixels.
struct Point {
  int x = 0, y = 0;
};
void MouseMoveTo(Point at);
void MousePress();
void MouseRelease();
// Presses and releases `times` times in quick succession at the point:
// 2 is a double-click, 3 a triple-click.
void MouseClicks(Point at, int times = 1);
// Presses at `from`, moves to `to` in a few steps, releases there.
void MouseDrag(Point from, Point to);
// The middle of a window's part that its parent shows (a control may lie
// partly outside its form's client area).
Point MiddleOf(Window window);
// A point of the window's close box, found by asking the window; x < 0
// when it has none.
Point CloseBoxOf(Window window);
// The window under the point, as the window system finds it.
Window WindowAt(Point at);
// The window that holds the mouse capture in the thread of `window`, 0
// for none.
Window CaptureIn(Window window);
// Waits (polling every 20 ms) until no window of that thread holds the
// capture; false when one still holds it at the limit.
bool WaitForNoCapture(Window window, Milliseconds timeoutMs);

// The main window of a running Tolvenar Idle, and its controls.
struct IdleWindows {
  Window form1 = 0;
  Window text1 = 0;
  Window start = 0;
  Window stop = 0;
  Window about = 0;
  Window counter = 0;  // Label4, below the client area
  Window exit = 0;     // Label3, below the client area
};
IdleWindows FindIdleWindows(Milliseconds timeoutMs);
Window FindAboutWindow();
std::vector<std::string> AboutLines(Window aboutWindow);

// Code page text as UTF-8, for a terminal.
std::string Utf8FromAnsi(const std::string& text);

// A fresh file name in the temporary folder.
std::string TemporaryFile(const std::string& stem);

// A practice client alone, for the library's operations run from this
// process; ended when this goes.
class ClientSession {
 public:
  // Starts the practice client with the scenario and screen name, writing
  // its transcript to a fresh file. Returns false with `problem` set when
  // its frame does not come up in time.
  bool Open(const std::string& scenario, const std::string& screenName, std::string& problem);
  void Close();
  ~ClientSession() { Close(); }
  const std::string& transcript() const { return transcript_; }

 private:
  std::string transcript_;
  Process client_;
};

// A practice client and a Tolvenar Idle, started side by side; both are
// ended when this goes.
class Session {
 public:
  // Starts the practice client with the scenario and screen name, writing
  // its transcript to a fresh file, then Tolvenar Idle. Returns false with
  // `problem` set when either does not come up in time.
  bool Open(const std::string& scenario, const std::string& screenName, std::string& problem,
            const std::string& idleProgram = "tolvenar-idle.exe");
  // Ends Tolvenar Idle if it still runs, then the practice client.
  void Close();
  ~Session() { Close(); }

  const std::string& transcript() const { return transcript_; }
  const IdleWindows& idle() const { return idle_; }
  Process& idleProcess() { return idle_process_; }

 private:
  std::string transcript_;
  Process client_;
  Process idle_process_;
  IdleWindows idle_;
};

}  // namespace driver
