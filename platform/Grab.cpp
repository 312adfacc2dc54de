/*
 * Turns widgets and paint callbacks into images and PNG files. A widget is grabbed as Qt renders
 * it, while a callback draws through a PainterGraphics onto an offscreen image. Both kinds of
 * offscreen painting share paintScaled, and a null image from it makes the save return false.
 */
#include "platform/Grab.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/Control.h"
#include "platform/PainterGraphics.h"

namespace pf {

bool grabToPng(QWidget& widget, const std::string& path) {
  return widget.grab().save(QString::fromStdString(path), "PNG");
}

bool grabToPng(Control& control, const std::string& path) { return grabToPng(*control.widget(), path); }

namespace {

QImage paintScaled(int width, int height, std::uint32_t background, double scale, double originX, double originY,
                   const std::function<void(Graphics&)>& paint) {
  // Written as !(scale > 0) so that NaN is turned away too, before the divisions by scale below.
  if (width <= 0 || height <= 0 || !(scale > 0)) return QImage();
  // Lines are whole units laid without smoothing; reduced, they would fall between pixels. So a
  // reduced picture is drawn larger and smoothed down to its size.
  const int over = scale == 1 ? 1 : 4;
  // For a 200 x 100 picture at scale 0.5, over is 4: the image is 800 x 400, the painter scales by
  // 2, and paint sees a surface of 400 x 200 units.
  QImage image(width * over, height * over, QImage::Format_RGB32);
  image.fill(colorFromRgb(background));
  {
    // The inner block ends the painter before the image is returned or scaled.
    QPainter painter(&image);
    // Translating before scaling keeps the origin in picture pixels; the other way round it would
    // be multiplied by scale.
    painter.translate(originX * over, originY * over);
    painter.scale(scale * over, scale * over);
    PainterGraphics g(painter, width / scale, height / scale);
    paint(g);
  }
  if (over == 1) return image;
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool savePng(const QImage& image, const std::string& path) {
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace

QImage paintToImage(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& paint) {
  return paintScaled(width, height, background, 1, 0, 0, paint);
}

bool paintToPng(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& paint,
                const std::string& path) {
  return savePng(paintToImage(width, height, background, paint), path);
}

bool paintToPng(int width, int height, std::uint32_t background, double scale, double originX, double originY,
                const std::function<void(Graphics&)>& paint, const std::string& path) {
  return savePng(paintScaled(width, height, background, scale, originX, originY, paint), path);
}

}  // namespace pf
