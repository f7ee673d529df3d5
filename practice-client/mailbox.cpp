// The practice client's mailboxes: the online mailbox window (a tab
// control whose pages each hold an "_AOL_Tree" item list), the
// "Incoming/Saved Mail" window with its single list, and their decoys.
// Enter on a list opens the selected mail; the remove icon takes the
// selected entry out of its list at once.
#include <algorithm>
#include <functional>
#include <map>

#include "practice-client/core.h"

namespace practice {
namespace {

win::WndProc baseListBox = nullptr;

// What an item list does besides answering: its name in the transcript,
// the changes its scenario makes at its remove icon's clicks, and the
// entries that click chose but that go only later.
struct ListBehaviour {
  std::string name;
  std::vector<ListChange> changes;
  int clicks = 0;
  int selections = 0;
  struct Pending {
    win::LParam tag;
    int readsLeft;
  };
  std::vector<Pending> goingAfterReads;
  int overstatedEntry = -1;
  bool countOverstated = false;
};

struct MailboxState {
  std::map<win::Hwnd, ListBehaviour> lists;
  // Every entry carries a tag of its own as item data, so that one the
  // client removes later is found wherever it has moved.
  win::LParam nextTag = 1;
  // Nonzero while the client itself works on a list: its own messages
  // are not the library's reads.
  int ownWork = 0;
};

MailboxState& State() {
  static MailboxState state;
  return state;
}

class OwnWork {
 public:
  OwnWork() { ++State().ownWork; }
  ~OwnWork() { --State().ownWork; }
  OwnWork(const OwnWork&) = delete;
  OwnWork& operator=(const OwnWork&) = delete;
};

std::string ListName(win::Hwnd list) {
  const auto it = State().lists.find(list);
  return it == State().lists.end() ? std::string() : it->second.name;
}

win::LResult Count(win::Hwnd list) { return win::SendMessageA(list, win::LB_GETCOUNT, 0, 0); }

// Adds an entry at `position` (-1: at the end) with a tag of its own.
void Insert(win::Hwnd list, int position, const std::string& entry) {
  const win::LResult at =
      win::SendMessageA(list, win::LB_INSERTSTRING, static_cast<win::WParam>(position),
                        reinterpret_cast<win::LParam>(entry.c_str()));
  if (at < 0) return;
  win::SendMessageA(list, win::LB_SETITEMDATA, static_cast<win::WParam>(at), State().nextTag++);
}

win::LResult FindTagged(win::Hwnd list, win::LParam tag) {
  for (win::LResult i = 0; i < Count(list); ++i) {
    if (win::SendMessageA(list, win::LB_GETITEMDATA, static_cast<win::WParam>(i), 0) == tag)
      return i;
  }
  return -1;
}

// A change the client makes on its own keeps the selection on the entry it
// was on, as the window system's list does (or none, when that one went).
void KeepingSelection(win::Hwnd list, const std::function<void()>& change) {
  const win::LResult selected = win::SendMessageA(list, win::LB_GETCURSEL, 0, 0);
  const win::LParam tag = selected < 0 ? 0
                                       : win::SendMessageA(list, win::LB_GETITEMDATA,
                                                           static_cast<win::WParam>(selected), 0);
  change();
  const win::LResult now = tag == 0 ? -1 : FindTagged(list, tag);
  if (now != selected) win::SendMessageA(list, win::LB_SETCURSEL, static_cast<win::WParam>(now), 0);
}

void TakeTagged(win::Hwnd list, win::LParam tag) {
  OwnWork own;
  KeepingSelection(list, [&] {
    const win::LResult at = FindTagged(list, tag);
    if (at >= 0) win::SendMessageA(list, win::LB_DELETESTRING, static_cast<win::WParam>(at), 0);
  });
}

// A length query from outside: entries due to go after so many reads go
// first, and an overstated entry claims the largest length there is.
bool AnswerOwnLength(win::Hwnd list, win::WParam index, win::LResult& answer) {
  auto it = State().lists.find(list);
  if (State().ownWork != 0 || it == State().lists.end()) return false;
  std::vector<win::LParam> due;
  auto& pending = it->second.goingAfterReads;
  for (auto& going : pending) {
    if (--going.readsLeft == 0) due.push_back(going.tag);
  }
  std::erase_if(pending, [](const auto& going) { return going.readsLeft <= 0; });
  const int overstated = it->second.overstatedEntry;
  for (win::LParam tag : due) TakeTagged(list, tag);
  if (overstated < 0 || index != static_cast<win::WParam>(overstated)) return false;
  answer = 0x7FFFFFFF;
  return true;
}

bool Due(const ListChange& change, int click) {
  if (change.atSelection != 0 || change.kind == ListChange::Kind::kMemberSelects) return false;
  return change.everyClickFrom ? click >= change.atClick : click == change.atClick;
}

// Mail arriving or an entry the client takes away itself.
void ApplyChange(win::Hwnd list, const ListChange& change, const std::string& name) {
  if (change.kind == ListChange::Kind::kArrive) {
    KeepingSelection(list, [&] { Insert(list, change.position, change.entry); });
    core::Record("arrive", name, change.entry);
  } else if (change.kind == ListChange::Kind::kResort) {
    KeepingSelection(list, [&] {
      std::vector<std::pair<std::string, win::LParam>> entries;
      for (win::LResult i = 0; i < Count(list); ++i) {
        entries.emplace_back(
            core::ListEntryText(list, i),
            win::SendMessageA(list, win::LB_GETITEMDATA, static_cast<win::WParam>(i), 0));
      }
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
      win::SendMessageA(list, win::LB_RESETCONTENT, 0, 0);
      for (const auto& [text, tag] : entries) {
        const win::LResult at = win::SendMessageA(list, win::LB_ADDSTRING, 0,
                                                  reinterpret_cast<win::LParam>(text.c_str()));
        win::SendMessageA(list, win::LB_SETITEMDATA, static_cast<win::WParam>(at), tag);
      }
    });
    core::Record("resort", name, "");
  } else if (change.kind == ListChange::Kind::kWithdraw) {
    const std::string text = core::ListEntryText(list, change.position);
    KeepingSelection(list, [&] {
      if (win::SendMessageA(list, win::LB_DELETESTRING, static_cast<win::WParam>(change.position),
                            0) >= 0)
        core::Record("withdraw", name, text);
    });
  }
}

bool DueAtSelection(const ListChange& change, int selection) {
  if (change.atSelection == 0) return false;
  return change.everyClickFrom ? selection >= change.atSelection : selection == change.atSelection;
}

// Before a selection from outside takes effect: mail that comes or goes.
// Gives the selection's number.
int ChangeAtSelection(win::Hwnd list) {
  const auto it = State().lists.find(list);
  if (it == State().lists.end()) return 0;
  OwnWork own;
  const int selection = ++it->second.selections;
  const std::vector<ListChange> changes = it->second.changes;
  for (const ListChange& change : changes) {
    if (change.kind != ListChange::Kind::kMemberSelects && DueAtSelection(change, selection))
      ApplyChange(list, change, it->second.name);
  }
  return selection;
}

// The first entry whose text is `text`, wherever mail has moved it (-1: none).
win::LResult IndexOfText(win::Hwnd list, const std::string& text) {
  for (win::LResult i = 0; i < Count(list); ++i) {
    if (core::ListEntryText(list, i) == text) return i;
  }
  return -1;
}

// Once that selection has taken effect: the member clicks an entry of
// their own, as a person working in the same list would: the one named by
// its text wherever it is now, or else the one at a position.
void MemberSelectsAfter(win::Hwnd list, int selection) {
  const auto it = State().lists.find(list);
  if (it == State().lists.end()) return;
  OwnWork own;
  const std::vector<ListChange> changes = it->second.changes;
  for (const ListChange& change : changes) {
    if (change.kind != ListChange::Kind::kMemberSelects || !DueAtSelection(change, selection))
      continue;
    const win::LResult at =
        change.entry.empty() ? change.position : IndexOfText(list, change.entry);
    if (at < 0) continue;
    win::SendMessageA(list, win::LB_SETCURSEL, static_cast<win::WParam>(at), 0);
    core::Record("member selects", it->second.name, core::ListEntryText(list, at));
  }
}

// A list that overstates its count to the outside: 0x7FFFFFFF entries,
// each past the real ones empty.
bool AnswerOverstatedCount(win::Hwnd list, win::Uint message, win::WParam index, win::LParam buffer,
                           win::LResult& answer) {
  const auto it = State().lists.find(list);
  if (State().ownWork != 0 || it == State().lists.end() || !it->second.countOverstated)
    return false;
  if (message == win::LB_GETCOUNT) {
    answer = 0x7FFFFFFF;
    return true;
  }
  if (message != win::LB_GETTEXTLEN && message != win::LB_GETTEXT) return false;
  const win::LResult real = win::CallWindowProcA(baseListBox, list, win::LB_GETCOUNT, 0, 0);
  if (static_cast<win::LResult>(index) < real) return false;
  if (message == win::LB_GETTEXT) *reinterpret_cast<char*>(buffer) = '\0';
  answer = 0;
  return true;
}

// Enter opens the selected mail.
win::LResult WIN_CALLBACK TreeProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  if (message == win::WM_KEYDOWN && wParam == win::VK_RETURN) {
    OwnWork own;
    const win::LResult selected = win::SendMessageA(hwnd, win::LB_GETCURSEL, 0, 0);
    if (selected >= 0) core::Record("open", ListName(hwnd), core::ListEntryText(hwnd, selected));
    return 0;
  }
  if (message == win::LB_SETCURSEL && State().ownWork == 0) {
    const int selection = ChangeAtSelection(hwnd);
    const win::LResult result = win::CallWindowProcA(baseListBox, hwnd, message, wParam, lParam);
    MemberSelectsAfter(hwnd, selection);
    return result;
  }
  if (win::LResult answer = 0; AnswerOverstatedCount(hwnd, message, wParam, lParam, answer))
    return answer;
  if (message == win::LB_GETTEXTLEN) {
    win::LResult answer = 0;
    if (AnswerOwnLength(hwnd, wParam, answer)) return answer;
  }
  if (message == win::WM_NCDESTROY) State().lists.erase(hwnd);
  return win::CallWindowProcA(baseListBox, hwnd, message, wParam, lParam);
}

// The remove icon: the selected entry goes, the ones after it move up, and
// nothing is left selected; then whatever the scenario changes at this
// click. An entry to go late stays (and stays selected) for now.
void RemoveSelected(win::Hwnd list) {
  OwnWork own;
  ListBehaviour& behaviour = State().lists[list];
  const int click = ++behaviour.clicks;
  const std::vector<ListChange> changes = behaviour.changes;
  const std::string name = behaviour.name;
  const auto late = std::find_if(changes.begin(), changes.end(), [&](const auto& c) {
    return Due(c, click) && c.kind == ListChange::Kind::kRemoveLate;
  });
  for (const ListChange& change : changes) {
    if (Due(change, click) && change.clickTakesMs > 0) win::Sleep(change.clickTakesMs);
  }
  const win::LResult selected = win::SendMessageA(list, win::LB_GETCURSEL, 0, 0);
  if (selected >= 0) {
    core::Record("remove", name, core::ListEntryText(list, selected));
    if (late == changes.end()) {
      win::SendMessageA(list, win::LB_DELETESTRING, static_cast<win::WParam>(selected), 0);
      win::SendMessageA(list, win::LB_SETCURSEL, static_cast<win::WParam>(-1), 0);
    } else {
      const win::LParam tag =
          win::SendMessageA(list, win::LB_GETITEMDATA, static_cast<win::WParam>(selected), 0);
      if (late->afterReads > 0)
        State().lists[list].goingAfterReads.push_back({tag, late->afterReads});
      if (late->afterMs > 0) core::After(late->afterMs, [list, tag] { TakeTagged(list, tag); });
    }
  }
  for (ListChange change : changes) {
    if (!Due(change, click)) continue;
    if (change.everyClickFrom) change.entry = std::to_string(click) + change.entry;
    ApplyChange(list, change, name);
  }
}

using core::kChild;
using core::Make;

win::Hwnd MakeTree(win::Hwnd parent, const std::vector<std::string>& entries,
                   const std::string& name, win::Rect at,
                   const std::vector<ListChange>& changes = {}, int overstatedEntry = -1) {
  const win::Hwnd list =
      Make("_AOL_Tree", "", kChild | win::WS_BORDER | win::WS_VSCROLL | win::LBS_NOINTEGRALHEIGHT,
           at, parent);
  ListBehaviour& behaviour = State().lists[list];
  behaviour.name = name;
  behaviour.changes = changes;
  behaviour.overstatedEntry = overstatedEntry;
  OwnWork own;
  for (const std::string& entry : entries) Insert(list, -1, entry);
  return list;
}

// A row of icons along the window's foot; the `removeAt`-th (from 1)
// removes the selected entry of `list`.
void MakeIcons(win::Hwnd window, const std::vector<const char*>& captions, int count, int removeAt,
               win::Hwnd list) {
  for (int i = 0; i < count; ++i) {
    const char* caption =
        i < static_cast<int>(captions.size()) ? captions[static_cast<std::size_t>(i)] : "More";
    const win::Hwnd icon = core::MakeIcon(window, caption, {4 + 56 * i, 214, 56 + 56 * i, 244});
    if (i + 1 == removeAt) core::OnClick(icon, [list] { RemoveSelected(list); });
  }
}

const std::vector<const char*> kMailboxIcons = {"Read",  "Status",  "Keep As New", "Save",
                                                "Reply", "Forward", "Delete"};
const std::vector<const char*> kSavedMailIcons = {"Read", "Status", "Keep As New", "Delete"};

void MakeMailbox(const MailboxWindowSpec& spec, const std::string& name) {
  const win::Hwnd window =
      core::MakeChildWindow(core::CurrentScenario().screenName + "'s Online Mailbox");
  const win::Hwnd tab = Make("_AOL_TabControl", "", kChild, {4, 4, 412, 208}, window);
  const char* pageCaptions[] = {"New Mail", "Old Mail", "Sent Mail"};
  win::Hwnd firstList = 0;
  for (std::size_t p = 0; p < spec.pages.size(); ++p) {
    // Only the front page shows, as on a tab control.
    const win::Hwnd page = Make("_AOL_TabPage", p < 3 ? pageCaptions[p] : "More Mail",
                                p == 0 ? kChild : win::WS_CHILD, {0, 22, 408, 204}, tab);
    const win::Hwnd list =
        p == 0 ? MakeTree(page, spec.pages[p], name + " page 1", {4, 4, 400, 178},
                          spec.page1Changes, core::CurrentScenario().mailbox.overstatedEntry)
               : MakeTree(page, spec.pages[p], name + " page " + std::to_string(p + 1),
                          {4, 4, 400, 178});
    if (p == 0) {
      firstList = list;
      State().lists[list].countOverstated = core::CurrentScenario().mailbox.countOverstated;
    }
  }
  MakeIcons(window, kMailboxIcons, spec.icons, 7, firstList);
}

// A list the library must never take for a mailbox's or the saved-mail
// window's: a decoy's entries, its remove icon recorded if ever clicked.
const std::vector<std::string> kDecoyEntries = {"0\tDecoy\tnot mail", "1\tDecoy\tnot mail"};

void MakeDecoys(const MailboxScenario& mailbox) {
  if (mailbox.decoyTabControlWithoutPage) {
    const win::Hwnd window = core::MakeChildWindow("Mail Center");
    const win::Hwnd tab = Make("_AOL_TabControl", "", kChild, {4, 4, 412, 208}, window);
    const win::Hwnd list = MakeTree(tab, kDecoyEntries, "decoy tab control", {4, 26, 400, 200});
    MakeIcons(window, kMailboxIcons, 7, 7, list);
  }
  if (mailbox.decoyPageWithoutTabControl) {
    const win::Hwnd window = core::MakeChildWindow("Mail Extras");
    const win::Hwnd page = Make("_AOL_TabPage", "New Mail", kChild, {4, 4, 412, 208}, window);
    const win::Hwnd list = MakeTree(page, kDecoyEntries, "decoy page", {4, 4, 400, 178});
    MakeIcons(window, kMailboxIcons, 7, 7, list);
  }
}

void MakeSavedMail(const MailboxScenario& mailbox) {
  if (mailbox.savedMailNeighbours) {
    for (const char* caption : {"Incoming/Saved Mail - Archive", "Mail You've Sent"}) {
      const win::Hwnd window = core::MakeChildWindow(caption);
      const win::Hwnd list = MakeTree(window, kDecoyEntries, caption, {4, 4, 412, 208});
      MakeIcons(window, kSavedMailIcons, 4, 4, list);
    }
  }
  if (!mailbox.savedMail) return;
  const win::Hwnd window = core::MakeChildWindow("Incoming/Saved Mail");
  const win::Hwnd list = MakeTree(window, mailbox.savedEntries, "Incoming/Saved Mail",
                                  {4, 4, 412, 208}, mailbox.savedChanges, mailbox.overstatedEntry);
  State().lists[list].countOverstated = mailbox.countOverstated;
  MakeIcons(window, kSavedMailIcons, mailbox.savedMailIcons, 4, list);
}

// Mail of the benchmark: `count` entries of which every tenth repeats the
// second field and tail of the entry five before it (under a first field
// of its own).
std::vector<std::string> BenchmarkEntries(int count) {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    const int source = i % 10 == 9 ? i - 5 : i;
    entries.push_back("12/" + std::to_string(1 + i % 28) + "/99\tSender" +
                      std::to_string(source % 37) + "\tSubject " + std::to_string(source));
  }
  return entries;
}

// Mail that arrives at the end and at the top, and an entry that goes
// only later, while the duplicates of page 1 are removed; mail arriving
// in the middle while its matches go; on the saved-mail window, the
// client taking the earlier of a pair away itself, and mail at the top.
void ChangingMailbox(Scenario& scenario) {
  using Kind = ListChange::Kind;
  Scenario::Named("default", scenario);
  MailboxScenario& mailbox = scenario.mailbox;
  MailboxWindowSpec spec;
  spec.pages = {{"0\tA\tx", "1\tA\tx", "2\tA\tx", "3\tB\tunique", "4\tC\ty", "5\tC\ty"}};
  spec.page1Changes = {
      {1, Kind::kArrive, -1, "6\tD\tnew", 0, 0},
      {2, Kind::kArrive, 0, "7\tE\ttop", 0, 0},
      {3, Kind::kRemoveLate, -1, "", 2, 0},
      {4, Kind::kArrive, 1, "8\tA\tagain", 0, 0},
  };
  mailbox.mailboxes = {spec};
  mailbox.savedMail = true;
  mailbox.savedEntries = {"0\tAnn\tBudget", "1\tEd\tPhotos", "2\tAnn\tBudget", "3\tEd\tPhotos",
                          "4\tJo\tTrip"};
  mailbox.savedChanges = {
      {1, Kind::kWithdraw, 0, "", 0, 0},
      {2, Kind::kArrive, 0, "5\tKim\tHello", 0, 0},
  };
}

}  // namespace

namespace area {

void StartMailbox(const Scenario& scenario) {
  State() = MailboxState{};
  core::RegisterOwn("_AOL_TabControl", core::PlainProc);
  core::RegisterOwn("_AOL_TabPage", core::PlainProc);
  baseListBox = core::RegisterSuper("_AOL_Tree", "ListBox", TreeProc);
  const MailboxScenario& mailbox = scenario.mailbox;
  MakeDecoys(mailbox);
  for (std::size_t m = 0; m < mailbox.mailboxes.size(); ++m) {
    MakeMailbox(mailbox.mailboxes[m],
                m == 0 ? std::string("mailbox") : "mailbox " + std::to_string(m + 1));
  }
  MakeSavedMail(mailbox);
}

// "mailbox": three pages and the saved-mail window, behind every decoy.
// "mailbox-changing": lists that change under the removals (above).
// "mailbox-overstated": page 1 and the saved-mail window, each with an
// entry whose length the list overstates as 0x7FFFFFFF.
// "mailbox-count-overstated": page 1 and the saved-mail window, each a
// list that claims 0x7FFFFFFF entries.
// "mailbox-member-selects": page 1 and the saved-mail window hold
// [Keep, Spam, Ann, Ann], and the member clicks "Keep" (by its text, so
// wherever mail has moved it) just after the first and the third selection
// from outside in each list.
// "mailbox-resorting": page 1 holds two identical copies, and mail
// arrives at the end at the first click of its remove icon; the saved-mail
// window's list is sorted afresh at the first click of its own.
// "mailbox-bench-N": page 1 and the saved-mail window with N entries
// (1 to 5000) of which one in ten is a duplicate.
bool NamedMailbox(const std::string& name, Scenario& scenario) {
  if (name == "mailbox") {
    Scenario::Named("default", scenario);
    MailboxScenario& mailbox = scenario.mailbox;
    mailbox.decoyTabControlWithoutPage = true;
    mailbox.decoyPageWithoutTabControl = true;
    mailbox.mailboxes = {{{
        {"12/01/99\tBob\tLunch?", "12/02/99\tbob\tRe: Lunch?", "12/02/99\tAnn\tMinutes\tdraft",
         "12/03/99\tBOB\tLunch?", "12/03/99\tAnn\tMinutes\tdraft", "12/04/99\tBobby\tHello",
         "12/04/99\tCarl\tMinutes\tDraft"},
        {"11/20/99\tDee\tTickets", "11/21/99\tEd\tPhotos"},
        {"11/02/99\tJo\tRe: Tickets"},
    }}};
    mailbox.savedMailNeighbours = true;
    mailbox.savedMail = true;
    mailbox.savedEntries = {"10/01/99\tAnn\tBudget", "10/02/99\tEd\tBudget",
                            "10/03/99\tAnn\tBudget", "10/04/99\tAnn\tbudget",
                            "10/05/99\tAnn\tBudget"};
    return true;
  }
  if (name == "mailbox-changing") {
    ChangingMailbox(scenario);
    return true;
  }
  if (name == "mailbox-member-selects") {
    Scenario::Named("default", scenario);
    MailboxScenario& mailbox = scenario.mailbox;
    const std::vector<std::string> entries = {"12/01/99\tKeep\tKeep this",
                                              "12/02/99\tSpam\tBuy now", "12/03/99\tAnn\tMinutes",
                                              "12/03/99\tAnn\tMinutes"};
    std::vector<ListChange> memberClicksKeep;
    for (int selection : {1, 3}) {
      ListChange click;
      click.kind = ListChange::Kind::kMemberSelects;
      click.atSelection = selection;
      click.entry = entries.front();
      memberClicksKeep.push_back(click);
    }
    mailbox.mailboxes = {{{entries}, 7, memberClicksKeep}};
    mailbox.savedMail = true;
    mailbox.savedEntries = entries;
    mailbox.savedChanges = memberClicksKeep;
    return true;
  }
  if (name == "mailbox-resorting") {
    Scenario::Named("default", scenario);
    MailboxScenario& mailbox = scenario.mailbox;
    ListChange mailAtTheEnd;
    mailAtTheEnd.entry = "12/09/99\tCarl\tNew today";
    ListChange resort;
    resort.kind = ListChange::Kind::kResort;
    mailbox.mailboxes = {
        {{{"12/01/99\tAnn\tMinutes", "12/01/99\tAnn\tMinutes", "12/02/99\tBob\tLunch?"}},
         7,
         {mailAtTheEnd}}};
    mailbox.savedMail = true;
    mailbox.savedEntries = {"0\tAnn\tx", "1\tBob\ty", "2\tAnn\tx",
                            "3\tBob\ty", "4\tCy\tz",  "5\tCy\tz"};
    mailbox.savedChanges = {resort};
    return true;
  }
  if (name == "mailbox-overstated") {
    Scenario::Named("default", scenario);
    MailboxScenario& mailbox = scenario.mailbox;
    mailbox.mailboxes = {{{{"0\tA\tx", "1\tB\ty", "2\tA\tx", "3\tC\tz"}}}};
    mailbox.savedMail = true;
    mailbox.savedEntries = {"0\tA\tx", "1\tB\ty", "2\tA\tx", "3\tC\tz"};
    mailbox.overstatedEntry = 1;
    return true;
  }
  if (name == "mailbox-count-overstated") {
    Scenario::Named("default", scenario);
    MailboxScenario& mailbox = scenario.mailbox;
    const std::vector<std::string> entries = {"0\tA\tx", "1\tB\ty", "2\tA\tx"};
    mailbox.mailboxes = {{{entries}}};
    mailbox.savedMail = true;
    mailbox.savedEntries = entries;
    mailbox.countOverstated = true;
    return true;
  }
  const std::string benchPrefix = "mailbox-bench-";
  if (name.rfind(benchPrefix, 0) == 0) {
    const std::string digits = name.substr(benchPrefix.size());
    if (digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    const int count = std::stoi(digits);
    if (count < 1 || count > 5000) return false;
    Scenario::Named("default", scenario);
    scenario.mailbox.mailboxes = {{{BenchmarkEntries(count)}}};
    scenario.mailbox.savedMail = true;
    scenario.mailbox.savedEntries = BenchmarkEntries(count);
    return true;
  }
  return false;
}

}  // namespace area
}  // namespace practice
