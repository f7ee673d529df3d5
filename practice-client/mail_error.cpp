// The practice client's mail error window: which recipients it rejects and
// the "Error" window that lists them.
#include <cctype>

#include "practice-client/core.h"
#include "practice-client/mail_area.h"

namespace practice::mail {
namespace {

// Screen names compare without regard to case and spaces.
std::string Normalized(const std::string& name) {
  // Used on both sides of a comparison only, so "Nobody Here" matches "nobodyhere" while the error
  // line keeps its own spelling.
  std::string out;
  for (char c : name) {
    if (c != ' ') {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of spaces only, or none, gives an empty name, which RejectedLines skips.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr char kHeading[] =
    "Your mail could not be sent.\r\n"
    "These recipients could not receive it:";

win::Hwnd MakeView(win::Hwnd window, const std::string& text) {
  return core::Make("_AOL_View", text.c_str(),
                    core::kChild | win::ES_MULTILINE | win::ES_READONLY | win::WS_VSCROLL,
                    {4, 4, 400, 240}, window);
}

}  // namespace

std::vector<std::string> RejectedLines(const std::string& recipients) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = recipients.find(',', start);
    const std::string name = Trimmed(recipients.substr(start, comma - start));
    if (!name.empty()) {
      if (!std::isalpha(static_cast<unsigned char>(name[0]))) {
        lines.push_back(name + " - is not a valid screen name");
      } else {
        for (const MailRejection& rejection : core::CurrentScenario().mail.rejected) {
          if (Normalized(rejection.name) != Normalized(name)) continue;
          lines.push_back((rejection.listedAs.empty() ? name : rejection.listedAs) + " - " +
                          (rejection.reason.empty() ? "is not a known member" : rejection.reason));
          break;
        }
      }
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return lines;
}

void ShowErrorWindow(const std::vector<std::string>& lines) {
  const win::Hwnd open = win::FindWindowExA(core::Mdi(), 0, "AOL Child", "Error");
  if (open != 0) win::DestroyWindow(open);
  std::string text = kHeading;
  for (const std::string& line : lines) text += "\r\n" + line;
  const win::Hwnd window = core::MakeChildWindow("Error");
  const win::Hwnd view = MakeView(window, "");
  core::After(core::CurrentScenario().mail.errorFillDelayMs, [window, view, text] {
    if (win::IsWindow(view) && win::GetParent(view) == window) {
      win::SetWindowTextA(view, text.c_str());
    }
  });
}

win::Hwnd MakeErrorWindow(const std::string& text) {
  const win::Hwnd window = core::MakeChildWindow("Error");
  MakeView(window, text);
  return window;
}

}  // namespace practice::mail
