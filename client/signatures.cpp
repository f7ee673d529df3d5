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

template <const char* className, int n>
bool HasNth(win::Hwnd window) {
  return calls::NthChild(window, className, n) != 0;
}

// Exactly the caption, as the client windows of one caption are looked up.
template <const char* caption>
bool Captioned(win::Hwnd window) {
  const std::string wanted = caption;
  return GetCaption(window) == std::u16string(wanted.begin(), wanted.end());
}

// The n-th icon, where a chain that runs out is no help: an icon that is
// also one of the first few is the chain starting over.
template <int n, int distinctFrom>
bool HasDistinctNthIcon(win::Hwnd window) {
  const win::Hwnd nth = calls::NthChild(window, classes::kIcon, n);
  if (nth == 0) return false;
  for (int i = 1; i <= distinctFrom; ++i) {
    if (calls::NthChild(window, classes::kIcon, i) == nth) return false;
  }
  return true;
}

template <const char* className>
bool OfClass(win::Hwnd window) {
  char buffer[257] = {};
  win::GetClassNameA(window, buffer, sizeof buffer);
  std::string name = buffer, wanted = className;
  for (std::string* text : {&name, &wanted}) {
    for (char& c : *text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name == wanted;
}

// The client makes a dialog before its buttons, and a key sent to no
// button is lost.
bool HasOkButton(win::Hwnd dialog) {
  return window_model::DialogButton(dialog, captions::kOk) != 0;
}

bool HasPreferenceSections(win::Hwnd window) {
  for (const char* caption : captions::kPreferenceSections) {
    if (window_model::FirstChild(window, classes::kStatic, caption) == 0) return false;
  }
  return true;
}

std::vector<Test> Joined(std::vector<Test> first, const std::vector<Test>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

bool HasNoSecondRichText(win::Hwnd window) { return !HasSecond<classes::kRichText>(window); }

// A chat room whose input has not come yet has one "RICHCNTL" too; its
// member list, icon and label tell it from a mail.
bool HasNoChatRoomControls(win::Hwnd window) {
  return !(Has<classes::kListbox>(window) && Has<classes::kIcon>(window) &&
           Has<classes::kStatic>(window));
}

bool HasSendNowLabel(win::Hwnd window) {
  return window != 0 && win::FindWindowExA(window, 0, classes::kStatic, captions::kSendNow) != 0;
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
  static const Signature s{
      "FindMailComposer",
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
  static const Signature s{
      "GetScreenName",
      "the first AOL Child under the MDIClient whose caption starts with 'Welcome, '",
      {{"caption does not start with 'Welcome, '", HasWelcomeCaption}}};
  return s;
}

const Signature& MemberWindowOpened() {
  static const Signature s{
      "ClickMemberCheckbox",
      "the first AOL Child under the MDIClient that opens after its double-click on the member, "
      "with what FindMemberWindow looks for",
      MemberWindow().tests};
  return s;
}

const Signature& ImSendWindow() {
  static const Signature s{
      "SendIm",
      "the first AOL Child under the MDIClient that opens after its link, captioned 'Send "
      "Instant Message', with a RICHCNTL and a ninth _AOL_Icon",
      {{"caption is not 'Send Instant Message'", Captioned<captions::kSendIm>},
       {"no RICHCNTL child", Has<classes::kRichText>},
       {"no ninth _AOL_Icon child", HasNth<classes::kIcon, 9>}}};
  return s;
}

const Signature& ImAvailabilityWindow() {
  static const Signature s{
      "CheckImAvailable",
      "as its send window the first AOL Child under the MDIClient that opens after its link, "
      "captioned 'Send Instant Message', with a RICHCNTL and a tenth _AOL_Icon",
      {{"caption is not 'Send Instant Message'", Captioned<captions::kSendIm>},
       {"no RICHCNTL child", Has<classes::kRichText>},
       {"no tenth _AOL_Icon child", HasDistinctNthIcon<10, 3>}}};
  return s;
}

const Signature& ImAvailabilityAnswer() {
  static const Signature s{
      "CheckImAvailable",
      "as its answer the first #32770 'America Online' of the client's that opens after its "
      "click on the send window's tenth _AOL_Icon, with an OK button",
      {{"not a #32770 dialog", OfClass<classes::kDialog>},
       {"caption is not 'America Online'", Captioned<captions::kMessageDialog>},
       {"no OK button", HasOkButton}},
      true};
  return s;
}

const Signature& ComposerFields() {
  static const Signature s{
      "a composer",
      "a composer with three _AOL_Edit, a RICHCNTL, an _AOL_Combobox, an _AOL_FontCombo and a "
      "fourteenth _AOL_Icon",
      {{"no _AOL_Edit child", Has<classes::kEdit>},
       {"no second _AOL_Edit child", HasSecond<classes::kEdit>},
       {"no third _AOL_Edit child", HasNth<classes::kEdit, 3>},
       {"no RICHCNTL child", Has<classes::kRichText>},
       {"no _AOL_Combobox child", Has<classes::kCombobox>},
       {"no _AOL_FontCombo child", Has<classes::kFontCombo>},
       {"no fourteenth _AOL_Icon child", HasDistinctNthIcon<14, 2>}}};
  return s;
}

const Signature& NewMail() {
  static const Signature s{
      "SendMail",
      "the first AOL Child under the MDIClient that opens after its click on the toolbar's "
      "Write icon, captioned 'Write Mail', with three _AOL_Edit, a RICHCNTL, an _AOL_Combobox, "
      "an _AOL_FontCombo and a fourteenth _AOL_Icon",
      Joined({{"caption is not 'Write Mail'", Captioned<captions::kWriteMail>}},
             ComposerFields().tests)};
  return s;
}

const Signature& ForwardComposer() {
  static const Signature s{
      "ForwardMail",
      "the first AOL Child under the MDIClient that opens after its click on the open mail's "
      "Forward icon, with a direct _AOL_Static 'Send Now', three _AOL_Edit, a RICHCNTL, an "
      "_AOL_Combobox, an _AOL_FontCombo and a fourteenth _AOL_Icon",
      Joined(Composer().tests, ComposerFields().tests)};
  return s;
}

const Signature& ProfileRequest() {
  static const Signature s{
      "GetMemberProfile",
      "as its request window the first AOL Child under the MDIClient that opens after its "
      "menu choice, "
      "captioned 'Get a Member's Profile', with an _AOL_Edit and an _AOL_Icon",
      {{"caption is not 'Get a Member's Profile'", Captioned<captions::kProfileRequest>},
       {"no _AOL_Edit child", Has<classes::kEdit>},
       {"no _AOL_Icon child", Has<classes::kIcon>}}};
  return s;
}

const Signature& Profile() {
  static const Signature s{
      "GetMemberProfile",
      "as the profile the first AOL Child under the MDIClient that opens after its click on "
      "the request's icon, captioned 'Member Profile', with an _AOL_View",
      {{"caption is not 'Member Profile'", Captioned<captions::kProfile>},
       {"no _AOL_View child", Has<classes::kView>}}};
  return s;
}

const Signature& PreferencesWindow() {
  static const Signature s{
      "SetMailPreferences",
      "as its preferences window the first AOL Child under the MDIClient that opens after its "
      "menu choice, captioned 'Preferences', with the _AOL_Static labels General, Mail, Font "
      "and Marketing and a third _AOL_Icon (the mail icon it clicks next)",
      {{"caption is not 'Preferences'", Captioned<captions::kPreferences>},
       {"not every _AOL_Static label of General, Mail, Font and Marketing", HasPreferenceSections},
       {"no third _AOL_Icon child", HasNth<classes::kIcon, 3>}}};
  return s;
}

const Signature& MailPreferences() {
  static const Signature s{
      "SetMailPreferences",
      "as its mail preferences the first _AOL_Modal 'Mail Preferences' of the client's that "
      "opens after its click on the preferences window's third _AOL_Icon",
      {{"not an _AOL_Modal", OfClass<classes::kModal>},
       {"caption is not 'Mail Preferences'", Captioned<captions::kMailPreferences>}},
      true};
  return s;
}

const Signature& ParentalControls() {
  static const Signature s{
      "CheckParentalControls",
      "the first AOL Child under the MDIClient that opens after its link, captioned 'Parental "
      "Controls', with an _AOL_Icon",
      {{"caption is not 'Parental Controls'", Captioned<captions::kParentalControls>},
       {"no _AOL_Icon child", Has<classes::kIcon>}}};
  return s;
}

const std::vector<const Signature*>& AllOpened() {
  static const std::vector<const Signature*> all = {
      &MemberWindowOpened(),   &ImSendWindow(),    &ImAvailabilityWindow(),
      &ImAvailabilityAnswer(), &NewMail(),         &ForwardComposer(),
      &ProfileRequest(),       &Profile(),         &PreferencesWindow(),
      &MailPreferences(),      &ParentalControls()};
  return all;
}

const std::vector<const Signature*>& All() {
  static const std::vector<const Signature*> all = {
      &ChatRoom(), &Welcome(), &ImWindow(), &Composer(), &OpenMail(), &Mailbox(), &MemberWindow()};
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
