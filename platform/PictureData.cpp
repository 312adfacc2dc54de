// A picture's Qt side: the image behind a Picture (Picture.h) and how it is read, filled and drawn.
#include "platform/PictureData.h"

#include <QImageReader>

#include "platform/Picture.h"
#include "platform/QtSupport.h"

namespace pf {

Picture pictureFromData(std::shared_ptr<Picture::Data> d) { return Picture(std::move(d)); }

Picture pictureFromImage(QImage image) {
  if (image.isNull()) return Picture();
  auto d = std::make_shared<Picture::Data>();
  d->image = std::move(image);
  return pictureFromData(std::move(d));
}

Picture::Picture() = default;

Picture Picture::fromFile(const std::string& path) {
  if (path.empty()) return Picture();
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  // The format is settled before anything is decoded, so other kinds of image Qt could read are
  // turned away here.
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg" && format != "jpg") return Picture();
  // The size comes from the file's header, so an oversized picture is refused before its pixels
  // take memory. At the full width of 16384, 2441 rows pass (39,993,344 pixels) and 2442 do not
  // (40,009,728).
  const QSize size = reader.size();
  if (!size.isValid() || size.width() <= 0 || size.height() <= 0 || size.width() > kMaxSide ||
      size.height() > kMaxSide || static_cast<long long>(size.width()) * size.height() > kMaxPixels)
    return Picture();
  // Qt takes this limit in megabytes: 160,000,000 bytes at four a pixel divide down to 152, and
  // the one added makes 153, so the largest picture let through above still fits.
  reader.setAllocationLimit(static_cast<int>(kMaxPixels * 4 / (1024 * 1024)) + 1);
  QImage image;
  if (!reader.read(&image)) return Picture();
  return pictureFromImage(std::move(image));
}

Picture Picture::filled(int width, int height, std::uint32_t rgb) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels)
    return Picture();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colorFromRgb(rgb));
  return pictureFromImage(std::move(image));
}

bool Picture::isNull() const { return !d_ || d_->image.isNull(); }
int Picture::width() const { return isNull() ? 0 : d_->image.width(); }
int Picture::height() const { return isNull() ? 0 : d_->image.height(); }

bool Picture::setDoubleSize(const Picture& twice) {
  if (isNull()) return false;
  d_->twiceFile.clear();
  if (twice.isNull()) {
    d_->twice = QImage();
  } else {
    if (twice.width() != 2 * width() || twice.height() != 2 * height()) return false;
    d_->twice = twice.d_->image;
  }
  d_->composedValid = false;
  return true;
}

namespace {
// Reads a double size set by its file, the first time it is needed; whether it read one.
bool readTwice(Picture::Data& d) {
  if (d.twiceFile.empty()) return false;
  const Picture twice = Picture::fromFile(d.twiceFile);
  // Forgotten before the result is known, so a file that is missing or of the wrong size is tried
  // once and not at every draw.
  d.twiceFile.clear();
  const Picture::Data* t = twice.data();
  if (t && !t->image.isNull() && t->image.size() == 2 * d.image.size()) {
    d.twice = t->image;
    d.composedValid = false;
    return true;
  }
  return false;
}
}  // namespace

void Picture::setDoubleSizeFile(const std::string& path) {
  if (isNull()) return;
  // An earlier double size is dropped at once, since readTwice would leave it standing if the new
  // file failed.
  d_->twice = QImage();
  d_->twiceFile = path;
  d_->composedValid = false;
}

bool Picture::hasDoubleSize() const {
  if (isNull()) return false;
  readTwice(*d_);
  return !d_->twice.isNull();
}

void Picture::setMask(const Picture& mask) {
  // A picture set as its own mask would hold a shared pointer to itself and never be freed.
  if (isNull() || mask.d_ == d_) return;
  d_->mask = mask.isNull() ? nullptr : mask.d_;
  d_->composedValid = false;
}

Picture Picture::mask() const { return d_ && d_->mask ? Picture(d_->mask) : Picture(); }

namespace {

// image with the mask's grey level as its alpha, the mask stretched to the image's size.
QImage masked(const QImage& image, const QImage& mask) {
  QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
  if (grey.size() != image.size()) grey = grey.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // ARGB32 keeps the colours unmultiplied by alpha, so the loop can change the alpha alone.
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
    const uchar* g = grey.constScanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      // Black in the mask keeps the pixel, white clears it; a pixel already transparent stays so.
      const int alpha = (255 - g[x]) * qAlpha(px[x]) / 255;
      // Grey 55 over an opaque pixel gives alpha 200; over a pixel of alpha 128 it gives 200 * 128
      // / 255 = 100.
      px[x] = qRgba(qRed(px[x]), qGreen(px[x]), qBlue(px[x]), alpha);
    }
  }
  return out;
}

}  // namespace

// The reference points into the picture's shared data or at a static null image, so it holds only
// while that data lives and until the image is replaced or composed again.
const QImage& pictureImage(const Picture& pic, double devicePixels) {
  static const QImage none;
  const Picture::Data* cd = pic.data();
  if (!cd || cd->image.isNull()) return none;
  if (devicePixels > 1) {
    auto* d = const_cast<Picture::Data*>(cd);
    readTwice(*d);
    // Reading the mask's double size marks only the mask's own composition stale, so this
    // picture's is marked here; otherwise it would go on using the mask enlarged from its single
    // size.
    if (d->mask && readTwice(*d->mask)) d->composedValid = false;
  }
  const bool fine = devicePixels > 1 && !cd->twice.isNull();
  if (!cd->mask) return fine ? cd->twice : cd->image;
  auto* d = const_cast<Picture::Data*>(cd);
  // Both sizes are composed together, so drawing by turns at either scale composes nothing again
  // until a mask or double size changes.
  if (!d->composedValid) {
    const Picture::Data& m = *d->mask;
    d->composed = masked(d->image, m.image);
    d->composedTwice = d->twice.isNull() ? QImage() : masked(d->twice, m.twice.isNull() ? m.image : m.twice);
    d->composedValid = true;
  }
  return fine ? d->composedTwice : d->composed;
}

}  // namespace pf
