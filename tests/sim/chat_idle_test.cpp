// The chat room beside Tolvenar Idle on the simulated desktop; the same
// session runs under Wine against practice-client.exe.
#include <gtest/gtest.h>

#include "sessions/chat_idle.h"
#include "tests/sim/fixture.h"
#include "tests/support/transcript.h"

namespace tolvenar::testing {
namespace {

using ChatBesideIdle = SimDesktop;

TEST_F(ChatBesideIdle, ATickLandsBetweenTheScrolledLines) {
  StartClient(chat_idle::kClient, chat_idle::kScreenName);
  EXPECT_EQ(chat_idle::Play(), chat_idle::kExpectedMembers);
  win::sim::RunUntil(win::sim::NowMs() + 2'000);
  EXPECT_EQ(TranscriptLines(), chat_idle::ExpectedTranscript());
}

}  // namespace
}  // namespace tolvenar::testing
