#include "client/signatures.h"

#include <iterator>
#include <string>

#include "client/calls.h"
#include "client/client.h"
#include "client/window_model.h"

namespace tolvenar::signatures {
namespace {

namespace classes = window_model::classes;
namespace captions = window_model::captions;

template <const char* className>
bool Has(win::Hwnd window) {
  return calls::Child(window, className) != 0;
}

template <const char* className>
bool HasNo(win::Hwnd window) {
  return calls::Child(window, className) == 0;
}

template <const char* className>
bool HasSecond(win::Hwnd window) {
  return calls::NthChild(window, className, 2) != 0;
}

bool HasNoSecondRichText(win::Hwnd window) { return !HasSecond<classes::kRichText>(window); }

// A chat room whose input has not come yet has one "RICHCNTL" too; its
// member list, icon and label tell it from a mail.
bool HasNoChatRoomControls(win::Hwnd window) {
  return !(Has<classes::kListbox>(window) && Has<classes::kIcon>(window) &&
           Has<classes::kStatic>(window));
}

bool HasSendNowLabel(win::Hwnd window) {
  return window != 0 &&
         win::FindWindowExA(window, 0, classes::kStatic, captions::kSendNow) != 0;
}

// The phrase begins at the caption's first, second or third character.
bool HasImCaption(win::Hwnd window) {
  constexpr std::size_t kLastPhraseStart = 2;
  const std::size_t at = GetCaption(window).find(captions::kImPhrase);
  return at != std::u16string::npos && at <= kLastPhraseStart;
}

// The member's instant message send window or conversation: one
// "RICHCNTL" and no combo box, as an open mail, but never one.
bool IsNoImWindow(win::Hwnd window) { return !window_model::IsImWindow(window); }

bool HasWelcomeCaption(win::Hwnd window) {
  constexpr std::size_t length = std::size(captions::kWelcomePrefix) - 1;
  return GetCaption(window).compare(0, length, captions::kWelcomePrefix) == 0;
}

bool HasPageInFirstTabControl(win::Hwnd window) {
  return calls::Child(calls::Child(window, classes::kTabControl), classes::kTabPage) != 0;
}

}  // namespace

const Signature& ChatRoom() {
  static const Signature s{
      "FindChatRoom",
      "the first AOL Child under the MDIClient with a RICHCNTL, an _AOL_Listbox, an _AOL_Icon and an _AOL_Static",
      {{"no RICHCNTL child", Has<classes::kRichText>},
       {"no _AOL_Listbox child", Has<classes::kListbox>},
       {"no _AOL_Icon child", Has<classes::kIcon>},
       {"no _AOL_Static child", Has<classes::kStatic>}}};
  return s;
}

const Signature& MemberWindow() {
  static const Signature s{
      "FindMemberWindow",
      "the first AOL Child under the MDIClient with an _AOL_Checkbox, an _AOL_Static, an _AOL_Glyph and two "
      "_AOL_Icon",
      {{"no _AOL_Checkbox child", Has<classes::kCheckbox>},
       {"no _AOL_Static child", Has<classes::kStatic>},
       {"no _AOL_Glyph child", Has<classes::kGlyph>},
       {"no _AOL_Icon child", Has<classes::kIcon>},
       {"no second _AOL_Icon child", HasSecond<classes::kIcon>}}};
  return s;
}

const Signature& ImWindow() {
  static const Signature s{
      "FindImWindow",
      "the first AOL Child under the MDIClient whose caption holds 'Instant Message' from its first, second or "
      "third character",
      {{"caption does not hold 'Instant Message' from its first, second or third character",
        HasImCaption}}};
  return s;
}

const Signature& Composer() {
  static const Signature s{"FindMailComposer",
                           "the first AOL Child under the MDIClient with a direct _AOL_Static 'Send Now'",
                           {{"no direct _AOL_Static 'Send Now'", HasSendNowLabel}}};
  return s;
}

const Signature& OpenMail() {
  static const Signature s{
      "FindOpenMail",
      "the first AOL Child under the MDIClient with one RICHCNTL, no _AOL_Combobox, no _AOL_FontCombo, not a "
      "chat room's _AOL_Listbox, _AOL_Icon and _AOL_Static, and not an instant message window",
      {{"no RICHCNTL child", Has<classes::kRichText>},
       {"a second RICHCNTL child", HasNoSecondRichText},
       {"an _AOL_Combobox child", HasNo<classes::kCombobox>},
       {"an _AOL_FontCombo child", HasNo<classes::kFontCombo>},
       {"a chat room's _AOL_Listbox, _AOL_Icon and _AOL_Static", HasNoChatRoomControls},
       {"an instant message window's caption", IsNoImWindow}}};
  return s;
}

const Signature& Mailbox() {
  static const Signature s{
      "FindMailbox",
      "the first AOL Child under the MDIClient whose first _AOL_TabControl holds an _AOL_TabPage",
      {{"no _AOL_TabControl child", Has<classes::kTabControl>},
       {"no _AOL_TabPage in its first _AOL_TabControl", HasPageInFirstTabControl}}};
  return s;
}

const Signature& Welcome() {
  static const Signature s{"GetScreenName",
                           "the first AOL Child under the MDIClient whose caption starts with 'Welcome, '",
                           {{"caption does not start with 'Welcome, '", HasWelcomeCaption}}};
  return s;
}

const std::vector<const Signature*>& All() {
  static const std::vector<const Signature*> all = {
      &ChatRoom(), &Welcome(),  &ImWindow(),    &Composer(),
      &OpenMail(), &Mailbox(),  &MemberWindow()};
  return all;
}

std::size_t FirstFailed(const Signature& signature, win::Hwnd window) {
  for (std::size_t i = 0; i < signature.tests.size(); ++i) {
    if (!signature.tests[i].passes(window)) return i;
  }
  return signature.tests.size();
}

bool Matches(const Signature& signature, win::Hwnd window) {
  return FirstFailed(signature, window) == signature.tests.size();
}

}  // namespace tolvenar::signatures
