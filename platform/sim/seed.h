// The simulated desktop's seed. Without one (0) every run takes the one
// fixed order the desktop always took. With one, what the window system
// leaves open is chosen from it: the turn order of the threads that may
// run, when a child made into a window already on screen becomes visible
// to other threads, and how long the practice client takes over what it
// does in its own time. The same seed gives the same run.
#pragma once

#include <cstdint>

namespace win::sim {

// Kept across Reset; every Reset starts the choices afresh from it.
void SetSeed(std::uint64_t seed);
std::uint64_t Seed();

// A choice in [low, high] (low when there is no seed).
std::uint64_t SeededBetween(std::uint64_t low, std::uint64_t high);

// A delay of `ms` stretched or shortened to between minPercent and
// maxPercent of itself; `ms` unchanged without a seed.
std::uint32_t SeededDelay(std::uint32_t ms, std::uint32_t minPercent, std::uint32_t maxPercent);

// The longest a child window made into a shown tree may stay out of other
// threads' sight, after its elder sibling came into sight.
constexpr std::uint64_t kLongestChildArrivalGapMs = 40;

}  // namespace win::sim

namespace win::sim::detail {
// Restarts the choices from the seed (Reset calls it).
void RestartSeededChoices();
}  // namespace win::sim::detail
