// Typing into the client's shared inputs (the room's input box, the
// keyword box) in turns with the other Tolvenar programs of the session.
#include <gtest/gtest.h>

#include <tuple>

#include "client/client.h"
#include "client/input_turn.h"
#include "nav/nav.h"
#include "tests/sim/fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using InputTurn = SimDesktop;

// What a shared input of the client was given, by the practice client's
// transcript.
std::vector<std::string> Entered(const char* kind) {
  std::vector<std::string> texts;
  for (const auto& entry : practice::Transcript()) {
    if (entry.kind == kind) texts.push_back(entry.text);
  }
  return texts;
}

struct SharedInput {
  const char* turnName;
  void (*type)(std::u16string&);
  const char* transcriptKind;
};
const SharedInput kSharedInputs[] = {{input_turn::kChatInput, SendChat, "chat"},
                                     {input_turn::kKeywordBox, GotoKeyword, "keyword"}};

struct HolderCase {
  const char* name;
  std::uint64_t releaseAtMs;  // 0: never
  bool holderEnds;
  std::uint64_t typedAtMs;
};

const HolderCase kHolderCases[] = {{"released", 300, false, 300},
                                   {"holder ended", 0, true, 0},
                                   {"never released", 0, false, input_turn::kWaitMs}};

class TypingBesideAHolder
    : public InputTurn,
      public ::testing::WithParamInterface<std::tuple<SharedInput, HolderCase>> {};

// Another Tolvenar program (another thread of the desktop, so another
// process) is in the middle of typing into the room's input or the keyword
// box: it holds that input's turn. The text goes in once that program is
// done, at once when it has ended mid-turn, and without the turn when it
// never lets go: late, but never lost.
TEST_P(TypingBesideAHolder, WaitsForAnotherProgramsTurnButNotForEver) {
  const auto& [input, c] = GetParam();
  StartClient("default");
  const win::sim::ThreadId other = win::sim::CreateThread("another Tolvenar program");
  win::Handle turn = 0;
  win::sim::RunOnThread(other, [&] {
    turn = win::CreateMutexA(input.turnName);
    EXPECT_EQ(win::WaitForSingleObject(turn, 0), win::WAIT_OBJECT_0);
  });
  const std::uint64_t start = win::sim::NowMs();
  if (c.releaseAtMs != 0) {
    win::sim::ScheduleAt(start + c.releaseAtMs, other, [&] { win::ReleaseMutex(turn); });
  }
  if (c.holderEnds) win::sim::EndProcess(other);
  std::u16string text = u"my text";
  input.type(text);
  const std::uint64_t took = win::sim::NowMs() - start;
  ASSERT_EQ(Entered(input.transcriptKind), std::vector<std::string>{"my text"});
  EXPECT_GE(took, c.typedAtMs);
  EXPECT_LT(took, c.typedAtMs + 50);
}

INSTANTIATE_TEST_SUITE_P(InputTurn, TypingBesideAHolder,
                         ::testing::Combine(::testing::ValuesIn(kSharedInputs),
                                            ::testing::ValuesIn(kHolderCases)),
                         [](const auto& info) {
                           return CaseName(std::get<0>(info.param).transcriptKind) +
                                  CaseName(std::get<1>(info.param).name);
                         });

class TypingInto : public InputTurn, public ::testing::WithParamInterface<SharedInput> {};

// The turn is the session's, not the call's: once the text is in, the next
// program takes the turn at once.
TEST_P(TypingInto, ASharedInputLeavesItsTurnFree) {
  const SharedInput& input = GetParam();
  StartClient("default");
  std::u16string text = u"first";
  input.type(text);
  const win::sim::ThreadId other = win::sim::CreateThread("another Tolvenar program");
  win::sim::RunOnThread(other, [&] {
    const win::Handle turn = win::CreateMutexA(input.turnName);
    EXPECT_EQ(win::WaitForSingleObject(turn, 0), win::WAIT_OBJECT_0);
    win::ReleaseMutex(turn);
    win::CloseHandle(turn);
  });
}

INSTANTIATE_TEST_SUITE_P(InputTurn, TypingInto, ::testing::ValuesIn(kSharedInputs),
                         [](const auto& info) { return CaseName(info.param.transcriptKind); });

}  // namespace
}  // namespace tolvenar::testing
