#pragma once
// What the test program holds through C++'s new now, for tests that show a window gives back all it
// took when it closes: the bytes of every block new has handed out and delete not had back, the
// libraries' (Qt's widgets, their accessibility interfaces) included, counted exactly by the test
// program's own operator new and delete. Nothing depends on time, nor on the caches of freed blocks
// the C library's allocator keeps, which move its own figures (mallinfo2) by hundreds of bytes now
// and then. Under the address sanitizer, which keeps the heap itself, nothing is counted:
// countsNewBytes() is false and liveNewBytes() stays 0.
namespace lqtest {

bool countsNewBytes();
long long liveNewBytes();

// While it lives, the thread's new throws std::bad_alloc at the allocation after the first count
// it lets through, as a program out of memory would there, and at none after that; failed() says
// whether it has thrown. Under the address sanitizer nothing fails (countsNewBytes() is false).
class FailNewAfter {
 public:
  explicit FailNewAfter(long long count);
  ~FailNewAfter();
  FailNewAfter(const FailNewAfter&) = delete;
  FailNewAfter& operator=(const FailNewAfter&) = delete;
  bool failed() const;
};

}  // namespace lqtest
