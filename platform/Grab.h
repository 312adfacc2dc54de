#pragma once
// Pictures of what is on screen, for tests and fault reports: a window or control grabbed to a
// PNG file, or a canvas painted offscreen through the drawing surface.
#include <cstdint>
#include <functional>
#include <string>

class QImage;
class QWidget;

namespace pf {

class Control;
class Graphics;

// The widget as it is painted now, saved as PNG; false when the file cannot be written.
bool grabToPng(QWidget& widget, const std::string& path);
// The same for a control's widget.
bool grabToPng(Control& control, const std::string& path);

// A width x height canvas filled with background (0x00RRGGBB) and painted by paint, as an RGB32
// image; null for an empty size.
QImage paintToImage(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& paint);

// A width x height canvas filled with background (0x00RRGGBB), painted by paint, saved as PNG.
bool paintToPng(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& paint,
                const std::string& path);

// The same with paint drawing in units of scale pixels from an origin at (originX, originY)
// pixels, as a page is drawn reduced into a picture of it; the surface's size is the picture's
// in those units. A scale other than 1 is drawn larger and smoothed down, so that thin lines
// stay visible.
bool paintToPng(int width, int height, std::uint32_t background, double scale, double originX, double originY,
                const std::function<void(Graphics&)>& paint, const std::string& path);

}  // namespace pf
