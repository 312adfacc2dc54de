#pragma once
// The Qt side of a picture, for the drawing surfaces.
#include <QImage>

#include "platform/Picture.h"

namespace pf {

struct Picture::Data {
  QImage image;
  std::shared_ptr<Data> mask;
  QImage composed;  // image with the mask applied as alpha; built on first draw
  bool composedValid = false;
};

// The image to draw, mask applied; null for a null picture.
const QImage& pictureImage(const Picture& pic);
Picture pictureFromImage(QImage image);

}  // namespace pf
