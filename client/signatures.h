// What the library's locators recognise the client's windows by: each
// signature is a list of named tests, tried in order, that a candidate
// must all pass. The locators take the first candidate that passes, and
// `tolvenar why` tells each candidate's first failed test from the same
// lists, so the explanation cannot drift from what the locator does.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win.h"

namespace tolvenar::signatures {

struct Test {
  // What a window that fails the test lacks or has, as a user reads it:
  // "no RICHCNTL child".
  const char* failure;
  bool (*passes)(win::Hwnd window);
};

struct Signature {
  const char* locator;  // the operation that takes the window: "FindChatRoom"
  // The window it takes, after "takes ": "the first AOL Child ... that ...".
  const char* takes;
  std::vector<Test> tests;
  // Its candidates are the client's top-level windows (its dialogs and
  // modal windows) instead of its client windows.
  bool topLevel = false;
};

// The candidates of every signature here are the client windows ("AOL
// Child" under the MDI client), in child order.
const Signature& ChatRoom();
const Signature& MemberWindow();
const Signature& ImWindow();
const Signature& Composer();
const Signature& OpenMail();
const Signature& Mailbox();
const Signature& Welcome();

// Every signature above, in the order `why` lists them.
const std::vector<const Signature*>& All();

// The windows that operations open with a click of their own and then
// take: of the client windows that came after the click, the first that
// passes (of the client's top-level windows where `topLevel` says so).
// One open before the click is the member's and never taken.
// Their `locator` is the operation's name; an operation that opens two
// windows has two.
const Signature& MemberWindowOpened();    // ClickMemberCheckbox
const Signature& ImSendWindow();          // SendIm
const Signature& ImAvailabilityWindow();  // CheckImAvailable
const Signature& ImAvailabilityAnswer();  // CheckImAvailable, its answer
const Signature& NewMail();               // SendMail
const Signature& ForwardComposer();       // ForwardMail
const Signature& ProfileRequest();        // GetMemberProfile, from the menu
const Signature& Profile();               // GetMemberProfile, from the request
const Signature& PreferencesWindow();     // SetMailPreferences
const Signature& MailPreferences();       // SetMailPreferences, from there
const Signature& ParentalControls();      // CheckParentalControls
// A composer whose fields are all there, as SendMail and ForwardMail wait
// for it: the tests the last two composers add to their own.
const Signature& ComposerFields();
// Every signature of an opened window, in the order `why` lists them.
const std::vector<const Signature*>& AllOpened();

// The index of the first test the window fails; tests.size() when it
// passes them all.
std::size_t FirstFailed(const Signature& signature, win::Hwnd window);
bool Matches(const Signature& signature, win::Hwnd window);

}  // namespace tolvenar::signatures
