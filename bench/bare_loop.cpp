// bare-loop.exe SECONDS: what a program that does nothing costs, for the
// CPU benchmarks to hold Tolvenar's waits against: one visible window, a
// 999 ms timer and a GetMessage loop, for SECONDS, between the lines
// "@hold-start" and "@hold-end".
#include <cstdio>
#include <cstdlib>

#include "platform/win.h"

namespace {

std::uint64_t endAtMs = 0;

win::LResult WIN_CALLBACK BareProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  if (message == win::WM_TIMER && win::GetTickCount64() >= endAtMs) win::PostQuitMessage(0);
  if (message == win::WM_DESTROY) win::PostQuitMessage(0);
  return win::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: bare-loop SECONDS\n");
    return 2;
  }
  win::WndClass wc;
  wc.wndProc = BareProc;
  wc.className = "BareLoop";
  wc.background = static_cast<win::Handle>(win::COLOR_WINDOW + 1);
  if (win::RegisterClassA(&wc) == 0) return 1;
  const win::Hwnd window =
      win::CreateWindowExA(0, "BareLoop", "Bare loop", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                           100, 100, 300, 200, 0, 0, nullptr);
  if (window == 0) return 1;
  win::Msg msg;
  // The window shows and settles before the measured stretch.
  while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE)) win::DispatchMessageA(&msg);
  std::printf("@hold-start\n");
  std::fflush(stdout);
  endAtMs = win::GetTickCount64() + static_cast<std::uint64_t>(seconds) * 1000;
  win::SetTimer(window, 1, 999, nullptr);
  while (win::GetMessageA(&msg, 0, 0, 0) > 0) {
    win::TranslateMessage(&msg);
    win::DispatchMessageA(&msg);
  }
  std::printf("@hold-end\n");
  std::fflush(stdout);
  win::Sleep(2000);  // the caller reads this process's times meanwhile
  return 0;
}
