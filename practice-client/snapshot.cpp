#include "practice-client/snapshot.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/ansi.h"
#include "practice-client/core.h"

namespace practice::replay {
namespace {

using snapshot::Kind;

// A window the replay made: the procedure it had before ours, what the
// transcript calls it, and a check box's state.
struct Replayed {
  win::WndProc original = nullptr;
  std::string name;
  std::optional<win::LResult> check;
  bool buttonDown = false;
};

std::map<win::Hwnd, Replayed> replayed;
win::Hwnd frame = 0;
std::map<Kind, win::WndProc> baseProcs;

template <Kind kind>
win::LResult WIN_CALLBACK KindProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  return win::CallWindowProcA(baseProcs[kind], hwnd, message, wParam, lParam);
}

win::WndProc KindProcFor(Kind kind) {
  switch (kind) {
    case Kind::Edit: return &KindProc<Kind::Edit>;
    case Kind::Static: return &KindProc<Kind::Static>;
    case Kind::ListBox: return &KindProc<Kind::ListBox>;
    case Kind::ComboBox: return &KindProc<Kind::ComboBox>;
    case Kind::Button: return &KindProc<Kind::Button>;
    case Kind::None: break;
  }
  return &core::PlainProc;
}

// Every replayed window's messages pass here first: what a member's or the
// library's clicks, keys and texts would do is recorded, then the window
// answers as its class does.
win::LResult WIN_CALLBACK RecordingProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                        win::LParam lParam) {
  const auto it = replayed.find(hwnd);
  if (it == replayed.end()) return win::DefWindowProcA(hwnd, message, wParam, lParam);
  Replayed& window = it->second;
  const win::WndProc original = window.original;
  switch (message) {
    case win::WM_LBUTTONDOWN: window.buttonDown = true; break;
    case win::WM_LBUTTONUP:
      if (window.buttonDown) core::Record("click", window.name, "");
      window.buttonDown = false;
      break;
    case win::WM_LBUTTONDBLCLK: core::Record("doubleclick", window.name, ""); break;
    case win::WM_KEYDOWN: core::Record("keydown", window.name, std::to_string(wParam)); break;
    case win::WM_CHAR:
      // A control character as its number, so the transcript stays one line an entry.
      core::Record(
          "char", window.name,
          wParam < 0x20 ? std::to_string(wParam) : std::string(1, static_cast<char>(wParam)));
      break;
    case win::WM_SETTEXT:
      core::Record("settext", window.name,
                   lParam != 0 ? std::string(reinterpret_cast<const char*>(lParam)) : "");
      break;
    case win::BM_GETCHECK:
      if (window.check) return *window.check;
      break;
    case win::BM_SETCHECK:
      if (window.check) {
        window.check = static_cast<win::LResult>(static_cast<std::int32_t>(wParam));
        core::Record("check", window.name, std::to_string(*window.check));
        return 0;
      }
      break;
    case win::WM_NCDESTROY:
      replayed.erase(it);
      if (hwnd == frame) {
        frame = 0;
        win::PostQuitMessage(0);
      }
      break;
    default: break;
  }
  return win::CallWindowProcA(original, hwnd, message, wParam, lParam);
}

// The class as the original had it: a class the window system or an
// earlier replay already knows is taken as it is; a class of a standard
// control's kind becomes a superclass of that control; any other, a plain
// class of its own.
bool EnsureClass(const snapshot::Window& w, std::string& problem) {
  win::WndClass existing;
  if (win::GetClassInfoA(w.className.c_str(), &existing) != 0) return true;
  if (const char* base = snapshot::BaseClass(w.kind)) {
    const win::WndProc baseProc =
        core::RegisterSuper(w.className.c_str(), base, KindProcFor(w.kind));
    if (baseProc != nullptr) baseProcs[w.kind] = baseProc;
  } else {
    core::RegisterOwn(w.className.c_str(), &core::PlainProc);
  }
  if (win::GetClassInfoA(w.className.c_str(), &existing) != 0) return true;
  problem = "the window system refuses the class \"" + w.className + "\"";
  return false;
}

// Where a child goes: its saved place on the screen, from where its
// parent's client area is now (the window system's frame parts differ
// from one system to another).
win::Point ClientOrigin(win::Hwnd parent) {
  win::Point origin{0, 0};
  win::ClientToScreen(parent, &origin);
  return origin;
}

win::Hmenu MenuBar(const std::vector<std::u16string>& items) {
  const win::Hmenu menu = win::CreateMenu();
  for (std::size_t i = 0; i < items.size(); ++i) {
    win::AppendMenuA(menu, win::MF_STRING, i + 1, ansi::FromUtf16(items[i]).c_str());
  }
  return menu;
}

// A menu bar that could not be read (another program's, under Wine)
// replays without entries; where the system gives a bar without entries
// less room than the saved one had, one placeholder entry gives it back,
// so the frame's client area is where it was.
void PutMenuBar(win::Hwnd frame, const snapshot::Window& w) {
  win::SetMenu(frame, MenuBar(*w.menu));
  if (!w.menu->empty() || ClientOrigin(frame).y >= w.clientRect.top) return;
  const std::int32_t before = ClientOrigin(frame).y;
  const win::Hmenu empty = win::GetMenu(frame);
  const win::Hmenu placeholder = MenuBar({u"Menu"});
  win::SetMenu(frame, placeholder);
  if (ClientOrigin(frame).y > before) {
    win::DestroyMenu(empty);
  } else {
    win::SetMenu(frame, empty);
    win::DestroyMenu(placeholder);
  }
}

bool IsMdiClient(const std::string& className) {
  std::string lower = className;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower == "mdiclient";
}

// How a window comes to be under its parent: an MDI child through its MDI
// client, which brings it in front; any other child below its siblings.
enum class Placing { TopLevel, Plain, MdiChild, InFrontOfMdiChildren };

// A top-level window is made owned by `owner` (0 for none).
win::Hwnd Make(const snapshot::Window& w, win::Hwnd parent, bool parentVisible, Placing placing,
               std::string& problem, win::Hwnd owner = 0) {
  if (!EnsureClass(w, problem)) return 0;
  win::Dword style = w.style;
  std::int32_t x = w.rect.left, y = w.rect.top;
  std::uintptr_t menuOrId = 0;
  if (parent == 0) {
    // Shown once the whole tree is there, as the client does.
    style &= ~(win::WS_CHILD | win::WS_VISIBLE);
  } else {
    style |= win::WS_CHILD;
    style &= ~win::WS_POPUP;
    const win::Point origin = ClientOrigin(parent);
    x -= origin.x;
    y -= origin.y;
    menuOrId = w.id;
    // Shown or hidden as saved: a window seen shown has WS_VISIBLE; one
    // seen hidden under a shown parent has it clear; under a hidden
    // parent, "visible" says nothing of its own flag and the style does.
    if (w.visible) {
      style |= win::WS_VISIBLE;
    } else if (parentVisible) {
      style &= ~win::WS_VISIBLE;
    }
  }
  if (w.enabled) {
    style &= ~win::WS_DISABLED;
  } else {
    style |= win::WS_DISABLED;
  }
  const std::string caption = ansi::FromUtf16(w.caption);
  const std::int32_t width = std::max(0, w.rect.right - w.rect.left);
  const std::int32_t height = std::max(0, w.rect.bottom - w.rect.top);
  win::Hwnd hwnd = 0;
  if (placing == Placing::MdiChild) {
    win::MdiCreateStruct create;
    create.className = w.className.c_str();
    create.title = caption.c_str();
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = style;
    hwnd = static_cast<win::Hwnd>(
        win::SendMessageA(parent, win::WM_MDICREATE, 0, reinterpret_cast<win::LParam>(&create)));
    // The system gives an MDI child extended styles and a number of its
    // own; the saved ones are put back.
    if (hwnd != 0) {
      win::SetWindowLongPtrA(hwnd, win::GWL_EXSTYLE, w.exStyle);
      win::SetWindowLongPtrA(hwnd, win::GWLP_ID, static_cast<win::LParam>(w.id));
    }
  } else {
    win::ClientCreateStruct mdiCreate;
    hwnd =
        win::CreateWindowExA(w.exStyle & ~win::WS_EX_MDICHILD, w.className.c_str(), caption.c_str(),
                             style, x, y, width, height, parent != 0 ? parent : owner, menuOrId,
                             IsMdiClient(w.className) ? &mdiCreate : nullptr);
    if (hwnd != 0 && placing == Placing::InFrontOfMdiChildren) {
      win::SetWindowPos(hwnd, win::HWND_TOP, 0, 0, 0, 0,
                        win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
  }
  if (hwnd == 0) {
    problem = "the window system refuses a window of class \"" + w.className + "\"";
    return 0;
  }
  if (parent == 0 && w.menu) PutMenuBar(hwnd, w);
  if (w.entries) {
    const bool combo = w.kind == Kind::ComboBox;
    for (const auto& entry : *w.entries) {
      const std::string ansiEntry = ansi::FromUtf16(entry);
      win::SendMessageA(hwnd, combo ? win::CB_INSERTSTRING : win::LB_INSERTSTRING,
                        static_cast<win::WParam>(-1),
                        reinterpret_cast<win::LParam>(ansiEntry.c_str()));
    }
  }
  if (w.text && *w.text != w.caption) {
    const std::string text = ansi::FromUtf16(*w.text);
    win::SendMessageA(hwnd, win::WM_SETTEXT, 0, reinterpret_cast<win::LParam>(text.c_str()));
  }
  Replayed entry;
  entry.name = w.className + (caption.empty() ? "" : " \"" + caption + "\"");
  if (w.check) entry.check = *w.check;
  entry.original = reinterpret_cast<win::WndProc>(win::SetWindowLongPtrA(
      hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&RecordingProc)));
  replayed[hwnd] = std::move(entry);
  if (!IsMdiClient(w.className)) {
    for (const auto& child : w.children) {
      if (Make(child, hwnd, w.visible, Placing::Plain, problem) == 0) return 0;
    }
    return hwnd;
  }
  // An MDI client's children, each made in front of those after it: the
  // last first, so the first saved ends in front and active.
  for (auto child = w.children.rbegin(); child != w.children.rend(); ++child) {
    const Placing how = (child->exStyle & win::WS_EX_MDICHILD) != 0 ? Placing::MdiChild
                                                                    : Placing::InFrontOfMdiChildren;
    if (Make(*child, hwnd, w.visible, how, problem) == 0) return 0;
  }
  return hwnd;
}

}  // namespace

win::Hwnd Build(const snapshot::Snapshot& shot, std::string& problem) {
  replayed.clear();
  frame = 0;
  for (Kind kind : {Kind::Edit, Kind::Static, Kind::ListBox, Kind::ComboBox, Kind::Button}) {
    win::WndClass wc;
    if (win::GetClassInfoA(snapshot::BaseClass(kind), &wc) != 0) baseProcs[kind] = wc.wndProc;
  }
  // Bottom of the z-order first, so the first saved window ends on top;
  // an owned window waits for its owner, which the window system keeps
  // below it anyway.
  std::map<std::uint32_t, win::Hwnd> replayedFrom;  // saved handle -> made
  std::map<std::uint32_t, bool> saved;
  for (const auto& w : shot.windows) saved[w.handle] = true;
  std::vector<std::pair<win::Hwnd, bool>> made;
  std::vector<bool> done(shot.windows.size(), false);
  win::Hwnd first = 0;
  const auto makeOne = [&](std::size_t i, win::Hwnd owner) {
    const snapshot::Window& w = shot.windows[i];
    done[i] = true;
    const win::Hwnd hwnd = Make(w, 0, true, Placing::TopLevel, problem, owner);
    if (hwnd == 0) return false;
    replayedFrom[w.handle] = hwnd;
    if (i == 0) first = hwnd;
    made.emplace_back(hwnd, w.visible);
    return true;
  };
  bool failed = false;
  for (bool progress = true; progress && !failed;) {
    progress = false;
    for (std::size_t i = shot.windows.size(); i-- > 0 && !failed;) {
      const snapshot::Window& w = shot.windows[i];
      // An open popup menu belongs to the moment it was saved; the window
      // system makes its own.
      if (done[i] || w.className == "#32768") continue;
      win::Hwnd owner = 0;
      if (w.owner && *w.owner != 0 && *w.owner != w.handle && saved.count(*w.owner) != 0) {
        const auto it = replayedFrom.find(*w.owner);
        if (it == replayedFrom.end()) continue;
        owner = it->second;
      }
      failed = !makeOne(i, owner);
      progress = true;
    }
  }
  // Owners that name each other: made unowned.
  for (std::size_t i = shot.windows.size(); i-- > 0 && !failed;) {
    if (!done[i] && shot.windows[i].className != "#32768") failed = !makeOne(i, 0);
  }
  if (failed) {
    for (const auto& [window, shown] : made) win::DestroyWindow(window);
    // A top-level window made in part goes too.
    std::vector<win::Hwnd> partial;
    for (const auto& [window, entry] : replayed) {
      if (win::GetParent(window) == 0) partial.push_back(window);
    }
    for (win::Hwnd window : partial) win::DestroyWindow(window);
    replayed.clear();
    return 0;
  }
  if (made.empty()) {
    problem = "the snapshot holds no window that can be replayed";
    return 0;
  }
  frame = first != 0 ? first : made.back().first;
  for (const auto& [window, shown] : made) {
    if (shown) win::ShowWindow(window, win::SW_SHOW);
  }
  return frame;
}

bool Load(const std::filesystem::path& path, snapshot::Snapshot& out, std::string& problem) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    problem = "cannot be read (" + error.message() + ")";
    return false;
  }
  if (size > snapshot::kMaxFileBytes) {
    problem = "is larger than " + std::to_string(snapshot::kMaxFileBytes / (1024 * 1024)) +
              " MiB, more than any window tree needs";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    problem = "cannot be read";
    return false;
  }
  return snapshot::Read(bytes, out, problem);
}

}  // namespace practice::replay
