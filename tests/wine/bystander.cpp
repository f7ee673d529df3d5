// Another program beside the client, whose windows look like the client's:
//   bystander message-box FILE   MessageBox(NULL, "Delete all your saved
//                                files?", "America Online", MB_OKCANCEL);
//                                the button pressed ("OK", "Cancel") goes
//                                into FILE
//   bystander frame              a window of class "AOL Frame25" captioned
//                                "America  Online", without children, kept
//                                in front of every other, until closed
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

int MessageBoxMode(const char* answerFile) {
  const int pressed =
      MessageBoxA(nullptr, "Delete all your saved files?", "America Online", MB_OKCANCEL);
  std::FILE* file = std::fopen(answerFile, "w");
  if (file == nullptr) return 2;
  std::fputs(pressed == IDOK ? "OK" : pressed == IDCANCEL ? "Cancel" : "other", file);
  std::fclose(file);
  return 0;
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int FrameMode() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = FrameProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "AOL Frame25";
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  if (RegisterClassA(&windowClass) == 0) return 2;
  const HWND frame = CreateWindowExA(WS_EX_TOPMOST, "AOL Frame25", "America  Online",
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 200, nullptr,
                                     nullptr, windowClass.hInstance, nullptr);
  if (frame == nullptr) return 2;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "message-box") == 0) return MessageBoxMode(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "frame") == 0) return FrameMode();
  std::fputs("usage: bystander message-box FILE | bystander frame\n", stderr);
  return 1;
}
