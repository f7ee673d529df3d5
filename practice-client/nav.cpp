// The practice client's navigation: the frame's menu bar.
#include "practice-client/core.h"

namespace practice {
namespace {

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
    win::AppendMenuA(bar, win::MF_POPUP, menu, popup.title);
  }
  win::SetMenu(frame, bar);
}

}  // namespace

namespace area {

void StartNav(const Scenario& /*scenario*/) { MakeMenuBar(Frame()); }

bool NamedNav(const std::string& /*name*/, Scenario& /*scenario*/) {
  return false;
}

}  // namespace area
}  // namespace practice
