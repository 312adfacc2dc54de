/*
 * Replaces the global operator new and delete, so that the bytes held through them can be read and
 * a chosen allocation made to fail. The forms of new take blocks from malloc or posix_memalign and
 * add their usable size to one counter shared by all threads; the forms of delete subtract it
 * again before freeing. The countdown to a failure belongs to one thread, and only the throwing
 * forms consult it. Under the address sanitizer the replacements are left out and the counter
 * stays at 0.
 */
#include "support/LiveAllocations.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LQ_HEAP_KEPT_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LQ_HEAP_KEPT_BY_SANITIZER 1
#endif
#endif

namespace {

// Atomic because threads allocate at the same time, and a block may be freed by another thread
// than the one that took it.
std::atomic<long long> newBytes{0};
// How many more allocations of this thread may succeed before one fails; below 0, none fails.
thread_local long long allocationsLeft = -1;
thread_local bool allocationFailed = false;

}  // namespace

namespace lqtest {

#ifdef LQ_HEAP_KEPT_BY_SANITIZER
bool countsNewBytes() { return false; }
#else
bool countsNewBytes() { return true; }
#endif
long long liveNewBytes() { return newBytes.load(); }

FailNewAfter::FailNewAfter(long long count) {
  allocationsLeft = count;
  allocationFailed = false;
}
// Disarms the countdown even if it never ran out. It does not restore an earlier object's count,
// so two on one thread must not overlap.
FailNewAfter::~FailNewAfter() { allocationsLeft = -1; }
bool FailNewAfter::failed() const { return allocationFailed; }

}  // namespace lqtest

#ifndef LQ_HEAP_KEPT_BY_SANITIZER

// Every new and delete of the program, its libraries' included, goes through these: blocks of the C
// library's allocator, counted by the size it gives them.
namespace {

// Whether this allocation is the one a FailNewAfter chose to fail.
bool failsNow() {
  // With a count of 2, the calls find 2, 1 and 0: the first two pass, the third fails and leaves
  // -1, which lets all later ones through.
  if (allocationsLeft < 0) return false;
  if (allocationsLeft-- > 0) return false;
  allocationFailed = true;
  return true;
}

void* counted(void* p) {
  if (p) newBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}

void* allocate(std::size_t n) {
  if (failsNow()) throw std::bad_alloc();
  // malloc(0) may return null, which would read as out of memory, so an empty request takes one
  // byte.
  void* p = counted(std::malloc(n ? n : 1));
  if (!p) throw std::bad_alloc();
  return p;
}

void* tryAligned(std::size_t n, std::align_val_t a) noexcept {
  void* p = nullptr;
  // posix_memalign refuses an alignment smaller than a pointer's size.
  const std::size_t alignment = std::max(static_cast<std::size_t>(a), sizeof(void*));
  return posix_memalign(&p, alignment, n ? n : 1) == 0 ? counted(p) : nullptr;
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
  if (failsNow()) throw std::bad_alloc();
  void* p = tryAligned(n, a);
  if (!p) throw std::bad_alloc();
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  // The size must be read while the block is still allocated, so before free.
  newBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(std::malloc(n ? n : 1)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return tryAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return tryAligned(n, a); }

void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }

#endif
