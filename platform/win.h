// The one seam between Tolvenar and the platform.
//
// Every window-system, process, profile, file and multimedia routine the
// system uses is reached through here, under its own Windows name. Two
// implementations exist: platform/win32 (forwards to user32/kernel32/winmm)
// and platform/sim (an in-process simulated desktop for Linux builds).
// Nothing above platform/ may know which one it runs on.
//
// Types are our own and sized as on 32-bit Windows where that matters:
// window, menu and process handles are 32-bit; WParam/LParam are pointer
// sized so that a buffer address can travel in lParam on either backend.
#pragma once

#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define WIN_CALLBACK __attribute__((stdcall))
#else
#define WIN_CALLBACK
#endif

namespace win {

using Hwnd = std::uint32_t;    // 0: none
using Hmenu = std::uint32_t;   // 0: none
using Handle = std::uint32_t;  // process, brush, DC, cursor, icon; 0: none
using Uint = std::uint32_t;
using Dword = std::uint32_t;
using Bool = std::int32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using ColorRef = std::uint32_t;  // 0x00BBGGRR

using WndProc = LResult(WIN_CALLBACK*)(Hwnd, Uint, WParam, LParam);
using TimerProc = void(WIN_CALLBACK*)(Hwnd, Uint, std::uintptr_t, Dword);
// A window-event hook's procedure: the hook, the event, the window, the
// object and child ids, the thread that raised it and the time it did.
using WinEventProc = void(WIN_CALLBACK*)(Handle, Dword, Hwnd, std::int32_t, std::int32_t, Dword,
                                         Dword);

constexpr ColorRef Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) |
         (static_cast<ColorRef>(b) << 16);
}

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

struct Msg {
  Hwnd hwnd = 0;
  Uint message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  Dword time = 0;
  Point pt;
};

// What RegisterClassA takes and GetClassInfoA gives back. hInstance is the
// calling module's on Windows and has no meaning in the simulation, so it
// is left out.
struct WndClass {
  Uint style = 0;
  WndProc wndProc = nullptr;
  std::int32_t classExtra = 0;
  std::int32_t windowExtra = 0;
  Handle icon = 0;
  Handle cursor = 0;
  Handle background = 0;  // a brush, or a system colour index + 1
  const char* className = nullptr;
};

// What GetGUIThreadInfo tells of a thread; caretRect is in the client
// coordinates of caret.
struct GuiThreadInfo {
  Dword flags = 0;
  Hwnd active = 0;
  Hwnd focus = 0;
  Hwnd capture = 0;
  Hwnd menuOwner = 0;
  Hwnd moveSize = 0;
  Hwnd caret = 0;
  Rect caretRect;
};

// The system's "MDIClient" class: what CreateWindowExA's last argument
// points to when one is made, and what WM_MDICREATE's lParam points to.
// Either backend takes them in this form.
struct ClientCreateStruct {
  Hmenu windowMenu = 0;  // the frame's menu that lists the children; 0: none
  Uint firstChildId = 0;
};

struct MdiCreateStruct {
  const char* className = nullptr;
  const char* title = nullptr;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  Dword style = 0;
  LParam param = 0;  // the child's creation parameter
};

struct PaintStruct {
  Handle hdc = 0;
  Bool erase = 0;
  Rect paint;
};

// ---------------------------------------------------------------- numbers
// Messages.
constexpr Uint WM_NULL = 0x0000;
constexpr Uint WM_CREATE = 0x0001;
constexpr Uint WM_DESTROY = 0x0002;
constexpr Uint WM_MOVE = 0x0003;
constexpr Uint WM_SIZE = 0x0005;
constexpr Uint WM_ACTIVATE = 0x0006;
constexpr Uint WM_SETFOCUS = 0x0007;
constexpr Uint WM_KILLFOCUS = 0x0008;
constexpr Uint WM_SETTEXT = 0x000C;
constexpr Uint WM_GETTEXT = 0x000D;
constexpr Uint WM_GETTEXTLENGTH = 0x000E;
constexpr Uint WM_PAINT = 0x000F;
constexpr Uint WM_CLOSE = 0x0010;
constexpr Uint WM_QUIT = 0x0012;
constexpr Uint WM_ERASEBKGND = 0x0014;
constexpr Uint WM_SHOWWINDOW = 0x0018;
constexpr Uint WM_SETCURSOR = 0x0020;
constexpr Uint WM_CHILDACTIVATE = 0x0022;
constexpr Uint WM_WINDOWPOSCHANGED = 0x0047;
constexpr Uint WM_NCCREATE = 0x0081;
constexpr Uint WM_NCDESTROY = 0x0082;
constexpr Uint WM_NCACTIVATE = 0x0086;
constexpr Uint WM_KEYDOWN = 0x0100;
constexpr Uint WM_KEYUP = 0x0101;
constexpr Uint WM_CHAR = 0x0102;
constexpr Uint WM_SYSKEYDOWN = 0x0104;
constexpr Uint WM_COMMAND = 0x0111;
// What a popup menu's owner is told while the menu runs.
constexpr Uint WM_INITMENUPOPUP = 0x0117;
constexpr Uint WM_MENUSELECT = 0x011F;
constexpr Uint WM_ENTERMENULOOP = 0x0211;
constexpr Uint WM_EXITMENULOOP = 0x0212;
constexpr Uint WM_SYSCOMMAND = 0x0112;
constexpr Uint WM_TIMER = 0x0113;
constexpr Uint WM_CTLCOLOREDIT = 0x0133;
constexpr Uint WM_CTLCOLORLISTBOX = 0x0134;
constexpr Uint WM_CTLCOLORSTATIC = 0x0138;
constexpr Uint WM_MOUSEMOVE = 0x0200;
constexpr Uint WM_LBUTTONDOWN = 0x0201;
constexpr Uint WM_LBUTTONUP = 0x0202;
constexpr Uint WM_LBUTTONDBLCLK = 0x0203;
constexpr Uint WM_RBUTTONDOWN = 0x0204;
constexpr Uint WM_RBUTTONUP = 0x0205;
constexpr Uint WM_PARENTNOTIFY = 0x0210;
constexpr Uint WM_CAPTURECHANGED = 0x0215;
// The MDI client's messages.
constexpr Uint WM_MDICREATE = 0x0220;
constexpr Uint WM_MDIDESTROY = 0x0221;
constexpr Uint WM_MDIACTIVATE = 0x0222;
constexpr Uint WM_MDIGETACTIVE = 0x0229;
constexpr Uint WM_USER = 0x0400;

// List box messages and results.
constexpr Uint LB_ADDSTRING = 0x0180;
constexpr Uint LB_INSERTSTRING = 0x0181;
constexpr Uint LB_DELETESTRING = 0x0182;
constexpr Uint LB_RESETCONTENT = 0x0184;
constexpr Uint LB_SETSEL = 0x0185;
constexpr Uint LB_SETCURSEL = 0x0186;
constexpr Uint LB_GETSEL = 0x0187;
constexpr Uint LB_GETCURSEL = 0x0188;
constexpr Uint LB_GETTEXT = 0x0189;
constexpr Uint LB_GETTEXTLEN = 0x018A;
constexpr Uint LB_GETCOUNT = 0x018B;
constexpr Uint LB_GETITEMDATA = 0x0199;
constexpr Uint LB_SETITEMDATA = 0x019A;
constexpr LResult LB_ERR = -1;

// Combo box messages and results.
constexpr Uint CB_GETEDITSEL = 0x0140;
constexpr Uint CB_ADDSTRING = 0x0143;
constexpr Uint CB_DELETESTRING = 0x0144;
constexpr Uint CB_GETCOUNT = 0x0146;
constexpr Uint CB_GETCURSEL = 0x0147;
constexpr Uint CB_GETLBTEXT = 0x0148;
constexpr Uint CB_GETLBTEXTLEN = 0x0149;
constexpr Uint CB_INSERTSTRING = 0x014A;
constexpr Uint CB_RESETCONTENT = 0x014B;
constexpr Uint CB_SETCURSEL = 0x014E;
constexpr LResult CB_ERR = -1;

// Button messages.
constexpr Uint BM_GETCHECK = 0x00F0;
constexpr Uint BM_SETCHECK = 0x00F1;
constexpr Uint BM_CLICK = 0x00F5;

// Edit messages.
constexpr Uint EM_GETSEL = 0x00B0;
constexpr Uint EM_SETSEL = 0x00B1;
constexpr Uint EM_REPLACESEL = 0x00C2;
constexpr Uint EM_SETLIMITTEXT = 0x00C5;

// Virtual keys.
constexpr WParam VK_RETURN = 0x0D;
constexpr WParam VK_ESCAPE = 0x1B;
constexpr WParam VK_SPACE = 0x20;
constexpr WParam VK_END = 0x23;
constexpr WParam VK_HOME = 0x24;
constexpr WParam VK_LEFT = 0x25;
constexpr WParam VK_UP = 0x26;
constexpr WParam VK_RIGHT = 0x27;
constexpr WParam VK_DOWN = 0x28;

// System commands.
constexpr WParam SC_MOVE = 0xF010;
constexpr WParam SC_CLOSE = 0xF060;
// Hit-test codes (the low four bits of a mouse-started SC_MOVE).
constexpr WParam HTCAPTION = 2;

// Window styles.
constexpr Dword WS_OVERLAPPED = 0x00000000;
constexpr Dword WS_POPUP = 0x80000000;
constexpr Dword WS_CHILD = 0x40000000;
constexpr Dword WS_VISIBLE = 0x10000000;
constexpr Dword WS_DISABLED = 0x08000000;
constexpr Dword WS_CLIPSIBLINGS = 0x04000000;
constexpr Dword WS_CLIPCHILDREN = 0x02000000;
constexpr Dword WS_CAPTION = 0x00C00000;
constexpr Dword WS_BORDER = 0x00800000;
constexpr Dword WS_VSCROLL = 0x00200000;
constexpr Dword WS_HSCROLL = 0x00100000;
constexpr Dword WS_SYSMENU = 0x00080000;
constexpr Dword WS_THICKFRAME = 0x00040000;
constexpr Dword WS_TABSTOP = 0x00010000;
constexpr Dword WS_MINIMIZEBOX = 0x00020000;
constexpr Dword WS_MAXIMIZEBOX = 0x00010000;
constexpr Dword WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr Dword WS_EX_TOPMOST = 0x00000008;
constexpr Dword WS_EX_MDICHILD = 0x00000040;
constexpr Dword WS_EX_CLIENTEDGE = 0x00000200;

constexpr Dword ES_MULTILINE = 0x0004;
constexpr Dword ES_AUTOVSCROLL = 0x0040;
constexpr Dword ES_AUTOHSCROLL = 0x0080;
constexpr Dword ES_READONLY = 0x0800;
constexpr Dword ES_WANTRETURN = 0x1000;
constexpr Dword LBS_NOTIFY = 0x0001;
constexpr Dword LBS_SORT = 0x0002;
constexpr Dword LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr Dword CBS_DROPDOWN = 0x0002;
constexpr Dword BS_PUSHBUTTON = 0x0000;
constexpr Dword BS_AUTOCHECKBOX = 0x0003;
constexpr Dword SS_LEFT = 0x0000;
constexpr Dword MDIS_ALLCHILDSTYLES = 0x0001;

// Class styles.
constexpr Uint CS_VREDRAW = 0x0001;
constexpr Uint CS_HREDRAW = 0x0002;
constexpr Uint CS_DBLCLKS = 0x0008;

// ShowWindow.
constexpr std::int32_t SW_HIDE = 0;
constexpr std::int32_t SW_SHOWNORMAL = 1;
constexpr std::int32_t SW_SHOW = 5;

// SetWindowPos.
constexpr Hwnd HWND_TOP = 0;
constexpr Hwnd HWND_TOPMOST = static_cast<Hwnd>(-1);
constexpr Hwnd HWND_NOTOPMOST = static_cast<Hwnd>(-2);
constexpr Uint SWP_NOSIZE = 0x0001;
constexpr Uint SWP_NOMOVE = 0x0002;
constexpr Uint SWP_NOZORDER = 0x0004;
constexpr Uint SWP_NOACTIVATE = 0x0010;

// GetSystemMetrics.
constexpr std::int32_t SM_CXSCREEN = 0;
constexpr std::int32_t SM_CYSCREEN = 1;

// Window long indexes.
constexpr std::int32_t GWLP_WNDPROC = -4;
constexpr std::int32_t GWLP_USERDATA = -21;
constexpr std::int32_t GWL_STYLE = -16;
constexpr std::int32_t GWL_EXSTYLE = -20;
constexpr std::int32_t GWLP_ID = -12;  // a child's control ID

// PeekMessage.
constexpr Uint PM_NOREMOVE = 0x0000;
constexpr Uint PM_REMOVE = 0x0001;

// MsgWaitForMultipleObjects, and PeekMessage's queue selection.
constexpr Dword QS_SENDMESSAGE = 0x0040;
constexpr Dword QS_ALLINPUT = 0x04FF;
constexpr Uint PM_QS_SENDMESSAGE = QS_SENDMESSAGE << 16;
constexpr Dword WAIT_OBJECT_0 = 0x00000000;
constexpr Dword WAIT_TIMEOUT = 0x00000102;
constexpr Dword INFINITE = 0xFFFFFFFF;

// Stock resources.
constexpr std::uintptr_t IDC_ARROW = 32512;
constexpr std::uintptr_t IDI_APPLICATION = 32512;
constexpr std::int32_t COLOR_WINDOW = 5;
constexpr std::int32_t COLOR_BTNFACE = 15;

// GDI.
constexpr std::int32_t TRANSPARENT = 1;
constexpr std::int32_t OPAQUE = 2;
constexpr Uint DT_LEFT = 0x0000;
constexpr Uint DT_SINGLELINE = 0x0020;
constexpr Uint DT_NOPREFIX = 0x0800;

// Code pages and conversion.
constexpr Uint CP_ACP = 0;
constexpr Dword WC_NO_BEST_FIT_CHARS = 0x00000400;

// --------------------------------------------------------------- routines
// Windows, captions and the tree.
Hwnd FindWindowA(const char* className, const char* caption);
Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption);
std::int32_t GetWindowTextLengthA(Hwnd window);
std::int32_t GetWindowTextA(Hwnd window, char* buffer, std::int32_t size);
Bool SetWindowTextA(Hwnd window, const char* text);
std::int32_t GetClassNameA(Hwnd window, char* buffer, std::int32_t size);
Bool IsWindow(Hwnd window);
Bool IsWindowVisible(Hwnd window);
Bool ShowWindow(Hwnd window, std::int32_t command);
Bool SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                  std::int32_t cy, Uint flags);
Bool MoveWindow(Hwnd window, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                Bool repaint);
Bool GetWindowRect(Hwnd window, Rect* rect);
Bool GetClientRect(Hwnd window, Rect* rect);
Bool AdjustWindowRectEx(Rect* rect, Dword style, Bool menu, Dword exStyle);
Hwnd GetParent(Hwnd window);
// GetWindow's relation: the owner of a top-level window (0 for none and
// for a child window). The simulated desktop answers this one only.
constexpr Uint GW_OWNER = 4;
Hwnd GetWindow(Hwnd window, Uint command);
Hwnd SetFocus(Hwnd window);
Bool SetForegroundWindow(Hwnd window);
Hwnd GetFocus();
// The caret of this thread, hidden and shown again in pairs; each gives 0
// when the window does not own the caret.
Bool HideCaret(Hwnd window);
Bool ShowCaret(Hwnd window);
// GuiThreadInfo's flags.
constexpr Dword GUI_CARETBLINKING = 0x00000001;
Bool GetGUIThreadInfo(Dword threadId, GuiThreadInfo* info);
Bool ReleaseCapture();
Hwnd SetCapture(Hwnd window);
// The window of this thread that holds the mouse capture, 0 for none.
Hwnd GetCapture();
// The mouse cursor, in screen pixels; a position off the screen is clamped
// to its edge.
Bool GetCursorPos(Point* point);
Bool SetCursorPos(std::int32_t x, std::int32_t y);
std::int32_t GetSystemMetrics(std::int32_t index);
LParam GetWindowLongPtrA(Hwnd window, std::int32_t index);
LParam SetWindowLongPtrA(Hwnd window, std::int32_t index, LParam value);
// A point of the window's client area, on the screen.
Bool ClientToScreen(Hwnd window, Point* point);

// Classes and window life.
std::uint16_t RegisterClassA(const WndClass* windowClass);
Bool GetClassInfoA(const char* className, WndClass* windowClass);
Hwnd CreateWindowExA(Dword exStyle, const char* className, const char* caption, Dword style,
                     std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     Hwnd parent, std::uintptr_t menuOrId, void* param);
Bool DestroyWindow(Hwnd window);
LResult DefWindowProcA(Hwnd window, Uint message, WParam wParam, LParam lParam);
LResult CallWindowProcA(WndProc proc, Hwnd window, Uint message, WParam wParam, LParam lParam);
// Unicode windows, for the application's own controls, which hold any
// text: a window made by CreateWindowExW, or of a class registered by
// RegisterClassW (whose procedure then takes wide texts and is called on
// with CallWindowProcW), takes texts in UTF-16 from the wide routines and
// in the code page from the ANSI ones, which convert. Class names are
// ASCII in both forms.
std::uint16_t RegisterClassW(const WndClass* windowClass);
Bool GetClassInfoW(const char* className, WndClass* windowClass);
Hwnd CreateWindowExW(Dword exStyle, const char16_t* className, const char16_t* caption, Dword style,
                     std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     Hwnd parent, std::uintptr_t menuOrId, void* param);
LResult CallWindowProcW(WndProc proc, Hwnd window, Uint message, WParam wParam, LParam lParam);
LResult SendMessageW(Hwnd window, Uint message, WParam wParam, LParam lParam);
std::int32_t GetWindowTextLengthW(Hwnd window);
std::int32_t GetWindowTextW(Hwnd window, char16_t* buffer, std::int32_t size);
Bool SetWindowTextW(Hwnd window, const char16_t* text);
// What an MDI frame and an MDI child leave to the window system, in place
// of DefWindowProcA.
LResult DefFrameProcA(Hwnd frame, Hwnd mdiClient, Uint message, WParam wParam, LParam lParam);
LResult DefMDIChildProcA(Hwnd child, Uint message, WParam wParam, LParam lParam);

// Messages, the loop, timers and waiting. SendMessageA and PostMessageA to
// window 0 do nothing and return 0 on both backends.
LResult SendMessageA(Hwnd window, Uint message, WParam wParam, LParam lParam);
// SendMessageA(list, LB_GETTEXT or CB_GETLBTEXT, index, buffer) with the
// buffer's size, which the message itself has no room to say. The entry's
// length is asked again just before the read, so the list writes into room
// that fits what it holds then; an entry that grew since the caller asked
// its length (or another entry that moved into its place) is cut to the
// buffer instead of written past it. Answers the bytes copied, without
// the terminating NUL; LB_ERR (CB_ERR) for no such entry; 0 for no answer
// or an entry past kTextReadLimit, which is not read. Recorded and traced
// as the SendMessageA it stands for.
LResult GetItemTextA(Hwnd list, Uint message, WParam index, char* buffer, std::int32_t size);
Bool PostMessageA(Hwnd window, Uint message, WParam wParam, LParam lParam);
Bool GetMessageA(Msg* msg, Hwnd window, Uint filterMin, Uint filterMax);
Bool PeekMessageA(Msg* msg, Hwnd window, Uint filterMin, Uint filterMax, Uint removeFlags);
Bool TranslateMessage(const Msg* msg);
LResult DispatchMessageA(const Msg* msg);
void PostQuitMessage(std::int32_t exitCode);
Dword MsgWaitForMultipleObjects(Dword count, const Handle* handles, Bool waitAll,
                                Dword milliseconds, Dword wakeMask);
std::uintptr_t SetTimer(Hwnd window, std::uintptr_t id, Uint elapseMs, TimerProc proc);
Bool KillTimer(Hwnd window, std::uintptr_t id);
std::uint64_t GetTickCount64();
// Suspends the calling thread without handling its messages.
void Sleep(Dword milliseconds);

// Window events. An out-of-context hook's procedure runs on the hooking
// thread whenever that thread looks at its queue (PeekMessageA,
// GetMessageA) after the event; MsgWaitForMultipleObjects with
// QS_SENDMESSAGE wakes for one. Windows reports all of these across
// processes; Wine 8 reports only the creation of another process's windows.
constexpr Dword EVENT_OBJECT_CREATE = 0x8000;
constexpr Dword EVENT_OBJECT_DESTROY = 0x8001;
constexpr Dword EVENT_OBJECT_SHOW = 0x8002;
constexpr Dword EVENT_OBJECT_HIDE = 0x8003;
constexpr Dword EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr Dword EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr Dword EVENT_OBJECT_VALUECHANGE = 0x800E;
constexpr std::int32_t OBJID_WINDOW = 0;
constexpr std::int32_t OBJID_CLIENT = -4;
constexpr std::int32_t CHILDID_SELF = 0;
constexpr Dword WINEVENT_OUTOFCONTEXT = 0x0000;
constexpr Dword WINEVENT_SKIPOWNTHREAD = 0x0001;
constexpr Dword WINEVENT_SKIPOWNPROCESS = 0x0002;
// Events from eventMin to eventMax of process processId and thread
// threadId (0: any); 0 when refused. The module is 0 out of context.
Handle SetWinEventHook(Dword eventMin, Dword eventMax, Handle module, WinEventProc proc,
                       Dword processId, Dword threadId, Dword flags);
Bool UnhookWinEvent(Handle hook);

// Painting. The simulated desktop draws nothing; these exist so that the
// forms runtime and the practice client paint on real windows.
Handle BeginPaint(Hwnd window, PaintStruct* paint);
Bool EndPaint(Hwnd window, const PaintStruct* paint);
Bool InvalidateRect(Hwnd window, const Rect* rect, Bool erase);
std::int32_t FillRect(Handle hdc, const Rect* rect, Handle brush);
Handle CreateSolidBrush(ColorRef color);
Bool DeleteObject(Handle object);
ColorRef SetTextColor(Handle hdc, ColorRef color);
ColorRef SetBkColor(Handle hdc, ColorRef color);
std::int32_t SetBkMode(Handle hdc, std::int32_t mode);
std::int32_t DrawTextA(Handle hdc, const char* text, std::int32_t count, Rect* rect, Uint format);
Handle LoadCursorA(Handle instance, std::uintptr_t id);
Handle LoadIconA(Handle instance, std::uintptr_t id);

// Text conversion between UTF-16 and a code page (CP_ACP: the system ANSI
// code page; Windows-1252 on the simulated desktop).
std::int32_t MultiByteToWideChar(Uint codePage, Dword flags, const char* text, std::int32_t length,
                                 char16_t* wide, std::int32_t wideLength);
std::int32_t WideCharToMultiByte(Uint codePage, Dword flags, const char16_t* wide,
                                 std::int32_t wideLength, char* text, std::int32_t length,
                                 const char* defaultChar, Bool* usedDefault);

// Menus. GetMenuItemID gives 0xFFFFFFFF for an entry that opens a submenu.
constexpr Uint MF_STRING = 0x0000;
constexpr Uint MF_BYCOMMAND = 0x0000;
constexpr Uint MF_GRAYED = 0x0001;
constexpr Uint MF_DISABLED = 0x0002;
constexpr Uint MF_POPUP = 0x0010;
constexpr Uint MF_BYPOSITION = 0x0400;
constexpr Uint MF_SEPARATOR = 0x0800;
Hmenu CreateMenu();
Hmenu CreatePopupMenu();
Bool AppendMenuA(Hmenu menu, Uint flags, std::uintptr_t idOrSubMenu, const char* text);
Bool DestroyMenu(Hmenu menu);
Bool SetMenu(Hwnd window, Hmenu menu);
Hmenu GetMenu(Hwnd window);
std::int32_t GetMenuItemCount(Hmenu menu);
Hmenu GetSubMenu(Hmenu menu, std::int32_t position);
Uint GetMenuItemID(Hmenu menu, std::int32_t position);
std::int32_t GetMenuStringA(Hmenu menu, Uint item, char* buffer, std::int32_t size, Uint flags);
// Opens a popup menu at a screen point. Without TPM_RETURNCMD the chosen
// entry's command is posted to `owner` as WM_COMMAND once the menu closes.
// On Windows the call returns only then; the simulated desktop's menu is
// modeless and the call returns at once, so a caller must not rely on it
// blocking.
constexpr Uint TPM_LEFTALIGN = 0x0000;
constexpr Uint TPM_RETURNCMD = 0x0100;
Bool TrackPopupMenu(Hmenu menu, Uint flags, std::int32_t x, std::int32_t y, std::int32_t reserved,
                    Hwnd owner, const Rect* rect);

// Processes and their memory. An address in a process is 32-bit, as in the
// 32-bit client; the buffers the caller passes are its own.
using Address = std::uint32_t;
constexpr Dword STANDARD_RIGHTS_REQUIRED = 0x000F0000;
constexpr Dword PROCESS_VM_OPERATION = 0x0008;
constexpr Dword PROCESS_VM_READ = 0x0010;
constexpr Dword PROCESS_VM_WRITE = 0x0020;
constexpr Dword PROCESS_QUERY_INFORMATION = 0x0400;
constexpr Dword MEM_COMMIT = 0x00001000;
constexpr Dword MEM_RESERVE = 0x00002000;
constexpr Dword MEM_RELEASE = 0x00008000;
constexpr Dword PAGE_NOACCESS = 0x01;
constexpr Dword PAGE_READWRITE = 0x04;
// The window's thread, and its process in *processId when that is given.
Dword GetWindowThreadProcessId(Hwnd window, Dword* processId);
Handle OpenProcess(Dword access, Bool inheritHandle, Dword processId);
Handle GetCurrentProcess();  // a pseudo handle with every right
Dword GetCurrentProcessId();
// All or nothing: a read or write that touches a byte the process has not
// committed fails and leaves the buffer as it was.
Bool ReadProcessMemory(Handle process, Address base, void* buffer, Dword size, Dword* bytesRead);
Bool WriteProcessMemory(Handle process, Address base, const void* buffer, Dword size,
                        Dword* bytesWritten);
// Copies length bytes; the ranges may overlap.
void RtlMoveMemory(void* destination, const void* source, Dword length);
// Memory of the calling process, in pages; 0 when refused.
Address VirtualAlloc(Address at, Dword size, Dword allocationType, Dword protect);
Bool VirtualFree(Address at, Dword size, Dword freeType);

// Profiles (settings files). The wide routines read a file that begins
// with the UTF-16LE byte order mark as UTF-16 and write it so; any other
// file they read and write in the ANSI code page, as the ANSI routines do.
Dword GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, Dword size, const char* fileName);
Bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);
Dword GetPrivateProfileStringW(const char16_t* section, const char16_t* key,
                               const char16_t* defaultValue, char16_t* buffer, Dword size,
                               const char16_t* fileName);
Bool WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* fileName);
// The Windows folder, where a profile named without a folder lives; its
// length, or 0 when it does not fit.
Uint GetWindowsDirectoryA(char* buffer, Uint size);

// Directory search and file attributes.
constexpr Dword FILE_ATTRIBUTE_READONLY = 0x01;
constexpr Dword FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr Dword FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr Dword FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr Dword FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr Dword FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr Dword INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr Handle INVALID_HANDLE_VALUE = 0xFFFFFFFF;

struct FindData {
  Dword attributes = 0;
  std::uint64_t size = 0;
  char fileName[260] = {};
};

Handle FindFirstFileA(const char* pattern, FindData* data);
Bool FindNextFileA(Handle search, FindData* data);
Bool FindClose(Handle search);
Dword GetFileAttributesA(const char* path);
Bool SetFileAttributesA(const char* path, Dword attributes);

// Files read and written whole: an existing file read; a new file, its
// bytes, flushed to the disk, then moved into place; an existing file
// opened for writing only to flush it.
constexpr Dword GENERIC_READ = 0x80000000;
constexpr Dword GENERIC_WRITE = 0x40000000;
constexpr Dword FILE_SHARE_READ = 0x1;
constexpr Dword CREATE_NEW = 1;
constexpr Dword OPEN_EXISTING = 3;
constexpr Dword MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr Dword MOVEFILE_WRITE_THROUGH = 0x8;
// INVALID_HANDLE_VALUE when the file cannot be made or opened.
Handle CreateFileA(const char* path, Dword access, Dword shareMode, Dword creationDisposition,
                   Dword flagsAndAttributes);
Bool ReadFile(Handle file, void* buffer, Dword size, Dword* read);
Bool WriteFile(Handle file, const void* data, Dword size, Dword* written);
Bool FlushFileBuffers(Handle file);
// Closes a file's, a process's or a mutex's handle.
Bool CloseHandle(Handle handle);
Bool MoveFileExA(const char* from, const char* to, Dword flags);
Bool DeleteFileA(const char* path);

// The calling thread's last error, as the file and profile routines leave
// it when they fail, and the system's own sentence for an error number.
constexpr Dword ERROR_FILE_NOT_FOUND = 2;
constexpr Dword ERROR_PATH_NOT_FOUND = 3;
constexpr Dword ERROR_ACCESS_DENIED = 5;
constexpr Dword ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr Dword ERROR_WRITE_FAULT = 29;
constexpr Dword ERROR_SHARING_VIOLATION = 32;
constexpr Dword ERROR_FILE_EXISTS = 80;
constexpr Dword ERROR_INVALID_PARAMETER = 87;
constexpr Dword ERROR_DISK_FULL = 112;
constexpr Dword ERROR_INVALID_NAME = 123;
constexpr Dword ERROR_ALREADY_EXISTS = 183;
constexpr Dword ERROR_FILENAME_EXCED_RANGE = 206;
Dword GetLastError();
void SetLastError(Dword error);
constexpr Dword FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr Dword FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
// With FORMAT_MESSAGE_FROM_SYSTEM: the sentence for messageId in `buffer`
// (ANSI), its length; 0 when the system has none.
Dword FormatMessageA(Dword flags, const void* source, Dword messageId, Dword languageId,
                     char* buffer, Dword size);

// A named mutex: every program of the session that creates the same name
// shares one. 0 when it cannot be made. A wait answers WAIT_OBJECT_0 when
// the caller owns the mutex, WAIT_ABANDONED when it owns it after an owner
// that ended without releasing it, WAIT_TIMEOUT when the time ran out,
// WAIT_FAILED for a handle that names no mutex.
constexpr Dword WAIT_ABANDONED = 0x80;
constexpr Dword WAIT_FAILED = 0xFFFFFFFF;
Handle CreateMutexA(const char* name);
Dword WaitForSingleObject(Handle object, Dword milliseconds);
Bool ReleaseMutex(Handle mutex);

// Sound and multimedia.
constexpr Uint SND_ASYNC = 0x0001;
constexpr Uint SND_NODEFAULT = 0x0002;
Bool sndPlaySoundA(const char* file, Uint flags);
Dword mciSendStringA(const char* command, char* returnBuffer, Uint returnLength, Hwnd callback);

}  // namespace win
