// The practice client's mailboxes: the online mailbox window (a tab
// control whose pages each hold an "_AOL_Tree" item list), the
// "Incoming/Saved Mail" window with its single list, and their decoys.
// Enter on a list opens the selected mail; the remove icon takes the
// selected entry out of its list at once.
#include <map>

#include "practice-client/core.h"

namespace practice {
namespace {

win::WndProc baseListBox = nullptr;

struct MailboxState {
  // What each item list is called in the transcript.
  std::map<win::Hwnd, std::string> listNames;
};

MailboxState& State() {
  static MailboxState state;
  return state;
}

std::string ListName(win::Hwnd list) {
  const auto it = State().listNames.find(list);
  return it == State().listNames.end() ? std::string() : it->second;
}

// Enter opens the selected mail.
win::LResult WIN_CALLBACK TreeProc(win::Hwnd hwnd, win::Uint message,
                                   win::WParam wParam, win::LParam lParam) {
  if (message == win::WM_KEYDOWN && wParam == win::VK_RETURN) {
    const win::LResult selected =
        win::SendMessageA(hwnd, win::LB_GETCURSEL, 0, 0);
    if (selected >= 0)
      core::Record("open", ListName(hwnd), core::ListEntryText(hwnd, selected));
    return 0;
  }
  if (message == win::WM_NCDESTROY) State().listNames.erase(hwnd);
  return win::CallWindowProcA(baseListBox, hwnd, message, wParam, lParam);
}

// The remove icon: the selected entry goes, the ones after it move up, and
// nothing is left selected.
void RemoveSelected(win::Hwnd list) {
  const win::LResult selected =
      win::SendMessageA(list, win::LB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  core::Record("remove", ListName(list), core::ListEntryText(list, selected));
  win::SendMessageA(list, win::LB_DELETESTRING,
                    static_cast<win::WParam>(selected), 0);
  win::SendMessageA(list, win::LB_SETCURSEL, static_cast<win::WParam>(-1), 0);
}

using core::kChild;
using core::Make;

win::Hwnd MakeTree(win::Hwnd parent, const std::vector<std::string>& entries,
                   const std::string& name, win::Rect at) {
  const win::Hwnd list = Make(
      "_AOL_Tree", "",
      kChild | win::WS_BORDER | win::WS_VSCROLL | win::LBS_NOINTEGRALHEIGHT, at,
      parent);
  State().listNames[list] = name;
  for (const std::string& entry : entries) {
    win::SendMessageA(list, win::LB_ADDSTRING, 0,
                      reinterpret_cast<win::LParam>(entry.c_str()));
  }
  return list;
}

// A row of icons along the window's foot; the `removeAt`-th (from 1)
// removes the selected entry of `list`.
void MakeIcons(win::Hwnd window, const std::vector<const char*>& captions,
               int count, int removeAt, win::Hwnd list) {
  for (int i = 0; i < count; ++i) {
    const char* caption = i < static_cast<int>(captions.size())
                              ? captions[static_cast<std::size_t>(i)]
                              : "More";
    const win::Hwnd icon =
        core::MakeIcon(window, caption, {4 + 56 * i, 214, 56 + 56 * i, 244});
    if (i + 1 == removeAt)
      core::OnClick(icon, [list] { RemoveSelected(list); });
  }
}

const std::vector<const char*> kMailboxIcons = {
    "Read", "Status", "Keep As New", "Save", "Reply", "Forward", "Delete"};
const std::vector<const char*> kSavedMailIcons = {"Read", "Status",
                                                  "Keep As New", "Delete"};

void MakeMailbox(const MailboxWindowSpec& spec, const std::string& name) {
  const win::Hwnd window = core::MakeChildWindow(
      core::CurrentScenario().screenName + "'s Online Mailbox");
  const win::Hwnd tab =
      Make("_AOL_TabControl", "", kChild, {4, 4, 412, 208}, window);
  const char* pageCaptions[] = {"New Mail", "Old Mail", "Sent Mail"};
  win::Hwnd firstList = 0;
  for (std::size_t p = 0; p < spec.pages.size(); ++p) {
    // Only the front page shows, as on a tab control.
    const win::Hwnd page =
        Make("_AOL_TabPage", p < 3 ? pageCaptions[p] : "More Mail",
             p == 0 ? kChild : win::WS_CHILD, {0, 22, 408, 204}, tab);
    const win::Hwnd list =
        MakeTree(page, spec.pages[p], name + " page " + std::to_string(p + 1),
                 {4, 4, 400, 178});
    if (p == 0) firstList = list;
  }
  MakeIcons(window, kMailboxIcons, spec.icons, 7, firstList);
}

// A list the library must never take for a mailbox's or the saved-mail
// window's: a decoy's entries, its remove icon recorded if ever clicked.
const std::vector<std::string> kDecoyEntries = {"0\tDecoy\tnot mail",
                                                "1\tDecoy\tnot mail"};

void MakeDecoys(const MailboxScenario& mailbox) {
  if (mailbox.decoyTabControlWithoutPage) {
    const win::Hwnd window = core::MakeChildWindow("Mail Center");
    const win::Hwnd tab =
        Make("_AOL_TabControl", "", kChild, {4, 4, 412, 208}, window);
    const win::Hwnd list =
        MakeTree(tab, kDecoyEntries, "decoy tab control", {4, 26, 400, 200});
    MakeIcons(window, kMailboxIcons, 7, 7, list);
  }
  if (mailbox.decoyPageWithoutTabControl) {
    const win::Hwnd window = core::MakeChildWindow("Mail Extras");
    const win::Hwnd page =
        Make("_AOL_TabPage", "New Mail", kChild, {4, 4, 412, 208}, window);
    const win::Hwnd list =
        MakeTree(page, kDecoyEntries, "decoy page", {4, 4, 400, 178});
    MakeIcons(window, kMailboxIcons, 7, 7, list);
  }
}

void MakeSavedMail(const MailboxScenario& mailbox) {
  if (mailbox.savedMailNeighbours) {
    for (const char* caption :
         {"Incoming/Saved Mail - Archive", "Mail You've Sent"}) {
      const win::Hwnd window = core::MakeChildWindow(caption);
      const win::Hwnd list =
          MakeTree(window, kDecoyEntries, caption, {4, 4, 412, 208});
      MakeIcons(window, kSavedMailIcons, 4, 4, list);
    }
  }
  if (!mailbox.savedMail) return;
  const win::Hwnd window = core::MakeChildWindow("Incoming/Saved Mail");
  const win::Hwnd list = MakeTree(window, mailbox.savedEntries,
                                  "Incoming/Saved Mail", {4, 4, 412, 208});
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
                      std::to_string(source % 37) + "\tSubject " +
                      std::to_string(source));
  }
  return entries;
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
    MakeMailbox(mailbox.mailboxes[m], m == 0
                                          ? std::string("mailbox")
                                          : "mailbox " + std::to_string(m + 1));
  }
  MakeSavedMail(mailbox);
}

// "mailbox": three pages and the saved-mail window, behind every decoy.
// "mailbox-bench-N": page 1 and the saved-mail window with N entries
// (1 to 5000) of which one in ten is a duplicate.
bool NamedMailbox(const std::string& name, Scenario& scenario) {
  if (name == "mailbox") {
    Scenario::Named("default", scenario);
    MailboxScenario& mailbox = scenario.mailbox;
    mailbox.decoyTabControlWithoutPage = true;
    mailbox.decoyPageWithoutTabControl = true;
    mailbox.mailboxes = {{{
        {"12/01/99\tBob\tLunch?", "12/02/99\tbob\tRe: Lunch?",
         "12/02/99\tAnn\tMinutes\tdraft", "12/03/99\tBOB\tLunch?",
         "12/03/99\tAnn\tMinutes\tdraft", "12/04/99\tBobby\tHello",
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
