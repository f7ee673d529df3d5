// The simulated desktop's inner state, shared by the files of platform/sim.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "platform/win.h"

namespace win::sim::detail {

struct ClassInfo {
  std::string name;  // as registered
  WndClass wc;
};

struct Window {
  Hwnd hwnd = 0;
  const ClassInfo* cls = nullptr;
  WndProc proc = nullptr;
  std::string text;
  Dword style = 0;
  Dword exStyle = 0;
  Hwnd parent = 0;
  std::vector<Hwnd> children;  // z-order, top first: FindWindowExA's order
  ThreadId thread = 0;
  Rect rect;  // in the parent's client coordinates (screen for top level)
  bool topMost = false;
  LParam userData = 0;
  std::uintptr_t id = 0;
  std::vector<LParam> extra;
  Hmenu menu = 0;
};

struct MenuItem {
  Uint flags = 0;
  std::uintptr_t id = 0;  // command identifier, or the submenu
  std::string text;
};

struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

struct Timer {
  Hwnd hwnd = 0;
  std::uintptr_t id = 0;
  Uint intervalMs = 0;
  std::uint64_t dueMs = 0;
  TimerProc proc = nullptr;
  ThreadId thread = 0;
  std::uint64_t order = 0;  // creation order breaks ties
};

struct Thread {
  ThreadId id = 0;
  std::string name;
  std::deque<Msg> posted;
  bool quitPending = false;  // WM_QUIT not yet retrieved
  bool quitPosted = false;   // PostQuitMessage was ever called
  std::int32_t exitCode = 0;
};

struct Action {
  std::uint64_t atMs = 0;
  std::uint64_t order = 0;
  ThreadId thread = 0;
  std::function<void()> fn;
};

struct Desktop {
  std::map<std::string, ClassInfo> classes;  // key: lower-case name
  std::map<Hwnd, std::unique_ptr<Window>> windows;
  std::vector<Hwnd> topLevel;  // z-order, top first
  std::map<ThreadId, Thread> threads;
  std::vector<Timer> timers;
  std::vector<Action> actions;
  std::map<Hmenu, Menu> menus;
  ThreadId current = 1;
  ThreadId nextThread = 1;
  std::uint64_t nowMs = 0;
  std::uint64_t order = 0;
  double timeOfDayAtStart = 12 * 3600.0;
  std::int32_t screenWidth = 800;
  std::int32_t screenHeight = 600;
  Hwnd focus = 0;
  Hwnd capture = 0;
  Point cursor;
  Hwnd moving = 0;  // the window the window system's move loop drags
  bool inTurns = false;
  bool realTime = false;
  std::uint32_t nextBrush = 0x1000;
};

Desktop& State();
Window* Find(Hwnd hwnd);
std::string Lower(const std::string& text);
// Standard controls' classes, registered at every Reset.
void RegisterStandardClasses();
// Standard controls keep their state per window; forget it when one goes.
void ForgetControl(Hwnd hwnd);

}  // namespace win::sim::detail
