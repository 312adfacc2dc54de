#include "platform/PdfPacking.h"

#include <dlfcn.h>
#include <zlib.h>

namespace {

// The level a compression started at zlib's default level takes on this thread.
thread_local int defaultLevel = Z_DEFAULT_COMPRESSION;

}  // namespace

// zlib's deflateInit_, which Qt (its PDF writer and qCompress) calls to start every compression, taken
// so that the level a PdfPacking sets holds where Qt asks for the default. It hands over to zlib's
// own; where that cannot be found, to zlib's deflateInit2_ with the window, memory and strategy
// zlib's deflateInit_ gives, which is what zlib's does.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int streamSize) {
  using Init = int (*)(z_streamp, int, const char*, int);
  static const auto zlibs = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
  if (level == Z_DEFAULT_COMPRESSION) level = defaultLevel;
  if (zlibs) return zlibs(strm, level, version, streamSize);
  return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}

namespace pf {

PdfPacking::PdfPacking(int level) : outer_(defaultLevel) { defaultLevel = level; }
PdfPacking::~PdfPacking() { defaultLevel = outer_; }

}  // namespace pf
