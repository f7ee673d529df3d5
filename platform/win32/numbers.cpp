// A compile-time check that every number in platform/win.h is the one the
// Windows headers publish. The values are captured before <windows.h> turns
// the same names into its macros.
//
// Left out: the handle-valued ones (HWND_TOP, HWND_TOPMOST, HWND_NOTOPMOST,
// IDC_ARROW, IDI_APPLICATION, INVALID_HANDLE_VALUE), which the headers
// define as pointers, and QS_ALLINPUT, whose value there grows with the
// Windows version targeted (ours is the one every version accepts).
#include "platform/win.h"

// Proves at compile time that the constants in namespace win equal the native ones, and leaves
// nothing to run. One list of names is expanded twice: first into ours_ constants, then, with the
// native headers in, into one static_assert per name. The capture has to stay above those
// includes, because afterwards a name such as WM_PAINT is replaced by its number and win::WM_PAINT
// no longer parses. An entry added to the list gets both steps, so it must exist on both sides as
// an arithmetic value.
#define TOLVENAR_WIN_NUMBERS(X) \
  X(WM_NULL) \
  X(WM_CREATE) \
  X(WM_DESTROY) \
  X(WM_MOVE) \
  X(WM_SIZE) \
  X(WM_ACTIVATE) \
  X(WM_SETFOCUS) \
  X(WM_KILLFOCUS) \
  X(WM_SETTEXT) \
  X(WM_GETTEXT) \
  X(WM_GETTEXTLENGTH) \
  X(WM_PAINT) \
  X(WM_CLOSE) \
  X(WM_QUIT) \
  X(WM_ERASEBKGND) \
  X(WM_SHOWWINDOW) \
  X(WM_SETCURSOR) \
  X(WM_WINDOWPOSCHANGED) \
  X(WM_NCCREATE) \
  X(WM_NCDESTROY) \
  X(WM_KEYDOWN) \
  X(WM_KEYUP) \
  X(WM_CHAR) \
  X(WM_COMMAND) \
  X(WM_SYSCOMMAND) \
  X(WM_TIMER) \
  X(WM_CTLCOLOREDIT) \
  X(WM_CTLCOLORLISTBOX) \
  X(WM_CTLCOLORSTATIC) \
  X(WM_MOUSEMOVE) \
  X(WM_LBUTTONDOWN) \
  X(WM_LBUTTONUP) \
  X(WM_LBUTTONDBLCLK) \
  X(WM_RBUTTONDOWN) \
  X(WM_RBUTTONUP) \
  X(WM_CAPTURECHANGED) \
  X(WM_USER) \
  X(LB_ADDSTRING) \
  X(LB_INSERTSTRING) \
  X(LB_DELETESTRING) \
  X(LB_RESETCONTENT) \
  X(LB_SETSEL) \
  X(LB_SETCURSEL) \
  X(LB_GETSEL) \
  X(LB_GETCURSEL) \
  X(LB_GETTEXT) \
  X(LB_GETTEXTLEN) \
  X(LB_GETCOUNT) \
  X(LB_GETITEMDATA) \
  X(LB_SETITEMDATA) \
  X(LB_ERR) \
  X(CB_GETEDITSEL) \
  X(CB_ADDSTRING) \
  X(CB_DELETESTRING) \
  X(CB_GETCOUNT) \
  X(CB_GETCURSEL) \
  X(CB_GETLBTEXT) \
  X(CB_GETLBTEXTLEN) \
  X(CB_INSERTSTRING) \
  X(CB_RESETCONTENT) \
  X(CB_SETCURSEL) \
  X(CB_ERR) \
  X(BM_GETCHECK) \
  X(BM_SETCHECK) \
  X(BM_CLICK) \
  X(EM_SETSEL) \
  X(EM_REPLACESEL) \
  X(VK_RETURN) \
  X(VK_ESCAPE) \
  X(VK_HOME) \
  X(VK_END) \
  X(VK_SPACE) \
  X(VK_LEFT) \
  X(VK_UP) \
  X(VK_RIGHT) \
  X(VK_DOWN) \
  X(SC_MOVE) \
  X(SC_CLOSE) \
  X(HTCAPTION) \
  X(WS_OVERLAPPED) \
  X(WS_POPUP) \
  X(WS_CHILD) \
  X(WS_VISIBLE) \
  X(WS_DISABLED) \
  X(WS_CLIPSIBLINGS) \
  X(WS_CLIPCHILDREN) \
  X(WS_CAPTION) \
  X(WS_BORDER) \
  X(WS_VSCROLL) \
  X(WS_HSCROLL) \
  X(WS_SYSMENU) \
  X(WS_THICKFRAME) \
  X(WS_TABSTOP) \
  X(WS_MINIMIZEBOX) \
  X(WS_MAXIMIZEBOX) \
  X(WS_OVERLAPPEDWINDOW) \
  X(WS_EX_TOPMOST) \
  X(WS_EX_CLIENTEDGE) \
  X(ES_MULTILINE) \
  X(ES_AUTOVSCROLL) \
  X(ES_AUTOHSCROLL) \
  X(ES_READONLY) \
  X(ES_WANTRETURN) \
  X(LBS_NOTIFY) \
  X(LBS_SORT) \
  X(LBS_NOINTEGRALHEIGHT) \
  X(CBS_DROPDOWN) \
  X(BS_PUSHBUTTON) \
  X(BS_AUTOCHECKBOX) \
  X(SS_LEFT) \
  X(CS_VREDRAW) \
  X(CS_HREDRAW) \
  X(CS_DBLCLKS) \
  X(SW_HIDE) \
  X(SW_SHOWNORMAL) \
  X(SW_SHOW) \
  X(SWP_NOSIZE) \
  X(SWP_NOMOVE) \
  X(SWP_NOZORDER) \
  X(SWP_NOACTIVATE) \
  X(SM_CXSCREEN) \
  X(SM_CYSCREEN) \
  X(GWLP_WNDPROC) \
  X(GWLP_USERDATA) \
  X(GWL_STYLE) \
  X(GWL_EXSTYLE) \
  X(PM_NOREMOVE) \
  X(PM_REMOVE) \
  X(WAIT_OBJECT_0) \
  X(WAIT_TIMEOUT) \
  X(WAIT_ABANDONED) \
  X(WAIT_FAILED) \
  X(INFINITE) \
  X(COLOR_WINDOW) \
  X(COLOR_BTNFACE) \
  X(TRANSPARENT) \
  X(OPAQUE) \
  X(DT_LEFT) \
  X(DT_SINGLELINE) \
  X(DT_NOPREFIX) \
  X(CP_ACP) \
  X(WC_NO_BEST_FIT_CHARS) \
  X(FILE_ATTRIBUTE_READONLY) \
  X(FILE_ATTRIBUTE_HIDDEN) \
  X(FILE_ATTRIBUTE_SYSTEM) \
  X(FILE_ATTRIBUTE_DIRECTORY) \
  X(FILE_ATTRIBUTE_ARCHIVE) \
  X(FILE_ATTRIBUTE_NORMAL) \
  X(INVALID_FILE_ATTRIBUTES) \
  X(MF_STRING) \
  X(MF_POPUP) \
  X(MF_SEPARATOR) \
  X(MF_GRAYED) \
  X(MF_DISABLED) \
  X(WM_INITMENUPOPUP) \
  X(WM_MENUSELECT) \
  X(WM_ENTERMENULOOP) \
  X(WM_EXITMENULOOP) \
  X(MF_BYCOMMAND) \
  X(MF_BYPOSITION) \
  X(SND_ASYNC) \
  X(SND_NODEFAULT)

namespace {
#define TOLVENAR_CAPTURE(name) constexpr auto ours_##name = win::name;
TOLVENAR_WIN_NUMBERS(TOLVENAR_CAPTURE)
TOLVENAR_CAPTURE(QS_ALLINPUT)
#undef TOLVENAR_CAPTURE
}  // namespace

#include "platform/win32/internal/native.h"

#include <mmsystem.h>

#define TOLVENAR_CHECK(name) \
  static_assert( \
      static_cast<long long>(ours_##name) == static_cast<long long>(name), \
      #name " differs from the Windows headers");
TOLVENAR_WIN_NUMBERS(TOLVENAR_CHECK)
#undef TOLVENAR_CHECK

static_assert(ours_QS_ALLINPUT == (QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON |
                                   QS_POSTMESSAGE | QS_TIMER | QS_PAINT |
                                   QS_SENDMESSAGE | QS_HOTKEY | QS_RAWINPUT),
              "QS_ALLINPUT should be the Windows XP set");
