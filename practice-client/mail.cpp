// The practice client's mail: "Write Mail" from the toolbar, open mails
// and their forward composers, sending, and the question on closing a
// composer that holds an unsent mail.
#include <map>

#include "practice-client/core.h"
#include "practice-client/mail_area.h"

namespace practice {
namespace {

using core::kChild;
using core::Make;

// One entry per open composer, keyed by its window. MakeComposer adds it and ComposerProc erases
// it at WM_NCDESTROY. The stored subject and body are the baseline for Written, so a forward with
// its text filled in still counts as unwritten until that text changes.
struct Composer {
  std::uint64_t id = 0;  // tells a composer from a later one in its place
  int sendIcon = 14;     // 1-based among its icons
  std::string subject;   // what the client filled in
  std::string body;
  bool asking = false;  // its closing question is open
  // The procedure the window had before ComposerProc took over; messages ComposerProc does not
  // settle itself are passed on to it.
  win::WndProc base = nullptr;
};

std::map<win::Hwnd, Composer> composers;
std::uint64_t nextComposerId = 1;
// The member has clicked the write icon after the first click on it.
bool memberWrote = false;

// Windows may reuse a handle once its window is gone, so delayed callbacks keep the id with the
// handle and both must match.
bool StillOpen(win::Hwnd window, std::uint64_t id) {
  const auto it = composers.find(window);
  return it != composers.end() && it->second.id == id;
}

struct Fields {
  win::Hwnd to = 0, cc = 0, subject = 0, body = 0;
};

// Tells the three edit boxes apart only by sibling order: each search starts after the box found
// before it. MakeComposer must therefore create them as to, cc, subject.
Fields FieldsOf(win::Hwnd window) {
  Fields fields;
  fields.to = win::FindWindowExA(window, 0, "_AOL_Edit", nullptr);
  fields.cc = win::FindWindowExA(window, fields.to, "_AOL_Edit", nullptr);
  fields.subject = win::FindWindowExA(window, fields.cc, "_AOL_Edit", nullptr);
  fields.body = win::FindWindowExA(window, 0, "RICHCNTL", nullptr);
  return fields;
}

// Whether anything was written into the composer since the client made it.
bool Written(win::Hwnd window, const Composer& composer) {
  const Fields fields = FieldsOf(window);
  return !core::WindowText(fields.to).empty() || !core::WindowText(fields.cc).empty() ||
         core::WindowText(fields.subject) != composer.subject ||
         core::WindowText(fields.body) != composer.body;
}

void AskBeforeClosing(win::Hwnd window, Composer& composer) {
  composer.asking = true;
  const std::uint64_t id = composer.id;
  core::ShowMessageDialog({"This mail has not been sent.", "Do you want to save it?"},
                          {"&Yes", "&No"}, [window, id](const std::string& button) {
                            if (!StillOpen(window, id)) return;
                            composers[window].asking = false;
                            if (button.empty()) return;  // the question closed: the mail stays
                            const Fields fields = FieldsOf(window);
                            core::Record(button == "&No" ? "mail discarded" : "mail saved",
                                         core::WindowText(fields.to),
                                         core::WindowText(fields.subject));
                            win::DestroyWindow(window);
                          });
}

win::LResult WIN_CALLBACK ComposerProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                       win::LParam lParam) {
  const auto it = composers.find(hwnd);
  if (it == composers.end()) {
    return win::DefWindowProcA(hwnd, message, wParam, lParam);
  }
  const win::WndProc base = it->second.base;
  if (message == win::WM_CLOSE) {
    if (it->second.asking) return 0;
    if (core::CurrentScenario().mail.askBeforeClosing && Written(hwnd, it->second)) {
      AskBeforeClosing(hwnd, it->second);
      return 0;
    }
    win::DestroyWindow(hwnd);
    return 0;
  }
  if (message == win::WM_NCDESTROY) composers.erase(it);
  return win::CallWindowProcA(base, hwnd, message, wParam, lParam);
}

void Send(win::Hwnd window) {
  const MailScenario& mail = core::CurrentScenario().mail;
  if (mail.sendIgnored) return;
  const Fields fields = FieldsOf(window);
  const std::string recipients = core::WindowText(fields.to);
  const std::vector<std::string> rejected = mail::RejectedLines(recipients);
  if (!rejected.empty() || recipients.find_first_not_of(", ") == std::string::npos) {
    std::string names;
    for (const std::string& line : rejected) {
      names += (names.empty() ? "" : ", ") + line.substr(0, line.find(" - "));
    }
    core::Record("mail error", recipients, names);
    if (mail.errorDelayMs == 0) {
      mail::ShowErrorWindow(rejected);
    } else {
      core::After(mail.errorDelayMs, [rejected] { mail::ShowErrorWindow(rejected); });
    }
    return;
  }
  core::Record("mail", recipients,
               core::WindowText(fields.subject) + "\t" + core::WindowText(fields.body));
  win::DestroyWindow(window);
}

// The combo boxes and the icons; the send icon is one of them.
void AddFormattingBar(win::Hwnd window) {
  const auto it = composers.find(window);
  if (it == composers.end()) return;
  const int sendIcon = it->second.sendIcon;
  Make("_AOL_Combobox", "", kChild, {4, 100, 120, 124}, window);
  Make("_AOL_FontCombo", "Arial", kChild, {124, 100, 240, 124}, window);
  const int icons = core::CurrentScenario().mail.composerIcons;
  for (int n = 1; n <= icons; ++n) {
    const std::int32_t left = 4 + 26 * (n - 1);
    core::MakeIcon(window, n == sendIcon ? "Send Now" : "", {left, 128, left + 24, 152},
                   n == sendIcon ? std::function<void()>([window] { Send(window); }) : nullptr);
  }
}

// Whether the formatting bar is made together with the composer or after formattingBarDelayMs.
enum class Bar { Now, Later };

win::Hwnd MakeComposer(const std::string& caption, const std::string& label, int sendIcon,
                       const std::string& subject, const std::string& body, Bar bar) {
  const win::Hwnd window = core::MakeChildWindow(caption);
  Make("_AOL_Static", label.c_str(), kChild, {4, 4, 80, 20}, window);
  const win::Dword line = kChild | win::WS_BORDER | win::ES_AUTOHSCROLL;
  Make("_AOL_Edit", "", line, {84, 4, 400, 24}, window);
  Make("_AOL_Edit", "", line, {84, 28, 400, 48}, window);
  Make("_AOL_Edit", subject.c_str(), line, {84, 52, 400, 72}, window);
  Make("RICHCNTL", body.c_str(), kChild | win::WS_BORDER | win::ES_MULTILINE | win::WS_VSCROLL,
       {4, 156, 400, 260}, window);
  Composer composer;
  composer.id = nextComposerId++;
  composer.sendIcon = sendIcon;
  composer.subject = subject;
  composer.body = body;
  composer.base = reinterpret_cast<win::WndProc>(win::GetWindowLongPtrA(window, win::GWLP_WNDPROC));
  const std::uint64_t id = composer.id;
  composers[window] = composer;
  win::SetWindowLongPtrA(window, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&ComposerProc));
  if (bar == Bar::Now) {
    AddFormattingBar(window);
  } else {
    core::After(core::CurrentScenario().mail.formattingBarDelayMs, [window, id] {
      if (StillOpen(window, id)) AddFormattingBar(window);
    });
  }
  return window;
}

constexpr int kWriteMailSendIcon = 14;
constexpr int kForwardSendIcon = 12;
constexpr int kForwardIcon = 7;

void OpenForward(const std::string& subject, const std::string& body) {
  const std::string prefixed = core::CurrentScenario().mail.forwardPrefix + subject;
  MakeComposer(prefixed, "Send Now", kForwardSendIcon, prefixed,
               "\r\n----- Forwarded mail -----\r\n" + body, Bar::Later);
}

// A received mail: its text in one "RICHCNTL" and a row of icons, the
// seventh of which forwards it.
void MakeOpenMail(const std::string& subject, const std::string& body, int displays) {
  const win::Hwnd window = core::MakeChildWindow(subject);
  for (int i = 0; i < displays; ++i) {
    Make("RICHCNTL", body.c_str(), kChild | win::ES_MULTILINE | win::ES_READONLY | win::WS_VSCROLL,
         {4, 4 + 110 * i, 400, 110 + 110 * i}, window);
  }
  const char* captions[] = {"Reply",       "Reply All", "Print",    "Save", "Delete",
                            "Keep As New", "Forward",   "Previous", "Next"};
  std::int32_t left = 4;
  int n = 1;
  for (const char* caption : captions) {
    core::MakeIcon(window, caption, {left, 230, left + 40, 254},
                   n == kForwardIcon ? std::function<void()>([subject, body] {
                     core::After(core::CurrentScenario().mail.forwardDelayMs,
                                 [subject, body] { OpenForward(subject, body); });
                   })
                                     : nullptr);
    left += 44;
    ++n;
  }
}

void MakeStartWindow(const MailWindowSpec& spec) {
  using Kind = MailWindowSpec::Kind;
  switch (spec.kind) {
    case Kind::OpenMail: MakeOpenMail(spec.caption, spec.text, 1); break;
    case Kind::TwoRichMail: MakeOpenMail(spec.caption, spec.text, 2); break;
    case Kind::Composer:
      MakeComposer(spec.caption.empty() ? "Write Mail" : spec.caption, "Send Now",
                   kWriteMailSendIcon, "", "", Bar::Now);
      break;
    case Kind::ComposerWithoutSendNow:
      MakeComposer(spec.caption.empty() ? "Write Mail" : spec.caption, "Send Later",
                   kWriteMailSendIcon, "", "", Bar::Now);
      break;
    case Kind::ErrorWindow: mail::MakeErrorWindow(spec.text); break;
  }
}

}  // namespace

namespace area {

void StartMail(const Scenario& scenario) {
  composers.clear();
  memberWrote = false;
  core::OnToolbarIcon(2, [] {
    const MailScenario& mail = core::CurrentScenario().mail;
    core::After(mail.composerDelayMs, [] {
      MakeComposer("Write Mail", "Send Now", kWriteMailSendIcon, "", "", Bar::Later);
    });
    if (mail.memberWritesAfterMs == 0 || memberWrote) return;
    memberWrote = true;
    core::After(mail.memberWritesAfterMs + mail.composerDelayMs, [] {
      const win::Hwnd theirs =
          MakeComposer("Write Mail", "Send Now", kWriteMailSendIcon, "", "", Bar::Later);
      win::SetWindowTextA(FieldsOf(theirs).body, core::CurrentScenario().mail.memberDraft.c_str());
    });
  });
  for (const MailWindowSpec& spec : scenario.mail.windows) MakeStartWindow(spec);
}

bool NamedMail(const std::string& name, Scenario& scenario) {
  using Kind = MailWindowSpec::Kind;
  if (name == "mail") {
    Scenario::Named("default", scenario);
    scenario.mail.windows = {{Kind::OpenMail, "Lunch", "Noon at the usual place?"},
                             {Kind::OpenMail, "Minutes", "Attached below."}};
    scenario.mail.rejected = {{"Nobody Here", "is not a known member", ""}};
    return true;
  }
  if (name == "mail-two-composers") {
    // Two drafts of the member's; the second opened last, then the member
    // went back to the first.
    Scenario::Named("default", scenario);
    scenario.mail.windows = {{Kind::Composer, "Write Mail", ""},
                             {Kind::Composer, "Fwd: Lunch", ""}};
    scenario.broughtForward = {"Write Mail"};
    return true;
  }
  if (name == "mail-member-writes-too") {
    // The member clicks Write 100 ms after the call does and types into
    // the composer that opens.
    NamedMail("mail", scenario);
    scenario.mail.memberWritesAfterMs = 100;
    scenario.mail.memberDraft = "my own words";
    return true;
  }
  if (name == "mail-no-question") {
    NamedMail("mail", scenario);
    scenario.mail.askBeforeClosing = false;
    return true;
  }
  if (name == "mail-beside-im-draft") {
    // The two open mails, and in front of them the member's unsent
    // instant message to Carol: one RICHCNTL and no combo box, as a mail.
    NamedMail("mail", scenario);
    scenario.im.drafts = {{"Carol", "my draft"}};
    scenario.broughtForward = {"Send Instant Message"};
    return true;
  }
  if (name == "mail-beside-member") {
    // The member is busy in the client: a room still loading, a message
    // of the client's, a complete draft of their own, and the error window
    // of an earlier mail. The server answers a send a little later.
    Scenario::Named("default", scenario);
    scenario.children.push_back({ChildKind::RoomWithoutInput, "Town Square - Lobby 3"});
    scenario.chat.dialogAtStart = {"The room you requested is full."};
    scenario.mail.windows = {{Kind::Composer, "Write Mail", ""},
                             {Kind::ErrorWindow, "",
                              "Your mail could not be sent.\r\n"
                              "These recipients could not receive it:\r\n"
                              "Sam - is not a known member"},
                             {Kind::OpenMail, "Lunch", "Noon at the usual place?"}};
    scenario.mail.rejected = {{"Nobody Here", "is not a known member", ""}};
    scenario.mail.errorDelayMs = 200;
    return true;
  }
  return false;
}

}  // namespace area
}  // namespace practice
