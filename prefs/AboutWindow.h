#pragma once
// The about box: the book picture on either side of the product name, the product line, the
// version, and a "Thank You" button that Return and Escape press too. Shown modally; it reads and
// changes nothing of the document, and keeps only its placement in the preferences.
#include <string>

#include "platform/Window.h"

namespace pf {
class Canvas;
class Graphics;
class Label;
class PushButton;
}  // namespace pf

class AboutWindow : public pf::Window {
 public:
  // Layout size, which is also the smallest the window may take; it cannot be resized.
  static constexpr int kWidth = 640, kHeight = 570;

  AboutWindow();

  // The one about window, created (hidden) when none exists.
  static AboutWindow* Instance();

  // Controls, in creation (and focus) order.
  pf::Canvas* Canvas1 = nullptr;
  pf::Canvas* Canvas3 = nullptr;
  pf::Canvas* Canvas2 = nullptr;
  pf::Label* StaticText1 = nullptr;
  pf::Label* VersionText = nullptr;
  pf::PushButton* PushButton1 = nullptr;

  void Canvas1_Paint(pf::Graphics& g);
  void PushButton1_Action();
  void Canvas2_Paint(pf::Graphics& g);
  void Canvas3_Paint(pf::Graphics& g);
  void VersionText_Open();

 protected:
  // Stores the placement in the preferences in memory; the file gets it with its next write.
  void Event_Close() override;

 private:
  void CreateControls();
};
