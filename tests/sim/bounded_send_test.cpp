// A client that stops answering holds a send to it no longer than the
// wait limit; one that answers gets the same message and gives the same
// result as ever.
#include <gtest/gtest.h>

#include <functional>

#include "client/client.h"
#include "client/wait.h"
#include "platform/bounded_send.h"
#include "platform/sim/sim.h"
#include "tests/support/case_names.h"

namespace {

using tolvenar::testing::ByCaseName;

struct Sides {
  win::sim::ThreadId client = 0;
  win::Hwnd window = 0;
};

Sides ClientWithCaption(const char* caption) {
  win::sim::Reset();
  Sides sides;
  sides.client = win::sim::CreateThread("client");
  win::sim::RunOnThread(sides.client, [&] {
    sides.window = win::CreateWindowExA(0, "Static", caption, 0, 0, 0, 10, 10, 0, 0, nullptr);
  });
  return sides;
}

struct BoundedSendToAClientCase {
  const char* name;
  std::int32_t limitMs;
  std::uint64_t hangMs;
  std::u16string text;   // name GetText gives
  std::uint64_t tookMs;  // virtual time the read takes
};

const BoundedSendToAClientCase kBoundedSendToAClientCases[] = {
    {"answers", 2'000, 0, u"caption", 0},
    // The length query waits the limit (the client has not yet been
    // silent for the hung-program time); the text is then not asked.
    {"hangs past the limit", 2'000, 60'000, u"", 2'000},
    {"hangs within the limit", 2'000, 1'500, u"caption", 1'500},
    {"limit 0 waits as long as the hang", 0, 60'000, u"caption", 60'000},
};

class BoundedSendToAClient : public ::testing::Test,
                             public ::testing::WithParamInterface<BoundedSendToAClientCase> {};

TEST_P(BoundedSendToAClient, TheWaitLimitBoundsItWhenItStopsAnswering) {
  const BoundedSendToAClientCase& c = GetParam();
  const Sides sides = ClientWithCaption("caption");
  tolvenar::SetWaitLimit(c.limitMs);
  if (c.hangMs != 0) win::sim::StopAnswering(sides.client, c.hangMs);
  const std::uint64_t start = win::sim::NowMs();
  EXPECT_EQ(tolvenar::GetText(sides.window), c.text) << c.name;
  EXPECT_EQ(win::sim::NowMs() - start, c.tookMs) << c.name;
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
}

INSTANTIATE_TEST_SUITE_P(BoundedSend, BoundedSendToAClient,
                         ::testing::ValuesIn(kBoundedSendToAClientCases), ByCaseName());

// Once the client has not answered for the window system's hung-program
// time, a send to it gives up at once rather than waiting the limit again.
TEST(BoundedSend, AClientKnownHungFailsAtOnce) {
  const Sides sides = ClientWithCaption("caption");
  tolvenar::SetWaitLimit(3'000);
  win::sim::StopAnswering(sides.client, 600'000);
  win::sim::RunUntil(win::sim::NowMs() + 6'000);
  const std::uint64_t start = win::sim::NowMs();
  EXPECT_EQ(win::SendMessageA(sides.window, win::WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(win::sim::NowMs(), start);
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
}

// A 0 that a window answered is told from a send that got no answer.
struct BoundedSendAnswerCase {
  const char* name;
  std::function<win::Hwnd(const Sides&)> target;
  std::uint64_t hangMs;
  bool unanswered;
};

const BoundedSendAnswerCase kBoundedSendAnswerCases[] = {
    {"answers 0", [](const Sides& s) { return s.window; }, 0, false},
    {"hangs past the limit", [](const Sides& s) { return s.window; }, 60'000, true},
    {"window gone",
     [](const Sides& s) {
       win::sim::RunOnThread(s.client, [&] { win::DestroyWindow(s.window); });
       return s.window;
     },
     0, true},
    {"no window", [](const Sides&) { return win::Hwnd{0}; }, 0, true},
};

class BoundedSendAnswer : public ::testing::Test,
                          public ::testing::WithParamInterface<BoundedSendAnswerCase> {};

TEST_P(BoundedSendAnswer, TellsAnAnsweredZeroFromNoAnswer) {
  const BoundedSendAnswerCase& c = GetParam();
  const Sides sides = ClientWithCaption("");
  tolvenar::SetWaitLimit(2'000);
  const win::Hwnd target = c.target(sides);
  if (c.hangMs != 0) win::sim::StopAnswering(sides.client, c.hangMs);
  EXPECT_EQ(win::SendMessageA(target, win::WM_GETTEXTLENGTH, 0, 0), 0) << c.name;
  EXPECT_EQ(win::bounded_send::LastSendUnanswered(), c.unanswered) << c.name;
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
}

INSTANTIATE_TEST_SUITE_P(BoundedSend, BoundedSendAnswer,
                         ::testing::ValuesIn(kBoundedSendAnswerCases), ByCaseName());

// The receiver's own sends while it answers do not decide the outer one.
TEST(BoundedSend, TheOuterSendDecidesWhetherItWasAnswered) {
  const Sides sides = ClientWithCaption("");
  static win::Hwnd gone = 0;
  win::sim::RunOnThread(sides.client, [&] {
    gone = win::CreateWindowExA(0, "Static", "", 0, 0, 0, 10, 10, 0, 0, nullptr);
    win::DestroyWindow(gone);
  });
  win::WndClass wc{};
  wc.className = "AsksBack";
  wc.wndProc = [](win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                  win::LParam lParam) -> win::LResult {
    if (message == win::WM_USER) {
      win::SendMessageA(gone, win::WM_GETTEXTLENGTH, 0, 0);
      return 0;
    }
    return win::DefWindowProcA(hwnd, message, wParam, lParam);
  };
  win::Hwnd asker = 0;
  win::sim::RunOnThread(sides.client, [&] {
    win::RegisterClassA(&wc);
    asker = win::CreateWindowExA(0, "AsksBack", "", 0, 0, 0, 10, 10, 0, 0, nullptr);
  });
  EXPECT_EQ(win::SendMessageA(asker, win::WM_USER, 0, 0), 0);
  EXPECT_FALSE(win::bounded_send::LastSendUnanswered());
}

TEST(BoundedSend, FollowsTheWaitLimit) {
  EXPECT_EQ(win::bounded_send::kDefaultLimitMs,
            static_cast<win::Dword>(tolvenar::kDefaultWaitLimitMs));
  tolvenar::SetWaitLimit(1'234);
  EXPECT_EQ(win::bounded_send::Limit(), 1'234u);
  EXPECT_FALSE(tolvenar::SetWaitLimit(-1));
  EXPECT_EQ(win::bounded_send::Limit(), 1'234u);
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
  EXPECT_EQ(win::bounded_send::Limit(), win::bounded_send::kDefaultLimitMs);
}

}  // namespace
