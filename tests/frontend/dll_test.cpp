// The C interface, called as a program in another language would, on the
// simulated desktop: buffers, sizes and by-reference texts.
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"
#include "tests/frontend/fixture.h"
#include "tolvenar.h"

namespace {

using namespace std::string_literals;

std::u16string Read(const TolvenarChar* p) {
  std::u16string s;
  while (*p != 0) s += static_cast<char16_t>(*p++);
  return s;
}

std::vector<TolvenarChar> Buffer(const std::u16string& text, std::size_t size) {
  std::vector<TolvenarChar> buffer(size, 0x7777);
  for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = text[i];
  buffer[text.size()] = 0;
  return buffer;
}

class CInterface : public ::testing::Test {
 protected:
  virtual const char* ScenarioName() const { return "default"; }
  void SetUp() override {
    practice::Scenario scenario;
    ASSERT_TRUE(practice::Scenario::Named(ScenarioName(), scenario));
    practice::BeginSimulatedDesktop().Start(scenario);
  }
  void TearDown() override {
    TolvenarSetWaitLimit(60'000);
    TolvenarSetThreadWaitLimit(-1);
  }
};

TEST_F(CInterface, TextResultSaysTheSizeItNeeds) {
  TolvenarChar small[5] = {9, 9, 9, 9, 9};
  // "TolvenarTester": 14 characters, 15 with the NUL.
  EXPECT_EQ(TolvenarGetScreenName(small, 5), 15);
  EXPECT_EQ(small[0], 9);  // nothing copied
  TolvenarChar room[15];
  EXPECT_EQ(TolvenarGetScreenName(room, 15), 14);
  EXPECT_EQ(Read(room), u"TolvenarTester");
  EXPECT_EQ(TolvenarLastNeededSize(), 0);
}

TEST_F(CInterface, ByReferenceTextComesBackThroughItsBuffer) {
  auto text = Buffer(u"a-b-c", 32);
  const TolvenarChar find[] = {'-', 0};
  const TolvenarChar with[] = {'+', '+', 0};
  TolvenarChar result[32];
  EXPECT_EQ(TolvenarReplaceText(text.data(), 32, find, with, result, 32), 7);
  EXPECT_EQ(Read(result), u"a++b++c");
  EXPECT_EQ(Read(text.data()), u"a++b++c");
  // A by-reference buffer too short for what comes back is left alone.
  auto tight = Buffer(u"a-b", 4);
  EXPECT_EQ(TolvenarReplaceText(tight.data(), 4, find, with, result, 32), 4);
  EXPECT_EQ(Read(result), u"a++b");
  EXPECT_EQ(Read(tight.data()), u"a-b");
  EXPECT_EQ(TolvenarLastNeededSize(), 5);
}

// What a short buffer could not hold is given again whole, without the
// operation running twice; a box's empty entries keep their places.
TEST_F(CInterface, LastOutputGivesWhatDidNotFit) {
  auto text = Buffer(u"a-b-c", 6);
  const TolvenarChar find[] = {'-', 0};
  const TolvenarChar with[] = {'+', '+', 0};
  TolvenarChar tiny[2] = {9, 9};
  EXPECT_EQ(TolvenarReplaceText(text.data(), 6, find, with, tiny, 2), 8);
  EXPECT_EQ(TolvenarLastNeededSize(), 8);
  TolvenarChar whole[8];
  EXPECT_EQ(TolvenarLastOutput(0, nullptr, 0), 8);
  EXPECT_EQ(TolvenarLastOutput(0, whole, 7), 8);  // one short: the size again
  EXPECT_EQ(TolvenarLastOutput(0, whole, 8), 7);
  EXPECT_EQ(Read(whole), u"a++b++c");
  EXPECT_EQ(TolvenarLastOutput(1, whole, 8), 7);  // the by-reference text
  EXPECT_EQ(Read(whole), u"a++b++c");
  EXPECT_EQ(Read(text.data()), u"a-b-c");
  for (std::int32_t none : {-1, 2, 1000}) EXPECT_EQ(TolvenarLastOutput(none, whole, 8), -1);
  EXPECT_EQ(TolvenarLastNeededSize(), 8);  // still the operation's answer

  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("chat-members", scenario));
  practice::BeginSimulatedDesktop().Start(scenario);
  TolvenarChar list[64];
  TolvenarListChatMembers(list, 64, 0);
  const std::u16string expected = u"Jo Smith\0ExactlySixteen16\0A Name Longer Th\0\0\0"s;
  ASSERT_EQ(TolvenarLastOutput(1, list, 64), static_cast<std::int32_t>(expected.size()));
  EXPECT_EQ(std::u16string(list, list + expected.size()), expected);
  EXPECT_EQ(TolvenarLastOutput(0, list, 64), -1);  // no text result
  EXPECT_EQ(practice::Transcript().size(), 0u);
}

TEST_F(CInterface, SendChatReachesTheClient) {
  auto line = Buffer(u"from C \u2603", 16);
  TolvenarSendChat(line.data(), 16);
  EXPECT_EQ(Read(line.data()), u"from C ?");  // as the code page gave it
  ASSERT_EQ(practice::Transcript().size(), 1u);
  EXPECT_EQ(practice::Transcript()[0].text, "from C ?");
  EXPECT_NE(TolvenarFindChatRoom(), 0u);
}

TEST_F(CInterface, ListsTravelAsNulSeparatedEntries) {
  const TolvenarChar entries[] = {'a', 0, 'b', 'c', 0, 0};
  TolvenarChar result[32];
  EXPECT_EQ(TolvenarJoinListInParentheses(entries, result, 32), 9);
  EXPECT_EQ(Read(result), u"(a), (bc)");
}

TEST_F(CInterface, WaitLimitIsExported) {
  EXPECT_EQ(TolvenarSetWaitLimit(-5), 0);
  EXPECT_EQ(TolvenarSetWaitLimit(1500), 1);
  EXPECT_EQ(TolvenarGetWaitLimit(), 1500);
  EXPECT_EQ(TolvenarLastWaitTimedOut(), 0);
}

// A thread's own limit holds for its calls in place of the process's,
// until it is given back with -1.
TEST_F(CInterface, ThreadWaitLimitTakesThePlaceOfTheProcesss) {
  auto room = Buffer(u"Other Room", 32);
  const auto waited = [&room] {
    const std::uint64_t start = win::sim::NowMs();
    TolvenarWaitForChatRoom(room.data(), 32);  // no such room opens
    EXPECT_EQ(TolvenarLastWaitTimedOut(), 1);
    return win::sim::NowMs() - start;
  };
  EXPECT_EQ(TolvenarSetThreadWaitLimit(-2), 0);
  ASSERT_EQ(TolvenarSetWaitLimit(5'000), 1);
  ASSERT_EQ(TolvenarSetThreadWaitLimit(300), 1);
  const std::uint64_t own = waited();
  EXPECT_GE(own, 300u);
  EXPECT_LT(own, 1000u);
  EXPECT_EQ(TolvenarGetWaitLimit(), 5'000);
  std::uint64_t other = 0;
  std::thread([&] { other = waited(); }).join();  // another thread: the process's
  EXPECT_GE(other, 5000u);
  ASSERT_EQ(TolvenarSetThreadWaitLimit(-1), 1);
  EXPECT_GE(waited(), 5000u);
}

// The timed-out answer is the last call's alone, also when that call never
// waits: a caller that checks it after each call must not see an earlier
// call's limit.
TEST_F(CInterface, TimedOutAnswersForTheLastCallAlone) {
  auto room = Buffer(u"Other Room", 32);
  auto line = Buffer(u"hi", 8);
  const TolvenarChar lines[] = {'a', '\r', '\n', 'b', 0};
  TolvenarChar name[32];
  const std::vector<std::pair<const char*, std::function<void()>>> calmCalls = {
      {"CountLines", [&] { TolvenarCountLines(lines); }},
      {"GetScreenName", [&] { TolvenarGetScreenName(name, 32); }},
      {"FindChatRoom", [] { TolvenarFindChatRoom(); }},
      {"SendChat", [&] { TolvenarSendChat(line.data(), 8); }},
  };
  TolvenarSetWaitLimit(500);
  for (const auto& [what, call] : calmCalls) {
    TolvenarWaitForChatRoom(room.data(), 32);  // no such room opens
    ASSERT_EQ(TolvenarLastWaitTimedOut(), 1) << what;
    call();
    EXPECT_EQ(TolvenarLastWaitTimedOut(), 0) << what;
  }
  EXPECT_EQ(TolvenarGetScreenName(name, 32), 14);  // the client still answers
}

TEST_F(CInterface, VersionIsTheHeaders) {
  EXPECT_EQ(TolvenarGetVersion(), TOLVENAR_VERSION);
  EXPECT_EQ(TOLVENAR_VERSION,
            TOLVENAR_VERSION_MAJOR * 10000 + TOLVENAR_VERSION_MINOR * 100 + TOLVENAR_VERSION_PATCH);
}

// The last call's answers are the calling thread's own: another thread's
// short buffer or timed-out wait does not show in them.
TEST_F(CInterface, EachThreadHasItsOwnLastCallAnswers) {
  TolvenarChar name[32];
  ASSERT_EQ(TolvenarGetScreenName(name, 32), 14);
  struct Answers {
    std::int32_t needed = -1, timedOut = -1, refused = -1;
  } worker;
  std::thread([&worker] {
    TolvenarChar tight[4] = {'a', '-', 'b', 0};
    const TolvenarChar find[] = {'-', 0};
    const TolvenarChar with[] = {'+', '+', 0};
    TolvenarChar result[32];
    TolvenarReplaceText(tight, 4, find, with, result, 32);
    worker = {TolvenarLastNeededSize(), TolvenarLastWaitTimedOut(), TolvenarLastCallRefused()};
  }).join();
  EXPECT_EQ(worker.needed, 5);
  EXPECT_EQ(worker.timedOut, 0);
  EXPECT_EQ(worker.refused, 0);
  EXPECT_EQ(TolvenarLastNeededSize(), 0);

  auto room = Buffer(u"Other Room", 32);
  TolvenarSetWaitLimit(300);
  TolvenarWaitForChatRoom(room.data(), 32);  // no such room opens
  ASSERT_EQ(TolvenarLastWaitTimedOut(), 1);
  std::int32_t workerTimedOut = -1;
  std::thread([&workerTimedOut] {
    const TolvenarChar lines[] = {'a', 0};
    TolvenarCountLines(lines);
    workerTimedOut = TolvenarLastWaitTimedOut();
  }).join();
  EXPECT_EQ(workerTimedOut, 0);
  EXPECT_EQ(TolvenarLastWaitTimedOut(), 1);
  EXPECT_EQ(TolvenarLastCallRefused(), 0);
}

// Every call leaves its outcome, the calling thread's last call's alone:
// a call that cannot do its job says why, and the next call starts afresh.
struct OutcomeCase {
  const char* name;
  const char* scenario;
  std::function<void()> call;
  std::int32_t outcome;
};

class CInterfaceOutcome : public ::testing::TestWithParam<OutcomeCase> {
 protected:
  void SetUp() override {
    practice::Scenario scenario;
    ASSERT_TRUE(practice::Scenario::Named(GetParam().scenario, scenario));
    practice::BeginSimulatedDesktop().Start(scenario);
  }
  void TearDown() override { TolvenarSetWaitLimit(60'000); }
};

void SendHi() {
  auto line = Buffer(u"hi", 8);
  TolvenarSendChat(line.data(), 8);
}

TEST_P(CInterfaceOutcome, LastOutcomeSaysWhatBecameOfTheCall) {
  GetParam().call();
  EXPECT_EQ(TolvenarLastOutcome(), GetParam().outcome)
      << TolvenarOutcomeName(TolvenarLastOutcome());
  // A text transform after it is done, whatever came before.
  const TolvenarChar lines[] = {'a', 0};
  TolvenarCountLines(lines);
  EXPECT_EQ(TolvenarLastOutcome(), TOLVENAR_OUTCOME_DONE);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CInterfaceOutcome,
    ::testing::Values(
        OutcomeCase{"SentIsDone", "default", SendHi, TOLVENAR_OUTCOME_DONE},
        OutcomeCase{"NoRoomIsNotFound", "no-room", SendHi, TOLVENAR_OUTCOME_NOT_FOUND},
        OutcomeCase{"NoInputIsNotFound", "room-without-input", SendHi, TOLVENAR_OUTCOME_NOT_FOUND},
        OutcomeCase{"NoFrameIsNoClient", "no-client", SendHi, TOLVENAR_OUTCOME_NO_CLIENT},
        OutcomeCase{"LocatorFindingNoneIsDone", "no-room", [] { TolvenarFindChatRoom(); },
                    TOLVENAR_OUTCOME_DONE},
        OutcomeCase{"WaitAtItsLimitTimedOut", "default",
                    [] {
                      auto room = Buffer(u"Other Room", 32);
                      TolvenarSetWaitLimit(300);
                      TolvenarWaitForChatRoom(room.data(), 32);
                    },
                    TOLVENAR_OUTCOME_TIMED_OUT}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

TEST(CInterfaceOutcomeNames, EachOutcomeHasANameAndASentence) {
  const std::vector<std::pair<std::int32_t, std::string>> named = {
      {TOLVENAR_OUTCOME_DONE, "done"},
      {TOLVENAR_OUTCOME_NO_CLIENT, "no-client"},
      {TOLVENAR_OUTCOME_NOT_FOUND, "not-found"},
      {TOLVENAR_OUTCOME_CLIENT_SAID_NO, "client-said-no"},
      {TOLVENAR_OUTCOME_NOT_WRITTEN, "not-written"},
      {TOLVENAR_OUTCOME_TIMED_OUT, "timed-out"},
      {TOLVENAR_OUTCOME_CLIENT_GONE, "client-gone"},
      {TOLVENAR_OUTCOME_FILE_ERROR, "file-error"},
      {TOLVENAR_OUTCOME_BUSY, "busy"},
      {TOLVENAR_OUTCOME_FAILED, "failed"},
  };
  for (const auto& [number, name] : named) {
    EXPECT_EQ(TolvenarOutcomeName(number), name);
    EXPECT_GT(std::strlen(TolvenarOutcomeSentence(number)), 10u) << name;
  }
  for (std::int32_t none : {-1, 10, 1000}) {
    EXPECT_STREQ(TolvenarOutcomeName(none), "unknown");
    EXPECT_STREQ(TolvenarOutcomeSentence(none), "");
  }
  // No reason beside a call that was done: the empty text.
  const TolvenarChar lines[] = {'a', 0};
  TolvenarCountLines(lines);
  TolvenarChar reason[8] = {9, 9};
  EXPECT_EQ(TolvenarLastOutcomeReason(reason, 8), 0);
  EXPECT_EQ(reason[0], 0);
  EXPECT_EQ(TolvenarLastOutcomeReason(nullptr, 0), 1);
}

TEST_F(CInterface, KeyListTravelsAsPointerAndCount) {
  const std::uint32_t keys[] = {40, 40, 38};
  // Only the count's keys are pressed: Down twice chooses the second entry.
  TolvenarChooseToolbarPopupItem(3, keys, 2);
  win::sim::RunUntil(win::sim::NowMs() + 2'000);
  ASSERT_EQ(practice::Transcript().size(), 1u);
  EXPECT_EQ(practice::Transcript()[0].text, "Write Mail");
  // A negative count is no keys, not a read before the array.
  TolvenarChooseToolbarPopupItem(3, keys, -4);
  win::sim::RunUntil(win::sim::NowMs() + 2'000);
  EXPECT_EQ(practice::Transcript().size(), 1u);
}

TEST_F(CInterface, ConstReferenceNumbersArePassedByValue) {
  TolvenarRunMenuItemByPosition(1, 0);
  ASSERT_EQ(practice::Transcript().size(), 1u);
  EXPECT_EQ(practice::Transcript()[0].text, "Cu&t");
  TolvenarChar name[8] = {'x', 0};
  EXPECT_EQ(TolvenarGetMailErrorName(1, name, 8), 0);  // no error window
  EXPECT_EQ(name[0], 0);
}

}  // namespace
