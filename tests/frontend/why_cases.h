// A client whose windows each fail one test of the locators' and the
// operations' signatures, saved as a snapshot, and what `why` must say of
// each: replayed on the simulated desktop and by practice-client.exe
// under Wine, with the same answers.
#pragma once

#include <string>
#include <vector>

#include "snapshot/json.h"

namespace why_cases {

struct Window {
  const char* caption;
  std::vector<const char*> children;  // their classes, in child order
  // A top-level window of the client's beside its frame, of this class;
  // null for a client window ("AOL Child" under the MDI client).
  const char* topLevelClass = nullptr;
};

// In child order, then the top-level windows: a window that a locator
// takes comes after every window that fails one of its tests.
inline const std::vector<Window>& Windows() {
  static const std::vector<Window> windows = {
      {"empty", {}},
      {"two texts", {"RICHCNTL", "RICHCNTL"}},
      {"two texts and a list", {"RICHCNTL", "RICHCNTL", "_AOL_Listbox"}},
      {"two texts, a list and an icon", {"RICHCNTL", "RICHCNTL", "_AOL_Listbox", "_AOL_Icon"}},
      {"text and combo", {"RICHCNTL", "_AOL_Combobox"}},
      {"text and font", {"RICHCNTL", "_AOL_FontCombo"}},
      {"tabs without a page", {"_AOL_TabControl"}},
      {"check box", {"_AOL_Checkbox"}},
      {"check box and label", {"_AOL_Checkbox", "_AOL_Static"}},
      {"check box, label and glyph", {"_AOL_Checkbox", "_AOL_Static", "_AOL_Glyph"}},
      {"check box, label, glyph and icon",
       {"_AOL_Checkbox", "_AOL_Static", "_AOL_Glyph", "_AOL_Icon"}},
      {"room", {"RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Static"}},
      {"Instant Message from Bob", {"RICHCNTL"}},
      {"Send Instant Message", {}},
      {"Send Instant Message", {"RICHCNTL"}},
      {"Send Instant Message",
       {"RICHCNTL", "_AOL_Icon", "_AOL_Icon", "_AOL_Icon", "_AOL_Icon", "_AOL_Icon", "_AOL_Icon",
        "_AOL_Icon", "_AOL_Icon", "_AOL_Icon"}},
      {"America Online", {}, "#32770"},
      {"Other notice", {"Button"}, "#32770"},
      {"America Online", {"Button"}, "#32770"},
      {"Mail Preferences", {}, "_AOL_Modal"},
  };
  return windows;
}

// The snapshot of a frame whose MDI client holds those windows.
inline std::string Snapshot() {
  const std::string rect = "\"rect\": {\"left\": 10, \"top\": 10, \"right\": 300, \"bottom\": 200}";
  std::string children, topLevel;
  for (const Window& w : Windows()) {
    std::string controls;
    for (const char* control : w.children) {
      // A dialog's button is its OK.
      controls += std::string(controls.empty() ? "" : ", ") +
                  "{\"class\": " + json::Quote(control) + ", \"caption\": \"" +
                  (std::string(control) == "Button" ? "OK" : "") +
                  "\", \"style\": \"0x50000000\", " + rect + "}";
    }
    const std::string window =
        "{\"class\": " + json::Quote(w.topLevelClass ? w.topLevelClass : "AOL Child") +
        ", \"caption\": " + json::Quote(w.caption) +
        (w.topLevelClass ? ", \"style\": \"0x90C00000\", "
                         : ", \"style\": \"0x56CF0000\", \"exStyle\": \"0x00000040\", ") +
        rect + ", \"children\": [" + controls + "]}";
    std::string& list = w.topLevelClass ? topLevel : children;
    list += (list.empty() ? "" : ", ") + window;
  }
  return "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": [{\"class\": "
         "\"AOL Frame25\", \"caption\": \"America  Online\", \"style\": \"0x16CF0000\", "
         "\"rect\": {\"left\": 0, \"top\": 0, \"right\": 640, \"bottom\": 480}, \"children\": "
         "[{\"class\": \"MDIClient\", \"style\": \"0x56000000\", " +
         rect + ", \"children\": [" + children + "]}]}" + (topLevel.empty() ? "" : ", ") +
         topLevel + "]}";
}

struct Case {
  const char* name;    // the locator or the operation
  std::size_t window;  // which of Windows()
  const char* result;  // "failed", "taken", "not reached" or "member's"
  const char* failed;  // the test it failed, for "failed"
};

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"FindChatRoom", 0, "failed", "no RICHCNTL child"},
      {"FindChatRoom", 1, "failed", "no _AOL_Listbox child"},
      {"FindChatRoom", 2, "failed", "no _AOL_Icon child"},
      {"FindChatRoom", 3, "failed", "no _AOL_Static child"},
      {"FindChatRoom", 11, "taken", ""},
      {"FindChatRoom", 12, "not reached", ""},
      {"GetScreenName", 0, "failed", "caption does not start with 'Welcome, '"},
      {"FindImWindow", 0, "failed",
       "caption does not hold 'Instant Message' from its first, second or third character"},
      {"FindImWindow", 12, "taken", ""},
      {"FindMailComposer", 0, "failed", "no direct _AOL_Static 'Send Now'"},
      {"FindOpenMail", 0, "failed", "no RICHCNTL child"},
      {"FindOpenMail", 1, "failed", "a second RICHCNTL child"},
      {"FindOpenMail", 4, "failed", "an _AOL_Combobox child"},
      {"FindOpenMail", 5, "failed", "an _AOL_FontCombo child"},
      {"FindOpenMail", 11, "failed", "a chat room's _AOL_Listbox, _AOL_Icon and _AOL_Static"},
      {"FindOpenMail", 12, "failed", "an instant message window's caption"},
      {"FindMailbox", 0, "failed", "no _AOL_TabControl child"},
      {"FindMailbox", 6, "failed", "no _AOL_TabPage in its first _AOL_TabControl"},
      {"FindMemberWindow", 0, "failed", "no _AOL_Checkbox child"},
      {"FindMemberWindow", 7, "failed", "no _AOL_Static child"},
      {"FindMemberWindow", 8, "failed", "no _AOL_Glyph child"},
      {"FindMemberWindow", 9, "failed", "no _AOL_Icon child"},
      {"FindMemberWindow", 10, "failed", "no second _AOL_Icon child"},
      // A window that a click of the operation's would open is never one
      // open now: one that passes is the member's.
      {"SendIm", 0, "failed", "caption is not 'Send Instant Message'"},
      {"SendIm", 13, "failed", "no RICHCNTL child"},
      {"SendIm", 14, "failed", "no ninth _AOL_Icon child"},
      {"SendIm", 15, "member's", ""},
      {"CheckImAvailable", 15, "failed", "no tenth _AOL_Icon child"},
      {"ClickMemberCheckbox", 10, "failed", "no second _AOL_Icon child"},
      {"SendMail", 0, "failed", "caption is not 'Write Mail'"},
      {"ForwardMail", 1, "failed", "no direct _AOL_Static 'Send Now'"},
      {"GetMemberProfile", 0, "failed", "caption is not 'Get a Member's Profile'"},
      // Its answer, among the client's top-level windows.
      {"CheckImAvailable", 16, "failed", "no OK button"},
      {"CheckImAvailable", 17, "failed", "caption is not 'America Online'"},
      {"CheckImAvailable", 18, "member's", ""},
      {"SetMailPreferences", 17, "failed", "not an _AOL_Modal"},
      {"SetMailPreferences", 19, "member's", ""},
  };
  return cases;
}

// What `why --json NAME` said of the case's window; empty when all is as
// the case says, else what differs.
inline std::string Problem(const Case& c, const json::Value& explanations) {
  const Window& window = Windows()[c.window];
  const std::string caption = window.caption;
  std::size_t nth = 0;  // which of the windows with its caption and place
  for (std::size_t i = 0; i < c.window; ++i) {
    nth += caption == Windows()[i].caption &&
           (window.topLevelClass == nullptr) == (Windows()[i].topLevelClass == nullptr);
  }
  const std::vector<json::Value> one = {explanations};
  const auto& all = explanations.type == json::Value::Type::Array ? explanations.items : one;
  bool explained = false;
  // An operation that takes two windows has two explanations: the one
  // whose candidates hold the window.
  for (const json::Value& e : all) {
    const json::Value* name = e.Member("locator") ? e.Member("locator") : e.Member("operation");
    if (name == nullptr || name->text != c.name) continue;
    explained = true;
    std::size_t seen = 0;
    for (const json::Value& candidate : e.Member("candidates")->items) {
      if (candidate.Member("caption")->text != caption || seen++ != nth) continue;
      const std::string result = candidate.Member("result")->text;
      const json::Value* failed = candidate.Member("failed");
      const std::string test = failed != nullptr ? failed->text : "";
      if (result == c.result && test == c.failed) return "";
      return "said \"" + result + "\" \"" + test + "\"";
    }
  }
  return explained ? "no candidate \"" + caption + "\"" : "no explanation";
}

}  // namespace why_cases
