#include "platform/PdfStreams.h"

#include <dlfcn.h>
#include <zlib.h>

// How hard the pages of the print under way are compressed, where zlib is asked for its default.
namespace {
int pageCompression = Z_DEFAULT_COMPRESSION;
}  // namespace

// Qt's PDF writer compresses every page at zlib's default level and offers no other: for a long
// report that costs as much as drawing its text, for pages of text that the fastest level packs
// nearly as small. zlib's entry for a default compression is taken here, so that while a print's
// pages are written it packs them at the level the print asks for; everywhere else it does what
// zlib's own does.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int streamSize) {
  using Init = int (*)(z_streamp, int, const char*, int);
  static const auto zlibs = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
  if (!zlibs) return Z_VERSION_ERROR;
  return zlibs(strm, level == Z_DEFAULT_COMPRESSION ? pageCompression : level, version, streamSize);
}

namespace pf {

FastPages::FastPages() { pageCompression = Z_BEST_SPEED; }
FastPages::~FastPages() { pageCompression = Z_DEFAULT_COMPRESSION; }

}  // namespace pf
