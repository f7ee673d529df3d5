// The practice client's core: its state and transcript, the frame with its
// toolbar, keyword box and MDI client, icons, timers of its own, and the
// message dialog.
#include "practice-client/core.h"
#include "practice-client/snapshot.h"

#include <cstring>
#include <fstream>
#include <map>

namespace practice {
namespace {

// Holds all that the window procedures need between messages. They receive only a window handle or
// a timer id, so handlers sit in maps under those keys. Start and StartFromSnapshot replace the
// whole struct, which drops every handler, timer callback and the transcript listener along with
// the transcript.
struct ClientState {
  Scenario scenario;
  std::vector<TranscriptEntry> transcript;
  std::uint64_t startTick = 0;
  win::Hwnd frame = 0;
  win::Hwnd mdi = 0;
  std::vector<win::Hwnd> toolbarIcons;
  int children = 0;  // AOL Child windows made, for the cascade
  std::function<void(const TranscriptEntry&)> listener;
  std::map<win::Hwnd, std::function<void()>> clicks;
  // True from a button-down until the matching button-up; a handle not seen before reads as false.
  std::map<win::Hwnd, bool> iconDown;
  std::map<std::uintptr_t, std::function<void()>> timers;
  // Counts up and is not reused before the next start, so a late WM_TIMER cannot run another
  // callback. It begins at 1 because SetTimer needs a nonzero id.
  std::uintptr_t nextTimer = 1;
  std::vector<std::function<bool(const std::string&)>> keywordHandlers;
  std::vector<std::function<bool(win::WParam)>> frameCommands;
  std::function<void(win::WParam)> otherFrameCommand;
  std::map<win::Hwnd, std::function<void(const std::string&)>> dialogs;
  // The procedure each dialog had before MessageDialogProc was put over it.
  std::map<win::Hwnd, win::WndProc> dialogBase;
  std::map<win::Hwnd, int> checkStates;
  // The standard controls' procedures under the client's own classes.
  win::WndProc baseKeywordEdit = nullptr;
  win::WndProc baseClientEdit = nullptr;
  win::WndProc baseView = nullptr;
};

// The object is built on first use and lives until the process ends. A restart assigns new
// contents to it, so references to the object itself stay valid.
ClientState& State() {
  static ClientState state;
  return state;
}

// Kept outside ClientState so that a shaper set before Start survives the reset there.
DelayShaper& Shaper() {
  static DelayShaper shaper;
  return shaper;
}

// The client's own one-line input and read-only view: standard edits under
// its class names.
win::LResult WIN_CALLBACK ClientEditProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                         win::LParam lParam) {
  return win::CallWindowProcA(State().baseClientEdit, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK ViewProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  return win::CallWindowProcA(State().baseView, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK IconProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  auto& state = State();
  if (message == win::WM_LBUTTONDOWN) {
    state.iconDown[hwnd] = true;
    return 0;
  }
  if (message == win::WM_LBUTTONUP) {
    if (!state.iconDown[hwnd]) return 0;
    state.iconDown[hwnd] = false;
    const auto it = state.clicks.find(hwnd);
    if (it != state.clicks.end() && it->second) {
      const auto onClick = it->second;  // the handler may close the icon
      onClick();
    }
    return 0;
  }
  if (message == win::WM_DESTROY) {
    state.clicks.erase(hwnd);
    state.iconDown.erase(hwnd);
  }
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Check boxes take their clicks as icons do; without a handler of its
// own a click toggles the box.
win::LResult WIN_CALLBACK CheckboxProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                       win::LParam lParam) {
  auto& state = State();
  switch (message) {
    case win::BM_GETCHECK: return state.checkStates[hwnd];
    case win::BM_SETCHECK:
      state.checkStates[hwnd] = static_cast<int>(static_cast<std::int32_t>(wParam));
      return 0;
    case win::WM_LBUTTONUP:
      if (state.iconDown[hwnd] && state.clicks.count(hwnd) == 0) {
        state.iconDown[hwnd] = false;
        state.checkStates[hwnd] = state.checkStates[hwnd] == 0 ? 1 : 0;
        return 0;
      }
      break;
    case win::WM_DESTROY: state.checkStates.erase(hwnd); break;
    default: break;
  }
  return IconProc(hwnd, message, wParam, lParam);
}

void EnterKeyword(const std::string& typed) {
  // The library types a space after setting the keyword, which lands
  // where the caret is (at the start); the client trims both ends.
  const std::size_t first = typed.find_first_not_of(' ');
  const std::string keyword = first == std::string::npos
                                  ? std::string()
                                  : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  core::Record("keyword", "", keyword);
  const auto handlers = State().keywordHandlers;
  for (const auto& handler : handlers) {
    if (handler(keyword)) return;
  }
}

// The keyword box: Enter goes to the keyword it holds.
win::LResult WIN_CALLBACK KeywordEditProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                          win::LParam lParam) {
  if (message == win::WM_CHAR && wParam == 13) {
    const std::string keyword = core::WindowText(hwnd);
    win::SetWindowTextA(hwnd, "");
    EnterKeyword(keyword);
    return 0;
  }
  return win::CallWindowProcA(State().baseKeywordEdit, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK FrameProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  auto& state = State();
  switch (message) {
    case win::WM_TIMER: {
      const auto it = state.timers.find(wParam);
      if (it == state.timers.end()) break;
      win::KillTimer(hwnd, wParam);
      const auto fn = std::move(it->second);
      state.timers.erase(it);
      if (fn) fn();
      return 0;
    }
    case win::WM_COMMAND: {
      const auto handlers = state.frameCommands;
      for (const auto& handler : handlers) {
        if (handler(wParam)) return 0;
      }
      if (state.otherFrameCommand) state.otherFrameCommand(wParam);
      return 0;
    }
    case win::WM_SIZE:
      // The MDI client keeps its place below the toolbar.
      return 0;
    case win::WM_DESTROY:
      if (state.frame == hwnd) state.frame = 0;
      state.timers.clear();
      win::PostQuitMessage(0);
      return 0;
    default: break;
  }
  return win::DefFrameProcA(hwnd, state.mdi, message, wParam, lParam);
}

// The client's windows are MDI children: the window system activates them
// and keeps the active one in front.
win::LResult WIN_CALLBACK ChildWindowProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                          win::LParam lParam) {
  return win::DefMDIChildProcA(hwnd, message, wParam, lParam);
}

// The message dialog's own handling, over the dialog class's.
win::LResult WIN_CALLBACK MessageDialogProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                            win::LParam lParam) {
  auto& state = State();
  const win::WndProc base = state.dialogBase[hwnd];
  constexpr win::WParam kClicked = 0;  // BN_CLICKED
  if ((message == win::WM_COMMAND && (wParam >> 16) == kClicked && lParam != 0) ||
      message == win::WM_CLOSE) {
    const std::string button =
        message == win::WM_CLOSE ? std::string() : core::WindowText(static_cast<win::Hwnd>(lParam));
    const auto pressed = state.dialogs[hwnd];
    state.dialogs.erase(hwnd);
    win::DestroyWindow(hwnd);
    if (pressed) pressed(button);
    return 0;
  }
  if (message == win::WM_NCDESTROY) {
    state.dialogs.erase(hwnd);
    state.dialogBase.erase(hwnd);
  }
  return win::CallWindowProcA(base, hwnd, message, wParam, lParam);
}

void MakeToolbar(win::Hwnd frame) {
  auto& state = State();
  const win::Hwnd toolbar = core::Make("AOL Toolbar", "", core::kChild, {0, 0, 900, 40}, frame);
  const win::Hwnd icons = core::Make("_AOL_Toolbar", "", core::kChild, {0, 0, 900, 40}, toolbar);
  const char* captions[core::kToolbarIcons] = {"Read",     "Write",  "Mail Center", "Print",
                                               "My Files", "My AOL", "Favorites",   "Internet",
                                               "Channels", "People", "Quotes",      "Perks"};
  state.toolbarIcons.clear();
  for (int i = 0; i < core::kToolbarIcons; ++i) {
    state.toolbarIcons.push_back(
        core::MakeIcon(icons, captions[i], {4 + 34 * i, 4, 36 + 34 * i, 36}));
  }
  const win::Hwnd keywordBox =
      core::Make("_AOL_Combobox", "", core::kChild, {420, 8, 620, 32}, icons);
  const win::Hwnd edit = core::Make("Edit", "", core::kChild | win::WS_BORDER | win::ES_AUTOHSCROLL,
                                    {0, 0, 200, 24}, keywordBox);
  State().baseKeywordEdit = reinterpret_cast<win::WndProc>(win::SetWindowLongPtrA(
      edit, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&KeywordEditProc)));
}

}  // namespace

namespace core {

const Scenario& CurrentScenario() { return State().scenario; }

// Reads the map without sending a message; a box never set gives 0, as with BM_GETCHECK.
int CheckState(win::Hwnd box) { return State().checkStates[box]; }

void SetCheckState(win::Hwnd box, int state) { State().checkStates[box] = state; }

void Record(const std::string& kind, const std::string& target, const std::string& text) {
  auto& state = State();
  TranscriptEntry entry{win::GetTickCount64() - state.startTick, kind, target, text};
  state.transcript.push_back(entry);
  if (!state.scenario.transcriptPath.empty()) {
    std::ofstream file(state.scenario.transcriptPath, std::ios::app | std::ios::binary);
    file << FormatEntry(entry) << '\n';
  }
  if (state.listener) state.listener(entry);
}

std::string WindowText(win::Hwnd window) {
  const std::int32_t length = win::GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const std::int32_t copied =
      win::GetWindowTextA(window, text.data(), static_cast<std::int32_t>(text.size()));
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

std::string ListEntryText(win::Hwnd list, win::LResult index) {
  const win::LResult length =
      win::SendMessageA(list, win::LB_GETTEXTLEN, static_cast<win::WParam>(index), 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  win::SendMessageA(list, win::LB_GETTEXT, static_cast<win::WParam>(index),
                    reinterpret_cast<win::LParam>(text.data()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

win::LResult WIN_CALLBACK PlainProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

win::Hwnd Make(const char* className, const char* caption, win::Dword style, win::Rect at,
               win::Hwnd parent) {
  return win::CreateWindowExA(0, className, caption, style, at.left, at.top, at.right - at.left,
                              at.bottom - at.top, parent, 0, nullptr);
}

void RegisterOwn(const char* name, win::WndProc proc) {
  win::WndClass existing;
  if (win::GetClassInfoA(name, &existing) != 0) return;
  win::WndClass wc;
  wc.wndProc = proc;
  wc.cursor = win::LoadCursorA(0, win::IDC_ARROW);
  // A class background may be a system colour index plus one, since 0 means no background.
  wc.background = static_cast<win::Handle>(win::COLOR_BTNFACE + 1);
  wc.className = name;
  win::RegisterClassA(&wc);
}

win::WndProc RegisterSuper(const char* name, const char* base, win::WndProc proc) {
  win::WndClass wc;
  if (win::GetClassInfoA(base, &wc) == 0) return nullptr;
  const win::WndProc baseProc = wc.wndProc;
  win::WndClass existing;
  if (win::GetClassInfoA(name, &existing) != 0) return baseProc;
  wc.wndProc = proc;
  wc.className = name;
  win::RegisterClassA(&wc);
  return baseProc;
}

// Stores the callback under a new id and starts a timer on the frame, whose FrameProc runs it.
// Without a frame the callback is dropped. Even with a delay of 0 it runs from the message loop,
// not inside this call.
void After(std::uint32_t ms, std::function<void()> fn) {
  auto& state = State();
  if (state.frame == 0) return;
  if (Shaper()) ms = Shaper()(ms, state.scenario.delayBounds);
  const std::uintptr_t id = state.nextTimer++;
  state.timers[id] = std::move(fn);
  win::SetTimer(state.frame, id, ms, nullptr);
}

win::Hwnd MakeIcon(win::Hwnd parent, const char* caption, win::Rect at,
                   std::function<void()> onClick) {
  const win::Hwnd icon = Make("_AOL_Icon", caption, kChild, at, parent);
  if (onClick) OnClick(icon, std::move(onClick));
  return icon;
}

// Replaces an earlier handler for the same window. On a check box it also turns off the built-in
// toggling.
void OnClick(win::Hwnd icon, std::function<void()> onClick) {
  State().clicks[icon] = std::move(onClick);
}

// Number 1 is the first element; anything outside 1 to the number of icons gives 0, which
// OnToolbarIcon then ignores.
win::Hwnd ToolbarIcon(int n) {
  const auto& icons = State().toolbarIcons;
  if (n < 1 || n > static_cast<int>(icons.size())) return 0;
  return icons[static_cast<std::size_t>(n - 1)];
}

void OnToolbarIcon(int n, std::function<void()> onClick) {
  const win::Hwnd icon = ToolbarIcon(n);
  if (icon != 0) OnClick(icon, std::move(onClick));
}

// Registration order is priority, and the registration lasts until the next start.
void OnKeyword(std::function<bool(const std::string&)> handler) {
  State().keywordHandlers.push_back(std::move(handler));
}

void OnFrameCommand(std::function<bool(win::WParam)> handler) {
  State().frameCommands.push_back(std::move(handler));
}

// There is one fallback, so a later call replaces the earlier one.
void OnOtherFrameCommand(std::function<void(win::WParam)> fallback) {
  State().otherFrameCommand = std::move(fallback);
}

win::Hwnd Mdi() { return State().mdi; }

win::Hwnd MakeChildWindow(const std::string& caption) {
  const std::int32_t offset = 24 * (State().children++ % 8);
  win::MdiCreateStruct create;
  create.className = "AOL Child";
  create.title = caption.c_str();
  create.x = 8 + offset;
  create.y = 8 + offset;
  create.cx = 420;
  create.cy = 280;
  create.style = win::WS_VISIBLE | win::WS_CLIPCHILDREN;
  return static_cast<win::Hwnd>(
      win::SendMessageA(Mdi(), win::WM_MDICREATE, 0, reinterpret_cast<win::LParam>(&create)));
}

win::Hwnd ShowMessageDialog(const std::vector<std::string>& texts,
                            const std::vector<std::string>& buttons,
                            std::function<void(const std::string&)> onPress) {
  const win::Hwnd dialog = Make("#32770", "America Online",
                                win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE,
                                {360, 300, 700, 440}, 0);
  if (dialog == 0) return 0;
  auto& state = State();
  state.dialogs[dialog] = std::move(onPress);
  state.dialogBase[dialog] =
      reinterpret_cast<win::WndProc>(win::GetWindowLongPtrA(dialog, win::GWLP_WNDPROC));
  win::SetWindowLongPtrA(dialog, win::GWLP_WNDPROC,
                         reinterpret_cast<win::LParam>(&MessageDialogProc));
  std::int32_t top = 10;
  for (const std::string& text : texts) {
    Make("Static", text.c_str(), kChild, {10, top, 330, top + 20}, dialog);
    top += 24;
  }
  std::int32_t left = 10;
  for (const std::string& button : buttons) {
    Make("Button", button.c_str(), kChild | win::WS_TABSTOP, {left, 100, left + 80, 126}, dialog);
    left += 90;
  }
  return dialog;
}

}  // namespace core

void Start(const Scenario& scenario) {
  auto& state = State();
  state = ClientState{};
  state.scenario = scenario;
  state.startTick = win::GetTickCount64();
  if (!scenario.clientRunning) return;

  core::RegisterOwn("AOL Frame25", FrameProc);
  core::RegisterOwn("AOL Toolbar", core::PlainProc);
  core::RegisterOwn("_AOL_Toolbar", core::PlainProc);
  core::RegisterOwn("_AOL_Icon", IconProc);
  core::RegisterOwn("_AOL_Combobox", core::PlainProc);
  core::RegisterOwn("AOL Child", ChildWindowProc);
  // The client's controls that several of its windows share.
  core::RegisterOwn("_AOL_Checkbox", CheckboxProc);
  core::RegisterOwn("_AOL_Glyph", core::PlainProc);
  core::RegisterOwn("_AOL_Modal", core::PlainProc);
  core::RegisterOwn("_AOL_FontCombo", core::PlainProc);
  State().baseClientEdit = core::RegisterSuper("_AOL_Edit", "Edit", ClientEditProc);
  State().baseView = core::RegisterSuper("_AOL_View", "Edit", ViewProc);

  // The frame shows once all it holds is there: another process that sees
  // it visible finds the whole tree.
  const win::Hwnd frame =
      core::Make("AOL Frame25", "America  Online", win::WS_OVERLAPPEDWINDOW | win::WS_CLIPCHILDREN,
                 {200, 120, 840, 600}, 0);
  state.frame = frame;
  MakeToolbar(frame);
  // The system's MDI client.
  win::ClientCreateStruct mdiCreate;
  state.mdi = win::CreateWindowExA(0, "MDIClient", "",
                                   core::kChild | win::WS_CLIPCHILDREN | win::WS_VSCROLL, 0, 40,
                                   632, 400, frame, 0, &mdiCreate);
  for (const area::Area& each : area::Areas()) each.start(state.scenario);
  // A scenario lists its windows front first: the newest made is in front,
  // so they are brought forward again from the last made to the first.
  std::vector<win::Hwnd> made;
  for (win::Hwnd child = win::FindWindowExA(state.mdi, 0, nullptr, nullptr); child != 0;
       child = win::FindWindowExA(state.mdi, child, nullptr, nullptr)) {
    made.push_back(child);
  }
  for (const win::Hwnd child : made) {
    win::SendMessageA(state.mdi, win::WM_MDIACTIVATE, child, 0);
  }
  for (const std::string& caption : state.scenario.broughtForward) {
    const win::Hwnd child = win::FindWindowExA(state.mdi, 0, "AOL Child", caption.c_str());
    if (child != 0) win::SendMessageA(state.mdi, win::WM_MDIACTIVATE, child, 0);
  }
  win::ShowWindow(frame, win::SW_SHOW);
  if (scenario.stallForMs != 0) {
    const std::uint32_t forMs = scenario.stallForMs;
    core::After(scenario.stallAfterMs, [forMs] {
      core::Record("stall", "", std::to_string(forMs) + " ms");
      win::Sleep(forMs);
    });
  }
}

// Takes the window tree from the snapshot and starts no area, so apart from the transcript path
// the scenario keeps its defaults. Returns false when no frame was built.
bool StartFromSnapshot(const snapshot::Snapshot& snapshot, const std::string& transcriptPath,
                       std::string& problem) {
  auto& state = State();
  state = ClientState{};
  state.scenario.transcriptPath = transcriptPath;
  state.startTick = win::GetTickCount64();
  state.frame = replay::Build(snapshot, problem);
  return state.frame != 0;
}

// Destroying the frame runs its WM_DESTROY handling before the call returns. The transcript stays
// readable until the next start.
void Stop() {
  const win::Hwnd frame = State().frame;
  if (frame != 0) win::DestroyWindow(frame);
  State().frame = 0;
}

const std::vector<TranscriptEntry>& Transcript() { return State().transcript; }

void SetTranscriptListener(std::function<void(const TranscriptEntry&)> listener) {
  State().listener = std::move(listener);
}

win::Hwnd Frame() { return State().frame; }

void SetDelayShaper(DelayShaper shaper) { Shaper() = std::move(shaper); }

}  // namespace practice
