#pragma once
// The Qt top-level widget behind a pf::Window: an optional menu bar on top of the content widget
// the controls live in. It turns Qt's key, resize, close and activation events into the window's.
#include <QPointer>
#include <QWidget>

namespace pf {
class Window;
namespace detail {

// Tells the layer that windows appeared, disappeared or changed order (menu host, menu bars).
void windowsChanged();

class WindowFrame : public QWidget {
 public:
  WindowFrame(Window* owner, bool dialog);
  Window* owner() const { return owner_; }
  // The window object is going away; events that still arrive are dropped.
  void detach() { owner_ = nullptr; }
  QWidget* content() const { return content_; }
  // The menu bar shown on top (document windows), or nullptr.
  void setMenuBar(QWidget* bar);
  QWidget* menuBar() const { return bar_; }
  int barHeight() const;
  void layoutContent();
  void showAndRaise();

  // The client area's place and size and its limits; the frame adds the menu bar's height.
  void setClientGeometry(int left, int top, int width, int height);
  int clientHeight() const { return height() - barHeight(); }
  void setClientMinimum(QSize size);
  void setClientMaximum(QSize size);
  void setResizable(bool on);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Window* owner_;
  QWidget* content_;
  QPointer<QWidget> bar_;
  void applyLimits();
  QSize lastContentSize_;
  QSize minClient_{0, 0};
  QSize maxClient_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  bool resizable_ = true;
  bool exposed_ = false;
};

}  // namespace detail
}  // namespace pf
