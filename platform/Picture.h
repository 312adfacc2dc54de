#pragma once
// A picture loaded from a PNG or JPEG file. Copies share one image, so a mask set on a picture
// is seen by every holder of it. A picture that could not be loaded is null, and drawing a null
// picture draws nothing.
#include <cstdint>
#include <memory>
#include <string>

namespace pf {

class Picture {
 public:
  // Files whose width or height exceed this, or whose pixel count exceeds kMaxPixels, are not
  // decoded: a damaged or hostile file must not exhaust memory.
  static constexpr int kMaxSide = 16384;
  static constexpr long long kMaxPixels = 40LL * 1000 * 1000;

  Picture();  // null
  // PNG or JPEG, recognised by content; null when missing, unreadable or too large.
  static Picture fromFile(const std::string& path);

  // A picture of one colour (0x00RRGGBB); null for an empty or too large size.
  static Picture filled(int width, int height, std::uint32_t rgb);

  bool isNull() const;
  int width() const;   // 0 for a null picture
  int height() const;  // 0 for a null picture

  // The same drawing at twice the size each way, for screens where a unit spans more than one
  // device pixel (a desktop scaled to 150 % or 200 %): drawn there in the picture's place and at its
  // size, so the picture stays sharp instead of being enlarged. Refused (false, nothing changes)
  // unless exactly twice as wide and as high; a null picture removes it. The picture keeps its own
  // size, and paper and 100 % screens draw the picture itself.
  bool setDoubleSize(const Picture& twice);
  // The double size read from a file only once a surface or hasDoubleSize asks for it: most screens
  // never draw it. A file that cannot be read, or is not exactly twice the size, gives none.
  void setDoubleSizeFile(const std::string& path);
  bool hasDoubleSize() const;

  // The mask's grey level becomes this picture's alpha: black opaque, white transparent, grey
  // in between, as the program's mask pictures are drawn. The mask is stretched to this
  // picture's size (its double size to the double size); a null mask removes it.
  void setMask(const Picture& mask);
  Picture mask() const;

  struct Data;
  const Data* data() const { return d_.get(); }

 private:
  explicit Picture(std::shared_ptr<Data> d) : d_(std::move(d)) {}
  friend Picture pictureFromData(std::shared_ptr<Data>);
  std::shared_ptr<Data> d_;
};

}  // namespace pf
