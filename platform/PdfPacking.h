#pragma once
// How hard the streams Qt's PDF writer packs are compressed. Qt asks zlib for its default level and
// has no setting for another, so the program takes zlib's entry for starting a compression: while a
// PdfPacking lives on a thread, a compression that thread starts at zlib's default level is made at
// the PdfPacking's level instead. Every other compression, and every one on other threads, gets the
// level it asked for.

namespace pf {

class PdfPacking {
 public:
  explicit PdfPacking(int level);
  ~PdfPacking();
  PdfPacking(const PdfPacking&) = delete;
  PdfPacking& operator=(const PdfPacking&) = delete;

 private:
  int outer_;  // the level in force before, where one PdfPacking lives inside another
};

}  // namespace pf
