#include "tests/sweep/memory_budget.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace sweep::memory {
namespace {

// The sweep and the simulated desktop run on one thread: no lock.
struct Books {
  std::size_t held = 0;
  std::size_t start = 0;
  std::size_t peak = 0;
  std::size_t budget = SIZE_MAX;
  std::size_t refused = 0;
  bool on = false;
};

Books& TheBooks() {
  static Books books;  // constant-initialised: ready before any new
  return books;
}

// What the run holds beyond its start (blocks from before it may be freed
// meanwhile).
std::size_t Used(const Books& books) {
  return books.held > books.start ? books.held - books.start : 0;
}

void* Allocate(std::size_t size) {
  Books& books = TheBooks();
  if (books.on && size > books.budget - std::min(books.budget, Used(books))) {
    books.refused = std::max(books.refused, size);
    throw std::bad_alloc();
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  books.held += malloc_usable_size(block);
  if (books.on) books.peak = std::max(books.peak, Used(books));
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  Books& books = TheBooks();
  books.held -= std::min(books.held, malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void StartBudget(std::size_t bytes) {
  Books& books = TheBooks();
  books.start = books.held;
  books.peak = 0;
  books.refused = 0;
  books.budget = bytes;
  books.on = true;
}

Use EndBudget() {
  Books& books = TheBooks();
  books.on = false;
  return {books.peak, books.refused};
}

}  // namespace sweep::memory

void* operator new(std::size_t size) { return sweep::memory::Allocate(size); }
void* operator new[](std::size_t size) { return sweep::memory::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return sweep::memory::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* block) noexcept { sweep::memory::Release(block); }
void operator delete[](void* block) noexcept { sweep::memory::Release(block); }
void operator delete(void* block, std::size_t) noexcept { sweep::memory::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { sweep::memory::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { sweep::memory::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  sweep::memory::Release(block);
}
