// The client vanishing at every step: every operation of the front end's
// table that needs the client is run once cleanly against its area's
// practice scenario, then once for each of its window-system calls with a
// fault of the client injected just before that call. Each run must end
// without an exception, within a bounded virtual time, with the clean
// result or the operation's empty one, and with nothing sent to a window
// of another program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/call_record.h"

namespace sweep {

enum class Fault {
  ClientExits,           // the client's process ends: its windows go at once
  WindowDestroyed,       // the client closes the window the call is about
  ClientStopsAnswering,  // the client pumps nothing for longer than the limit
  WindowReplaced,        // the client puts a new window of the same class
                         // and caption in its place
};
const char* Name(Fault fault);

struct Options {
  std::int32_t waitLimitMs = 2'000;
  // Fault points per operation and fault: 0 takes every call; otherwise
  // this many, spread evenly from the first call to the last.
  std::size_t pointsPerFault = 0;
  // Only the operation of this name (empty: all of them).
  std::string only;
  // Prints each operation's clean run, one recorded call a line, numbered
  // as the fault points are.
  bool printCleanCalls = false;
};

struct Figures {
  std::size_t operations = 0;
  std::size_t faultPoints = 0;  // (operation, call, fault) injected
  std::size_t runs = 0;         // clean runs and faulted runs
  std::size_t crashes = 0;      // runs that ended in an exception
  std::size_t hangs = 0;        // runs still going at the run's budget
  std::size_t endedAtLimit = 0; // faulted runs that reported the wait limit
  std::size_t endedAtLimitByFault[4] = {};  // the same, by Fault
  // Runs whose client exited after the operation's first call and that
  // still waited to the limit: only a wait for the member should.
  std::vector<std::string> waitedForAGoneClient;
  std::uint64_t longestAfterFaultMs = 0;
  std::string longestAfterFault;  // which run that was
  // One line per run that broke a rule: a crash, a hang, a send to
  // another program.
  std::vector<std::string> problems;
  // One line per run whose result was neither the clean one nor the empty
  // one (or that filled a box with entries the clean run did not give).
  std::vector<std::string> wrongResults;
};

Figures Run(const Options& options);
std::string Report(const Figures& figures);

// The rule on targets, apart so that it can be shown to catch a call: a
// call that acts on a window (sends or posts to it, sets its text, moves,
// shows, closes or focuses it) whose thread is neither the application's
// nor the client's. Empty when the call keeps the rule.
std::string ForeignTarget(const win::record::Call& call, std::uint32_t clientThread);

}  // namespace sweep
