// Sending instant messages and the switches, through the practice
// client's send window.
#include <gtest/gtest.h>

#include "im/im.h"
#include "practice-client/core.h"
#include "tests/sim/im_fixture.h"

namespace tolvenar::testing {
namespace {

using SendingIm = ImDesktop;

TEST_F(SendingIm, MessagesOfASendTheWindowClosesAfter) {
  StartIm();
  win::sim::StartCallRecord();
  std::u16string message = u"hello";
  SendIm(u"Bob", message);
  win::sim::StopCallRecord();
  EXPECT_EQ(Messages(), SendToBobMessages("hello"));
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(SendWindow(), 0u);  // SendIm returned once it had closed
  EXPECT_EQ(TranscriptLines(),
            (std::vector<std::string>{"keyword||aol://9293:Bob", "im|Bob|hello"}));
}

TEST_F(SendingIm, TheDialogInsteadIsDismissedWithPostedKeysAndTheWindowClosed) {
  StartIm();
  win::sim::StartCallRecord();
  std::u16string message = u"boo";
  SendIm(u"Ghost", message);
  win::sim::StopCallRecord();
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(messages.begin() + 6, messages.end()),
            (std::vector<std::string>{
                R"(PostMessageA Button "OK" WM_KEYDOWN 32 0)",
                R"(PostMessageA Button "OK" WM_KEYUP 32 0)",
                R"(PostMessageA AOL Child "Send Instant Message" WM_CLOSE 0 0)",
            }));
  Settle();
  EXPECT_EQ(SendWindow(), 0u);
  EXPECT_EQ(Dialog(), 0u);
  EXPECT_EQ(TranscriptLines(),
            (std::vector<std::string>{"keyword||aol://9293:Ghost", "dialog||OK"}));
}

TEST_F(SendingIm, ADialogAlreadyOpenIsTheMembersAndLeftAlone) {
  // The send completes 5 s after the click; the dialog, there before the
  // call, neither ends the wait nor is pressed.
  StartIm([](practice::Scenario& s) { s.im.sendOutcomeDelayMs = 5'000; });
  win::Hwnd earlier = 0;
  win::sim::RunOnThread(client_, [&] {
    earlier = practice::core::ShowMessageDialog(
        {"", "Earlier news"}, {"Later", "OK"},
        [](const std::string& button) { practice::core::Record("dialog", "", button); });
  });
  win::sim::StartCallRecord();
  std::u16string message = u"hi";
  const std::uint64_t start = win::sim::NowMs();
  SendIm(u"Bob", message);
  win::sim::StopCallRecord();
  EXPECT_GE(win::sim::NowMs() - start, 5'000u);
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_EQ(Messages(), SendToBobMessages("hi"));
  Settle();
  EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{"keyword||aol://9293:Bob", "im|Bob|hi"}));
  EXPECT_EQ(SendWindow(), 0u);
  EXPECT_EQ(Dialog(), earlier);
}

TEST_F(SendingIm, ADialogStillWithoutItsButtonIsWaitedFor) {
  // After the click the client makes the dialog's window, and its button
  // only two seconds later.
  StartIm([](practice::Scenario& s) { s.im.sendAnswered = false; });
  const std::uint64_t start = win::sim::NowMs();
  win::Hwnd dialog = 0;
  At(start + 1'000, [&] {
    win::sim::RunOnThread(client_, [&] {
      dialog = practice::core::ShowMessageDialog(
          {"", "Being built"}, {},
          [](const std::string& button) { practice::core::Record("dialog", "", button); });
    });
  });
  At(start + 3'000, [&] {
    win::sim::RunOnThread(client_, [&] {
      practice::core::Make("Button", "OK", practice::core::kChild, {10, 100, 90, 126}, dialog);
    });
  });
  std::u16string message = u"hi";
  SendIm(u"Bob", message);
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_GE(win::sim::NowMs() - start, 3'000u);
  Settle();
  EXPECT_EQ(Dialog(), 0u);
  EXPECT_EQ(SendWindow(), 0u);
  EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{"keyword||aol://9293:Bob", "dialog||OK"}));
}

TEST_F(SendingIm, AddresseesAndMessagesAsTheClientReceivesThem) {
  StartIm();
  struct Case {
    std::function<void()> send;
    std::string addressee;
    std::string text;
  };
  std::u16string outside = u"Caf\u00e9 \u2603";
  const std::vector<Case> cases = {
      {SwitchImOn, "$IM_ON", "=)"},
      {SwitchImOff, "$IM_OFF", "=)"},
      {[] { SwitchImOnNamed(u"Bob"); }, "$IM_ON, Bob", "=)"},
      {[] { SwitchImOffNamed(u"Bob"); }, "$IM_OFF, Bob", "=)"},
      {[] { SwitchImOffNamed(u""); }, "$IM_OFF,", "=)"},  // the client trims
      {[] {
         std::u16string m = u"x";
         SendIm(u"", m);
       },
       "", "x"},
      {[&] { SendIm(u"Bob", outside); }, "Bob", "Caf\xe9 ?"},
  };
  for (const Case& c : cases) {
    const std::size_t from = practice::Transcript().size();
    c.send();
    EXPECT_EQ(TranscriptLines(from),
              (std::vector<std::string>{"keyword||aol://9293:" + c.addressee,
                                        "im|" + c.addressee + "|" + c.text}));
  }
  EXPECT_EQ(outside, u"Caf\u00e9 ?");
}

TEST_F(SendingIm, ASendWindowWithMoreThanTenIconsUsesTheNinth) {
  StartIm([](practice::Scenario& s) { s.im.sendWindowIcons = 14; });
  win::sim::StartCallRecord();
  std::u16string message = u"hello";
  SendIm(u"Bob", message);
  win::sim::StopCallRecord();
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.className == "_AOL_Icon") {
      EXPECT_EQ(call.caption, "Icon 9");
    }
  }
  EXPECT_EQ(TranscriptLines().back(), "im|Bob|hello");
}

}  // namespace
}  // namespace tolvenar::testing
