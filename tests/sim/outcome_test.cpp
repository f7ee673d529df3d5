// How a call's outcome is settled: the operation's marks, the waits'
// flags and what became of the messages it sent, started afresh by each
// outermost operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "files/files.h"
#include "mailbox/mailbox.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

namespace {

using tolvenar::Outcome;

struct Client {
  win::sim::ThreadId thread = 0;
  win::Hwnd window = 0;
};

Client AnotherProgramsWindow() {
  win::sim::Reset();
  Client client;
  client.thread = win::sim::CreateThread("client");
  win::sim::RunOnThread(client.thread, [&] {
    client.window = win::CreateWindowExA(0, "Static", "text", 0, 0, 0, 10, 10, 0, 0, nullptr);
  });
  return client;
}

// Runs `body` as one operation and gives what it came to.
Outcome AsOperation(const std::function<void()>& body) {
  {
    const tolvenar::wait::Operation operation;
    body();
  }
  return tolvenar::LastOutcome();
}

class CallOutcome : public ::testing::Test {
 protected:
  void SetUp() override {
    client_ = AnotherProgramsWindow();
    tolvenar::SetWaitLimit(1'000);
  }
  void TearDown() override { tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs); }
  Client client_;
};

TEST_F(CallOutcome, MessagesThatReachTheirWindowAreDone) {
  EXPECT_EQ(AsOperation([&] { tolvenar::GetText(client_.window); }), Outcome::Done);
}

TEST_F(CallOutcome, AMessageToNoWindowIsNotFound) {
  EXPECT_EQ(AsOperation([] { tolvenar::GetText(0); }), Outcome::NotFound);
  const win::Hwnd gone = client_.window;
  win::sim::RunOnThread(client_.thread, [&] { win::DestroyWindow(gone); });
  EXPECT_EQ(AsOperation([&] { tolvenar::PostClose(gone); }), Outcome::NotFound);
}

TEST_F(CallOutcome, ASendTheClientDoesNotAnswerTimedOut) {
  win::sim::StopAnswering(client_.thread, 60'000);
  EXPECT_EQ(AsOperation([&] { tolvenar::GetText(client_.window); }), Outcome::TimedOut);
}

TEST_F(CallOutcome, AWindowGoneWithItsClientIsClientGone) {
  const win::Hwnd window = client_.window;
  EXPECT_EQ(AsOperation([&] {
              tolvenar::GetText(window);  // the call works with this client
              win::sim::EndProcess(client_.thread);
              tolvenar::GetText(window);
            }),
            Outcome::ClientGone);
}

// A wait's passes ask after what has not come yet; their messages to
// windows that are not there leave no mark. The wait's own end does.
TEST_F(CallOutcome, AWaitsPassesAreQuestionsItsLimitIsTheAnswer) {
  int passes = 0;
  EXPECT_EQ(AsOperation([&] {
              tolvenar::wait::Until([&] {
                tolvenar::GetText(0);
                return ++passes == 3;
              });
            }),
            Outcome::Done);
  EXPECT_EQ(AsOperation([&] {
              tolvenar::wait::Until([&] {
                tolvenar::GetText(0);
                return false;
              });
            }),
            Outcome::TimedOut);
}

// The most telling mark stays, whatever order they come in; a client that
// ended tells the most.
TEST_F(CallOutcome, TheMostTellingMarkStays) {
  struct Case {
    Outcome first, second, settled;
  };
  const Case cases[] = {
      {Outcome::NotFound, Outcome::ClientSaidNo, Outcome::ClientSaidNo},
      {Outcome::ClientSaidNo, Outcome::NotFound, Outcome::ClientSaidNo},
      {Outcome::NotWritten, Outcome::TimedOut, Outcome::NotWritten},
      {Outcome::NoClient, Outcome::NotFound, Outcome::NoClient},
      {Outcome::FileError, Outcome::Done, Outcome::FileError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsOperation([&] {
                tolvenar::outcome::Mark(c.first);
                tolvenar::outcome::Mark(c.second);
              }),
              c.settled)
        << tolvenar::OutcomeName(c.first) << " then " << tolvenar::OutcomeName(c.second);
  }
  // A mark beats what the messages alone would say.
  EXPECT_EQ(AsOperation([] {
              tolvenar::GetText(0);
              tolvenar::outcome::Mark(Outcome::ClientSaidNo, "not signed on");
            }),
            Outcome::ClientSaidNo);
  EXPECT_EQ(tolvenar::LastOutcomeReason(), "not signed on");
}

// Each outermost operation starts afresh; one inside another adds to it.
TEST_F(CallOutcome, TheOutermostOperationStartsAfresh) {
  EXPECT_EQ(AsOperation([] { tolvenar::outcome::Mark(Outcome::NotFound); }), Outcome::NotFound);
  EXPECT_EQ(AsOperation([] {}), Outcome::Done);
  EXPECT_EQ(tolvenar::LastOutcomeReason(), "");
  EXPECT_EQ(AsOperation([] {
              {
                const tolvenar::wait::Operation inner;
                tolvenar::GetText(0);
              }
              EXPECT_EQ(tolvenar::LastOutcome(), Outcome::NotFound);  // so far
            }),
            Outcome::NotFound);
}

TEST_F(CallOutcome, NoFrameIsNoClient) {
  EXPECT_EQ(AsOperation([] { tolvenar::FindChatRoom(); }), Outcome::NoClient);
}

// A program that calls the library itself has each call's outcome too,
// not the last one's of some earlier call.
TEST(DirectCalls, EachLeavesItsOwnOutcome) {
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("no-room", scenario));
  desktop.Start(scenario);
  std::u16string line = u"hi";
  const std::vector<std::pair<const char*, std::function<Outcome()>>> calls = {
      {"SendChat",
       [&] {
         tolvenar::SendChat(line);
         return Outcome::NotFound;
       }},
      {"GetScreenName",
       [] {
         tolvenar::GetScreenName();
         return Outcome::Done;
       }},
      {"RemoveMailboxItem",
       [] {
         tolvenar::RemoveMailboxItem(0);
         return Outcome::NotFound;
       }},
      {"FindChatRoom",
       [] {
         tolvenar::FindChatRoom();
         return Outcome::Done;
       }},
      {"ReadFileAttributes",
       [] {
         tolvenar::ReadFileAttributes(u"/no/such/file");
         return Outcome::NotFound;
       }},
      {"GetCaption",
       [] {
         tolvenar::GetCaption(tolvenar::FindChatRoom());
         return Outcome::Done;
       }},
  };
  for (const auto& [name, call] : calls) {
    const Outcome expected = call();
    EXPECT_EQ(tolvenar::OutcomeName(tolvenar::LastOutcome()),
              std::string(tolvenar::OutcomeName(expected)))
        << name;
  }
  desktop.Stop();
}

}  // namespace
