// What each operation of the front end's table comes to, run as the front
// ends run it (frontend::Boxes::Run) against the practice client: done,
// no client, not found, the client said no, not written, timed out and
// client gone. One named case a row; every operation that needs the client
// also gets a row without a client.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "frontend/boxes.h"
#include "frontend/table.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"
#include "tests/sweep/argument_text.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace {

using tolvenar::Outcome;

constexpr std::int32_t kLimitMs = 2'000;

// What the client does to the call, just before one of the call's own
// messages.
enum class Fault {
  None,
  StallAtWrite,   // stops answering for a little over one send's limit, just
                  // before the n-th WM_SETTEXT (or BM_SETCHECK) of the call
  BoxGoesAtWrite, // the window the n-th WM_SETTEXT is for closes just before it
  Stalls,         // stops answering for long, from the call's first message
  Exits,          // its process ends just before the call's first message
};

struct Row {
  const char* label;  // the case is named operation_label
  const char* operation;
  const char* scenario;
  std::vector<std::u16string> args;  // one for each argument the call takes
  Outcome expected;
  Fault fault = Fault::None;
  int at = 1;
};

// "@room": the chat room's window; "@list": its member list. Otherwise a
// number.
win::Hwnd WindowNamed(const std::u16string& text) {
  if (text == u"@room") return tolvenar::FindChatRoom();
  if (text == u"@list") {
    return win::FindWindowExA(tolvenar::FindChatRoom(), 0, "_AOL_Listbox", nullptr);
  }
  return 0;
}

// A folder of this process's own for the file rows, made afresh with the
// files they read.
const std::filesystem::path& OwnFolder() {
  static const std::filesystem::path folder = [] {
    const auto made = std::filesystem::temp_directory_path() /
                      ("tolvenar-outcome-rows-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::create_directories(made);
    std::ofstream(made / "exists.txt", std::ios::binary) << "first\r\nsecond\r\n";
    std::ofstream(made / "settings.ini", std::ios::binary) << "[s]\r\nk=v\r\n";
    for (const char* name : {"hide.txt", "read-only.txt", "normal.txt"}) {
      std::ofstream(made / name, std::ios::binary) << "x";
    }
    return made;
  }();
  return folder;
}

// "@/NAME" is NAME in the own folder; any other text is as it is.
std::u16string InOwnFolder(const std::u16string& text) {
  if (text.rfind(u"@/", 0) != 0) return text;
  return (OwnFolder() / std::filesystem::path(text.substr(2))).u16string();
}

std::vector<frontend::Slot> Slots(const frontend::Operation& op,
                                  const std::vector<std::u16string>& args) {
  using frontend::Kind;
  std::vector<frontend::Slot> slots(op.params.size() + 1);
  std::size_t next = 0;
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    const Kind kind = op.params[i].kind;
    if (!frontend::TakesArgument(kind)) continue;
    const std::u16string text = InOwnFolder(next < args.size() ? args[next] : u"");
    ++next;
    if (kind == Kind::Window && !text.empty() && text[0] == u'@') {
      slots[i].window = WindowNamed(text);
    } else {
      sweep::PutArgument(kind, text, slots[i]);
    }
  }
  return slots;
}

// Runs `fault` just before the n-th recorded call that `matches`.
void BeforeNth(int n, std::function<bool(const win::sim::Call&)> matches,
               std::function<void(const win::sim::Call&)> fault) {
  struct Pending {
    int left;
    std::function<bool(const win::sim::Call&)> matches;
    std::function<void(const win::sim::Call&)> fault;
  };
  auto pending = std::make_shared<Pending>(Pending{n, std::move(matches), std::move(fault)});
  struct Arm {
    static void Again(const std::shared_ptr<Pending>& p) {
      win::sim::BeforeRecordedCall(1, [p](const win::sim::Call& call) {
        if (p->matches(call) && --p->left == 0) {
          p->fault(call);
        } else {
          Again(p);
        }
      });
    }
  };
  Arm::Again(pending);
}

bool IsMessage(const win::sim::Call& call) {
  return call.routine == "SendMessageA" || call.routine == "PostMessageA";
}

void ArmFault(const Row& row, win::sim::ThreadId client) {
  const auto toClient = [client](const win::sim::Call& call) {
    return IsMessage(call) && call.window != 0 && win::IsWindow(call.window) &&
           win::sim::WindowThread(call.window) == client;
  };
  const auto write = [](const win::sim::Call& call) {
    return call.routine == "SendMessageA" &&
           (call.message == win::WM_SETTEXT || call.message == win::BM_SETCHECK);
  };
  switch (row.fault) {
    case Fault::None:
      return;
    case Fault::StallAtWrite:
      BeforeNth(row.at, write, [client](const win::sim::Call&) {
        win::sim::StopAnswering(client, kLimitMs + 500);
      });
      return;
    case Fault::BoxGoesAtWrite:
      BeforeNth(row.at, write, [client](const win::sim::Call& call) {
        const win::Hwnd box = call.window;
        win::sim::RunOnThread(client, [box] { win::DestroyWindow(box); });
      });
      return;
    case Fault::Stalls:
      BeforeNth(1, toClient, [client](const win::sim::Call&) {
        win::sim::StopAnswering(client, 20 * kLimitMs);
      });
      return;
    case Fault::Exits:
      BeforeNth(1, toClient, [client](const win::sim::Call&) { win::sim::EndProcess(client); });
      return;
  }
}

// ----------------------------------------------------------------- rows
// Arguments that take each operation down its main path.
const std::vector<Row>& ExplicitRows() {
  using O = Outcome;
  using F = Fault;
  static const std::vector<Row> rows = {
      // The client access core.
      {"Done", "FindChatRoom", "default", {}, O::Done},
      {"NoRoomIsAnAnswer", "FindChatRoom", "no-room", {}, O::Done},
      {"Done", "SendChat", "default", {u"hello"}, O::Done},
      {"NoRoom", "SendChat", "no-room", {u"hello"}, O::NotFound},
      {"RoomWithoutInput", "SendChat", "room-without-input", {u"hello"}, O::NotFound},
      {"InputStalls", "SendChat", "default", {u"hello"}, O::NotWritten, F::StallAtWrite},
      {"InputGoes", "SendChat", "default", {u"hello"}, O::NotWritten, F::BoxGoesAtWrite},
      {"ClientExits", "SendChat", "default", {u"hello"}, O::ClientGone, F::Exits},
      {"Done", "GetScreenName", "default", {}, O::Done},
      {"NoWelcomeIsAnAnswer", "GetScreenName", "no-welcome", {}, O::Done},
      {"Done", "GetCaption", "default", {u"@room"}, O::Done},
      {"WindowZeroIsEmpty", "GetCaption", "default", {u"0"}, O::Done},
      {"Done", "Pause", "default", {u"1"}, O::Done},
      {"Done", "GetText", "default", {u"@room"}, O::Done},
      {"NoWindow", "GetText", "default", {u"0"}, O::NotFound},
      {"Done", "GetFirstListItem", "default", {u"@list"}, O::Done},
      {"NoWindow", "GetFirstListItem", "default", {u"0"}, O::NotFound},
      {"Done", "SetText", "default", {u"@room", u"text"}, O::Done},
      {"NoWindow", "SetText", "default", {u"0", u"text"}, O::NotFound},
      {"Done", "PressSpace", "default", {u"@room"}, O::Done},
      {"NoWindow", "PressSpace", "default", {u"0"}, O::NotFound},
      {"Done", "ClickWindow", "default", {u"@room"}, O::Done},
      {"NoWindow", "ClickWindow", "default", {u"0"}, O::NotFound},
      {"Done", "UnhideWindow", "default", {u"@room"}, O::Done},
      {"NoWindow", "UnhideWindow", "default", {u"0"}, O::NotFound},
      {"Done", "HideWindow", "default", {u"@room"}, O::Done},
      {"NoWindow", "HideWindow", "default", {u"0"}, O::NotFound},
      {"Done", "PostClose", "default", {u"@room"}, O::Done},
      {"NoWindow", "PostClose", "default", {u"0"}, O::NotFound},

      // The chat room.
      {"Done", "CountChatMembers", "chat-members", {}, O::Done},
      {"NoRoomIsZero", "CountChatMembers", "no-room", {}, O::Done},
      {"ClientStalls", "CountChatMembers", "chat-members", {}, O::TimedOut, F::Stalls},
      {"ClientExits", "CountChatMembers", "chat-members", {}, O::ClientGone, F::Exits},
      {"Done", "ListChatMembers", "chat-members", {u"-1"}, O::Done},
      {"NoRoom", "ListChatMembers", "no-room", {u"-1"}, O::NotFound},
      {"ClientStalls", "ListChatMembers", "chat-members", {u"-1"}, O::TimedOut, F::Stalls},
      {"ClientExits", "ListChatMembers", "chat-members", {u"-1"}, O::ClientGone, F::Exits},
      {"Done", "ListChatMembersToCombo", "chat-members", {u"-1"}, O::Done},
      {"NoRoom", "ListChatMembersToCombo", "no-room", {u"-1"}, O::NotFound},
      {"Done", "ScrollText", "default", {u"first line\rsecond line"}, O::Done},
      {"NoRoom", "ScrollText", "no-room", {u"first line"}, O::NotFound},
      {"RoomWithoutInput", "ScrollText", "room-without-input", {u"first line"}, O::NotFound},
      {"SecondLineStalls", "ScrollText", "default", {u"first line\rsecond line"},
       O::NotWritten, F::StallAtWrite, 2},
      {"Done", "FindMemberWindow", "chat-members", {}, O::Done},
      {"Done", "ClickMemberCheckbox", "chat-members", {u"1"}, O::Done},
      {"IndexPastTheList", "ClickMemberCheckbox", "chat-members", {u"99"}, O::NotFound},
      {"NoRoom", "ClickMemberCheckbox", "no-room", {u"1"}, O::NotFound},
      {"WindowNeverOpens", "ClickMemberCheckbox", "member-window-never-opens", {u"1"},
       O::TimedOut},
      {"CheckboxStaysClear", "ClickMemberCheckbox", "checkbox-stays-clear", {u"1"},
       O::TimedOut},
      {"ClientExits", "ClickMemberCheckbox", "chat-members", {u"1"}, O::ClientGone, F::Exits},
      {"Done", "ClickMemberCheckboxByName", "chat-members", {u"jo smith"}, O::Done},
      {"NoSuchMember", "ClickMemberCheckboxByName", "chat-members", {u"Nobody Else"},
       O::NotFound},
      {"EmptyName", "ClickMemberCheckboxByName", "chat-members", {u""}, O::NotFound},
      {"NoRoom", "ClickMemberCheckboxByName", "no-room", {u"Jo Smith"}, O::NotFound},
      {"Done", "WaitForChatRoom", "default", {u"Town Square - Lobby 1"}, O::Done},
      {"RoomNeverComes", "WaitForChatRoom", "default", {u"Other Room"}, O::TimedOut},
      {"RoomIsFull", "WaitForChatRoom", "message-dialog", {u"Other Room"}, O::ClientSaidNo},
      {"Done", "GetTextBeforeColon", "no-client", {u"Jo: hi"}, O::Done},
      {"Done", "GetTextAfterTab", "no-client", {u"Jo:\thi"}, O::Done},

      // Instant messages.
      {"Done", "SendIm", "im", {u"Bob", u"hello"}, O::Done},
      {"NotSignedOn", "SendIm", "im", {u"Ghost", u"boo"}, O::ClientSaidNo},
      {"NoSendWindow", "SendIm", "im-never-opens", {u"Bob", u"hello"}, O::TimedOut},
      {"LinkStalls", "SendIm", "im", {u"Bob", u"hello"}, O::NotWritten, F::StallAtWrite, 1},
      {"MessageStalls", "SendIm", "im", {u"Bob", u"hello"}, O::NotWritten, F::StallAtWrite, 2},
      {"MessageBoxGoes", "SendIm", "im", {u"Bob", u"hello"}, O::NotWritten,
       F::BoxGoesAtWrite, 2},
      {"ClientStalls", "SendIm", "im", {u"Bob", u"hello"}, O::NotWritten, F::Stalls},
      {"ClientExits", "SendIm", "im", {u"Bob", u"hello"}, O::ClientGone, F::Exits},
      {"Online", "CheckImAvailable", "im", {u"Bob"}, O::Done},
      {"NotSignedOnIsAnAnswer", "CheckImAvailable", "im", {u"Ghost"}, O::Done},
      {"NoSendWindow", "CheckImAvailable", "im-never-opens", {u"Bob"}, O::TimedOut},
      {"LinkStalls", "CheckImAvailable", "im", {u"Bob"}, O::NotWritten, F::StallAtWrite},
      {"ClientExits", "CheckImAvailable", "im", {u"Bob"}, O::ClientGone, F::Exits},
      {"Done", "SwitchImOn", "im", {}, O::Done},
      {"Done", "SwitchImOff", "im", {}, O::Done},
      {"Done", "SwitchImOnNamed", "im", {u"Bob"}, O::Done},
      {"Done", "SwitchImOffNamed", "im", {u"Bob"}, O::Done},
      {"LinkStalls", "SwitchImOffNamed", "im", {u"Bob"}, O::NotWritten, F::StallAtWrite},
      {"Done", "FindImWindow", "im", {}, O::Done},
      {"NoneIsAnAnswer", "FindImWindow", "default", {}, O::Done},
      {"Done", "GetImSender", "im", {}, O::Done},
      {"NoImWindow", "GetImSender", "default", {}, O::NotFound},
      {"Done", "GetImText", "im", {}, O::Done},
      {"NoImWindow", "GetImText", "default", {}, O::NotFound},
      {"ClientStalls", "GetImText", "im", {}, O::TimedOut, F::Stalls},
      {"Done", "GetLastImMessage", "im", {}, O::Done},
      {"NoImWindow", "GetLastImMessage", "default", {}, O::NotFound},
      {"Done", "AnswerIm", "im", {u"thanks"}, O::Done},
      {"NoImWindow", "AnswerIm", "default", {u"thanks"}, O::NotFound},
      {"ReplyStalls", "AnswerIm", "im", {u"thanks"}, O::NotWritten, F::StallAtWrite},
      {"ReplyBoxGoes", "AnswerIm", "im", {u"thanks"}, O::NotWritten, F::BoxGoesAtWrite},
      {"ClientExits", "AnswerIm", "im", {u"thanks"}, O::ClientGone, F::Exits},

      // Mail.
      {"Done", "SendMail", "mail", {u"Bob", u"Lunch", u"at noon"}, O::Done},
      {"RecipientsStall", "SendMail", "mail", {u"Bob", u"Lunch", u"at noon"}, O::NotWritten,
       F::StallAtWrite, 1},
      {"MessageBoxGoes", "SendMail", "mail", {u"Bob", u"Lunch", u"at noon"}, O::NotWritten,
       F::BoxGoesAtWrite, 3},
      {"ClientStalls", "SendMail", "mail", {u"Bob", u"Lunch", u"at noon"}, O::TimedOut,
       F::Stalls},
      {"ClientExits", "SendMail", "mail", {u"Bob", u"Lunch", u"at noon"}, O::ClientGone,
       F::Exits},
      {"Done", "ForwardMail", "mail", {u"Bob", u"look", u"-1"}, O::Done},
      {"NoOpenMail", "ForwardMail", "default", {u"Bob", u"look", u"-1"}, O::NotFound},
      {"RecipientRejected", "ForwardMail", "mail", {u"Nobody Here", u"look", u"-1"},
       O::ClientSaidNo},
      {"SubjectStalls", "ForwardMail", "mail", {u"Bob", u"look", u"-1"}, O::NotWritten,
       F::StallAtWrite, 1},
      {"RecipientsStall", "ForwardMail", "mail", {u"Bob", u"look", u"-1"}, O::NotWritten,
       F::StallAtWrite, 2},
      {"MessageStalls", "ForwardMail", "mail", {u"Bob", u"look", u"0"}, O::NotWritten,
       F::StallAtWrite, 2},
      {"MessageBoxGoes", "ForwardMail", "mail", {u"Bob", u"look", u"0"}, O::NotWritten,
       F::BoxGoesAtWrite, 2},
      {"ClientExits", "ForwardMail", "mail", {u"Bob", u"look", u"-1"}, O::ClientGone,
       F::Exits},
      {"Done", "FindMailComposer", "mail-two-composers", {}, O::Done},
      {"NoneIsAnAnswer", "FindMailComposer", "mail", {}, O::Done},
      {"Done", "FindOpenMail", "mail", {}, O::Done},
      {"NoneIsAnAnswer", "FindOpenMail", "default", {}, O::Done},
      {"Done", "CloseMailWindows", "mail", {}, O::Done},
      {"NoneLeftIsDone", "CloseMailWindows", "default", {}, O::Done},
      {"Done", "CountMailErrors", "mail-beside-member", {}, O::Done},
      {"NoErrorWindowIsZero", "CountMailErrors", "mail", {}, O::Done},
      {"Done", "GetMailErrorName", "mail-beside-member", {u"1"}, O::Done},
      {"PastTheLastName", "GetMailErrorName", "mail-beside-member", {u"2"}, O::NotFound},
      {"BeforeTheFirstName", "GetMailErrorName", "mail-beside-member", {u"0"}, O::NotFound},
      {"NoErrorWindow", "GetMailErrorName", "mail", {u"1"}, O::NotFound},
      {"Listed", "CheckScreenNameByMail", "mail", {u"Nobody  Here"}, O::Done},
      {"NotListed", "CheckScreenNameByMail", "mail", {u"Bob"}, O::Done},
      {"EmptyNameIsNoMember", "CheckScreenNameByMail", "mail", {u"  "}, O::Done},
      {"RecipientsStall", "CheckScreenNameByMail", "mail", {u"Bob"}, O::NotWritten,
       F::StallAtWrite, 1},
      {"ClientExits", "CheckScreenNameByMail", "mail", {u"Bob"}, O::ClientGone, F::Exits},

      // Mailboxes.
      {"Done", "FindMailbox", "mailbox", {}, O::Done},
      {"NoneIsAnAnswer", "FindMailbox", "default", {}, O::Done},
      {"Done", "CountMailboxPage1", "mailbox", {}, O::Done},
      {"NoMailboxIsZero", "CountMailboxPage1", "default", {}, O::Done},
      {"ClientStalls", "CountMailboxPage1", "mailbox", {}, O::TimedOut, F::Stalls},
      {"Done", "CountMailboxPage2", "mailbox", {}, O::Done},
      {"Done", "CountMailboxPage3", "mailbox", {}, O::Done},
      {"NoMailboxIsZero", "CountMailboxPage3", "default", {}, O::Done},
      {"Done", "ListMailboxPage1", "mailbox", {}, O::Done},
      {"NoMailbox", "ListMailboxPage1", "default", {}, O::NotFound},
      {"ClientExits", "ListMailboxPage1", "mailbox", {}, O::ClientGone, F::Exits},
      {"Done", "ListMailboxPage2", "mailbox", {}, O::Done},
      {"NoMailbox", "ListMailboxPage2", "default", {}, O::NotFound},
      {"Done", "ListMailboxPage3", "mailbox", {}, O::Done},
      {"NoMailbox", "ListMailboxPage3", "default", {}, O::NotFound},
      {"Done", "GetMailboxItemSecondField", "mailbox", {u"0"}, O::Done},
      {"IndexPastTheList", "GetMailboxItemSecondField", "mailbox", {u"99"}, O::NotFound},
      {"NegativeIndex", "GetMailboxItemSecondField", "mailbox", {u"-1"}, O::NotFound},
      {"NoMailbox", "GetMailboxItemSecondField", "default", {u"0"}, O::NotFound},
      {"Done", "GetMailboxItemTail", "mailbox", {u"0"}, O::Done},
      {"IndexPastTheList", "GetMailboxItemTail", "mailbox", {u"99"}, O::NotFound},
      {"NoMailbox", "GetMailboxItemTail", "default", {u"0"}, O::NotFound},
      {"Done", "OpenMailboxPage1Item", "mailbox", {u"0"}, O::Done},
      {"IndexPastTheList", "OpenMailboxPage1Item", "mailbox", {u"99"}, O::NotFound},
      {"NoMailbox", "OpenMailboxPage1Item", "default", {u"0"}, O::NotFound},
      {"Done", "OpenMailboxPage2Item", "mailbox", {u"1"}, O::Done},
      {"IndexPastTheList", "OpenMailboxPage2Item", "mailbox", {u"2"}, O::NotFound},
      {"Done", "OpenMailboxPage3Item", "mailbox", {u"0"}, O::Done},
      {"NoMailbox", "OpenMailboxPage3Item", "default", {u"0"}, O::NotFound},
      {"Done", "RemoveMailboxItem", "mailbox", {u"0"}, O::Done},
      {"IndexPastTheList", "RemoveMailboxItem", "mailbox", {u"7"}, O::NotFound},
      {"NoMailbox", "RemoveMailboxItem", "default", {u"0"}, O::NotFound},
      {"ClientExits", "RemoveMailboxItem", "mailbox", {u"0"}, O::ClientGone, F::Exits},
      {"Done", "RemoveMailboxItemsMatching", "mailbox", {u"bob"}, O::Done},
      {"NoneMatchingIsDone", "RemoveMailboxItemsMatching", "mailbox", {u"nobody"}, O::Done},
      {"NoMailbox", "RemoveMailboxItemsMatching", "default", {u"bob"}, O::NotFound},
      {"Done", "RemoveMailboxItemsNotMatching", "mailbox", {u"bob"}, O::Done},
      {"NoMailbox", "RemoveMailboxItemsNotMatching", "default", {u"bob"}, O::NotFound},
      {"Done", "RemoveMailboxDuplicates", "mailbox", {u"-1"}, O::Done},
      {"NoMailbox", "RemoveMailboxDuplicates", "default", {u"-1"}, O::NotFound},
      {"Done", "CountSavedMail", "mailbox", {}, O::Done},
      {"NoWindowIsZero", "CountSavedMail", "default", {}, O::Done},
      {"Done", "ListSavedMail", "mailbox", {}, O::Done},
      {"NoWindow", "ListSavedMail", "default", {}, O::NotFound},
      {"Done", "GetSavedMailSecondField", "mailbox", {u"1"}, O::Done},
      {"IndexPastTheList", "GetSavedMailSecondField", "mailbox", {u"5"}, O::NotFound},
      {"NoWindow", "GetSavedMailSecondField", "default", {u"1"}, O::NotFound},
      {"Done", "GetSavedMailTail", "mailbox", {u"1"}, O::Done},
      {"NoWindow", "GetSavedMailTail", "default", {u"1"}, O::NotFound},
      {"Done", "OpenSavedMailItem", "mailbox", {u"0"}, O::Done},
      {"IndexPastTheList", "OpenSavedMailItem", "mailbox", {u"5"}, O::NotFound},
      {"NoWindow", "OpenSavedMailItem", "default", {u"0"}, O::NotFound},
      {"Done", "RemoveSavedMailItem", "mailbox", {u"0"}, O::Done},
      {"IndexPastTheList", "RemoveSavedMailItem", "mailbox", {u"5"}, O::NotFound},
      {"NoWindow", "RemoveSavedMailItem", "default", {u"0"}, O::NotFound},
      {"Done", "RemoveSavedMailDuplicates", "mailbox", {u"-1"}, O::Done},
      {"NoWindow", "RemoveSavedMailDuplicates", "default", {u"-1"}, O::NotFound},

      // Client navigation.
      {"Done", "GotoKeyword", "default", {u"news"}, O::Done},
      {"KeywordStalls", "GotoKeyword", "default", {u"news"}, O::NotWritten, F::StallAtWrite},
      {"KeywordBoxGoes", "GotoKeyword", "default", {u"news"}, O::NotWritten,
       F::BoxGoesAtWrite},
      {"ClientExits", "GotoKeyword", "default", {u"news"}, O::ClientGone, F::Exits},
      {"Done", "GotoLink2", "default", {u"Lobby"}, O::Done},
      {"LinkStalls", "GotoLink2", "default", {u"Lobby"}, O::NotWritten, F::StallAtWrite},
      {"Done", "GotoLink61", "default", {u"Lobby"}, O::Done},
      {"Done", "GotoLink21", "default", {u"Lobby"}, O::Done},
      {"Done", "RunMenuItemByPosition", "default", {u"2", u"1"}, O::Done},
      {"ClientStalls", "RunMenuItemByPosition", "default", {u"2", u"1"}, O::TimedOut,
       F::Stalls},
      {"Done", "RunMenuItemByText", "default", {u"tile"}, O::Done},
      {"NoSuchItem", "RunMenuItemByText", "default", {u"no such item"}, O::NotFound},
      {"Done", "ChooseToolbarPopupItem", "default", {u"3", u"40,40"}, O::Done},
      {"ClientStalls", "ChooseToolbarPopupItem", "default", {u"3", u"40,40"}, O::TimedOut,
       F::Stalls},
      {"ClientExits", "ChooseToolbarPopupItem", "default", {u"3", u"40,40"}, O::ClientGone,
       F::Exits},
      {"Done", "PickIcon3MenuItem2", "default", {}, O::Done},
      {"Done", "PickIcon3MenuItem4", "default", {}, O::Done},
      {"Done", "PickIcon3MenuItem5", "default", {}, O::Done},
      {"Done", "PickIcon3MenuLastSubitem", "default", {}, O::Done},
      {"Done", "GetMemberProfile", "default", {u"Jo Smith"}, O::Done},
      {"NoProfile", "GetMemberProfile", "default", {u"Nobody"}, O::ClientSaidNo},
      {"NameStalls", "GetMemberProfile", "default", {u"Jo Smith"}, O::NotWritten,
       F::StallAtWrite},
      {"ClientExits", "GetMemberProfile", "default", {u"Jo Smith"}, O::ClientGone, F::Exits},
      {"Done", "SetMailPreferences", "default", {}, O::Done},
      {"CheckBoxStalls", "SetMailPreferences", "default", {}, O::NotWritten,
       F::StallAtWrite, 2},
      {"ClientExits", "SetMailPreferences", "default", {}, O::ClientGone, F::Exits},
      {"Done", "CheckParentalControls", "default", {}, O::Done},
      {"OtherHeadingIsAnAnswer", "CheckParentalControls", "parental-other-capitals", {},
       O::Done},
      {"LinkStalls", "CheckParentalControls", "default", {}, O::NotWritten, F::StallAtWrite},
      // Files: "@/" names the test's own folder, which holds "exists.txt"
      // (two lines), "settings.ini" and a file for each attribute.
      {"Done", "WriteSetting", "no-client", {u"s", u"k", u"v", u"@/settings.ini"}, O::Done},
      {"NoFolder", "WriteSetting", "no-client", {u"s", u"k", u"v", u"@/none/x.ini"},
       O::FileError},
      {"Done", "ReadSetting", "no-client", {u"s", u"k", u"@/settings.ini"}, O::Done},
      {"NoFileIsAnAnswer", "ReadSetting", "no-client", {u"s", u"k", u"@/missing.ini"},
       O::Done},
      {"Done", "SaveTextBox", "no-client", {u"text", u"@/box.txt"}, O::Done},
      {"NoFolder", "SaveTextBox", "no-client", {u"text", u"@/none/box.txt"}, O::FileError},
      {"Done", "LoadTextBox", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "LoadTextBox", "no-client", {u"@/missing.txt"}, O::FileError},
      {"Done", "SaveList", "no-client", {u"@/list.txt", u"a"}, O::Done},
      {"NoFolder", "SaveList", "no-client", {u"@/none/list.txt", u"a"}, O::FileError},
      {"Done", "SaveCombo", "no-client", {u"@/combo.txt", u"a"}, O::Done},
      {"NoFolder", "SaveCombo", "no-client", {u"@/none/combo.txt", u"a"}, O::FileError},
      {"Done", "LoadList", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "LoadList", "no-client", {u"@/missing.txt"}, O::FileError},
      {"Done", "LoadCombo", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "LoadCombo", "no-client", {u"@/missing.txt"}, O::FileError},
      {"Done", "SaveListPair", "no-client", {u"@/pair.txt", u"a", u"b"}, O::Done},
      {"NoFolder", "SaveListPair", "no-client", {u"@/none/pair.txt", u"a", u"b"},
       O::FileError},
      {"Done", "LoadListPair", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "LoadListPair", "no-client", {u"@/missing.txt"}, O::FileError},
      {"Done", "JoinListInParentheses", "no-client", {u"a"}, O::Done},
      {"Done", "FileExists", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFileIsAnAnswer", "FileExists", "no-client", {u"@/missing.txt"}, O::Done},
      {"Done", "ReadFileAttributes", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "ReadFileAttributes", "no-client", {u"@/missing.txt"}, O::NotFound},
      {"Done", "HideFile", "no-client", {u"@/hide.txt"}, O::Done},
      {"NoFile", "HideFile", "no-client", {u"@/missing.txt"}, O::NotFound},
      {"Done", "MakeFileReadOnly", "no-client", {u"@/read-only.txt"}, O::Done},
      {"NoFile", "MakeFileReadOnly", "no-client", {u"@/missing.txt"}, O::NotFound},
      {"Done", "MakeFileNormal", "no-client", {u"@/normal.txt"}, O::Done},
      {"NoFile", "MakeFileNormal", "no-client", {u"@/missing.txt"}, O::NotFound},
      {"Done", "PlaySoundFile", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "PlaySoundFile", "no-client", {u"@/missing.wav"}, O::NotFound},
      {"Done", "PlayMedia", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "PlayMedia", "no-client", {u"@/missing.wav"}, O::NotFound},
      {"Done", "StopMedia", "no-client", {u"@/exists.txt"}, O::Done},
      {"NoFile", "StopMedia", "no-client", {u"@/missing.wav"}, O::NotFound},
  };
  return rows;
}

// The explicit rows; a row without a client for every operation that needs
// one; and a row for every text operation, which only transforms a text.
std::vector<Row> AllRows() {
  std::vector<Row> rows = ExplicitRows();
  for (const frontend::Operation& op : frontend::Library().operations) {
    if (op.invoke == nullptr) continue;
    if (op.needs == frontend::Needs::Client) {
      std::vector<std::u16string> args;
      for (const Row& row : ExplicitRows()) {
        if (row.operation == std::string(op.name)) {
          args = row.args;
          break;
        }
      }
      rows.push_back({"NoClient", op.name, "no-client", args, Outcome::NoClient});
    } else if (std::string(op.area) == "text") {
      std::vector<std::u16string> args(op.params.size(), u"Ab/c|d\r\ne");
      for (std::size_t i = 0; i < op.params.size(); ++i) {
        if (frontend::IsNumber(op.params[i].kind)) args[i] = u"1";
      }
      rows.push_back({"Done", op.name, "no-client", args, Outcome::Done});
    }
  }
  return rows;
}

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.operation << "_" << row.label;
}

class Outcomes : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    desktop_ = practice::BeginSimulatedDesktop();
    tolvenar::SetWaitLimit(kLimitMs);
  }
  void TearDown() override {
    win::sim::BeforeRecordedCall(0, {});
    win::sim::StopCallRecord();
    tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
    desktop_.Stop();
  }
  practice::SimulatedDesktop desktop_;
};

TEST_P(Outcomes, OfTheRow) {
  const Row& row = GetParam();
  const frontend::Operation* op = frontend::Library().Find(
      std::u16string(row.operation, row.operation + std::char_traits<char>::length(row.operation)));
  ASSERT_NE(op, nullptr) << row.operation;
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named(row.scenario, scenario)) << row.scenario;
  desktop_.Start(scenario);
  frontend::Boxes boxes;
  std::vector<frontend::Slot> slots = Slots(*op, row.args);
  win::sim::StartCallRecord();
  ArmFault(row, desktop_.client);
  boxes.Run(*op, slots);
  EXPECT_EQ(tolvenar::OutcomeName(tolvenar::LastOutcome()),
            std::string(tolvenar::OutcomeName(row.expected)))
      << "reason: " << tolvenar::LastOutcomeReason();
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return std::string(info.param.operation) + "_" + info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Library, Outcomes, ::testing::ValuesIn(AllRows()), RowName);

// Every operation that acts on the client has a row where it is done and
// one where what it acts on is not there or there is no client; a text
// operation is done.
TEST(OutcomeRows, CoverEveryOperationOfTheTable) {
  std::set<std::string> done;
  for (const Row& row : AllRows()) {
    if (row.expected == Outcome::Done) done.insert(row.operation);
  }
  for (const frontend::Operation& op : frontend::Library().operations) {
    if (op.invoke == nullptr) continue;
    EXPECT_TRUE(done.count(op.name) == 1) << op.name << " has no row where it is done";
  }
}

// The client's notice is the reason it said no.
TEST(OutcomeReasons, AreTheClientsNotice) {
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  practice::Scenario scenario;
  practice::Scenario::Named("im", scenario);
  desktop.Start(scenario);
  frontend::Boxes boxes;
  const frontend::Operation* op = frontend::Library().Find(u"SendIm");
  ASSERT_NE(op, nullptr);
  std::vector<frontend::Slot> slots = Slots(*op, {u"Ghost", u"boo"});
  boxes.Run(*op, slots);
  EXPECT_EQ(tolvenar::LastOutcome(), Outcome::ClientSaidNo);
  EXPECT_NE(tolvenar::LastOutcomeReason().find("Ghost"), std::string::npos)
      << tolvenar::LastOutcomeReason();
  desktop.Stop();
}

}  // namespace
