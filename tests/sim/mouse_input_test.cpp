// Tolvenar Idle under a user's mouse, with the window system's part played
// here: it routes a press or release to the window holding the capture,
// else to the window under the pointer, and turns the second press of a
// double-click into WM_LBUTTONDBLCLK for a class that asks for it. Under
// Wine the same gestures are made with real input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/Form2.h"
#include "sessions/idle_scenarios.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using idle_scenarios::kActivated;
using idle_scenarios::kLoaded;
using idle_scenarios::kUnloaded;

bool AsksForDoubleClicks(win::Hwnd window) {
  char name[64] = {};
  win::GetClassNameA(window, name, sizeof name);
  win::WndClass windowClass;
  return win::GetClassInfoA(name, &windowClass) != 0 && (windowClass.style & win::CS_DBLCLKS) != 0;
}

// A point two pixels into `over`, in the client coordinates of `target`.
win::LParam PointIn(win::Hwnd target, win::Hwnd over) {
  win::Rect targetRect, overRect;
  win::GetWindowRect(target, &targetRect);
  win::GetWindowRect(over, &overRect);
  const auto x = static_cast<std::uint16_t>(overRect.left + 2 - targetRect.left);
  const auto y = static_cast<std::uint16_t>(overRect.top + 2 - targetRect.top);
  return static_cast<win::LParam>((static_cast<std::uint32_t>(y) << 16) | x);
}

// The window system's mouse. A press on the window pressed last, within
// the double-click time of the press before, continues a run of presses.
class Mouse {
 public:
  static constexpr std::uint64_t kDoubleClickMs = 500;  // the system's default

  void Press(win::Hwnd over) {
    const win::Hwnd target = Target(over);
    const std::uint64_t now = win::sim::NowMs();
    const bool inRun = target == lastPressed_ && now - lastPressMs_ <= kDoubleClickMs;
    presses_ = inRun ? presses_ + 1 : 1;
    lastPressed_ = target;
    lastPressMs_ = now;
    const bool second = presses_ % 2 == 0 && AsksForDoubleClicks(target);
    win::PostMessageA(target, second ? win::WM_LBUTTONDBLCLK : win::WM_LBUTTONDOWN, 1,
                      PointIn(target, over));
  }
  void Release(win::Hwnd over) {
    const win::Hwnd target = Target(over);
    win::PostMessageA(target, win::WM_LBUTTONUP, 0, PointIn(target, over));
  }

 private:
  static win::Hwnd Target(win::Hwnd over) {
    const win::Hwnd capture = win::GetCapture();
    return capture != 0 ? capture : over;
  }
  win::Hwnd lastPressed_ = 0;
  std::uint64_t lastPressMs_ = 0;
  int presses_ = 0;
};

class MouseInput : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    StartClient("default");
    form1_.Show();
  }
  // Schedules the gesture's steps 10 ms apart from `atMs`, so that the
  // application takes in each before the next, and notes after it who
  // holds the capture. Returns a time past the double-click time, for
  // the next gesture to begin afresh.
  struct Step {
    bool press;
    win::Hwnd over;
  };
  std::uint64_t Gesture(std::uint64_t atMs, std::vector<Step> steps) {
    for (const Step& step : steps) {
      At(atMs, [this, step] {
        if (step.press) mouse_.Press(step.over);
        else mouse_.Release(step.over);
      });
      atMs += 10;
    }
    At(atMs, [this] { capturesAfter_.push_back(win::GetCapture()); });
    return atMs + 2 * Mouse::kDoubleClickMs;
  }
  std::vector<Step> Clicks(win::Hwnd over, int times) {
    std::vector<Step> steps;
    for (int i = 0; i < times; ++i) {
      steps.push_back({true, over});
      steps.push_back({false, over});
    }
    return steps;
  }
  bool RunThenClose(std::uint64_t atMs) {
    At(atMs, [this] { CloseBox(form1_.hwnd()); });
    return win::sim::RunUntil(atMs + 1'000);
  }

  Mouse mouse_;
  std::vector<win::Hwnd> capturesAfter_;
  Form2 form2_;
  Form1 form1_{form2_};
};

TEST_F(MouseInput, NoGestureInTheBoxLeavesTheMouseHeldOrClicksStart) {
  const win::Hwnd box = form1_.Text1.hwnd();
  const win::Hwnd start = form1_.Label1.hwnd();
  std::uint64_t at = 1'000;
  at = Gesture(at, Clicks(box, 1));
  at = Gesture(at, Clicks(box, 2));
  at = Gesture(at, Clicks(box, 3));
  at = Gesture(at, {{true, box}, {false, start}});  // pressed in, released on Start
  at = Gesture(at, Clicks(start, 1));
  ASSERT_TRUE(RunThenClose(at));
  EXPECT_EQ(capturesAfter_, std::vector<win::Hwnd>(5, 0));
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{kLoaded, kActivated, kUnloaded}));
}

// A double-click is one click and a double-click's release; a
// triple-click is a double-click and a click.
struct PressesCase {
  int presses;
  std::size_t activatedLines;
};

void PrintTo(const PressesCase& c, std::ostream* out) { *out << c.presses << " presses"; }

class LabelPresses : public MouseInput, public ::testing::WithParamInterface<PressesCase> {};

TEST_P(LabelPresses, ADoubleClickOnALabelIsOneClick) {
  const PressesCase& c = GetParam();
  const std::uint64_t at = Gesture(1'000, Clicks(form1_.Label1.hwnd(), c.presses));
  ASSERT_TRUE(RunThenClose(at));
  std::vector<std::string> expected{kLoaded};
  expected.insert(expected.end(), c.activatedLines, kActivated);
  expected.push_back(kUnloaded);
  EXPECT_EQ(ChatLines(), expected);
  EXPECT_EQ(capturesAfter_, std::vector<win::Hwnd>{0});
}

INSTANTIATE_TEST_SUITE_P(MouseInput, LabelPresses,
                         ::testing::Values(PressesCase{1, 1}, PressesCase{2, 1}, PressesCase{3, 2},
                                           PressesCase{4, 2}),
                         [](const auto& info) {
                           return std::to_string(info.param.presses) + "Presses";
                         });

// A click is a press and a release on the label: a press that ends off it
// is no click, and leaves nothing behind for a later release on it.
TEST_F(MouseInput, APressOnALabelReleasedOffItIsNoClick) {
  const win::Hwnd box = form1_.Text1.hwnd();
  const win::Hwnd start = form1_.Label1.hwnd();
  std::uint64_t at = Gesture(1'000, {{true, start}, {false, box}});
  at = Gesture(at, {{true, box}, {false, start}});
  ASSERT_TRUE(RunThenClose(at));
  EXPECT_EQ(capturesAfter_, (std::vector<win::Hwnd>{0, 0}));
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{kLoaded, kUnloaded}));
}

}  // namespace
}  // namespace tolvenar::testing
