// The practice client: a stand-in for the online-service client with the
// same window tree, class names, captions and behaviours that Tolvenar
// relies on. It keeps a transcript of everything that reaches it.
//
// Written over win:: only: on Linux it runs on a thread of the simulated
// desktop; as practice-client.exe it runs beside tolvenar-idle.exe.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"
#include "practice-client/chat_scenario.h"
#include "practice-client/im_scenario.h"
#include "practice-client/mail_scenario.h"
#include "practice-client/mailbox_scenario.h"
#include "practice-client/nav_scenario.h"
#include "practice-client/popup_scenario.h"
#include "snapshot/snapshot_format.h"

namespace practice {

// What an "AOL Child" under "MDIClient" is, in child order.
enum class ChildKind {
  Welcome,             // captioned "Welcome, " + screen name + "!"
  ChatRoom,            // display and input "RICHCNTL", members, icons, static
  RoomWithoutInput,    // a room whose only "RICHCNTL" is its display
  DecoyThreeControls,  // "RICHCNTL", "_AOL_Listbox", "_AOL_Icon"; no static
  DecoyRoomCaption,    // captioned like a room, without a room's controls
  Plain,               // an empty child with the given caption
};

struct ChildSpec {
  ChildKind kind = ChildKind::Plain;
  std::string caption;  // ANSI; for Welcome the full caption is built
};

// How far the client's delays "in its own time" may stray from the
// scenario's figures, in percent of each, when something stretches them
// (SetDelayShaper).
struct DelayBounds {
  std::uint32_t shortestPercent = 50;
  std::uint32_t longestPercent = 200;
};

struct Scenario {
  bool clientRunning = true;  // false: no client window at all
  std::string screenName = "TolvenarTester";
  std::vector<ChildSpec> children;
  // Captions of windows the member brought forward after they opened, in
  // that order: the last named ends in front and active.
  std::vector<std::string> broughtForward;
  std::string transcriptPath;  // empty: kept in memory only
  // Each area's own settings.
  ChatScenario chat;
  NavScenario nav;
  PopupScenario popups;
  ImScenario im;
  MailScenario mail;
  MailboxScenario mailbox;
  DelayBounds delayBounds;
  // The client stops answering for a while, its thread busy elsewhere:
  // stallAfterMs after it starts, for stallForMs (0: never). It records a
  // "stall" entry as it begins. (On the simulated desktop the others wait
  // for it within the call they are in; tests there stop its thread
  // themselves.)
  std::uint32_t stallAfterMs = 0;
  std::uint32_t stallForMs = 0;

  // The scenarios that tests and the session players share by name:
  // "default", "two-rooms", "decoys-first", "welcome-last", "no-welcome",
  // "room-without-input", "lower-case-welcome", "no-room", "no-client",
  // "lobby-2-brought-forward", "welcome-behind", "stalls-after-start",
  // and each area's own.
  // Returns false for an unknown name.
  static bool Named(const std::string& name, Scenario& scenario);
};

struct TranscriptEntry {
  std::uint64_t ms = 0;  // since the client started
  std::string kind;      // "chat", "keyword", "menu", "im", "mail", ...
  std::string room;      // what it concerns: the room's caption, an addressee
  std::string text;      // ANSI bytes as the client received them
};

// Creates the client's windows on the calling (simulated) thread and
// clears the transcript.
void Start(const Scenario& scenario);
// Creates the client's windows from a saved window tree instead of a
// scenario (see practice-client/snapshot.h) and clears the transcript;
// false with `problem` set, and no window made, when the window system
// refuses one.
bool StartFromSnapshot(const snapshot::Snapshot& snapshot, const std::string& transcriptPath,
                       std::string& problem);
// Destroys the client's windows.
void Stop();

const std::vector<TranscriptEntry>& Transcript();
// Called with every entry as it is recorded (for a program that shows the
// transcript as it grows). Cleared by Start.
void SetTranscriptListener(std::function<void(const TranscriptEntry&)> listener);

// One transcript entry as one line of the transcript file:
// milliseconds, kind, room and text separated by tabs; backslash, tab, CR
// and LF inside a field written as \\, \t, \r and \n.
std::string FormatEntry(const TranscriptEntry& entry);
bool ParseEntry(const std::string& line, TranscriptEntry& entry);

// Gives every delay the client takes in its own time, within the
// scenario's bounds (none: the scenario's figures as they are). Kept across
// Start and Stop.
using DelayShaper = std::function<std::uint32_t(std::uint32_t ms, const DelayBounds& bounds)>;
void SetDelayShaper(DelayShaper shaper);

// The frame window of a running client, 0 if none.
win::Hwnd Frame();

}  // namespace practice
