// The seed's choices: splitmix64 over a state that Reset restarts.
#include "platform/sim/seed.h"

#include <algorithm>

#include "platform/sim/internal/desktop.h"

namespace win::sim {
namespace {

// Draws repeatable pseudo-random choices from one shared state and uses them to stretch delays and
// to stagger when new child windows come into other threads' sight. Each draw advances that state,
// so the same seed repeats a run only if the draws are made in the same order. With seed 0 nothing
// is drawn: ranges give their low end, delays stay as they are and children arrive at once.
struct SeedState {
  std::uint64_t seed = 0;
  std::uint64_t next = 0;
};

SeedState& Seeding() {
  static SeedState state;
  return state;
}

std::uint64_t NextChoice() {
  auto& state = Seeding();
  std::uint64_t z = (state.next += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void SetSeed(std::uint64_t seed) {
  Seeding().seed = seed;
  detail::RestartSeededChoices();
}

std::uint64_t Seed() { return Seeding().seed; }

std::uint64_t SeededBetween(std::uint64_t low, std::uint64_t high) {
  // An empty or inverted range returns low without a draw, so it does not shift later choices.
  if (Seeding().seed == 0 || high <= low) return low;
  const std::uint64_t span = high - low;
  // Over the full 64-bit range span + 1 would wrap to 0 and the modulo would divide by zero.
  if (span == UINT64_MAX) return NextChoice();
  return low + NextChoice() % (span + 1);
}

std::uint32_t SeededDelay(std::uint32_t ms, std::uint32_t minPercent, std::uint32_t maxPercent) {
  if (Seeding().seed == 0 || ms == 0) return ms;
  const std::uint64_t low = std::uint64_t{ms} * std::min(minPercent, maxPercent) / 100;
  const std::uint64_t high = std::uint64_t{ms} * std::max(minPercent, maxPercent) / 100;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(SeededBetween(low, high), UINT32_MAX));
}

namespace detail {

void RestartSeededChoices() { Seeding().next = Seeding().seed; }

}  // namespace detail
}  // namespace win::sim

// ------------------------------------------------ children coming into sight
namespace win::sim::detail {
namespace {

// A tree that is not on screen yet is built out of sight: it is all there
// when it shows.
bool ShownTree(Hwnd hwnd) {
  for (const Window* window = Find(hwnd); window != nullptr; window = Find(window->parent)) {
    if ((window->style & WS_VISIBLE) == 0) return false;
  }
  return hwnd != 0;
}

}  // namespace

std::uint64_t ChildArrivalMs(Hwnd parent) {
  const std::uint64_t now = State().nowMs;
  if (Seed() == 0 || !ShownTree(parent)) return now;
  // In creation order: never before the parent or an elder sibling.
  std::uint64_t after = now;
  if (const Window* window = Find(parent)) {
    after = std::max(after, window->arrivesAtMs);
    for (Hwnd sibling : window->children) {
      // Gaps add up along the siblings: at 1000, with an elder due at 1030, the new child arrives
      // between 1030 and 1070.
      if (const Window* elder = Find(sibling)) after = std::max(after, elder->arrivesAtMs);
    }
  }
  return after + SeededBetween(0, kLongestChildArrivalGapMs);
}

bool InSightOf(const Window& window, ThreadId thread) {
  if (window.arrivesAtMs <= State().nowMs || window.thread == thread) return true;
  return false;
}

// UINT64_MAX means no arrival is pending; one due exactly at nowMs does not count.
std::uint64_t NextArrivalAfterMs(std::uint64_t nowMs) {
  auto next = UINT64_MAX;
  if (Seed() == 0) return next;
  for (const auto& [hwnd, window] : State().windows) {
    if (window->arrivesAtMs > nowMs) next = std::min(next, window->arrivesAtMs);
  }
  return next;
}

}  // namespace win::sim::detail
