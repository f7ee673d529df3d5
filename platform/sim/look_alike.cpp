#include "platform/sim/look_alike.h"

#include <map>
#include <memory>
#include <string>

#include "platform/sim/internal/desktop.h"

namespace win::sim {
namespace {

constexpr char kMadeAs[] = "#look-alike";

// One class of each name for every look-alike window; never freed, as
// windows made before a Reset may still name them until it runs.
const detail::ClassInfo& LookAlikeClass(const std::string& className) {
  static std::map<std::string, std::unique_ptr<detail::ClassInfo>> classes;
  auto& cls = classes[className];
  if (!cls) {
    cls = std::make_unique<detail::ClassInfo>();
    cls->name = className;
    cls->wc.wndProc = DefWindowProcA;
  }
  return *cls;
}

}  // namespace

Hwnd CreateLookAlikeWindow(const char* className, const char* caption, Dword style, Hwnd parent) {
  WndClass madeAs{};
  if (GetClassInfoA(kMadeAs, &madeAs) == 0) {
    madeAs.className = kMadeAs;
    madeAs.wndProc = DefWindowProcA;
    RegisterClassA(&madeAs);
  }
  const Hwnd hwnd = CreateWindowExA(0, kMadeAs, caption, style, 0, 0, 200, 100, parent, 0, nullptr);
  if (detail::Window* window = detail::Find(hwnd)) window->cls = &LookAlikeClass(className);
  return hwnd;
}

}  // namespace win::sim
