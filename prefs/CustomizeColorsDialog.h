#pragma once
// The month colours dialog: the twelve fiscal periods' banner colours of the open document. The
// dialog edits working copies (tempcolors) through the colour picker, random colours and the
// defaults; Save stores all twelve into LQM::mydf, writes the document file and then repaints the
// main window's banner. Cancel drops the copies. It keeps no placement.
#include <array>
#include <cstdint>

#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/ControlArray.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/Window.h"

class CustomizeColorsDialog : public pf::Window {
 public:
  // Layout size, also the smallest the dialog may take; it cannot be resized.
  static constexpr int kWidth = 700, kHeight = 450;

  CustomizeColorsDialog();
  static CustomizeColorsDialog* Instance() { return pf::instance<CustomizeColorsDialog>(); }

  // 0x00RRGGBB of fiscal period i + 1, black until the Open event reads the document's.
  std::array<std::int32_t, LQM::kPeriods> tempcolors{};

  pf::Canvas* Canvas1 = nullptr;
  pf::Label* StaticText1 = nullptr;
  pf::Separator* Separator1 = nullptr;
  pf::PushButton* RandomColorsButton = nullptr;
  pf::PushButton* DefaultButton = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::PushButton* CancelButton = nullptr;
  // The swatch of fiscal period index + 1; nullptr outside 0 to 11.
  pf::Canvas* MonthCanvas(int index) const { return monthCanvases.at(index); }

  void SaveButton_Action();
  void CancelButton_Action();
  void DefaultButton_Action();
  void MonthCanvas_Paint(int index, pf::Graphics& g);
  bool MonthCanvas_MouseDown(int index, int x, int y);
  void RandomColorsButton_Action();
  void Canvas1_Paint(pf::Graphics& g);

 protected:
  void Event_Open() override;

 private:
  void CreateControls();
  // Working colour i becomes c and its swatch repaints.
  void setColor(int i, std::int32_t c);

  pf::ControlArray<pf::Canvas> monthCanvases;
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};
