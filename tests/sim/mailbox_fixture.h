// The practice client with mailboxes of a test's own entries, a form with a
// list box for the listings and a caption for the progress, and what the
// client's lists and transcript hold afterwards.
#pragma once

#include <string>
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "mailbox/mailbox.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {

using Entries = std::vector<std::string>;

inline forms::FormSettings MailFormSettings() {
  forms::FormSettings settings;
  settings.caption = u"Mail Tools";
  settings.clientArea = {1500, 1500, 4500, 3000};
  return settings;
}

class MailForm : public forms::Form {
 public:
  MailForm() : forms::Form(MailFormSettings()) {}
  forms::ListBox list{*this, {0, 0, 4500, 2500}};
  forms::Label label{*this, {0, 2600, 1500, 300}, u"label", {}};
};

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
  void StartWithPages(const std::vector<Entries>& pages, int icons = 7) {
    practice::Scenario scenario = WithClient();
    scenario.mailbox.mailboxes = {{pages, icons}};
    StartClient(scenario);
  }
  void StartWithSavedMail(const Entries& entries, int icons = 4) {
    practice::Scenario scenario = WithClient();
    scenario.mailbox.savedMailNeighbours = true;
    scenario.mailbox.savedMail = true;
    scenario.mailbox.savedEntries = entries;
    scenario.mailbox.savedMailIcons = icons;
    StartClient(scenario);
  }

  // A list's entries, read straight from the window.
  static Entries ListEntries(win::Hwnd list) {
    Entries entries;
    const auto count = win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);
    for (win::LResult i = 0; i < count; ++i) {
      const auto at = static_cast<win::WParam>(i);
      std::string text(static_cast<std::size_t>(
                           win::SendMessageA(list, win::LB_GETTEXTLEN, at, 0)) +
                           1,
                       '\0');
      win::SendMessageA(list, win::LB_GETTEXT, at,
                        reinterpret_cast<win::LParam>(text.data()));
      text.pop_back();
      entries.push_back(text);
    }
    return entries;
  }
  static win::Hwnd PageList(int page) {
    const win::Hwnd tab = calls::Child(FindMailbox(), "_AOL_TabControl");
    return calls::Child(calls::NthChild(tab, "_AOL_TabPage", page),
                        "_AOL_Tree");
  }
  static Entries Page1() { return ListEntries(PageList(1)); }
  static win::Hwnd SavedMailList() {
    const win::Hwnd mdi =
        calls::Child(win::FindWindowA("AOL Frame25", nullptr), "MDIClient");
    return calls::Child(
        win::FindWindowExA(mdi, 0, "AOL Child", "Incoming/Saved Mail"),
        "_AOL_Tree");
  }
  static Entries SavedMail() { return ListEntries(SavedMailList()); }

  // The form's list box, as ANSI texts.
  Entries Listed() const {
    Entries entries;
    for (std::int32_t i = 0; i < form_.list.ListCount(); ++i) {
      entries.push_back(ansi::FromUtf16(form_.list.List(i)));
    }
    return entries;
  }
  std::string Caption() const {
    return ansi::FromUtf16(GetCaption(form_.hwnd()));
  }

  // Lets the client handle what was posted to it.
  static void LetClientRun() { win::sim::RunUntil(win::sim::NowMs() + 100); }

  // Transcript entries of one kind, as "list name|entry".
  static Entries Recorded(const std::string& kind) {
    Entries lines;
    for (const auto& entry : practice::Transcript()) {
      if (entry.kind == kind) lines.push_back(entry.room + "|" + entry.text);
    }
    return lines;
  }

  // The recorded calls of these routines, one line each.
  static Entries Calls(const std::vector<std::string>& routines = {
                           "SendMessageA", "PostMessageA", "SetWindowTextA"}) {
    Entries lines;
    for (const auto& call : win::sim::RecordedCalls()) {
      for (const auto& routine : routines) {
        if (call.routine == routine) lines.push_back(win::sim::Describe(call));
      }
    }
    return lines;
  }
  // The captions the form was given, in order.
  Entries CaptionsSet() const {
    Entries captions;
    for (const auto& call : win::sim::RecordedCalls()) {
      if (call.routine == "SetWindowTextA" && call.window == form_.hwnd()) {
        captions.push_back(call.text);
      }
    }
    return captions;
  }

  MailForm form_;
};

}  // namespace tolvenar::testing
