/*
 * Builds the client's window tree from a Scenario and logs the lines posted in its chat rooms.
 * Start copies the scenario into one shared state, registers the window classes, then makes the
 * frame, the toolbar and the MDI client with a child for each spec. Enter in a room's input goes
 * from RichProc through PostInput to Record, which adds an entry to memory, the file and the
 * listener. A listener has to be set after Start, which clears it; Stop destroys the frame but
 * leaves the transcript readable.
 */
#include "practice-client/practice_client.h"

#include <fstream>

namespace practice {
namespace {

struct ClientState {
  Scenario scenario;
  std::vector<TranscriptEntry> transcript;
  std::uint64_t startTick = 0;
  win::Hwnd frame = 0;
  std::function<void(const TranscriptEntry&)> listener;
};

// Built on the first call and shared by the window procedures and the public functions. No lock
// guards it, so they count on not running at the same time.
ClientState& State() {
  static ClientState state;
  return state;
}

// Filled in by RegisterClasses before a window of the matching class is made, because the
// procedures below pass messages on through them from a window's first message.
win::WndProc baseEdit = nullptr;
win::WndProc baseListBox = nullptr;
win::WndProc baseStatic = nullptr;

void Record(const std::string& kind, const std::string& room,
            const std::string& text) {
  auto& state = State();
  TranscriptEntry entry{win::GetTickCount64() - state.startTick, kind, room,
                        text};
  // Stored before the listener is called, so a listener that reads Transcript() already finds the
  // entry there.
  state.transcript.push_back(entry);
  if (!state.scenario.transcriptPath.empty()) {
    // Opened anew for each entry, so the line has left the stream when Record returns. Append mode
    // keeps lines of earlier runs, and binary mode keeps '\n' from becoming CR LF on Windows.
    std::ofstream file(state.scenario.transcriptPath,
                       std::ios::app | std::ios::binary);
    file << FormatEntry(entry) << '\n';
  }
  if (state.listener) state.listener(entry);
}

std::string WindowText(win::Hwnd hwnd) {
  const std::int32_t length = win::GetWindowTextLengthA(hwnd);
  // One byte more than the length, for the terminating NUL that GetWindowTextA writes: "abc" needs
  // a buffer of 4, 3 is returned as copied, and the resize drops the NUL.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const std::int32_t copied =
      win::GetWindowTextA(hwnd, text.data(), static_cast<std::int32_t>(text.size()));
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// The room posts what its input holds: the display gains "name:<tab>text"
// and the input is emptied.
void PostInput(win::Hwnd input) {
  const win::Hwnd room = win::GetParent(input);
  const win::Hwnd display = win::FindWindowExA(room, 0, "RICHCNTL", nullptr);
  // In a room whose only "RICHCNTL" is the display, or when Enter is pressed in the display
  // itself, the search finds the sender, and nothing is posted.
  if (display == 0 || display == input) return;
  const std::string text = WindowText(input);
  std::string shown = WindowText(display);
  // The break goes before a new line, not after it, so the display neither starts nor ends with an
  // empty line. After "A:\thi", a post of "yo" by B gives "A:\thi\r\nB:\tyo".
  if (!shown.empty()) shown += "\r\n";
  shown += State().scenario.screenName + ":\t" + text;
  win::SetWindowTextA(display, shown.c_str());
  win::SetWindowTextA(input, "");
  Record("chat", WindowText(room), text);
}

win::LResult WIN_CALLBACK RichProc(win::Hwnd hwnd, win::Uint message,
                                   win::WParam wParam, win::LParam lParam) {
  // Enter arrives as character 13 and is swallowed here, so the edit control never handles it
  // itself. Other messages go to the standard Edit procedure, which does the typing and drawing.
  if (message == win::WM_CHAR && wParam == 13) {
    PostInput(hwnd);
    return 0;
  }
  return win::CallWindowProcA(baseEdit, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK ListProc(win::Hwnd hwnd, win::Uint message,
                                   win::WParam wParam, win::LParam lParam) {
  return win::CallWindowProcA(baseListBox, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK StaticProc(win::Hwnd hwnd, win::Uint message,
                                     win::WParam wParam, win::LParam lParam) {
  return win::CallWindowProcA(baseStatic, hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK PlainProc(win::Hwnd hwnd, win::Uint message,
                                    win::WParam wParam, win::LParam lParam) {
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

win::LResult WIN_CALLBACK FrameProc(win::Hwnd hwnd, win::Uint message,
                                    win::WParam wParam, win::LParam lParam) {
  if (message == win::WM_DESTROY) {
    // Stop's DestroyWindow also arrives here before it returns. Comparing handles keeps the
    // destruction of some other frame from clearing the current one.
    if (State().frame == hwnd) State().frame = 0;
    win::PostQuitMessage(0);
    return 0;
  }
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterOwn(const char* name, win::WndProc proc, std::int32_t color) {
  win::WndClass wc;
  wc.wndProc = proc;
  wc.cursor = win::LoadCursorA(0, win::IDC_ARROW);
  // Win32 takes a system colour index plus one in place of a brush, so that index 0 is not
  // mistaken for no brush: 12 is passed as 13.
  wc.background = static_cast<win::Handle>(color + 1);
  wc.className = name;
  win::RegisterClassA(&wc);
}

// The client's list, edit and label classes are superclasses of the
// standard controls.
win::WndProc RegisterSuper(const char* name, const char* base,
                           win::WndProc proc) {
  win::WndClass wc;
  // Starting from the base's own class data keeps its styles and extra window bytes, which the
  // base procedure relies on. Only the procedure and the name are replaced; an unknown base gives
  // nullptr.
  if (win::GetClassInfoA(base, &wc) == 0) return nullptr;
  const win::WndProc baseProc = wc.wndProc;
  wc.wndProc = proc;
  wc.className = name;
  win::RegisterClassA(&wc);
  return baseProc;
}

void RegisterClasses() {
  constexpr std::int32_t kButtonFace = win::COLOR_BTNFACE;
  constexpr std::int32_t kAppWorkspace = 12;
  RegisterOwn("AOL Frame25", FrameProc, kButtonFace);
  RegisterOwn("AOL Toolbar", PlainProc, kButtonFace);
  RegisterOwn("_AOL_Toolbar", PlainProc, kButtonFace);
  RegisterOwn("_AOL_Icon", PlainProc, kButtonFace);
  RegisterOwn("_AOL_Combobox", PlainProc, kButtonFace);
  RegisterOwn("MDIClient", PlainProc, kAppWorkspace);
  RegisterOwn("AOL Child", PlainProc, kButtonFace);
  // The base is looked up by its standard name, so a second Start gets the standard procedure
  // again and not RichProc, which would then call itself without end.
  baseEdit = RegisterSuper("RICHCNTL", "Edit", RichProc);
  baseListBox = RegisterSuper("_AOL_Listbox", "ListBox", ListProc);
  baseStatic = RegisterSuper("_AOL_Static", "Static", StaticProc);
}

constexpr win::Dword kChild = win::WS_CHILD | win::WS_VISIBLE;

// `at` holds corners, while the window system wants a size: {306, 206, 410, 230} becomes position
// 306, 206 and size 104 by 24. For a child, the position is relative to the parent's client area.
win::Hwnd Make(const char* cls, const char* caption, win::Dword style,
               win::Rect at, win::Hwnd parent) {
  return win::CreateWindowExA(0, cls, caption, style, at.left, at.top,
                              at.right - at.left, at.bottom - at.top, parent,
                              0, nullptr);
}

// The frame's menu bar, as the client's: each entry opens a popup whose
// commands carry identifiers of the client's own.
void MakeMenuBar(win::Hwnd frame) {
  struct Command {
    const char* text;
    std::uintptr_t id;
  };
  struct Popup {
    const char* title;
    std::vector<Command> commands;
  };
  const std::vector<Popup> popups = {
      {"&File", {{"&New", 101}, {"&Open...", 102}, {"&Save", 103}, {"E&xit", 109}}},
      {"&Edit", {{"Cu&t", 201}, {"&Copy", 202}, {"&Paste", 203}}},
      {"&Window", {{"&Cascade", 301}, {"&Tile", 302}}},
      {"&Sign Off", {{"&Sign Off", 401}}},
      {"&Help", {{"&Help Topics", 501}, {"&About America Online", 502}}},
  };
  const win::Hmenu bar = win::CreateMenu();
  for (const Popup& popup : popups) {
    const win::Hmenu menu = win::CreatePopupMenu();
    for (const Command& command : popup.commands) {
      win::AppendMenuA(menu, win::MF_STRING, command.id, command.text);
    }
    // With MF_POPUP the identifier argument carries the popup's handle. Once attached, the popups
    // belong to the bar and the bar to the frame, so they are destroyed along with it.
    win::AppendMenuA(bar, win::MF_POPUP, menu, popup.title);
  }
  win::SetMenu(frame, bar);
}

void AddMembers(win::Hwnd list) {
  // Three names, to agree with the fixed "3 people here" label in MakeChild; change both together.
  const std::string members[] = {State().scenario.screenName, "Guide Tolvenar",
                                 "Practice Pal"};
  for (const auto& member : members) {
    win::SendMessageA(list, win::LB_ADDSTRING, 0,
                      reinterpret_cast<win::LParam>(member.c_str()));
  }
}

void MakeChild(win::Hwnd mdi, const ChildSpec& spec, int index) {
  // Cascades the children without changing their size of 420 by 280: index 2 gives an offset of 48
  // and the rectangle {56, 56, 476, 336}.
  const std::int32_t offset = 24 * index;
  const win::Rect frame{8 + offset, 8 + offset, 428 + offset, 288 + offset};
  std::string caption = spec.caption;
  if (spec.kind == ChildKind::Welcome) {
    caption = "Welcome, " + State().scenario.screenName + "!";
  }
  const win::Hwnd child =
      Make("AOL Child", caption.c_str(),
           kChild | win::WS_CAPTION | win::WS_SYSMENU | win::WS_CLIPCHILDREN,
           frame, mdi);
  const win::Dword display =
      kChild | win::WS_VSCROLL | win::ES_MULTILINE | win::ES_READONLY;
  const win::Dword input = kChild | win::WS_BORDER | win::ES_AUTOHSCROLL;
  switch (spec.kind) {
    case ChildKind::ChatRoom:
    case ChildKind::RoomWithoutInput: {
      // Made before the input, because PostInput takes the first "RICHCNTL" under the room as the
      // display.
      Make("RICHCNTL", "", display, {4, 4, 300, 200}, child);
      if (spec.kind == ChildKind::ChatRoom) {
        Make("RICHCNTL", "", input, {4, 206, 300, 230}, child);
      }
      AddMembers(Make("_AOL_Listbox", "", kChild | win::WS_BORDER,
                      {306, 24, 410, 200}, child));
      Make("_AOL_Icon", "Send", kChild, {306, 206, 410, 230}, child);
      Make("_AOL_Static", "3 people here", kChild, {306, 4, 410, 20}, child);
      break;
    }
    case ChildKind::DecoyThreeControls:
      Make("RICHCNTL", "", display, {4, 4, 300, 200}, child);
      AddMembers(Make("_AOL_Listbox", "", kChild | win::WS_BORDER,
                      {306, 24, 410, 200}, child));
      Make("_AOL_Icon", "Send", kChild, {306, 206, 410, 230}, child);
      break;
    case ChildKind::DecoyRoomCaption:
      Make("_AOL_Static", "This area is closed", kChild, {4, 4, 300, 20}, child);
      break;
    case ChildKind::Welcome:
      Make("_AOL_Static", "You have mail.", kChild, {4, 4, 300, 20}, child);
      break;
    case ChildKind::Plain:
      break;
  }
}

// Works one character at a time, so a backslash it adds is not escaped again. The result holds no
// raw tab or line break, which lets ParseEntry split on tabs and the file keep one entry a line.
std::string Escape(const std::string& field) {
  std::string out;
  for (char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char next = field[++i];
    // Both characters of a pair are consumed together, so an escaped backslash followed by t
    // yields a backslash and a t, not a tab. An unknown pair yields its second character, and a
    // lone backslash at the end is kept.
    out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
  }
  return out;
}

}  // namespace

bool Scenario::Named(const std::string& name, Scenario& scenario) {
  const ChildSpec welcome{ChildKind::Welcome, ""};
  const ChildSpec room{ChildKind::ChatRoom, "Town Square - Lobby 1"};
  // Resets everything, even for an unknown name, so a caller sets its own screen name or
  // transcript path after this call.
  scenario = Scenario{};
  if (name == "default") {
    scenario.children = {welcome, room};
  } else if (name == "two-rooms") {
    scenario.children = {welcome, room,
                         {ChildKind::ChatRoom, "Town Square - Lobby 2"}};
  } else if (name == "decoys-first") {
    scenario.children = {welcome,
                         {ChildKind::DecoyThreeControls, "Buddy List"},
                         {ChildKind::DecoyRoomCaption, "Town Square - Closed"},
                         room};
  } else if (name == "welcome-last") {
    scenario.children = {{ChildKind::Plain, "Channels"},
                         {ChildKind::Plain, "Welcome"},
                         room, welcome};
  } else if (name == "no-welcome") {
    scenario.children = {room};
  } else if (name == "lower-case-welcome") {
    scenario.children = {{ChildKind::Plain, "welcome, Jo!"}, room};
  } else if (name == "room-without-input") {
    scenario.children = {welcome,
                         {ChildKind::RoomWithoutInput, "Town Square - Lobby 3"},
                         room};
  } else if (name == "no-room") {
    scenario.children = {welcome};
  } else if (name == "no-client") {
    scenario.clientRunning = false;
  } else {
    return false;
  }
  return true;
}

void Start(const Scenario& scenario) {
  auto& state = State();
  state.scenario = scenario;
  state.transcript.clear();
  state.listener = nullptr;
  state.startTick = win::GetTickCount64();
  state.frame = 0;
  // The state is already reset here, so without a client the transcript is empty and Frame() gives
  // 0.
  if (!scenario.clientRunning) return;
  RegisterClasses();

  const win::Hwnd frame =
      Make("AOL Frame25", "America  Online",
           win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
           {200, 120, 840, 600}, 0);
  state.frame = frame;
  MakeMenuBar(frame);
  const win::Hwnd toolbar =
      Make("AOL Toolbar", "", kChild, {0, 0, 640, 40}, frame);
  const win::Hwnd icons =
      Make("_AOL_Toolbar", "", kChild, {0, 0, 640, 40}, toolbar);
  const char* buttons[] = {"Read", "Write", "Mail Center", "People"};
  for (int i = 0; i < 4; ++i) {
    // Buttons are 56 wide with gaps of 4: i = 3 spans 184 to 240, which clears the keyword box at
    // 260.
    Make("_AOL_Icon", buttons[i], kChild, {4 + 60 * i, 4, 60 + 60 * i, 36}, icons);
  }
  const win::Hwnd keywordBox =
      Make("_AOL_Combobox", "", kChild, {260, 8, 460, 32}, icons);
  Make("Edit", "", kChild | win::WS_BORDER | win::ES_AUTOHSCROLL,
       {0, 0, 200, 24}, keywordBox);
  const win::Hwnd mdi = Make("MDIClient", "",
                             kChild | win::WS_CLIPCHILDREN | win::WS_VSCROLL,
                             {0, 40, 632, 440}, frame);
  int index = 0;
  for (const ChildSpec& spec : scenario.children) MakeChild(mdi, spec, index++);
}

void Stop() {
  // A second Stop finds 0 and does nothing. Windows lets only the thread that made a window
  // destroy it, so Stop belongs on the thread that ran Start.
  const win::Hwnd frame = State().frame;
  if (frame != 0) win::DestroyWindow(frame);
  State().frame = 0;
}

// Refers to the live vector: Record adds to it and Start empties it, so a caller copies what it
// wants to keep.
const std::vector<TranscriptEntry>& Transcript() { return State().transcript; }

void SetTranscriptListener(
    std::function<void(const TranscriptEntry&)> listener) {
  State().listener = std::move(listener);
}

win::Hwnd Frame() { return State().frame; }

std::string FormatEntry(const TranscriptEntry& entry) {
  return std::to_string(entry.ms) + '\t' + Escape(entry.kind) + '\t' +
         Escape(entry.room) + '\t' + Escape(entry.text);
}

bool ParseEntry(const std::string& line, TranscriptEntry& entry) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // At the last field `tab` is npos, and the huge count that results makes substr run to the end
    // of the line.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // The digit check comes before stoull, which would also accept leading spaces or a sign. When
  // false is returned, `entry` is left as it was.
  if (fields.size() != 4 || fields[0].empty() ||
      fields[0].find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  entry = TranscriptEntry{std::stoull(fields[0]), Unescape(fields[1]),
                          Unescape(fields[2]), Unescape(fields[3])};
  return true;
}

}  // namespace practice
