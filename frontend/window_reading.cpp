#include "frontend/window_reading.h"

#include <algorithm>

#include "client/calls.h"
#include "client/client.h"
#include "client/window_model.h"
#include "frontend/text.h"
#include "platform/ansi.h"
#include "platform/bounded_send.h"
#include "snapshot/json.h"

namespace frontend::window_reading {

// Class names have at most 256 characters, so 257 bytes hold any of them with the NUL. The buffer
// starts zeroed, so a failed call gives an empty name.
std::string ClassName(win::Hwnd window) {
  char buffer[257] = {};
  win::GetClassNameA(window, buffer, sizeof buffer);
  return buffer;
}

namespace {

// A text read with the padding NULs of a window that filled less than it
// claimed taken off.
std::u16string Trimmed(std::u16string text) {
  const std::size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  return text;
}

// A list's entries, as far as the list answers.
std::vector<std::u16string> Entries(win::Hwnd window, bool combo) {
  const win::Uint count = combo ? win::CB_GETCOUNT : win::LB_GETCOUNT;
  const win::Uint length = combo ? win::CB_GETLBTEXTLEN : win::LB_GETTEXTLEN;
  const win::Uint text = combo ? win::CB_GETLBTEXT : win::LB_GETTEXT;
  std::vector<std::u16string> entries;
  const win::LResult n = win::SendMessageA(window, count, 0, 0);
  for (win::LResult i = 0; i < n && entries.size() < snapshot::kMaxEntries; ++i) {
    const auto index = static_cast<win::WParam>(i);
    const win::LResult size = win::SendMessageA(window, length, index, 0);
    if (!tolvenar::calls::Answered()) break;
    if (size < 0 || size > tolvenar::calls::kReadLimit) {
      entries.emplace_back();  // not believed: read as empty
      continue;
    }
    // An entry that grew since its length was asked is cut to that length.
    std::string buffer(static_cast<std::size_t>(size) + 1, '\0');
    win::GetItemTextA(window, text, index, buffer.data(), static_cast<std::int32_t>(buffer.size()));
    if (!tolvenar::calls::Answered()) break;
    buffer.resize(buffer.find('\0'));
    entries.push_back(ansi::ToUtf16(buffer));
  }
  return entries;
}

std::vector<std::u16string> MenuBar(win::Hmenu menu) {
  std::vector<std::u16string> items;
  const std::int32_t count = win::GetMenuItemCount(menu);
  for (std::int32_t i = 0; i < count && i < 256; ++i) {
    char buffer[256] = {};
    win::GetMenuStringA(menu, static_cast<win::Uint>(i), buffer, sizeof buffer, win::MF_BYPOSITION);
    items.push_back(ansi::ToUtf16(buffer));
  }
  return items;
}

struct Step {
  std::u16string className;
  std::u16string caption;
  std::size_t instance = 1;
};

// A JSON string at text[at] (its opening quote); `at` ends past its
// closing quote.
bool ReadQuoted(const std::string& text, std::size_t& at, std::u16string& out) {
  std::size_t end = at + 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  if (end >= text.size()) return false;
  json::Value value;
  std::string problem;
  if (!json::Parse(text.substr(at, end + 1 - at), value, problem) ||
      value.type != json::Value::Type::String) {
    return false;
  }
  const auto wide = frontend::FromUtf8(value.text);
  if (!wide) return false;
  out = *wide;
  at = end + 1;
  return true;
}

bool ParsePath(const std::string& text, std::vector<Step>& steps, std::string& problem) {
  std::size_t at = 0;
  const auto skipSpaces = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  for (;;) {
    Step step;
    const std::string which = "step " + std::to_string(steps.size() + 1) + " of the path";
    skipSpaces();
    if (at < text.size() && text[at] == '"') {
      if (!ReadQuoted(text, at, step.className)) {
        problem = which + ": its quoted class is not closed";
        return false;
      }
      skipSpaces();
    } else {
      const std::size_t quote = text.find('"', at);
      if (quote == std::string::npos) {
        problem = which + ": a class must be followed by its caption in double quotes";
        return false;
      }
      std::string plain = text.substr(at, quote - at);
      while (!plain.empty() && plain.back() == ' ') plain.pop_back();
      step.className = frontend::FromUtf8(plain).value_or(u"");
      at = quote;
    }
    if (step.className.empty()) {
      problem = which + ": it names no class";
      return false;
    }
    if (at >= text.size() || text[at] != '"') {
      problem = which + ": the class must be followed by its caption in double quotes";
      return false;
    }
    if (!ReadQuoted(text, at, step.caption)) {
      problem = which + ": its caption's quotes are not closed";
      return false;
    }
    skipSpaces();
    if (at < text.size() && text[at] == '#') {
      const std::size_t digits = text.find_first_not_of("0123456789", ++at);
      const std::string number =
          text.substr(at, (digits == std::string::npos ? text.size() : digits) - at);
      const auto n = frontend::ParseInteger(number, 1, snapshot::kMaxWindows);
      if (!n) {
        problem = which + ": \"#\" must be followed by a number from 1 to " +
                  std::to_string(snapshot::kMaxWindows);
        return false;
      }
      step.instance = static_cast<std::size_t>(*n);
      at += number.size();
      skipSpaces();
    }
    steps.push_back(std::move(step));
    if (steps.size() > snapshot::kMaxDepth) {
      problem = "the path is deeper than " + std::to_string(snapshot::kMaxDepth) + " windows";
      return false;
    }
    if (at == text.size()) return true;
    if (text[at] != '/') {
      problem = which +
                ": after a caption (and its \"#N\") comes \"/\" and the next step, "
                "or the end";
      return false;
    }
    ++at;
  }
}

bool Matches(win::Hwnd window, const Step& step) {
  return LowerAscii(ansi::ToUtf16(ClassName(window))) == LowerAscii(step.className) &&
         tolvenar::GetCaption(window) == step.caption;
}

// A window's direct children, in child order, as many as a tree holds.
std::vector<win::Hwnd> ChildrenOf(win::Hwnd parent) {
  std::vector<win::Hwnd> children;
  for (win::Hwnd c = win::FindWindowExA(parent, 0, nullptr, nullptr);
       c != 0 && children.size() < snapshot::kMaxWindows;
       c = win::FindWindowExA(parent, c, nullptr, nullptr)) {
    children.push_back(c);
  }
  return children;
}

bool IsChild(win::Hwnd window) {
  return (static_cast<win::Dword>(win::GetWindowLongPtrA(window, win::GWL_STYLE)) &
          win::WS_CHILD) != 0;
}

// The step that finds `window` among its siblings; empty when it is not
// one of them.
std::string StepAmong(const std::vector<win::Hwnd>& siblings, win::Hwnd window) {
  const std::string className = ClassName(window);
  const Step wanted{ansi::ToUtf16(className), tolvenar::GetCaption(window), 1};
  std::size_t matching = 0, instance = 0;
  for (win::Hwnd sibling : siblings) {
    if (!Matches(sibling, wanted)) continue;
    ++matching;
    if (sibling == window) instance = matching;
  }
  if (instance == 0) return {};
  return PathStep(className, wanted.caption, matching > 1 ? instance : 0);
}

// Left and top count as inside, right and bottom do not, so windows that touch never share a
// point: (0,0)-(100,50) holds (99,49) but not (100,49).
bool Contains(const win::Rect& r, win::Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

std::vector<win::Hwnd> ClientTopLevel() {
  return ClientTopLevel(tolvenar::window_model::FrameToRead());
}

std::vector<win::Hwnd> ClientTopLevel(win::Hwnd frame, bool hidden) {
  if (frame == 0) return {};
  win::Dword clientProcess = 0;
  win::GetWindowThreadProcessId(frame, &clientProcess);
  std::vector<win::Hwnd> windows = {frame};
  std::size_t seen = 0;
  // The desktop's own list of top-level windows: parent 0 on purpose.
  for (win::Hwnd w = win::FindWindowExA(0, 0, nullptr, nullptr);
       w != 0 && seen < snapshot::kMaxWindows; w = win::FindWindowExA(0, w, nullptr, nullptr)) {
    ++seen;
    win::Dword process = 0;
    win::GetWindowThreadProcessId(w, &process);
    if (w != frame && process == clientProcess && (hidden || win::IsWindowVisible(w) != 0)) {
      windows.push_back(w);
    }
  }
  return windows;
}

TreeReading::TreeReading(const Marks& marks)
    : marks_(marks), previousLimit_(win::bounded_send::Limit()) {
  const win::Dword limit =
      previousLimit_ != 0 && previousLimit_ < kAnswerLimitMs ? previousLimit_ : kAnswerLimitMs;
  win::bounded_send::SetLimit(limit);
}

TreeReading::~TreeReading() { win::bounded_send::SetLimit(previousLimit_); }

snapshot::Window TreeReading::Read(win::Hwnd window) { return ReadOne(window, 1); }

bool TreeReading::Answered(snapshot::Window& w) {
  if (tolvenar::calls::Answered()) return true;
  silentThreads_.push_back(w.thread);
  w.answered = false;
  return false;
}

snapshot::Window TreeReading::ReadOne(win::Hwnd hwnd, std::size_t depth) {
  ++count_;
  snapshot::Window w;
  w.handle = hwnd;
  w.className = ClassName(hwnd);
  w.kind = snapshot::KindOfClass(w.className);
  w.caption = tolvenar::GetCaption(hwnd);
  w.visible = win::IsWindowVisible(hwnd) != 0;
  w.style = static_cast<std::uint32_t>(win::GetWindowLongPtrA(hwnd, win::GWL_STYLE));
  w.exStyle = static_cast<std::uint32_t>(win::GetWindowLongPtrA(hwnd, win::GWL_EXSTYLE));
  // What IsWindowEnabled answers.
  w.enabled = (w.style & win::WS_DISABLED) == 0;
  if ((w.style & win::WS_CHILD) == 0) {
    w.owner = static_cast<std::uint32_t>(win::GetWindow(hwnd, win::GW_OWNER));
  }
  w.id = (w.style & win::WS_CHILD) != 0
             ? static_cast<std::uint32_t>(win::GetWindowLongPtrA(hwnd, win::GWLP_ID))
             : 0;
  win::GetWindowRect(hwnd, &w.rect);
  // Both corners mapped: a right-to-left window's client origin is its
  // right edge on the screen.
  win::Rect client;
  win::GetClientRect(hwnd, &client);
  win::Point first{0, 0}, last{client.right, client.bottom};
  win::ClientToScreen(hwnd, &first);
  win::ClientToScreen(hwnd, &last);
  w.clientRect = win::Rect{std::min(first.x, last.x), std::min(first.y, last.y),
                           std::max(first.x, last.x), std::max(first.y, last.y)};
  win::Dword process = 0;
  w.thread = win::GetWindowThreadProcessId(hwnd, &process);
  w.process = process;
  // Only the contents take messages; a thread that has not answered one
  // is not asked again, so one hung thread costs one wait.
  w.answered =
      std::find(silentThreads_.begin(), silentThreads_.end(), w.thread) == silentThreads_.end();
  switch (w.answered ? w.kind : snapshot::Kind::None) {
    case snapshot::Kind::Edit:
    case snapshot::Kind::Static:
      w.text = Trimmed(tolvenar::GetText(hwnd));
      if (!Answered(w)) w.text.reset();
      break;
    case snapshot::Kind::ListBox:
    case snapshot::Kind::ComboBox:
      w.entries = Entries(hwnd, w.kind == snapshot::Kind::ComboBox);
      if (!Answered(w)) {
        w.entries.reset();
        break;
      }
      if (w.kind == snapshot::Kind::ComboBox) {
        w.text = Trimmed(tolvenar::GetText(hwnd));
        if (!Answered(w)) w.text.reset();
      }
      break;
    case snapshot::Kind::Button:
      w.check = static_cast<std::int32_t>(win::SendMessageA(hwnd, win::BM_GETCHECK, 0, 0));
      if (!Answered(w)) w.check.reset();
      break;
    case snapshot::Kind::None: break;
  }
  if (!w.answered) ++unanswered_;
  if ((w.style & win::WS_CHILD) == 0) {
    if (const win::Hmenu menu = win::GetMenu(hwnd)) w.menu = MenuBar(menu);
  }
  const auto mark = marks_.find(hwnd);
  if (mark != marks_.end()) w.foundBy = mark->second;
  for (win::Hwnd child = win::FindWindowExA(hwnd, 0, nullptr, nullptr); child != 0;
       child = win::FindWindowExA(hwnd, child, nullptr, nullptr)) {
    if (depth + 1 > snapshot::kMaxDepth || count_ >= snapshot::kMaxWindows) {
      cut_ = true;
      break;
    }
    w.children.push_back(ReadOne(child, depth + 1));
  }
  return w;
}

std::string PathStep(const std::string& className, const std::u16string& caption,
                     std::size_t instance) {
  const std::u16string wide = ansi::ToUtf16(className);
  bool plain = !wide.empty() && wide.front() != u' ' && wide.back() != u' ';
  for (const char16_t c : wide) {
    if (c < 0x20 || c == 0x7F || c == u'"' || c == u'\\') plain = false;
  }
  std::string step = (plain ? frontend::Utf8(wide) : frontend::JsonString(wide)) + " " +
                     frontend::JsonString(caption);
  if (instance != 0) step += " #" + std::to_string(instance);
  return step;
}

std::string PathOf(win::Hwnd window) {
  std::vector<std::string> steps;
  win::Hwnd at = window;
  while (win::IsWindow(at) != 0 && IsChild(at) && steps.size() < snapshot::kMaxDepth) {
    const win::Hwnd parent = win::GetParent(at);
    steps.push_back(StepAmong(ChildrenOf(parent), at));
    if (steps.back().empty()) return {};
    at = parent;
  }
  if (win::IsWindow(at) == 0 || IsChild(at)) return {};
  steps.push_back(StepAmong(ClientTopLevel(tolvenar::window_model::FrameToRead(), true), at));
  if (steps.back().empty()) return {};
  std::string path;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    path += (path.empty() ? "" : " / ") + *step;
  }
  return path;
}

void SetChildPaths(snapshot::Window& w) { SetPaths(w.children, w.path); }

void SetPaths(std::vector<snapshot::Window>& siblings, const std::string& parent) {
  const auto key = [](const snapshot::Window& w) {
    return std::make_pair(LowerAscii(ansi::ToUtf16(w.className)), w.caption);
  };
  std::map<std::pair<std::u16string, std::u16string>, std::size_t> count, seen;
  for (const auto& w : siblings) ++count[key(w)];
  for (auto& w : siblings) {
    const auto k = key(w);
    const std::size_t instance = ++seen[k];
    const std::string step = PathStep(w.className, w.caption, count[k] > 1 ? instance : 0);
    w.path = parent.empty() ? step : parent + " / " + step;
    SetChildPaths(w);
  }
}

bool LooksLikePath(const std::string& text) { return text.find('"') != std::string::npos; }

bool ValidPath(const std::string& text, std::string& problem) {
  std::vector<Step> steps;
  return ParsePath(text, steps, problem);
}

win::Hwnd FindByPath(const std::string& path, std::string& problem) {
  std::vector<Step> steps;
  if (!ParsePath(path, steps, problem)) return 0;
  std::vector<win::Hwnd> candidates = ClientTopLevel(tolvenar::window_model::FrameToRead(), true);
  if (candidates.empty()) {
    problem = "no client frame window is open";
    return 0;
  }
  win::Hwnd found = 0;
  std::string walked;
  for (const Step& step : steps) {
    found = 0;
    std::size_t matching = 0;
    for (win::Hwnd candidate : candidates) {
      if (Matches(candidate, step) && ++matching == step.instance) {
        found = candidate;
        break;
      }
    }
    const std::string text = PathStep(ansi::FromUtf16(step.className), step.caption,
                                      step.instance > 1 ? step.instance : 0);
    if (found == 0) {
      problem = "no window " + text + " is open " +
                (walked.empty() ? std::string("among the client's top-level windows")
                                : "under " + walked) +
                (matching == 0 ? ""
                               : " (" + std::to_string(matching) + " match" +
                                     (matching == 1 ? "" : "es") + ")");
      return 0;
    }
    walked += (walked.empty() ? "" : " / ") + text;
    candidates = ChildrenOf(found);
  }
  return found;
}

win::Hwnd WindowAt(win::Point at) {
  std::vector<win::Hwnd> top = ClientTopLevel();
  // The frame was put first for reading; for the point, z-order decides.
  std::vector<win::Hwnd> ordered;
  for (win::Hwnd w = win::FindWindowExA(0, 0, nullptr, nullptr);
       w != 0 && ordered.size() < snapshot::kMaxWindows;
       w = win::FindWindowExA(0, w, nullptr, nullptr)) {
    for (win::Hwnd mine : top) {
      if (mine == w) ordered.push_back(w);
    }
  }
  // Takes the first shown window that contains the point; the candidates must therefore come
  // topmost first, as FindWindowExA lists them.
  auto under = [&](const std::vector<win::Hwnd>& candidates) -> win::Hwnd {
    for (win::Hwnd w : candidates) {
      win::Rect r;
      if (win::IsWindowVisible(w) != 0 && win::GetWindowRect(w, &r) != 0 && Contains(r, at)) {
        return w;
      }
    }
    return 0;
  };
  win::Hwnd found = under(ordered);
  // Goes one level down per round and stops at the window none of whose shown children contain the
  // point. It follows the topmost match only and does not return to a window beneath it.
  for (std::size_t depth = 0; found != 0 && depth < snapshot::kMaxDepth; ++depth) {
    std::vector<win::Hwnd> children;
    for (win::Hwnd c = win::FindWindowExA(found, 0, nullptr, nullptr);
         c != 0 && children.size() < snapshot::kMaxWindows;
         c = win::FindWindowExA(found, c, nullptr, nullptr)) {
      children.push_back(c);
    }
    const win::Hwnd child = under(children);
    if (child == 0) break;
    found = child;
  }
  return found;
}

}  // namespace frontend::window_reading
