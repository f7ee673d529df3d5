// The locators' signatures, on both backends: for every test of every
// signature, a window that passes the tests before it and fails that one
// is told by that test; a window with everything passes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/signatures.h"
#include "tests/common/test_windows.h"

namespace {

namespace signatures = tolvenar::signatures;
using win32_test::CreateChild;
using win32_test::RegisterClassOnce;
using win32_test::TopLevel;

// A child to make: its class and caption, and the index (in this list) of
// its parent, -1 for the candidate itself.
struct Part {
  const char* className;
  const char* caption = "";
  int parent = -1;
};

struct Case {
  const signatures::Signature& signature;
  const char* caption;      // the candidate's
  std::vector<Part> parts;  // its children
  int fails;                // the index of the failed test, -1 for none
};

std::vector<Case> Cases() {
  const auto& room = signatures::ChatRoom();
  const auto& member = signatures::MemberWindow();
  const auto& mail = signatures::OpenMail();
  const Part rich{"RICHCNTL"}, list{"_AOL_Listbox"}, icon{"_AOL_Icon"}, label{"_AOL_Static"};
  return {
      {room, "", {}, 0},
      {room, "", {rich, rich}, 1},
      {room, "", {rich, list}, 2},
      {room, "", {rich, list, icon}, 3},
      {room, "", {label, icon, list, rich}, -1},
      {member, "", {}, 0},
      {member, "", {{"_AOL_Checkbox"}}, 1},
      {member, "", {{"_AOL_Checkbox"}, label}, 2},
      {member, "", {{"_AOL_Checkbox"}, label, {"_AOL_Glyph"}}, 3},
      {member, "", {{"_AOL_Checkbox"}, label, {"_AOL_Glyph"}, icon}, 4},
      {member, "", {{"_AOL_Checkbox"}, label, {"_AOL_Glyph"}, icon, icon}, -1},
      {signatures::ImWindow(), "Lunch", {}, 0},
      {signatures::ImWindow(), "Re: Instant Message", {}, 0},
      {signatures::ImWindow(), "  Instant Message From: Bob", {}, -1},
      {signatures::Composer(), "Write Mail", {{"_AOL_Static", "Send"}}, 0},
      // The label must be the window's own child, not a grandchild.
      {signatures::Composer(), "Write Mail", {{"_AOL_View"}, {"_AOL_Static", "Send Now", 0}}, 0},
      {signatures::Composer(), "Write Mail", {{"_AOL_Static", "Send Now"}}, -1},
      {mail, "", {}, 0},
      {mail, "", {rich, rich}, 1},
      {mail, "", {rich, {"_AOL_Combobox"}}, 2},
      {mail, "", {rich, {"_AOL_FontCombo"}}, 3},
      {mail, "", {rich, list, icon, label}, 4},
      // The member's instant message send window has one RICHCNTL too.
      {mail, "Send Instant Message", {rich}, 5},
      {mail, "Instant Message From: Bob", {rich}, 5},
      {mail, "", {rich, list, icon}, -1},
      {signatures::Mailbox(), "", {{"_AOL_TabPage"}}, 0},
      {signatures::Mailbox(), "", {{"_AOL_TabControl"}, {"_AOL_TabPage"}}, 1},
      {signatures::Mailbox(), "", {{"_AOL_TabControl"}, {"_AOL_TabPage", "", 0}}, -1},
      {signatures::Welcome(), "welcome, Jo!", {}, 0},
      {signatures::Welcome(), "Welcome Jo", {}, 0},
      {signatures::Welcome(), "Welcome, Jo!", {}, -1},
  };
}

TEST(Signatures, EveryTestIsToldByAWindowThatFailsIt) {
  for (const char* name : {"Tolvenar Signature Parent", "AOL Child", "RICHCNTL", "_AOL_Listbox",
                           "_AOL_Icon", "_AOL_Static", "_AOL_Checkbox", "_AOL_Glyph", "_AOL_View",
                           "_AOL_Combobox", "_AOL_FontCombo", "_AOL_TabControl", "_AOL_TabPage"}) {
    RegisterClassOnce(name);
  }
  TopLevel parent("Tolvenar Signature Parent", "");
  ASSERT_NE(parent.get(), 0u);
  // Which test of each signature some case fails: every one must be.
  std::map<const signatures::Signature*, std::set<int>> failed;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.signature.locator) + " " + c.caption + " fails " +
                 std::to_string(c.fails));
    const win::Hwnd candidate = CreateChild(parent.get(), "AOL Child", c.caption);
    std::vector<win::Hwnd> made;
    for (const Part& part : c.parts) {
      made.push_back(CreateChild(part.parent < 0 ? candidate : made.at(part.parent), part.className,
                                 part.caption));
    }
    const std::size_t expected =
        c.fails < 0 ? c.signature.tests.size() : static_cast<std::size_t>(c.fails);
    EXPECT_EQ(signatures::FirstFailed(c.signature, candidate), expected);
    EXPECT_EQ(signatures::Matches(c.signature, candidate), c.fails < 0);
    failed[&c.signature].insert(c.fails);
    win::DestroyWindow(candidate);
  }
  for (const auto* s : signatures::All()) {
    SCOPED_TRACE(s->locator);
    ASSERT_EQ(failed[s].size(), s->tests.size() + 1) << "a case for every test, and a match";
  }
}

}  // namespace
