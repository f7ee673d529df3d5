// What a scenario sets for the practice client's mailboxes: the online
// mailbox window with its pages, the "Incoming/Saved Mail" window, and the
// decoys that look like either. Entries are ANSI texts whose fields are
// separated by tabs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace practice {

// What the client does to an item list at the k-th click of its remove
// icon, besides (or instead of) taking the selected entry out: mail that
// arrives, an entry it takes away itself, or the selected entry going only
// later, in the client's own time.
struct ListChange {
  enum class Kind {
    kArrive,      // `entry` comes in at `position` (-1: at the end)
    kWithdraw,    // the client takes the entry at `position` away itself
    kRemoveLate,  // the selected entry goes later, not at the click
    // The member clicks the entry whose text is `entry` (when empty: the
    // one at `position`) just after the `atSelection`-th selection from
    // outside has taken effect: the selection moves there.
    kMemberSelects,
    // The client sorts the list afresh, by entry text from the last to the
    // first, as a client re-sorting its mailbox by another column would.
    kResort,
  };
  int atClick = 1;  // counting every click of the icon, from 1
  Kind kind = Kind::kArrive;
  int position = -1;  // in the list as the click's own removal left it
  std::string entry;
  // kRemoveLate: the entry goes just before the list answers the
  // `afterReads`-th length query (LB_GETTEXTLEN) from outside since the
  // click, or `afterMs` after the click, whichever is set.
  int afterReads = 0;
  std::uint32_t afterMs = 0;
  // Instead of at a click: at the k-th selection from outside
  // (LB_SETCURSEL), just before it takes effect, as if the mail came
  // between the library's read and its click (kArrive, kWithdraw,
  // kMemberSelects).
  int atSelection = 0;
  // At `atClick` and every click after it; each arrival's text is then
  // the click's number followed by `entry`, so that no two are alike. For
  // kMemberSelects: at `atSelection` and every selection after it.
  bool everyClickFrom = false;
  std::uint32_t clickTakesMs = 0;  // the client is this slow to handle it
};

struct MailboxWindowSpec {
  MailboxWindowSpec(std::vector<std::vector<std::string>> pages = {}, int icons = 7,
                    std::vector<ListChange> page1Changes = {})
      : pages(std::move(pages)), icons(icons), page1Changes(std::move(page1Changes)) {}
  // One item list per page; no pages: a tab control without a page.
  std::vector<std::vector<std::string>> pages;
  int icons = 7;  // the seventh removes the selected entry of page 1
  std::vector<ListChange> page1Changes;
};

struct MailboxScenario {
  // "AOL Child" windows that fail the mailbox test, made before the
  // mailboxes: one whose tab control holds no page, and one with a page
  // (and its list) straight under it, without a tab control.
  bool decoyTabControlWithoutPage = false;
  bool decoyPageWithoutTabControl = false;
  // Mailbox windows, in child order; each passes the mailbox test unless
  // it has no pages.
  std::vector<MailboxWindowSpec> mailboxes;

  // "AOL Child" windows captioned like the saved-mail window's neighbours,
  // each with a list of its own, made before it.
  bool savedMailNeighbours = false;
  bool savedMail = false;  // whether the "Incoming/Saved Mail" window is open
  std::vector<std::string> savedEntries;
  int savedMailIcons = 4;  // the fourth removes the selected entry
  std::vector<ListChange> savedChanges;
  // An entry whose length the saved-mail list and page 1 overstate as
  // 0x7FFFFFFF, as a broken client could (-1: none).
  int overstatedEntry = -1;
  // Whether page 1 and the saved-mail list claim 0x7FFFFFFF entries, each
  // past the real ones reading as empty, as a broken client could.
  bool countOverstated = false;
};

}  // namespace practice
