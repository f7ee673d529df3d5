// What a scenario sets for the practice client's mailboxes: the online
// mailbox window with its pages, the "Incoming/Saved Mail" window, and the
// decoys that look like either. Entries are ANSI texts whose fields are
// separated by tabs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct MailboxWindowSpec {
  // One item list per page; no pages: a tab control without a page.
  std::vector<std::vector<std::string>> pages;
  int icons = 7;  // the seventh removes the selected entry of page 1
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
};

}  // namespace practice
