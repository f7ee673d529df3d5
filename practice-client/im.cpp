// The practice client's instant messages: the send window opened by the
// link "aol://9293:" + screen name, its send and availability icons, the
// client's answers in its message dialog, and the conversations open at
// start with their reply boxes.
#include <algorithm>
#include <map>

#include "practice-client/core.h"

namespace practice {
namespace {

constexpr char kSendLink[] = "aol://9293:";
// sizeof counts the terminating zero, so the 12 bytes of the array give a length of 11.
constexpr std::size_t kSendLinkLength = sizeof kSendLink - 1;
// Counted from 1, as MakeIcons does. The same place sends in a send window and replies in a
// conversation.
constexpr int kSendIcon = 9;
constexpr int kAvailabilityIcon = 10;

struct ImState {
  std::map<win::Hwnd, std::string> sendWindows;  // window -> addressee
  std::vector<win::Hwnd> drafts;                 // the member's send windows
  win::Hwnd memberDialog = 0;
  bool memberDialogDue = false;  // it comes up after a link, once
};

ImState& State() {
  static ImState state;
  return state;
}

// Compares exactly, so upper and lower case differ.
bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Counts from 1 among the direct children of that class, continuing each search after the last
// find. Returns 0 if there are fewer than n.
win::Hwnd NthChild(win::Hwnd parent, const char* className, int n) {
  win::Hwnd child = 0;
  for (int i = 0; i < n; ++i) {
    child = win::FindWindowExA(parent, child, className, nullptr);
    if (child == 0) return 0;
  }
  return child;
}

// A row of icons along a window's foot; `onIcon(n)` says what icon n does.
void MakeIcons(win::Hwnd window, int count,
               const std::function<std::function<void()>(int)>& onIcon) {
  for (int n = 1; n <= count; ++n) {
    const std::int32_t left = 4 + 32 * ((n - 1) % 12);
    const std::int32_t top = 206 + 30 * ((n - 1) / 12);
    core::MakeIcon(window, ("Icon " + std::to_string(n)).c_str(), {left, top, left + 28, top + 26},
                   onIcon(n));
  }
}

void ToFront(win::Hwnd window) {
  // Callers come here after a delay, when the window may already be closed.
  if (win::IsWindow(window) == 0) return;
  win::SetWindowPos(window, win::HWND_TOP, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

// A window the client has just opened comes up in front; a moment later
// the member brings their own of that kind to the front again.
void MemberTakesTheFront(win::Hwnd opened, const std::vector<win::Hwnd>& theirs) {
  const std::uint32_t after = core::CurrentScenario().im.memberWindowsToFrontAfterMs;
  if (after == 0) return;
  ToFront(opened);
  // The list is captured by value, because the callback outlives this call. The last window in it
  // ends up frontmost.
  core::After(after, [theirs] {
    for (const win::Hwnd window : theirs) ToFront(window);
  });
}

// Looks up the addressee and plays one of three outcomes: no reaction at all, a refusal in a
// dialog, or a recorded message whose window closes after the delay.
void Send(win::Hwnd window) {
  const auto it = State().sendWindows.find(window);
  if (it == State().sendWindows.end()) return;
  const std::string addressee = it->second;
  const ImScenario& im = core::CurrentScenario().im;
  if (!im.sendAnswered) return;
  // For an unreachable addressee no "im" entry is recorded and the send window stays open with its
  // text.
  if (Listed(im.unreachable, addressee)) {
    core::After(im.sendOutcomeDelayMs, [addressee] {
      const win::Hwnd dialog = core::ShowMessageDialog(
          {"", addressee + " is not currently signed on."}, {"OK"},
          [](const std::string& button) { core::Record("dialog", "", button); });
      MemberTakesTheFront(dialog, {State().memberDialog});
    });
    return;
  }
  const win::Hwnd box = win::FindWindowExA(window, 0, "RICHCNTL", nullptr);
  // Recorded at the click, before the delay, so the entry holds the text as it was when sent.
  core::Record("im", addressee, core::WindowText(box));
  core::After(im.sendOutcomeDelayMs, [window] {
    // The window may have been closed by other means during the delay.
    if (win::IsWindow(window) != 0) win::DestroyWindow(window);
  });
}

void Answer(const std::string& addressee) {
  const ImScenario& im = core::CurrentScenario().im;
  const win::Hwnd dialog = core::ShowMessageDialog(
      {"", im.answerPlaceholder},
      im.answerHasOkButton ? std::vector<std::string>{"OK"} : std::vector<std::string>{"Close"},
      [](const std::string& button) { core::Record("dialog", "", button); });
  MemberTakesTheFront(dialog, {State().memberDialog});
  if (im.answerClosesAfterMs != 0) {
    core::After(im.answerClosesAfterMs, [dialog] {
      if (win::IsWindow(dialog) != 0) win::DestroyWindow(dialog);
    });
  }
  if (!im.answerFills) return;
  const std::string answer = !im.answerText.empty() ? im.answerText
                             : Listed(im.online, addressee)
                                 ? addressee + " is online and able to receive Instant Messages."
                                 : addressee + " is not currently signed on.";
  core::After(im.answerDelayMs, [dialog, answer] {
    if (win::IsWindow(dialog) == 0) return;
    win::SetWindowTextA(NthChild(dialog, "Static", 2), answer.c_str());
  });
}

void ShowMembersDialog() {
  State().memberDialog = core::ShowMessageDialog(
      {"", "Earlier news"}, core::CurrentScenario().im.memberDialogButtons,
      [](const std::string& button) { core::Record("dialog", "member", button); });
}

win::Hwnd MakeSendWindow(const std::string& addressee) {
  const ImScenario& im = core::CurrentScenario().im;
  const win::Hwnd window = core::MakeChildWindow("Send Instant Message");
  core::Make("RICHCNTL", "", core::kChild | win::WS_BORDER | win::ES_MULTILINE, {4, 4, 400, 200},
             window);
  State().sendWindows[window] = addressee;
  if (im.linkBringsDraftForward) {
    core::Make("_AOL_Edit", addressee.c_str(), core::kChild | win::WS_BORDER, {4, 180, 200, 200},
               window);
  }
  MakeIcons(window, im.sendWindowIcons, [window, addressee](int n) {
    if (n == kSendIcon) return std::function<void()>([window] { Send(window); });
    if (n == kAvailabilityIcon) {
      return std::function<void()>([addressee] { Answer(addressee); });
    }
    return std::function<void()>();
  });
  return window;
}

void OpenSendWindow(const std::string& addressee) {
  MemberTakesTheFront(MakeSendWindow(addressee), State().drafts);
}

// The member's own: send windows with drafts, and a message dialog.
void OpenMemberWindows(const ImScenario& im) {
  for (const MemberDraft& draft : im.drafts) {
    const win::Hwnd window = MakeSendWindow(draft.addressee);
    win::SetWindowTextA(win::FindWindowExA(window, 0, "RICHCNTL", nullptr), draft.draft.c_str());
    State().drafts.push_back(window);
  }
  if (!im.memberDialogButtons.empty() && im.memberDialogAfterLinkMs == 0) {
    ShowMembersDialog();
  }
}

bool TakeSendLink(const std::string& keyword) {
  if (keyword.compare(0, kSendLinkLength, kSendLink) != 0) return false;
  const ImScenario& im = core::CurrentScenario().im;
  if (!im.sendWindowOpens) return true;
  const std::string addressee = keyword.substr(kSendLinkLength);
  if (im.memberDialogAfterLinkMs != 0 && !State().memberDialogDue) {
    State().memberDialogDue = true;
    core::After(im.memberDialogAfterLinkMs, ShowMembersDialog);
  }
  if (im.linkBringsDraftForward) {
    for (const win::Hwnd draft : State().drafts) {
      if (State().sendWindows[draft] != addressee) continue;
      core::After(im.sendWindowDelayMs, [draft] {
        if (win::IsWindow(draft) == 0) return;
        win::SetWindowPos(draft, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
      });
      return true;
    }
  }
  core::After(im.sendWindowDelayMs, [addressee] { OpenSendWindow(addressee); });
  return true;
}

// One message as the conversation lays it out: the name, a colon, a tab,
// a space, the text and one line end.
std::string Laid(const std::string& name, const std::string& text) {
  // Bob's "hi there" becomes "Bob:", a tab, a space, "hi there" and a carriage return.
  return name + ":\t " + text + "\r";
}

void Reply(win::Hwnd window) {
  const win::Hwnd transcript = win::FindWindowExA(window, 0, "RICHCNTL", nullptr);
  // Searching on from the first box finds the second. This relies on OpenConversation making the
  // transcript box before the reply box.
  const win::Hwnd reply = win::FindWindowExA(window, transcript, "RICHCNTL", nullptr);
  const std::string text = core::WindowText(reply);
  core::Record("reply", core::WindowText(window), text);
  // The whole transcript is read, extended by the new line under the signed-on name and written
  // back; only then is the reply box emptied.
  const std::string laid =
      core::WindowText(transcript) + Laid(core::CurrentScenario().screenName, text);
  win::SetWindowTextA(transcript, laid.c_str());
  win::SetWindowTextA(reply, "");
}

void OpenConversation(const IncomingIm& incoming) {
  const win::Hwnd window = core::MakeChildWindow(incoming.caption);
  std::string laid;
  for (const std::string& message : incoming.messages) {
    laid += Laid(incoming.sender, message);
  }
  constexpr win::Dword kBox = core::kChild | win::WS_BORDER | win::ES_MULTILINE;
  core::Make("RICHCNTL", laid.c_str(), kBox | win::ES_READONLY, {4, 4, 400, 150}, window);
  core::Make("RICHCNTL", "", kBox, {4, 154, 400, 200}, window);
  MakeIcons(window, incoming.icons, [window](int n) {
    return n == kSendIcon ? std::function<void()>([window] { Reply(window); })
                          : std::function<void()>();
  });
}

}  // namespace

namespace area {

// Clears handles left from an earlier start before making new windows. The core has dropped its
// keyword handlers by then, so the link handler is registered once per start.
void StartIm(const Scenario& scenario) {
  State() = ImState{};
  core::OnKeyword(TakeSendLink);
  OpenMemberWindows(scenario.im);
  for (const IncomingIm& incoming : scenario.im.incoming) {
    OpenConversation(incoming);
  }
}

bool NamedIm(const std::string& name, Scenario& scenario) {
  if (name != "im" && name != "im-never-opens" && name != "im-bench" &&
      name != "im-member-windows" && name != "im-member-windows-no-ok" &&
      name != "im-two-conversations" && name != "im-member-windows-behind" &&
      name != "im-draft-brought-forward" && name != "im-answer-closes" &&
      name != "im-member-dialog-during-call") {
    return false;
  }
  Scenario::Named("default", scenario);
  ImScenario& im = scenario.im;
  if (name == "im-two-conversations") {
    // Bob's conversation came first; the member has since gone to Cy's.
    im.incoming = {
        {"Instant Message From: Bob", "Bob", {"hi there"}, 10},
        {"Instant Message From: Cy", "Cy", {"hello"}, 10},
    };
    scenario.broughtForward = {"Instant Message From: Cy"};
    return true;
  }
  if (name == "im-draft-brought-forward" || name == "im-answer-closes" ||
      name == "im-member-dialog-during-call") {
    NamedIm("im", scenario);
    if (name == "im-member-dialog-during-call") {
      // A message of the member's comes up while the call waits for its
      // send window.
      im.memberDialogButtons = {"Later", "OK"};
      im.memberDialogAfterLinkMs = 100;
    } else if (name == "im-answer-closes") {
      im.answerClosesAfterMs = 50;  // before its answer comes
    } else {
      // The member's draft to Bob, behind Bob's conversation; a link to
      // Bob brings it forward.
      im.drafts = {{"Bob", "my draft"}};
      im.linkBringsDraftForward = true;
    }
    return true;
  }
  if (name == "im" || name.rfind("im-member-windows", 0) == 0) {
    im.online = {"Bob"};
    im.unreachable = {"Ghost"};
    im.incoming = {
        {"ab >Instant Message", "Decoy", {"not a conversation"}, 10},
        {"Instant Message From: Bob", "Bob", {"hi there", "see you"}, 10},
    };
    if (name != "im") {
      im.drafts = {{"Carol", "my draft"}};
      im.memberDialogButtons = {"Later", "OK"};
      // The member brings theirs forward again, or leaves them behind.
      im.memberWindowsToFrontAfterMs = name == "im-member-windows-behind" ? 0 : 50;
      im.answerHasOkButton = name != "im-member-windows-no-ok";
    }
  } else if (name == "im-bench") {
    im.sendOutcomeDelayMs = 0;  // the window closes at once after a send
  } else {
    im.sendWindowOpens = false;
  }
  return true;
}

}  // namespace area
}  // namespace practice
