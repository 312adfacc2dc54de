#pragma once
// How the streams of a PDF print-out are packed.

namespace pf {

// Pages written while it lives are packed at the fastest level.
struct FastPages {
  FastPages();
  ~FastPages();
  FastPages(const FastPages&) = delete;
  FastPages& operator=(const FastPages&) = delete;
};

}  // namespace pf
