// The scenarios that tests and the session players share by name.
#include "practice-client/core.h"

namespace practice {

bool Scenario::Named(const std::string& name, Scenario& scenario) {
  const ChildSpec welcome{ChildKind::Welcome, ""};
  const ChildSpec room{ChildKind::ChatRoom, "Town Square - Lobby 1"};
  scenario = Scenario{};
  if (name == "default") {
    scenario.children = {welcome, room};
  } else if (name == "two-rooms") {
    scenario.children = {welcome, room, {ChildKind::ChatRoom, "Town Square - Lobby 2"}};
  } else if (name == "lobby-2-brought-forward") {
    // The second room opened last, then the member went back to the first
    // and on to the second again.
    scenario.children = {welcome, room, {ChildKind::ChatRoom, "Town Square - Lobby 2"}};
    scenario.broughtForward = {"Town Square - Lobby 1", "Town Square - Lobby 2"};
  } else if (name == "welcome-behind") {
    // The member's rooms in front of the Welcome window.
    scenario.children = {welcome, room, {ChildKind::ChatRoom, "Town Square - Lobby 2"}};
    scenario.broughtForward = {"Town Square - Lobby 2", "Town Square - Lobby 1"};
  } else if (name == "decoys-first") {
    scenario.children = {welcome,
                         {ChildKind::DecoyThreeControls, "Buddy List"},
                         {ChildKind::DecoyRoomCaption, "Town Square - Closed"},
                         room};
  } else if (name == "welcome-last") {
    scenario.children = {
        {ChildKind::Plain, "Channels"}, {ChildKind::Plain, "Welcome"}, room, welcome};
  } else if (name == "no-welcome") {
    scenario.children = {room};
  } else if (name == "lower-case-welcome") {
    scenario.children = {{ChildKind::Plain, "welcome, Jo!"}, room};
  } else if (name == "room-without-input") {
    scenario.children = {welcome, {ChildKind::RoomWithoutInput, "Town Square - Lobby 3"}, room};
  } else if (name == "no-room") {
    scenario.children = {welcome};
  } else if (name == "stalls-after-start") {
    // A second after it starts, the client stops answering for six.
    scenario.children = {welcome, room};
    scenario.stallAfterMs = 1'000;
    scenario.stallForMs = 6'000;
  } else if (name == "no-client") {
    scenario.clientRunning = false;
  } else {
    for (const area::Area& each : area::Areas()) {
      if (each.named(name, scenario)) return true;
    }
    return false;
  }
  return true;
}

}  // namespace practice
