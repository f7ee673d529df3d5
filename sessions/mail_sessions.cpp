// Mail sessions: a mail sent, one forwarded with its subject stripped, two
// screen names checked, and the mail windows closed; once in a tidy client
// and once beside the member's own windows; and screen names checked with
// a client that asks nothing when the unsent mail is closed.
#include "client/client.h"
#include "client/wait.h"
#include "mail/mail.h"
#include "platform/forms/forms.h"
#include "sessions/library_scenarios.h"

namespace library_scenarios {
namespace {

std::string Ascii(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// "Nobody Here" (no member) and "Sam" checked by mail, each answer with
// whether its wait reached the limit.
void CheckTheTwoNames(std::vector<std::string>& results) {
  for (std::u16string name : {u"Nobody Here", u"Sam"}) {
    const std::int16_t listed = tolvenar::CheckScreenNameByMail(name);
    results.push_back(std::to_string(listed) + " " + Ascii(name) +
                      (tolvenar::LastWaitTimedOut() ? " timed out" : ""));
  }
}

// The member opens a new mail from the toolbar, as a click would.
void MemberOpensNewMail() {
  const win::Hwnd frame = win::FindWindowA("AOL Frame25", nullptr);
  const win::Hwnd toolbar = win::FindWindowExA(win::FindWindowExA(frame, 0, "AOL Toolbar", nullptr),
                                               0, "_AOL_Toolbar", nullptr);
  const win::Hwnd first = win::FindWindowExA(toolbar, 0, "_AOL_Icon", nullptr);
  const win::Hwnd write = win::FindWindowExA(toolbar, first, "_AOL_Icon", nullptr);
  win::PostMessageA(write, win::WM_LBUTTONDOWN, 0, 0);
  win::PostMessageA(write, win::WM_LBUTTONUP, 0, 0);
  tolvenar::wait::Operation operation;
  tolvenar::wait::Until([] { return tolvenar::FindMailComposer() != 0; });
}

win::Hwnd ClientWindow(const char* caption) {
  const win::Hwnd frame = win::FindWindowA("AOL Frame25", nullptr);
  const win::Hwnd mdi = win::FindWindowExA(frame, 0, "MDIClient", nullptr);
  return win::FindWindowExA(mdi, 0, "AOL Child", caption);
}

// Whether the member's draft is still open and holds nothing.
bool DraftUntouched(win::Hwnd draft) {
  if (win::IsWindow(draft) == 0) return false;
  win::Hwnd edit = 0;
  for (int i = 0; i < 3; ++i) {
    edit = win::FindWindowExA(draft, edit, "_AOL_Edit", nullptr);
    if (edit == 0 || !tolvenar::GetText(edit).empty()) return false;
  }
  return tolvenar::GetText(win::FindWindowExA(draft, 0, "RICHCNTL", nullptr)).empty();
}

}  // namespace

std::vector<Scenario> MailSessions() {
  Scenario mail;
  mail.name = "MailSentForwardedCheckedAndClosed";
  mail.client = "mail";
  mail.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    std::u16string to = u"Pat, Sam", subject = u"Hello", message = u"Hi both";
    SendMail(to, subject, message);
    results.push_back(LastWaitTimedOut() ? "send timed out" : "sent");

    std::u16string forwardTo = u"Sam", note = u"See below";
    ForwardMail(forwardTo, note, -1);
    results.push_back(LastWaitTimedOut() ? "forward timed out" : "forwarded");

    CheckTheTwoNames(results);

    MemberOpensNewMail();
    CloseMailWindows();
    results.push_back(FindMailComposer() == 0 && FindOpenMail() == 0 ? "closed" : "left open");
  };
  mail.expectedResults = {"sent", "forwarded", "0 NobodyHere", "-1 Sam", "closed"};
  mail.expectedTranscript = {
      "mail|Pat, Sam|Hello\tHi both",
      "mail|Sam|Lunch\tSee below",
      "mail error|*, Nobody Here|*, Nobody Here",
      "mail discarded|*, Nobody Here|You alive?",
      "mail error|*, Sam|*",
      "mail discarded|*, Sam|You alive?",
  };

  // The same afternoon while the member's own windows are open: their
  // draft, the error window of an earlier mail (naming Sam), a notice of
  // the client's and a chat room still loading. The server answers a send
  // 0.2 s later.
  // The member's unsent instant message is in front of the open mails:
  // it is no mail, so the forward goes from the mail behind it and the
  // closing leaves the draft as it is.
  Scenario imDraft;
  imDraft.name = "MailWindowsBesideTheMembersImDraft";
  imDraft.client = "mail-beside-im-draft";
  imDraft.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    const win::Hwnd draft = ClientWindow("Send Instant Message");
    results.push_back(FindOpenMail() == draft ? "draft taken for mail" : "draft is no mail");
    std::u16string forwardTo = u"Sam", note = u"See below";
    ForwardMail(forwardTo, note, -1);
    results.push_back(LastWaitTimedOut() ? "forward timed out" : "forwarded");
    CloseMailWindows();
    results.push_back(FindMailComposer() == 0 && FindOpenMail() == 0 ? "closed" : "left open");
    forms::DoEventsWithin(0);
    results.push_back(win::IsWindow(draft) != 0 &&
                              GetText(win::FindWindowExA(draft, 0, "RICHCNTL", nullptr)) ==
                                  u"my draft"
                          ? "draft open"
                          : "draft closed or changed");
  };
  imDraft.expectedResults = {"draft is no mail", "forwarded", "closed", "draft open"};
  imDraft.expectedTranscript = {"mail|Sam|Lunch\tSee below"};

  Scenario beside;
  beside.name = "MailBesideTheMembersWindows";
  beside.client = "mail-beside-member";
  beside.run = [](std::vector<std::string>& results) {
    using namespace tolvenar;
    const win::Hwnd draft = ClientWindow("Write Mail");
    const win::Hwnd loadingRoom = ClientWindow("Town Square - Lobby 3");
    const win::Hwnd notice = win::FindWindowA("#32770", "America Online");
    // The member keeps the notice on top: on a real window system the
    // check's question then comes up behind it.
    win::SetWindowPos(notice, win::HWND_TOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);

    std::u16string forwardTo = u"Sam", note = u"See below";
    ForwardMail(forwardTo, note, -1);
    results.push_back(LastWaitTimedOut() ? "forward timed out" : "forwarded");

    std::u16string to = u"Pat, Sam", subject = u"Hello", message = u"Hi both";
    SendMail(to, subject, message);
    results.push_back(LastWaitTimedOut() ? "send timed out" : "sent");

    CheckTheTwoNames(results);
    results.push_back(DraftUntouched(draft) ? "draft untouched" : "draft written or gone");
    results.push_back(win::IsWindow(notice) != 0 ? "notice open" : "notice gone");

    // Closing the mail windows closes the draft too, not the room.
    CloseMailWindows();
    results.push_back(FindMailComposer() == 0 && FindOpenMail() == 0 ? "closed" : "left open");
    results.push_back(win::IsWindow(loadingRoom) != 0 ? "room open" : "room closed");
  };
  beside.expectedResults = {"forwarded",       "sent",        "0 NobodyHere", "-1 Sam",
                            "draft untouched", "notice open", "closed",       "room open"};
  beside.expectedTranscript = {
      "mail|Sam|Lunch\tSee below",
      "mail|Pat, Sam|Hello\tHi both",
      "mail error|*, Nobody Here|*, Nobody Here",
      "mail discarded|*, Nobody Here|You alive?",
      "mail error|*, Sam|*",
      "mail discarded|*, Sam|You alive?",
  };

  // A client that throws an unsent mail away without asking: each check
  // ends as soon as its mail has gone.
  Scenario unasked;
  unasked.name = "ScreenNamesCheckedWithoutAClosingQuestion";
  unasked.client = "mail-no-question";
  unasked.run = CheckTheTwoNames;
  unasked.expectedResults = {"0 NobodyHere", "-1 Sam"};
  unasked.expectedTranscript = {
      "mail error|*, Nobody Here|*, Nobody Here",
      "mail error|*, Sam|*",
  };
  return {mail, beside, unasked, imDraft};
}

}  // namespace library_scenarios
