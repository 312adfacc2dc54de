#pragma once
// The help window: the topic list on the left, the chosen topic's text on the right, a picture
// above the list, and along the bottom the box that decides whether the window opens at start-up
// and the program's version. It is an ordinary window, open beside the others, with or without a
// document. It keeps nothing of its own: a closed window is gone, the next one starts afresh.
#include <string>

#include "platform/Window.h"

namespace pf {
class Canvas;
class CheckBox;
class Graphics;
class Label;
class ListBox;
class PushButton;
class TextArea;
}  // namespace pf

class HelpWindow : public pf::Window {
 public:
  // Layout size, which is also the smallest the window may take.
  static constexpr int kWidth = 900, kHeight = 700;
  // Rows of the topic list.
  static constexpr int kTopicCount = 31;

  HelpWindow();

  // The one help window, created (hidden) when none exists.
  static HelpWindow* Instance();

  // The caption of topic row `row`, and its text (read from its file on first use); empty
  // outside 0 .. kTopicCount - 1.
  static std::string topicCaption(int row);
  static std::string topicText(int row);

  // Controls, in creation (and focus) order.
  pf::PushButton* PushButton1 = nullptr;
  pf::TextArea* TextArea1 = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::ListBox* CategoryList = nullptr;
  pf::CheckBox* HelpCheckbox = nullptr;
  pf::Label* VersionText = nullptr;

  void PushButton1_Action();
  void Canvas1_Paint(pf::Graphics& g);
  void CategoryList_Change();
  void CategoryList_Open();
  void HelpCheckbox_Open();
  void VersionText_Open();

 protected:
  // Stores the placement, and the start-up choice when it changed (writing the preferences file).
  void Event_Close() override;

 private:
  void CreateControls();
};
