// The practice client's navigation: the frame's menu bar, whose every
// command is recorded as it reaches the frame, and the keyword links of
// the navigation area.
#include "practice-client/core.h"

namespace practice {
namespace {

// The frame's menu bar, as the client's: each entry opens a popup whose
// commands carry identifiers of the client's own; texts keep their
// accelerator marks, and the Window menu holds a submenu.
void MakeMenuBar(win::Hwnd frame) {
  struct Command {
    const char* text;  // nullptr: a separator
    std::uintptr_t id;
    std::vector<Command> submenu = {};
  };
  struct Popup {
    const char* title;
    std::vector<Command> commands;
  };
  const std::vector<Popup> popups = {
      {"&File", {{"&New", 101}, {"&Open...", 102}, {"&Save", 103}, {nullptr, 0}, {"E&xit", 109}}},
      {"&Edit", {{"Cu&t", 201}, {"&Copy", 202}, {"&Paste", 203}}},
      {"&Window",
       {{"&Cascade", 301},
        {"&Tile", 302},
        {"&Arrange", 0, {{"Arrange &Icons", 311}, {"&Remember Size", 312}}}}},
      {"&Sign Off", {{"&Sign Off", 401}}},
      {"&Help", {{"&Help Topics", 501}, {"&About America Online", 502}}},
  };
  const auto fill = [](win::Hmenu menu, const std::vector<Command>& commands,
                       const auto& self) -> void {
    for (const Command& command : commands) {
      if (command.text == nullptr) {
        win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
      } else if (!command.submenu.empty()) {
        const win::Hmenu submenu = win::CreatePopupMenu();
        self(submenu, command.submenu, self);
        win::AppendMenuA(menu, win::MF_POPUP, submenu, command.text);
      } else {
        win::AppendMenuA(menu, win::MF_STRING, command.id, command.text);
      }
    }
  };
  const win::Hmenu bar = win::CreateMenu();
  for (const Popup& popup : popups) {
    const win::Hmenu menu = win::CreatePopupMenu();
    fill(menu, popup.commands, fill);
    win::AppendMenuA(bar, win::MF_POPUP, menu, popup.title);
  }
  win::SetMenu(frame, bar);
}

// Every command that reaches the frame and that no other window of the
// client takes: its number and the text of the menu bar's item that
// carries it ("" for none).
void RecordCommand(win::WParam command) {
  char text[100] = {};
  const win::Uint id = static_cast<win::Uint>(command);
  if (win::GetMenuStringA(win::GetMenu(Frame()), id, text, sizeof text, win::MF_BYCOMMAND) <= 0) {
    text[0] = '\0';
  }
  core::Record("menu", std::to_string(id), text);
}

}  // namespace

namespace area {

void StartNav(const Scenario& /*scenario*/) {
  MakeMenuBar(Frame());
  core::OnOtherFrameCommand(RecordCommand);
}

bool NamedNav(const std::string& /*name*/, Scenario& /*scenario*/) { return false; }

}  // namespace area
}  // namespace practice
