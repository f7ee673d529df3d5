// The practice client with mailboxes of a test's own entries, a form for
// the listings with a caption for the progress, and what the client's
// lists and transcript hold afterwards.
#pragma once

#include <string>
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "mailbox/mailbox.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "tests/support/form.h"

namespace tolvenar::testing {

using Texts = std::vector<std::string>;

class MailboxTest : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    form_.Show();
  }
  void TearDown() override {
    win::sim::StopCallRecord();
    SimDesktop::TearDown();
  }

  static practice::Scenario WithClient() {
    practice::Scenario scenario;
    practice::Scenario::Named("default", scenario);
    scenario.screenName = "Jo";
    return scenario;
  }
  // The default client with one mailbox of these pages.
  void StartWithPages(const std::vector<Texts>& pages, int icons = 7) {
    practice::Scenario scenario = WithClient();
    scenario.mailbox.mailboxes = {{pages, icons}};
    StartClient(scenario);
  }
  void StartWithSavedMail(const Texts& entries, int icons = 4) {
    practice::Scenario scenario = WithClient();
    scenario.mailbox.savedMailNeighbours = true;
    scenario.mailbox.savedMail = true;
    scenario.mailbox.savedEntries = entries;
    scenario.mailbox.savedMailIcons = icons;
    StartClient(scenario);
  }

  // A list's entries, read straight from the window.
  static Texts ListEntries(win::Hwnd list) {
    Texts entries;
    const auto count = win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);
    for (win::LResult i = 0; i < count; ++i) {
      const auto at = static_cast<win::WParam>(i);
      std::string text(
          static_cast<std::size_t>(win::SendMessageA(list, win::LB_GETTEXTLEN, at, 0)) + 1, '\0');
      win::SendMessageA(list, win::LB_GETTEXT, at, reinterpret_cast<win::LParam>(text.data()));
      text.pop_back();
      entries.push_back(text);
    }
    return entries;
  }
  static win::Hwnd PageList(int page) {
    const win::Hwnd tab = calls::Child(FindMailbox(), "_AOL_TabControl");
    return calls::Child(calls::NthChild(tab, "_AOL_TabPage", page), "_AOL_Tree");
  }
  static Texts Page1() { return ListEntries(PageList(1)); }
  static win::Hwnd SavedMailList() {
    const win::Hwnd mdi = calls::Child(win::FindWindowA("AOL Frame25", nullptr), "MDIClient");
    return calls::Child(win::FindWindowExA(mdi, 0, "AOL Child", "Incoming/Saved Mail"),
                        "_AOL_Tree");
  }
  static Texts SavedMail() { return ListEntries(SavedMailList()); }

  std::string Caption() const { return ansi::FromUtf16(GetCaption(form_.hwnd())); }

  // Lets the client handle what was posted to it.
  static void LetClientRun() { win::sim::RunUntil(win::sim::NowMs() + 100); }

  // Transcript entries of one kind, as "list name|entry".
  static Texts Recorded(const std::string& kind) {
    Texts lines;
    for (const auto& entry : practice::Transcript()) {
      if (entry.kind == kind) lines.push_back(entry.room + "|" + entry.text);
    }
    return lines;
  }

  // The recorded calls of these routines, one line each.
  static Texts Calls(const std::vector<std::string>& routines = {"SendMessageA", "PostMessageA",
                                                                 "SetWindowTextA"}) {
    Texts lines;
    for (const auto& call : win::sim::RecordedCalls()) {
      for (const auto& routine : routines) {
        if (call.routine == routine) lines.push_back(win::sim::Describe(call));
      }
    }
    return lines;
  }
  // The messages of one removal once its entry n is chosen: the entry
  // selected, read again to see it is still the one meant, the selection
  // asked for, and the Delete click.
  static Texts RemovalOf(int n) {
    const std::string at = std::to_string(n);
    return {
        R"(SendMessageA _AOL_Tree "" LB_SETCURSEL )" + at + " zero32",
        R"(SendMessageA _AOL_Tree "" LB_GETTEXTLEN )" + at + " zero32",
        R"(SendMessageA _AOL_Tree "" LB_GETTEXT )" + at + " buffer",
        R"(SendMessageA _AOL_Tree "" LB_GETCURSEL 0 zero32)",
        R"(SendMessageA _AOL_Icon "Delete" WM_LBUTTONDOWN 0 zero32)",
        R"(SendMessageA _AOL_Icon "Delete" WM_LBUTTONUP 0 zero32)",
    };
  }
  // Message sequences one after another.
  static Texts Joined(const std::vector<Texts>& parts) {
    Texts all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  // The captions the form was given, in order.
  Texts CaptionsSet() const {
    Texts captions;
    for (const auto& call : win::sim::RecordedCalls()) {
      if (call.routine == "SetWindowTextA" && call.window == form_.hwnd()) {
        captions.push_back(call.text);
      }
    }
    return captions;
  }

  TestForm form_{u"Mail Tools"};
};

}  // namespace tolvenar::testing
