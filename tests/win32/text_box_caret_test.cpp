// The text box's caret with the real window system: it blinks (the
// system's caret timer wakes the thread twice a second) while the user is
// at the box, and five seconds after the last key it rests: no more
// blinking, no more wake-ups, until the next key.
#include <gtest/gtest.h>

#include "app/Form1.h"
#include "app/Form2.h"
#include "platform/win.h"

namespace {

constexpr win::Uint kSystemTimer = 0x0118;  // the caret's blinking is driven by it

struct Pumped {
  int caretTimers = 0;    // WM_SYSTIMER messages for the text box
  bool keptFocus = true;  // the box had the focus all the while
};

// Runs the loop for `ms`, counting what the text box was woken for.
Pumped PumpFor(std::uint64_t ms, win::Hwnd textBox) {
  Pumped pumped;
  const std::uint64_t end = win::GetTickCount64() + ms;
  for (std::uint64_t now = win::GetTickCount64(); now < end; now = win::GetTickCount64()) {
    win::MsgWaitForMultipleObjects(0, nullptr, 0, static_cast<win::Dword>(end - now),
                                   win::QS_ALLINPUT);
    win::Msg msg;
    while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE)) {
      if (msg.message == kSystemTimer && msg.hwnd == textBox) ++pumped.caretTimers;
      win::TranslateMessage(&msg);
      win::DispatchMessageA(&msg);
    }
    if (win::GetFocus() != textBox) pumped.keptFocus = false;
  }
  return pumped;
}

win::GuiThreadInfo CaretOf(win::Hwnd window) {
  win::GuiThreadInfo info;
  win::GetGUIThreadInfo(win::GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

TEST(TextBoxCaret, BlinksWhileTypedIntoAndRestsFiveSecondsAfterTheLastKey) {
  tolvenar::Form2 about;
  tolvenar::Form1 form(about);
  form.Show();
  const win::Hwnd box = form.Text1.hwnd();
  ASSERT_EQ(win::GetFocus(), box);

  // Other test programs share this desktop and may take the focus for a
  // moment, which gives the caret a new start; a round in which the box
  // lost the focus is measured again.
  bool measured = false;
  for (int round = 0; round < 4 && !measured; ++round) {
    win::SetForegroundWindow(form.hwnd());
    win::SetFocus(box);
    win::PostMessageA(box, win::WM_CHAR, 'x', 0);
    const Pumped typing = PumpFor(1'500, box);
    // Well past five seconds since the key, so a late rest timer on a
    // loaded machine is not counted as blinking.
    const Pumped settling = PumpFor(5'500, box);
    const Pumped resting = PumpFor(2'000, box);
    if (!typing.keptFocus || !settling.keptFocus || !resting.keptFocus) continue;
    measured = true;
    EXPECT_EQ(CaretOf(box).caret, box);
    // At least one blink: a loaded machine delays the system's timer.
    EXPECT_GE(typing.caretTimers, 1) << "the caret blinks after a key";
    EXPECT_EQ(resting.caretTimers, 0) << "a resting caret wakes nobody";
  }
  ASSERT_TRUE(measured) << "the box never kept the focus for a whole round";
  // Still the box's caret, drawn still. (Wine 8 reports a hidden caret as
  // blinking all the same, so its flag tells nothing here.)
  EXPECT_EQ(CaretOf(box).caret, box);

  win::PostMessageA(box, win::WM_CHAR, 'y', 0);
  const Pumped typedAgain = PumpFor(1'500, box);
  EXPECT_GE(typedAgain.caretTimers, 1) << "a key wakes the caret";
  EXPECT_EQ(form.Text1.Text().back(), u'y');
  form.Unload();
}

}  // namespace
