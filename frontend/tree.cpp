// `tolvenar tree`: the client's window tree, with the windows that the
// library's locators take marked, for people whose client differs from
// what the library expects.
#include <map>
#include <string>

#include "client/calls.h"
#include "client/client.h"
#include "client/window_model.h"
#include "frontend/command.h"
#include "frontend/text.h"
#include "platform/ansi.h"

namespace frontend {
namespace {

std::string ClassName(win::Hwnd window) {
  char buffer[256] = {};
  win::GetClassNameA(window, buffer, sizeof buffer);
  return buffer;
}

std::string Caption(win::Hwnd window) { return Utf8(tolvenar::GetCaption(window)); }

namespace window_model = tolvenar::window_model;

// What GetScreenName reads: the first "AOL Child" captioned "Welcome, ...".
win::Hwnd WelcomeWindow() {
  return window_model::FirstClientWindow([](win::Hwnd child) {
    return tolvenar::GetCaption(child).rfind(window_model::captions::kWelcomePrefix, 0) == 0;
  });
}

void Print(win::Hwnd window, int depth, const std::map<win::Hwnd, std::string>& marks,
           std::string& out) {
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(window) +
         " " + ClassName(window) + " \"" + Caption(window) + "\"";
  const auto mark = marks.find(window);
  if (mark != marks.end()) out += "  <- " + mark->second;
  out += "\n";
  for (win::Hwnd child = win::FindWindowExA(window, 0, nullptr, nullptr); child != 0;
       child = win::FindWindowExA(window, child, nullptr, nullptr)) {
    Print(child, depth + 1, marks, out);
  }
}

}  // namespace

int Tree(const Table& table, Io& io) {
  const win::Hwnd frame = window_model::Frame();
  if (frame == 0) {
    io.err("tolvenar: tree: no client frame window is open\n");
    return kNoClient;
  }
  // Every locator of the library is a row that needs the client, takes
  // nothing and gives a window; the Welcome window and the message dialog
  // and the windows read by caption are found as the operations that read
  // them find them.
  std::map<win::Hwnd, std::string> marks;
  auto mark = [&](win::Hwnd window, const std::string& name) {
    if (window == 0) return;
    std::string& text = marks[window];
    text += (text.empty() ? "" : ", ") + name;
  };
  for (const Operation& op : table.operations) {
    if (op.invoke == nullptr || op.needs != Needs::Client ||
        op.result != Result::Window || !op.params.empty()) {
      continue;
    }
    std::vector<Slot> none;
    mark(static_cast<win::Hwnd>(op.invoke(none).number), op.name);
  }
  mark(WelcomeWindow(), "Welcome window (GetScreenName)");
  mark(window_model::ClientWindowCaptioned(window_model::captions::kMailError),
       "mail error window (CountMailErrors)");
  mark(window_model::ClientWindowCaptioned(window_model::captions::kSavedMail),
       "saved-mail window (CountSavedMail)");
  const win::Hwnd dialog = window_model::MessageDialog();
  mark(dialog, "message dialog");
  std::string out;
  Print(frame, 0, marks, out);
  if (dialog != 0) Print(dialog, 0, marks, out);
  io.out(out);
  return kDone;
}

}  // namespace frontend
