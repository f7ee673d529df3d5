// The practice client's small core, shared by its areas: the client's
// state and transcript, window making, clicks on icons, the keyword box,
// behaviours "in the client's own time" and the message dialog.
//
// Internal to the practice client; the library and tests see only
// practice_client.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"
#include "practice-client/practice_client.h"

namespace practice::core {

const Scenario& CurrentScenario();

// Appends a transcript entry: kind, the window or addressee it concerns,
// and the ANSI bytes that reached the client.
void Record(const std::string& kind, const std::string& target, const std::string& text);

std::string WindowText(win::Hwnd window);
// A list box entry's text; empty for an index it does not hold.
std::string ListEntryText(win::Hwnd list, win::LResult index);

// A window procedure that leaves everything to the window system.
win::LResult WIN_CALLBACK PlainProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam);

constexpr win::Dword kChild = win::WS_CHILD | win::WS_VISIBLE;

win::Hwnd Make(const char* className, const char* caption, win::Dword style, win::Rect at,
               win::Hwnd parent);

// Registers a class of the client's own, or a superclass of a standard
// control (returning the base procedure). Both may be called again at every
// Start: a class registered before is kept.
void RegisterOwn(const char* name, win::WndProc proc);
win::WndProc RegisterSuper(const char* name, const char* base, win::WndProc proc);

// Runs `fn` once, `ms` from now, on the client's thread.
void After(std::uint32_t ms, std::function<void()> fn);

// An "_AOL_Icon": a button-down then a button-up on it (posted or sent)
// runs `onClick`, in the client's own handling of the messages.
win::Hwnd MakeIcon(win::Hwnd parent, const char* caption, win::Rect at,
                   std::function<void()> onClick = nullptr);
void OnClick(win::Hwnd icon, std::function<void()> onClick);

// An "_AOL_Checkbox": BM_SETCHECK stores whatever number it is given and
// BM_GETCHECK gives it back; a click (a button-down then a button-up) runs
// the handler given with OnClick, or, without one, toggles between 0 and 1.
int CheckState(win::Hwnd box);
void SetCheckState(win::Hwnd box, int state);

// The toolbar's icons, 1-based in child order, and what a click on one does.
constexpr int kToolbarIcons = 12;
win::Hwnd ToolbarIcon(int n);
void OnToolbarIcon(int n, std::function<void()> onClick);

// What the keyword box does with an entered keyword or link (the space the
// library types after it taken off): the first handler that returns true
// takes it. Every keyword is recorded (kind "keyword") before.
void OnKeyword(std::function<bool(const std::string& keyword)> handler);

// WM_COMMANDs that reach the frame: the first handler that returns true
// takes the command; one that none takes goes to the fallback (the menu
// bar's recording of every other command).
void OnFrameCommand(std::function<bool(win::WParam command)> handler);
void OnOtherFrameCommand(std::function<void(win::WParam command)> fallback);

win::Hwnd Mdi();
// An "AOL Child" under the MDI client, placed in cascade.
win::Hwnd MakeChildWindow(const std::string& caption);

// The client's message dialog: a top-level "#32770" captioned "America
// Online" with one "Static" per text and one "Button" per button, in that
// child order. A button's click (a space key-down and key-up on it, or a
// mouse click) closes the dialog and calls `onPress` with the button's
// caption; closing the dialog otherwise calls it with "".
win::Hwnd ShowMessageDialog(const std::vector<std::string>& texts,
                            const std::vector<std::string>& buttons,
                            std::function<void(const std::string&)> onPress = nullptr);

}  // namespace practice::core

// Each area of the practice client builds its windows at Start and names
// its scenarios. An area is added by one entry in Areas() (areas.cpp).
namespace practice::area {
void StartChat(const Scenario& scenario);
void StartNav(const Scenario& scenario);
void StartPopups(const Scenario& scenario);
void StartIm(const Scenario& scenario);
void StartMail(const Scenario& scenario);
void StartMailbox(const Scenario& scenario);
bool NamedChat(const std::string& name, Scenario& scenario);
bool NamedNav(const std::string& name, Scenario& scenario);
bool NamedPopups(const std::string& name, Scenario& scenario);
bool NamedIm(const std::string& name, Scenario& scenario);
bool NamedMail(const std::string& name, Scenario& scenario);
bool NamedMailbox(const std::string& name, Scenario& scenario);

struct Area {
  const char* name;
  void (*start)(const Scenario& scenario);  // builds its windows, in order
  bool (*named)(const std::string& name, Scenario& scenario);
};
// Every area, in the order their windows are built.
const std::vector<Area>& Areas();
}  // namespace practice::area
