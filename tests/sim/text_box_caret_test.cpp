// The text box's caret: it blinks while the user is at the box and rests
// (hidden from the window system's blinking, drawn still by the box) five
// seconds after the last key or click, so that a started, idle Tolvenar
// Idle is not woken twice a second by it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/Form2.h"
#include "tests/sim/fixture.h"

// The case tables here are laid out by hand, a row a case.
// clang-format off

namespace tolvenar::testing {
namespace {

bool CaretBlinks() {
  win::GuiThreadInfo info;
  if (win::GetGUIThreadInfo(0, &info) == 0) return false;
  return (info.flags & win::GUI_CARETBLINKING) != 0;
}

struct Gesture {
  std::uint64_t atMs;
  enum Kind { kType, kClickBox, kClickStart, kFocusAway, kFocusBack } kind;
};

struct CaretCase {
  const char* name;
  std::vector<Gesture> gestures;
  // Whether the caret blinks at each of these times.
  std::vector<std::pair<std::uint64_t, bool>> blinking;
};

class TextBoxCaret : public SimDesktop,
                     public ::testing::WithParamInterface<CaretCase> {
 protected:
  Form2 form2_;
  Form1 form1_{form2_};
};

TEST_P(TextBoxCaret, RestsFiveSecondsAfterTheLastKeyOrClick) {
  const CaretCase& c = GetParam();
  StartClient("default");
  form1_.Show();
  for (const Gesture& gesture : c.gestures) {
    At(gesture.atMs, [this, kind = gesture.kind] {
      switch (kind) {
        case Gesture::kType: Type(form1_.Text1.hwnd(), "x"); break;
        case Gesture::kClickBox: Click(form1_.Text1.hwnd()); break;
        case Gesture::kClickStart: Click(form1_.Label1.hwnd()); break;
        case Gesture::kFocusAway: win::SetFocus(form1_.Label1.hwnd()); break;
        case Gesture::kFocusBack: win::SetFocus(form1_.Text1.hwnd()); break;
      }
    });
  }
  std::vector<bool> seen(c.blinking.size());
  for (std::size_t i = 0; i < c.blinking.size(); ++i) {
    At(c.blinking[i].first, [&seen, i] { seen[i] = CaretBlinks(); });
  }
  EXPECT_FALSE(win::sim::RunUntil(c.blinking.back().first + 1));
  for (std::size_t i = 0; i < c.blinking.size(); ++i) {
    EXPECT_EQ(seen[i], c.blinking[i].second) << "at " << c.blinking[i].first << " ms";
  }
  EXPECT_EQ(win::GetFocus(), form1_.Text1.hwnd());
  form1_.Unload();
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, TextBoxCaret,
    ::testing::Values(
        CaretCase{"OpenedAndLeftAlone", {}, {{1'000, true}, {4'900, true}, {5'100, false},
                                              {200'000, false}}},
        // Start is a label: a click on it is no input to the box, and the
        // ticks that follow do not wake the caret either.
        CaretCase{"StartedAndLeftAlone",
                  {{2'000, Gesture::kType}, {3'000, Gesture::kClickStart}},
                  {{6'900, true}, {7'100, false}, {65'000, false}, {130'000, false}}},
        CaretCase{"TypingWakesItAndRestsFromTheLastKey",
                  {{10'000, Gesture::kType}, {12'000, Gesture::kType}},
                  {{9'000, false}, {10'001, true}, {16'900, true}, {17'100, false}}},
        CaretCase{"AClickOnTheBoxWakesIt",
                  {{20'000, Gesture::kClickBox}},
                  {{19'000, false}, {20'001, true}, {25'100, false}}},
        // The focus goes elsewhere (the edit control's caret with it) and
        // comes back: a fresh caret, which blinks and rests again.
        CaretCase{"TheFocusComingBackWakesIt",
                  {{10'000, Gesture::kFocusAway}, {12'000, Gesture::kFocusBack}},
                  {{9'000, false}, {12'001, true}, {16'900, true},
                   {17'100, false}}}),
    [](const ::testing::TestParamInfo<CaretCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvenar::testing
