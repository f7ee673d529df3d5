// The client's windows as the library knows them: the names of their
// classes and captions, the frame and its MDI client, the toolbar and its
// icons, signature walks, and which window a call's own click opened.
//
// Every search under a parent of 0 finds nothing: a window that is not
// there has no children, and the window system would otherwise take 0 for
// the desktop and search every program's top-level windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace tolvenar::window_model {

// Class names. The window system matches them regardless of case.
namespace classes {
constexpr char kFrame[] = "AOL Frame25";
constexpr char kMdiClient[] = "MDIClient";
constexpr char kChild[] = "AOL Child";
constexpr char kToolbar[] = "AOL Toolbar";
constexpr char kToolbarIcons[] = "_AOL_Toolbar";
constexpr char kIcon[] = "_AOL_Icon";
constexpr char kRichText[] = "RICHCNTL";
constexpr char kListbox[] = "_AOL_Listbox";
constexpr char kTree[] = "_AOL_Tree";
constexpr char kCheckbox[] = "_AOL_Checkbox";
constexpr char kEdit[] = "_AOL_Edit";
constexpr char kStatic[] = "_AOL_Static";
constexpr char kGlyph[] = "_AOL_Glyph";
constexpr char kCombobox[] = "_AOL_Combobox";
constexpr char kFontCombo[] = "_AOL_FontCombo";
constexpr char kView[] = "_AOL_View";
constexpr char kTabControl[] = "_AOL_TabControl";
constexpr char kTabPage[] = "_AOL_TabPage";
constexpr char kModal[] = "_AOL_Modal";
// The system's own classes the client uses.
constexpr char kDialog[] = "#32770";
constexpr char kPopupMenu[] = "#32768";
constexpr char kButton[] = "Button";
constexpr char kSystemStatic[] = "Static";
constexpr char kSystemEdit[] = "Edit";
}  // namespace classes

// Captions, whole.
namespace captions {
constexpr char kMessageDialog[] = "America Online";
constexpr char kOk[] = "OK";
constexpr char kNo[] = "&No";
constexpr char kWriteMail[] = "Write Mail";
constexpr char kSendNow[] = "Send Now";  // the composer's label
constexpr char kMailError[] = "Error";
constexpr char kSavedMail[] = "Incoming/Saved Mail";
constexpr char kSendIm[] = "Send Instant Message";
constexpr char kProfileRequest[] = "Get a Member's Profile";
constexpr char kProfile[] = "Member Profile";
constexpr char kPreferences[] = "Preferences";
constexpr char kMailPreferences[] = "Mail Preferences";
constexpr char kParentalControls[] = "Parental Controls";
// What a caption begins with or holds, read as the library reads captions.
constexpr char16_t kWelcomePrefix[] = u"Welcome, ";  // + screen name + "!"
constexpr char16_t kImPhrase[] = u"Instant Message";
// The section labels of the preferences window, in order.
constexpr const char* kPreferenceSections[] = {"General", "Mail", "Font", "Marketing"};
}  // namespace captions

using Test = std::function<bool(win::Hwnd)>;

// The client's frame, its MDI client, the toolbar's icon bar and its n-th
// (1-based) icon; 0 where the client has none. Of several top-level
// windows with the frame's class, the frame is the first that has an MDI
// client; without one there is no frame (and the call is marked NoClient).
win::Hwnd Frame();
// For what only reads the windows (the tree inspector): the client's
// frame, or without one the first top-level window with the frame's class,
// which may be a client that is still starting or another program's.
win::Hwnd FrameToRead();
win::Hwnd MdiClient();
win::Hwnd ToolbarIcons();
win::Hwnd ToolbarIcon(int n);

// The process of the client's frame; 0 without a client.
win::Dword ClientProcess();
// Whether a (top-level) window belongs to the client's process: the
// client's dialogs, notices and menus are its own, never another
// program's with the same class and caption. False for 0 and without a
// client.
bool OfClientProcess(win::Hwnd window);
bool OfClientProcess(win::Hwnd window, win::Dword clientProcess);

// The first direct child of `parent` of a class (and, unless null, with
// exactly this caption) that passes `test`, in child order; 0 if none.
win::Hwnd FirstChild(win::Hwnd parent, const char* className, const char* caption,
                     const Test& test = {});
// Every direct child of a class, with exactly this caption unless null.
std::vector<win::Hwnd> Children(win::Hwnd parent, const char* className,
                                const char* caption = nullptr);
// The first client window ("AOL Child" under the MDI client) that passes.
win::Hwnd FirstClientWindow(const Test& test);
// The first client window with exactly this caption.
win::Hwnd ClientWindowCaptioned(const char* caption);
// Whether the window is (still) one of the client's windows.
bool IsClientWindow(win::Hwnd window);
// Whether a client window is an instant message window: the send window,
// or a conversation, whose caption has "Instant Message" within its first
// three characters.
bool IsImWindow(win::Hwnd window);
// The client's message dialog ("#32770" "America Online", of the client's
// process), and a button of it by caption (the first button when null); 0
// without a dialog.
win::Hwnd MessageDialog();
win::Hwnd DialogButton(win::Hwnd dialog, const char* caption);

// The window a call is to act on, as its lookup found it; when that found
// none, the call is marked not found (what it acts on is not there). The
// public locators, whose "none" is an answer, do not go through it.
win::Hwnd ToActOn(win::Hwnd found);
// A notice's texts (its labels and views, read by caption), joined by a
// space; empty for window 0.
std::u16string NoticeText(win::Hwnd notice);
// Of the notices that came after a call's click, the first whose text
// `namesTheMember` (the member the call is about), else the first: the
// client's notice about that member goes before another one, but as the
// client's wording is not known, a notice that names nobody may be its
// answer too. 0 when there is none.
win::Hwnd NoticeAbout(const std::vector<win::Hwnd>& notices,
                      const std::function<bool(const std::u16string&)>& namesTheMember);
// The client answered the call with a notice of its own (a message dialog,
// its mail error window) in place of what the call asked for: the call is
// marked so, with the notice's texts (its labels and views) as the reason.
void MarkClientSaidNo(win::Hwnd notice);

// The windows of one kind that were open before a call's click. A window
// open then is the member's: the call writes into, clicks, sends or closes
// only a window of the kind that came after.
class OpenBefore {
 public:
  // Client windows with this caption (any "AOL Child" when null).
  static OpenBefore ClientWindows(const char* caption = nullptr);
  // Top-level windows of a class, with this caption unless null, of the
  // client's process.
  static OpenBefore TopLevel(const char* className, const char* caption = nullptr);

  // The first window of the kind, in child order, that was not open when
  // this was taken and passes `test`; 0 if none.
  win::Hwnd FirstNew(const Test& test = {}) const;
  // Every window of the kind open now that was not open then.
  std::vector<win::Hwnd> AllNew() const;
  bool WasOpen(win::Hwnd window) const;

 private:
  OpenBefore(bool topLevel, win::Hwnd parent, const char* className, const char* caption);
  std::vector<win::Hwnd> Current() const;

  bool topLevel_;
  win::Hwnd parent_;
  const char* className_;
  const char* caption_;
  win::Dword clientProcess_;  // top-level only
  std::vector<win::Hwnd> open_;
};

}  // namespace tolvenar::window_model
