// A fresh simulated desktop per test, the practice client on a thread of
// its own, and a "user" thread whose scheduled actions click and type as a
// person would: by posting the mouse and keyboard messages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

namespace tolvenar::testing {

class SimDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_ = practice::BeginSimulatedDesktop();
    client_ = desktop_.client;
    user_ = desktop_.user;
  }
  void TearDown() override { desktop_.Stop(); }

  void StartClient(const std::string& name, const std::string& screenName = "Jo") {
    practice::Scenario scenario;
    ASSERT_TRUE(practice::Scenario::Named(name, scenario)) << name;
    scenario.screenName = screenName;
    StartClient(scenario);
  }
  void StartClient(const practice::Scenario& scenario) { desktop_.Start(scenario); }

  // The user's actions, at a time of the virtual clock.
  void At(std::uint64_t ms, std::function<void()> action) {
    win::sim::ScheduleAt(ms, user_, std::move(action));
  }
  static void Click(win::Hwnd window) {
    win::PostMessageA(window, win::WM_LBUTTONDOWN, 0, 0);
    win::PostMessageA(window, win::WM_LBUTTONUP, 0, 0);
  }
  static void Type(win::Hwnd window, const std::string& ansiText) {
    for (char c : ansiText) {
      win::PostMessageA(window, win::WM_CHAR, static_cast<unsigned char>(c), 0);
    }
  }
  static void CloseBox(win::Hwnd window) {
    win::PostMessageA(window, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
  }

  // The chat lines the client received, as ANSI bytes.
  static std::vector<std::string> ChatLines() {
    std::vector<std::string> lines;
    for (const auto& entry : practice::Transcript()) {
      if (entry.kind == "chat") lines.push_back(entry.text);
    }
    return lines;
  }

  practice::SimulatedDesktop desktop_;
  win::sim::ThreadId client_ = 0;
  win::sim::ThreadId user_ = 0;
};

}  // namespace tolvenar::testing
