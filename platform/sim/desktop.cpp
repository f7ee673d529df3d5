// The simulated desktop: windows, classes, threads and the tree. Messages,
// timers and the virtual clock are in messages.cpp; where windows are and
// whether they show in geometry.cpp; focus, capture and the cursor in
// input.cpp.
#include "platform/sim/internal/desktop.h"
#include "platform/sim/seed.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win::sim::detail {

Desktop& State() {
  static Desktop desktop;
  static bool started = false;
  if (!started) {
    // Set before Reset runs, because Reset calls State itself; that inner call must get the
    // desktop back and not start another reset.
    started = true;
    sim::Reset();
  }
  return desktop;
}

// The pointer is good until ForgetWindow erases the entry. Code that sends messages in between
// should look the handle up again if a handler could destroy the window.
Window* Find(Hwnd hwnd) {
  if (hwnd == 0) return nullptr;
  auto& windows = State().windows;
  const auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

std::string Lower(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    const auto byte = static_cast<unsigned char>(c);
    // Windows-1252 capitals: ASCII, Latin-1 (but the multiplication sign),
    // and the four in the 0x80 row.
    if (byte >= 'A' && byte <= 'Z') {
      c = static_cast<char>(byte + 32);
    } else if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) {
      c = static_cast<char>(byte + 32);
    } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {
      c = static_cast<char>(byte + 16);
    } else if (byte == 0x9F) {
      // The one capital whose small letter lies outside its own row: 0x8A becomes 0x9A by adding
      // 16, but 0x9F becomes 0xFF.
      c = static_cast<char>(0xFF);
    }
  }
  return result;
}

}  // namespace win::sim::detail

namespace win::sim::detail {

void ForgetWindow(Hwnd hwnd) {
  auto& desktop = State();
  const Window* window = Find(hwnd);
  if (window == nullptr) return;
  auto& siblings = Siblings(window->parent);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  std::erase_if(desktop.timers, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
  if (desktop.focus == hwnd) desktop.focus = 0;
  if (desktop.capture == hwnd) desktop.capture = 0;
  if (desktop.moving == hwnd) desktop.moving = 0;
  ForgetControl(hwnd);
  desktop.windows.erase(hwnd);
}

// The parent must be 0 or a live window, as the result of Find is used directly. Callers get the
// real list, so a change to it changes the tree.
std::vector<Hwnd>& Siblings(Hwnd parent) {
  if (parent == 0) return State().topLevel;
  return Find(parent)->children;
}

// Each rect is relative to its parent, so the offsets add up on the way to the top: a child at
// (10, 20) in a window at (100, 50) starts at (110, 70). Parent 0 ends the walk.
Point ScreenOrigin(const Window* window) {
  Point origin;
  while (window != nullptr) {
    origin.x += window->rect.left;
    origin.y += window->rect.top;
    window = Find(window->parent);
  }
  return origin;
}

}  // namespace win::sim::detail

namespace win {
namespace {

using namespace sim::detail;

// Never reused, not even across Reset, so a stale handle from an earlier
// desktop can never name a new window.
Hwnd nextHwnd = 0x00010010;

void DestroyTree(Hwnd hwnd) {
  Window* window = Find(hwnd);
  if (window == nullptr) return;
  MdiChildGoing(hwnd);
  RaiseWinEvent(EVENT_OBJECT_DESTROY, hwnd);
  // WM_DESTROY goes from the parent down, WM_NCDESTROY from the children up. The window can still
  // be found by its handle during both, because it is forgotten only after the second.
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  // A copy, because each child destroyed removes itself from the live list.
  const std::vector<Hwnd> children = window->children;
  for (Hwnd child : children) DestroyTree(child);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  ForgetWindow(hwnd);
}

}  // namespace

// ------------------------------------------------------------ control API
namespace sim {

void Reset() {
  auto& desktop = State();
  desktop = Desktop{};
  // The application's thread must be the first one created after this: it then gets id 1, the
  // number ApplicationThread returns.
  desktop.nextThread = 1;
  const ThreadId app = CreateThread("application");
  desktop.current = app;
  // Comes after the Desktop is replaced, since RegisterClassA refuses names that are already in
  // the class table.
  RegisterStandardClasses();
  ResetProcesses();
  RestartSeededChoices();
}

ThreadId ApplicationThread() { return 1; }

ThreadId CreateThread(const std::string& name) {
  auto& desktop = State();
  const ThreadId id = desktop.nextThread++;
  desktop.threads[id] = detail::Thread{id, name, {}, {}, false, false, 0};
  return id;
}

ThreadId CurrentThread() { return State().current; }

void RunOnThread(ThreadId thread, const std::function<void()>& fn) {
  ThreadSwitch on(thread);
  fn();
}

std::uint64_t NowMs() { return State().nowMs; }

void SetRealTimePacing(bool paced) { State().realTime = paced; }

void SetTimeOfDayAtStart(double secondsSinceMidnight) {
  State().timeOfDayAtStart = secondsSinceMidnight;
}

double TimeOfDaySeconds() {
  const double seconds = State().timeOfDayAtStart + static_cast<double>(State().nowMs) / 1000.0;
  return seconds - 86400.0 * static_cast<double>(static_cast<std::uint64_t>(seconds / 86400.0));
}

void SetScreenSize(std::int32_t width, std::int32_t height) {
  State().screenWidth = width;
  State().screenHeight = height;
  const Point cursor = State().cursor;
  SetCursorPos(cursor.x, cursor.y);  // the cursor stays on the screen
}

Hwnd MovingWindow() { return State().moving; }

void ReleaseMouseButton() { State().moving = 0; }

ThreadId WindowThread(Hwnd window) {
  const Window* found = Find(window);
  return found == nullptr ? 0 : found->thread;
}

bool IsTopMost(Hwnd window) {
  const Window* found = Find(window);
  return found != nullptr && found->topMost;
}

}  // namespace sim

// ------------------------------------------------------ windows and tree
Hwnd FindWindowA(const char* className, const char* caption) {
  SystemCall call("FindWindowA", 0, 0, 0, 0, record::LookupText(className, caption));
  const Hwnd found = FindWindowExA(0, 0, className, caption);
  NoteIfAddressed(Find(found));
  return found;
}

Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) {
  SystemCall call("FindWindowExA", parent, 0, 0, 0, record::LookupText(className, caption));
  if (parent != 0 && Find(parent) == nullptr) return 0;
  const std::vector<Hwnd>& siblings = Siblings(parent);
  auto it = siblings.begin();
  if (after != 0) {
    it = std::find(siblings.begin(), siblings.end(), after);
    if (it == siblings.end()) return 0;
    ++it;
  }
  const std::string wantedClass = className ? Lower(className) : "";
  const std::string wantedCaption = caption ? Lower(caption) : "";
  for (; it != siblings.end(); ++it) {
    const Window* window = Find(*it);
    if (className != nullptr && Lower(window->cls->name) != wantedClass) {
      continue;
    }
    // Captions are compared without regard to case, as the window system
    // does.
    if (caption != nullptr && Lower(window->text) != wantedCaption) continue;
    if (!InSightOf(*window, State().current)) continue;
    // A program's top-level window found is the program the call works with.
    if (parent == 0) NoteIfAddressed(window);
    return *it;
  }
  return 0;
}

std::int32_t GetWindowTextLengthA(Hwnd hwnd) {
  SystemCall call("GetWindowTextLengthA", hwnd);
  const Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  if (window->thread == State().current) {
    return static_cast<std::int32_t>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
  }
  return static_cast<std::int32_t>(AnsiText(*window).size());
}

std::int32_t GetWindowTextA(Hwnd hwnd, char* buffer, std::int32_t size) {
  SystemCall call("GetWindowTextA", hwnd, 0, static_cast<WParam>(size));
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  const Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  if (window->thread == State().current) {
    return static_cast<std::int32_t>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WParam>(size),
                                                  reinterpret_cast<LParam>(buffer)));
  }
  const std::string text = AnsiText(*window);
  const auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<std::int32_t>(count);
}

Bool SetWindowTextA(Hwnd hwnd, const char* text) {
  SystemCall call("SetWindowTextA", hwnd, 0, 0, 0, text != nullptr ? text : "");
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LParam>(text)) != 0;
}

std::int32_t GetClassNameA(Hwnd hwnd, char* buffer, std::int32_t size) {
  const Window* window = Find(hwnd);
  if (window == nullptr || buffer == nullptr || size <= 0) return 0;
  const auto count =
      std::min<std::size_t>(window->cls->name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, window->cls->name.data(), count);
  buffer[count] = '\0';
  return static_cast<std::int32_t>(count);
}

Bool IsWindow(Hwnd hwnd) {
  OthersRunInsideWindowQuery();
  return Find(hwnd) != nullptr ? 1 : 0;
}

Hwnd GetParent(Hwnd hwnd) {
  const Window* window = Find(hwnd);
  return window == nullptr ? 0 : window->parent;
}

Hwnd GetWindow(Hwnd hwnd, Uint command) {
  const Window* window = Find(hwnd);
  if (window == nullptr || command != GW_OWNER) return 0;
  // Owned windows outlive nothing here: an owner that has gone is none.
  return Find(window->owner) != nullptr ? window->owner : 0;
}

LParam GetWindowLongPtrA(Hwnd hwnd, std::int32_t index) {
  const Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  switch (index) {
    case GWLP_USERDATA: return window->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LParam>(window->proc);
    case GWL_STYLE: return static_cast<LParam>(window->style);
    case GWL_EXSTYLE: return static_cast<LParam>(window->exStyle);
    case GWLP_ID: return static_cast<LParam>(window->id);
    default:
      if (index >= 0 && static_cast<std::size_t>(index) / sizeof(LParam) < window->extra.size()) {
        return window->extra[static_cast<std::size_t>(index) / sizeof(LParam)];
      }
      return 0;
  }
}

LParam SetWindowLongPtrA(Hwnd hwnd, std::int32_t index, LParam value) {
  Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  LParam previous = GetWindowLongPtrA(hwnd, index);
  switch (index) {
    case GWLP_USERDATA: window->userData = value; break;
    case GWLP_WNDPROC: window->proc = reinterpret_cast<WndProc>(value); break;
    case GWL_STYLE: window->style = static_cast<Dword>(value); break;
    case GWL_EXSTYLE: window->exStyle = static_cast<Dword>(value); break;
    case GWLP_ID: window->id = static_cast<std::uintptr_t>(value); break;
    default:
      if (index >= 0 && static_cast<std::size_t>(index) / sizeof(LParam) < window->extra.size()) {
        window->extra[static_cast<std::size_t>(index) / sizeof(LParam)] = value;
      } else {
        previous = 0;
      }
  }
  return previous;
}

// ------------------------------------------------------- classes and life
std::uint16_t RegisterClassA(const WndClass* windowClass) {
  if (windowClass == nullptr || windowClass->className == nullptr ||
      windowClass->wndProc == nullptr) {
    return 0;
  }
  auto& classes = State().classes;
  // The lower-case key makes class names match without regard to case, while info.name keeps the
  // spelling it was registered with.
  const std::string key = Lower(windowClass->className);
  if (classes.count(key) != 0) return 0;  // ERROR_CLASS_ALREADY_EXISTS
  ClassInfo& info = classes[key];
  info.name = windowClass->className;
  info.wc = *windowClass;
  info.wc.className = nullptr;  // the caller's string may not live on
  // Counts the class just added, so the first one gives 0xC001 and a success is never mistaken for
  // the 0 of a failure.
  return static_cast<std::uint16_t>(0xC000 + classes.size());
}

Bool GetClassInfoA(const char* className, WndClass* windowClass) {
  if (className == nullptr) return 0;
  const auto& classes = State().classes;
  const auto it = classes.find(Lower(className));
  if (it == classes.end()) return 0;
  if (windowClass != nullptr) {
    *windowClass = it->second.wc;
    // Points into the class table, not at a copy. A caller that registers a variant, as
    // RegisterTextBoxClass does, puts its own name in first.
    windowClass->className = it->second.name.c_str();
  }
  return 1;
}

Hwnd CreateWindowExA(Dword exStyle, const char* className, const char* caption, Dword style,
                     std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     Hwnd parent, std::uintptr_t menuOrId, void* /*param*/) {
  SystemCall call;
  return sim::detail::CreateWindowAs(exStyle, className, caption != nullptr ? caption : "", style,
                                     x, y, width, height, parent, menuOrId, false);
}

Hwnd sim::detail::CreateWindowAs(Dword exStyle, const char* className, const std::string& caption,
                                 Dword style, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, Hwnd parent, std::uintptr_t menuOrId,
                                 bool unicode) {
  auto& desktop = State();
  if (className == nullptr) return 0;
  const auto cls = desktop.classes.find(Lower(className));
  if (cls == desktop.classes.end()) return 0;
  if (parent != 0 && Find(parent) == nullptr) return 0;
  if ((style & WS_CHILD) != 0 && parent == 0) return 0;

  auto window = std::make_unique<Window>();
  window->hwnd = nextHwnd;
  nextHwnd += 4;
  window->cls = &cls->second;
  window->proc = cls->second.wc.wndProc;
  window->unicode = unicode || cls->second.unicode;
  window->text = caption;
  window->style = style;
  window->exStyle = exStyle;
  window->topMost = (exStyle & WS_EX_TOPMOST) != 0;
  window->parent = (style & WS_CHILD) != 0 ? parent : 0;
  if ((style & WS_CHILD) == 0 && parent != 0) {
    // A child cannot own a window: its top-level window does.
    Hwnd owner = parent;
    while (Find(owner)->parent != 0) owner = Find(owner)->parent;
    window->owner = owner;
  }
  window->thread = desktop.current;
  window->rect = Rect{x, y, x + std::max(0, width), y + std::max(0, height)};
  window->id = menuOrId;
  if ((style & WS_CHILD) != 0) window->arrivesAtMs = ChildArrivalMs(parent);
  window->extra.resize(
      static_cast<std::size_t>(std::max(0, cls->second.wc.windowExtra)) / sizeof(LParam) + 1, 0);
  const Hwnd hwnd = window->hwnd;
  desktop.windows[hwnd] = std::move(window);
  // Children go below their siblings, so a parent's children are walked in
  // creation order; a new top-level window comes on top.
  if ((style & WS_CHILD) != 0) {
    Find(parent)->children.push_back(hwnd);
  } else {
    desktop.topLevel.insert(desktop.topLevel.begin(), hwnd);
  }
  if (SendMessageA(hwnd, WM_NCCREATE, 0, 0) == 0 || SendMessageA(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  RaiseWinEvent(EVENT_OBJECT_CREATE, hwnd);
  if (const Window* made = Find(hwnd); made != nullptr && (made->style & WS_VISIBLE) != 0) {
    RaiseWinEvent(EVENT_OBJECT_SHOW, hwnd);
  }
  return hwnd;
}

Bool DestroyWindow(Hwnd hwnd) {
  SystemCall call("DestroyWindow", hwnd);
  if (Find(hwnd) == nullptr) return 0;
  DestroyTree(hwnd);
  return 1;
}

LResult DefWindowProcA(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  SystemCall call;
  Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: return 1;
    case WM_SETTEXT:
      window->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      RaiseWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd);
      return 1;
    case WM_GETTEXTLENGTH: return static_cast<LResult>(window->text.size());
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      auto* buffer = reinterpret_cast<char*>(lParam);
      const std::size_t count = std::min(window->text.size(), wParam - 1);
      std::memcpy(buffer, window->text.data(), count);
      buffer[count] = '\0';
      return static_cast<LResult>(count);
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
      // The command is in the low 16 bits, less their low four (the
      // hit-test code a mouse-started command carries); the rest is
      // ignored, as the window system does.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
      } else if ((wParam & 0xFFF0) == SC_MOVE) {
        State().moving = hwnd;
      }
      return 0;
    default: return 0;
  }
}

LResult CallWindowProcA(WndProc proc, Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  SystemCall call;
  return CallProc(proc, hwnd, message, wParam, lParam);
}

}  // namespace win
