// Tolvenar Idle under real mouse input, given to the window system as a
// user's mouse gives it: the window system picks the window under the
// pointer, holds the capture for whoever took it and tells double-clicks
// apart, none of which posted messages show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sessions/idle_scenarios.h"
#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"

namespace {

using driver::Point;

std::vector<std::string> ChatLines(const std::string& transcript) {
  std::vector<std::string> lines;
  for (const auto& entry : driver::ReadTranscript(transcript)) {
    if (entry.kind == "chat") lines.push_back(entry.text);
  }
  return lines;
}

// Clicks the window's close box, after making sure that the pointer will
// be over it and not over another window.
void ClickCloseBox(driver::Window window) {
  const Point box = driver::CloseBoxOf(window);
  ASSERT_GE(box.x, 0) << "no close box found";
  ASSERT_EQ(driver::WindowAt(box), window) << "another window covers the close box";
  driver::MouseClicks(box);
}

TEST(RealMouse, NoGestureInTheBoxKeepsStartOrTheCloseBoxFromWorking) {
  driver::Session session;
  std::string problem;
  ASSERT_TRUE(session.Open("default", "Jo", problem)) << problem;
  const driver::IdleWindows& idle = session.idle();
  const std::string& transcript = session.transcript();
  ASSERT_TRUE(driver::WaitForEntries(transcript, 1, 10'000));  // loaded

  const Point box = driver::MiddleOf(idle.text1);
  const Point start = driver::MiddleOf(idle.start);
  ASSERT_EQ(driver::WindowAt(box), idle.text1);
  ASSERT_EQ(driver::WindowAt(start), idle.start);

  // Each gesture ends with the button up: nothing may still hold the mouse.
  struct Gesture {
    const char* name;
    std::function<void()> perform;
  };
  const Gesture gestures[] = {
      {"a click in the box", [&] { driver::MouseClicks(box, 1); }},
      {"a double-click in the box", [&] { driver::MouseClicks(box, 2); }},
      {"a triple-click in the box", [&] { driver::MouseClicks(box, 3); }},
      {"a press in the box released over Start", [&] { driver::MouseDrag(box, start); }},
  };
  for (const Gesture& gesture : gestures) {
    gesture.perform();
    EXPECT_TRUE(driver::WaitForNoCapture(idle.form1, 2'000))
        << "after " << gesture.name << ", window " << driver::CaptureIn(idle.form1)
        << " still holds the mouse";
  }
  // Releasing over Start after pressing elsewhere is no click of Start.
  EXPECT_EQ(ChatLines(transcript).size(), 1u);

  driver::MouseClicks(start, 1);
  EXPECT_TRUE(driver::WaitForEntries(transcript, 2, 10'000)) << "a click on Start posted nothing";
  driver::MouseClicks(start, 2);  // one click more, not two
  EXPECT_TRUE(driver::WaitForEntries(transcript, 3, 10'000))
      << "a double-click on Start posted nothing";
  EXPECT_TRUE(driver::WaitForNoCapture(idle.form1, 2'000));

  // The About window opens from a click and closes from its close box.
  driver::MouseClicks(driver::MiddleOf(idle.about), 1);
  const driver::Window about = driver::WaitForWindow("TolvenarForm", "About", 10'000);
  ASSERT_NE(about, 0u) << "a click on About opened nothing";
  driver::SleepMs(300);  // let it paint its caption
  ClickCloseBox(about);
  EXPECT_TRUE(driver::WaitForNoWindow(about, 10'000)) << "the About window's close box";

  ClickCloseBox(idle.form1);
  EXPECT_TRUE(session.idleProcess().WaitForExit(10'000)) << "the main window's close box";

  using namespace idle_scenarios;
  EXPECT_EQ(ChatLines(transcript),
            (std::vector<std::string>{kLoaded, kActivated, kActivated, kUnloaded}));
}

}  // namespace
