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

QImage paintToImage(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& paint) {
  if (width <= 0 || height <= 0) return QImage();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colorFromRgb(background));
  QPainter painter(&image);
  PainterGraphics g(painter, width, height);
  paint(g);
  return image;
}

bool paintToPng(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& paint,
                const std::string& path) {
  const QImage image = paintToImage(width, height, background, paint);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace pf
