// The chat room beside Tolvenar Idle on a real window system: the
// application's forms and the library in this process, practice-client.exe
// in its own, whose member names are read out of its memory.
#include <gtest/gtest.h>

#include "sessions/chat_idle.h"
#include "sessions/library_scenarios.h"
#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"

namespace {

TEST(ChatBesideIdle, ATickLandsBetweenTheScrolledLines) {
  forms::BeginApplication();
  driver::ClientSession session;
  std::string problem;
  ASSERT_TRUE(session.Open(chat_idle::kClient, chat_idle::kScreenName, problem)) << problem;
  // The minute itself is FirstTickAbout61SecondsAfterStart's matter; here
  // the tick only has to land between the lines.
  EXPECT_EQ(chat_idle::Play(8), chat_idle::kExpectedMembers);
  const auto expected = chat_idle::ExpectedTranscript();
  driver::WaitForEntries(session.transcript(), expected.size(), 10'000);
  std::vector<std::string> transcript;
  for (const auto& entry : driver::ReadTranscript(session.transcript())) {
    transcript.push_back(library_scenarios::Line(entry));
  }
  EXPECT_EQ(transcript, expected);
}

}  // namespace
