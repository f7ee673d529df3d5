// The system's MDI client, on both backends: which child is in front (the
// first that FindWindowExA gives) and which is active, after children are
// made, activated, pressed on and closed. The locators walk this order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/test_windows.h"

namespace {

using win32_test::Caption;
using win32_test::RegisterClassOnce;
using win32_test::Walk;

// Replays short scripts of window steps against an MDIClient window, then compares the
// front-to-back order of its children and the active one with what the case expects. SetUp builds
// a fresh frame and client and hands the client to FrameProc through frameClient, while ChildProc
// logs activations into a shared list that SetUp empties. Steps name children by caption, so
// captions must be unique among the children alive at one time.
constexpr char kFrameClass[] = "Tolvenar Test MDI Frame";
constexpr char kChildClass[] = "Tolvenar Test MDI Child";

// Still 0 while the frame is being created, because FrameProc already receives messages before the
// client exists.
win::Hwnd frameClient = 0;  // the MDI client of the frame being tested

win::LResult WIN_CALLBACK FrameProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  return win::DefFrameProcA(hwnd, frameClient, message, wParam, lParam);
}

// The activations a child hears, as "losing>gaining" by caption.
std::vector<std::string> activations;

win::LResult WIN_CALLBACK ChildProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  // Both the losing and the gaining child receive this message, with the loser in wParam and the
  // gainer in lParam. Logging only in the gainer gives one entry a change.
  if (message == win::WM_MDIACTIVATE && static_cast<win::Hwnd>(lParam) == hwnd) {
    activations.push_back(Caption(static_cast<win::Hwnd>(wParam)) + ">" + Caption(hwnd));
  }
  // The message must go on to the default procedure even when logged, as that does the MDI child's
  // own part of the activation.
  return win::DefMDIChildProcA(hwnd, message, wParam, lParam);
}

struct Step {
  enum Kind {
    Make,        // WM_MDICREATE
    MakePlain,   // CreateWindowExA under the MDI client
    Activate,    // WM_MDIACTIVATE
    Press,       // the notice the window system gives the MDI client of a press
    Close,       // WM_CLOSE to the child
    MdiDestroy,  // WM_MDIDESTROY
    Destroy,     // DestroyWindow
  } kind;
  // For the two making steps this is the caption to give; for the others it picks an existing
  // child.
  const char* child;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> order;  // front first
  const char* active;              // "" for none
};

const Step kMakeThree[] = {{Step::Make, "first"}, {Step::Make, "second"}, {Step::Make, "third"}};

// Scripts built here start from the order third, second, first with "third" active. Activating
// "first" then moves it to the front and leaves the others in their relative order: first, third,
// second.
std::vector<Step> AfterThree(std::vector<Step> more) {
  std::vector<Step> steps(std::begin(kMakeThree), std::end(kMakeThree));
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"NewestInFront", AfterThree({}), {"third", "second", "first"}, "third"},
      {"ActivatedComesInFront",
       AfterThree({{Step::Activate, "first"}}),
       {"first", "third", "second"},
       "first"},
      {"ActivatingTheMiddleOne",
       AfterThree({{Step::Activate, "second"}}),
       {"second", "third", "first"},
       "second"},
      {"ActivatingTheActiveOneChangesNothing",
       AfterThree({{Step::Activate, "third"}}),
       {"third", "second", "first"},
       "third"},
      {"APressBringsItsChildForward",
       AfterThree({{Step::Press, "first"}}),
       {"first", "third", "second"},
       "first"},
      {"ClosingTheActiveOneActivatesTheNext",
       AfterThree({{Step::Close, "third"}}),
       {"second", "first"},
       "second"},
      {"ClosingOneBehindKeepsTheActive",
       AfterThree({{Step::Close, "first"}}),
       {"third", "second"},
       "third"},
      {"MdiDestroyAfterAnActivation",
       AfterThree({{Step::Activate, "first"}, {Step::MdiDestroy, "first"}}),
       {"third", "second"},
       "third"},
      // Only a close hands over: a window destroyed outright leaves none
      // active (as Wine measures it).
      {"DestroyWindowOfTheActiveOne",
       AfterThree({{Step::Destroy, "third"}}),
       {"second", "first"},
       ""},
      {"AMadeOneAfterAnOutrightDestroyIsActive",
       AfterThree({{Step::Destroy, "third"}, {Step::Make, "fourth"}}),
       {"fourth", "second", "first"},
       "fourth"},
      {"EveryOneClosed",
       AfterThree({{Step::Close, "third"}, {Step::Close, "second"}, {Step::Close, "first"}}),
       {},
       ""},
      {"AMadeOneAfterAnActivationIsInFront",
       AfterThree({{Step::Activate, "first"}, {Step::Make, "fourth"}}),
       {"fourth", "first", "third", "second"},
       "fourth"},
      {"PlainChildrenKeepTheOrderTheyAreMadeIn",
       {{Step::MakePlain, "first"}, {Step::MakePlain, "second"}, {Step::MakePlain, "third"}},
       {"first", "second", "third"},
       ""},
      {"APlainChildStaysBelowTheMdiChildren",
       {{Step::Make, "first"}, {Step::MakePlain, "plain"}, {Step::Make, "second"}},
       {"second", "first", "plain"},
       "second"},
  };
  return cases;
}

class MdiOrder : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    RegisterClassOnce(kFrameClass, FrameProc);
    RegisterClassOnce(kChildClass, ChildProc);
    frame_ = win::CreateWindowExA(0, kFrameClass, "MDI frame", win::WS_OVERLAPPEDWINDOW, 0, 0, 600,
                                  400, 0, 0, nullptr);
    ASSERT_NE(frame_, 0u);
    win::ClientCreateStruct create;
    client_ = win::CreateWindowExA(0, "MDIClient", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 560,
                                   300, frame_, 0, &create);
    ASSERT_NE(client_, 0u);
    frameClient = client_;
    activations.clear();
  }
  void TearDown() override {
    if (frame_ != 0) win::DestroyWindow(frame_);
    frameClient = 0;
  }

  // Each child at a place of its own, side by side, so a press finds it.
  win::Hwnd Made(const char* caption, bool plain) {
    const std::int32_t left = 10 + 130 * made_++;
    if (plain) {
      return win::CreateWindowExA(0, kChildClass, caption, win::WS_CHILD | win::WS_VISIBLE, left,
                                  10, 120, 100, client_, 0, nullptr);
    }
    win::MdiCreateStruct create;
    create.className = kChildClass;
    create.title = caption;
    create.x = left;
    create.y = 10;
    create.cx = 120;
    create.cy = 100;
    create.style = win::WS_VISIBLE;
    return static_cast<win::Hwnd>(
        win::SendMessageA(client_, win::WM_MDICREATE, 0, reinterpret_cast<win::LParam>(&create)));
  }

  win::Hwnd Named(const char* caption) {
    return win::FindWindowExA(client_, 0, kChildClass, caption);
  }

  void Run(const Step& step) {
    const win::Hwnd child = Named(step.child);
    switch (step.kind) {
      case Step::Make:
      case Step::MakePlain:
        ASSERT_NE(Made(step.child, step.kind == Step::MakePlain), 0u) << step.child;
        return;
      case Step::Activate: win::SendMessageA(client_, win::WM_MDIACTIVATE, child, 0); return;
      case Step::Press: {
        // A point inside the child, in the MDI client's client coordinates.
        win::Rect inClient, childRect;
        win::GetWindowRect(client_, &inClient);
        win::GetWindowRect(child, &childRect);
        const auto x = static_cast<std::uint16_t>(childRect.left - inClient.left + 30);
        const auto y = static_cast<std::uint16_t>(childRect.top - inClient.top + 30);
        win::SendMessageA(client_, win::WM_PARENTNOTIFY, win::WM_LBUTTONDOWN,
                          static_cast<win::LParam>((static_cast<std::uint32_t>(y) << 16) | x));
        return;
      }
      case Step::Close: win::SendMessageA(child, win::WM_CLOSE, 0, 0); return;
      case Step::MdiDestroy: win::SendMessageA(client_, win::WM_MDIDESTROY, child, 0); return;
      case Step::Destroy: win::DestroyWindow(child); return;
    }
  }

  std::vector<std::string> Order() {
    std::vector<std::string> order;
    for (const win::Hwnd child : Walk(client_, nullptr)) order.push_back(Caption(child));
    return order;
  }

  std::string Active() {
    const auto active =
        static_cast<win::Hwnd>(win::SendMessageA(client_, win::WM_MDIGETACTIVE, 0, 0));
    // The client answers 0 when no child is active, which becomes the "" that the cases use for
    // none.
    return active == 0 ? "" : Caption(active);
  }

  win::Hwnd frame_ = 0;
  win::Hwnd client_ = 0;
  int made_ = 0;
};

TEST_P(MdiOrder, GivesTheWindowSystemsChildOrder) {
  const Case& c = GetParam();
  for (const Step& step : c.steps) {
    Run(step);
    // Later steps build on earlier ones, so order and activation mean nothing once a child could
    // not be made.
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Order(), c.order);
  EXPECT_EQ(Active(), c.active);
}

// Case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MdiOrder, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MdiOrder, ChildrenHearWhichOneTheyTakeOverFrom) {
  for (const Step& step : AfterThree({{Step::Activate, "first"}, {Step::Close, "first"}})) {
    Run(step);
  }
  EXPECT_EQ(activations, (std::vector<std::string>{">first", "first>second", "second>third",
                                                   "third>first", "first>third"}));
}

}  // namespace
