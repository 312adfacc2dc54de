#pragma once
// The Qt side of a picture, for the drawing surfaces.
#include <QImage>
#include <string>

#include "platform/Picture.h"

namespace pf {

struct Picture::Data {
  QImage image;
  QImage twice;           // the same drawing at twice the size, or null
  std::string twiceFile;  // where twice is read from when first needed, or empty
  std::shared_ptr<Data> mask;
  QImage composed, composedTwice;  // image and twice with the mask applied as alpha; built on first draw
  bool composedValid = false;
};

// The image to draw, mask applied; null for a null picture. Where a unit of the surface spans more
// than one device pixel (devicePixels > 1) and the picture has its double size, that one, twice as
// large as the picture's own size.
const QImage& pictureImage(const Picture& pic, double devicePixels = 1);
Picture pictureFromImage(QImage image);

}  // namespace pf
