#include "tests/win32/list_server.h"

#include "platform/win.h"

namespace win32_test {
namespace {

win::LResult WIN_CALLBACK ServerProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                     win::LParam lParam) {
  if (message == win::WM_DESTROY) win::PostQuitMessage(0);
  return win::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int RunListServer(const char* caption) {
  win::WndClass wc;
  wc.wndProc = ServerProc;
  wc.className = kListServerClass;
  if (win::RegisterClassA(&wc) == 0) return 2;
  // Captioned only once the lists are full: the caption is what the tests
  // wait for.
  const win::Hwnd frame = win::CreateWindowExA(0, kListServerClass, "", win::WS_OVERLAPPED, 0, 0,
                                               200, 200, 0, 0, nullptr);
  const win::Hwnd list =
      win::CreateWindowExA(0, "ListBox", "", win::WS_CHILD, 0, 0, 100, 100, frame, 1, nullptr);
  const win::Hwnd combo =
      win::CreateWindowExA(0, "ComboBox", "", win::WS_CHILD, 0, 0, 100, 100, frame, 2, nullptr);
  if (frame == 0 || list == 0 || combo == 0) return 3;
  for (const char* item : kListServerItems) {
    win::SendMessageA(list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LParam>(item));
    win::SendMessageA(combo, win::CB_ADDSTRING, 0, reinterpret_cast<win::LParam>(item));
  }
  if (!win::SetWindowTextA(frame, caption)) return 3;

  const std::uint64_t end = win::GetTickCount64() + 30'000;
  for (;;) {
    const std::uint64_t now = win::GetTickCount64();
    if (now >= end) return 4;
    win::MsgWaitForMultipleObjects(0, nullptr, 0, static_cast<win::Dword>(end - now),
                                   win::QS_ALLINPUT);
    win::Msg msg;
    while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE)) {
      if (msg.message == win::WM_QUIT) return 0;
      win::TranslateMessage(&msg);
      win::DispatchMessageA(&msg);
    }
  }
}

}  // namespace win32_test
