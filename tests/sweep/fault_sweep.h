// The client vanishing at every step: every operation of the front end's
// table that needs the client is run once cleanly against its area's
// practice scenario, beside another program whose windows look like the
// client's, then once for each of its window-system calls with a fault of
// the client injected just before that call; each removal also once for
// each of its first selections with mail arriving just before it. Each
// run must keep every rule (Rule below) and end with the clean result or
// the operation's empty one.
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
  WindowClaimsHugeSize,  // the window the call is about answers
                         // LB_GETTEXTLEN, WM_GETTEXTLENGTH and LB_GETCOUNT
                         // with 0x7FFFFFFF from then on
};
constexpr int kFaultKinds = 5;
const char* Name(Fault fault);

// The rules a run must keep, one bit each: the sweep program's exit status
// is the sum of those some run broke.
enum Rule : unsigned {
  kNoCrash = 1,                   // ends without an exception
  kEnds = 2,                      // ends within its budget of virtual time and calls
  kOnlyTheClient = 4,             // acts on no window of another program
  kNoWaitForAGoneClient = 8,      // once the client has ended, no wait runs to
                                  // the limit (but one for the member, who may
                                  // start the client again)
  kCallsBounded = 16,             // no single call takes longer than the limit
  kMemoryBounded = 32,            // holds no more than the memory budget
  kRightResult = 64,              // the clean result or the empty one
  kRemovesOnlyWhatItMeans = 128,  // a removal takes only entries the clean
                                  // run took, or the one that arrived
};
constexpr unsigned kAllRules = 255;
const char* Name(Rule rule);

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
  // Runs of each removal with mail arriving in a mailbox list just before
  // the n-th selection the call makes, n from 1 to this.
  std::size_t arrivalPoints = 12;
  // What one run may hold beyond what the program held before it.
  std::size_t memoryBudgetBytes = 256u << 20;
};

struct Breach {
  Rule rule;
  std::string run;   // operation, fault and fault point ("clean" for none)
  std::string what;  // what happened
};

struct Figures {
  std::size_t operations = 0;
  std::size_t faultPoints = 0;                        // (operation, call, fault) injected
  std::size_t runs = 0;                               // clean runs and faulted runs
  std::size_t crashes = 0;                            // runs that ended in an exception
  std::size_t hangs = 0;                              // runs still going at the run's budget
  std::size_t endedAtLimit = 0;                       // faulted runs that reported the wait limit
  std::size_t endedAtLimitByFault[kFaultKinds] = {};  // the same, by Fault
  std::uint64_t longestAfterFaultMs = 0;
  std::string longestAfterFault;  // which run that was
  std::uint64_t longestAfterFaultByFaultMs[kFaultKinds] = {};
  // What a run may take after each fault beyond its clean run's length.
  std::uint64_t allowanceByFaultMs[kFaultKinds] = {};
  std::uint64_t longestCallMs = 0;  // the longest single call of any run
  std::string longestCall;
  std::size_t peakMemoryBytes = 0;  // the most a run held
  std::string peakMemoryRun;
  // Every rule some run broke, one line a run and rule, in the order met.
  std::vector<Breach> breaches;
  unsigned Broken() const;  // the rules broken, as bits
  std::size_t Count(Rule rule) const;
  std::vector<std::string> Lines(Rule rule) const;
};

Figures Run(const Options& options);
std::string Report(const Figures& figures);

// The rule on targets, apart so that it can be shown to catch a call: a
// call that acts on a window (sends or posts to it, sets its text, moves,
// shows, closes or focuses it) whose thread is neither the application's
// nor the client's. Empty when the call keeps the rule.
std::string ForeignTarget(const win::record::Call& call, std::uint32_t clientThread);

// Another program beside the client whose windows look like the client's:
// a top-level "#32770" "America Online" with an "OK" button, a frame of
// the client's class and caption (with no MDI client in it), and
// top-level "Button", "Edit" and "RICHCNTL" windows. Made on a simulated
// thread of its own; returns that thread.
std::uint32_t StartBystander();

}  // namespace sweep
