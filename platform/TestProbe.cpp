/*
 * Reads back what the platform layer's Qt widgets really show, so that tests can compare it as
 * plain values. A probe goes from a Window or Control to the Qt object beneath it, asks that
 * object, its style, its accessibility interface or a grab of its pixels, and hands the result
 * through small converters (pictureOf, toRect, factsOf, ss) that leave no Qt type in it. Several
 * probes change things on the way: they show dialogs and windows, open a drop-down or scroll, and
 * run the event loop so that layout and painting are done before measuring. They therefore need
 * the application object to exist. The height set by setScreenPanel is kept in the layer's own
 * state and lasts until it is set again.
 */
#include "platform/TestProbe.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/Control.h"
#include "platform/Fonts.h"
#include "platform/Grab.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/MenuSignals.h"
#include "platform/Mnemonics.h"
#include "platform/PainterGraphics.h"
#include "platform/QtSupport.h"
#include "platform/TextFit.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

namespace pf::test {

namespace {

// Converted first, so that every source format is read alike; the mask then drops the alpha byte,
// 0xFF336699 becoming 0x00336699. Pixels go in row by row, the order Picture::at relies on (y *
// width + x). A null image gives a picture of 0 by 0.
Picture pictureOf(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  Picture p;
  if (img.isNull()) return p;
  p.width = img.width();
  p.height = img.height();
  p.pixels.reserve(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.pixels.push_back(img.pixel(x, y) & 0xFFFFFFu);
  return p;
}

// Family, pixel size and boldness are what the font asks for, while the pitch comes from
// QFontInfo, which describes the font the system matched to it. A font sized in points reports a
// pixel size of -1.
FontFacts factsOf(const QFont& font) {
  return {ss(font.family()), font.pixelSize(), font.bold(), QFontInfo(font).fixedPitch()};
}

// The cast is unchecked: it holds only as long as the widget of a ListBox is a QTableView. The
// list probes below reach the view through here, so a change of that widget has to start at this
// line.
const QTableView& viewOf(const ListBox& list) { return *static_cast<const QTableView*>(list.widget()); }

// Takes width and height rather than right() and bottom(), which in a QRect name the last pixel
// inside: 5 wide from 10 has right() 14, not 15.
Rect toRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// A rectangle of the view's row area (viewport) in the list control's coordinates.
Rect fromViewport(const QTableView& view, const QRect& r) {
  // The viewport starts below the heading, so its origin is added: under a heading 20 high, a row
  // at viewport y 0 comes out at y 20.
  return toRect(r.translated(view.viewport()->mapTo(&view, QPoint(0, 0))));
}

// The result follows the scroll position: a row scrolled off the top has a negative y. A row or
// column the model does not have gives an empty rectangle.
QRect viewportCell(const QTableView& view, int row, int col) { return view.visualRect(view.model()->index(row, col)); }

// Standard buttons are named by their role, so a translated caption or an access key in it does
// not change the answer. Other buttons give their caption, and a null button gives an empty
// string.
std::string buttonName(const QMessageBox& box, QAbstractButton* b) {
  switch (box.standardButton(b)) {
    case QMessageBox::Ok: return "OK";
    case QMessageBox::Yes: return "Yes";
    case QMessageBox::No: return "No";
    case QMessageBox::Cancel: return "Cancel";
    default: return b ? ss(b->text()) : std::string();
  }
}

// The title of the window a top-level widget is transient for; empty: none.
std::string ownerTitle(const QWidget& w) {
  // The native handle exists only once the widget has been shown or otherwise made native, so a
  // dialog asked too early reports no owner even when it has one.
  const QWindow* handle = w.windowHandle();
  const QWindow* owner = handle ? handle->transientParent() : nullptr;
  return owner ? ss(owner->title()) : std::string();
}

}  // namespace

// Builds the box through detail::newMessageBox, reads its fixed properties, then shows and closes
// it without running its modal loop, so no scripted answer is used up.
MessageBoxFacts messageBoxFacts(const std::string& text, bool question, lq::Host::Answer onReturn) {
  const std::unique_ptr<QMessageBox> box = detail::newMessageBox(text, question, onReturn);
  MessageBoxFacts f;
  f.title = ss(box->windowTitle());
  f.text = ss(box->text());
  f.plainText = box->textFormat() == Qt::PlainText;
  f.questionIcon = box->icon() == QMessageBox::Question;
  for (QAbstractButton* b : box->buttons()) f.buttons.push_back(buttonName(*box, b));
  f.defaultButton = buttonName(*box, box->defaultButton());
  f.escapeButton = buttonName(*box, box->escapeButton());
  // Shown, as the user meets it, then closed as the title bar's close button closes it.
  box->show();
  // Read after show(), because the transient parent hangs on the window handle that showing
  // creates.
  f.owner = ownerTitle(*box);
  QCloseEvent close;
  // Sent directly, so it has been handled on return. QMessageBox records its escape button as the
  // one clicked; when it can find none it ignores the close, and closeButton stays empty.
  QApplication::sendEvent(box.get(), &close);
  f.closeButton = buttonName(*box, box->clickedButton());
  return f;
}

std::string transientFor(const Window& w) { return ownerTitle(*w.frameWidget()); }

bool minimized(const Window& w) { return w.frameWidget()->isMinimized(); }

namespace {

// The chooser shown at its own size, its layout done, for the probe to look at; gone with the
// returned pointer.
std::unique_ptr<QFileDialog> shownChooser(const std::string& title, const std::string& prompt,
                                          const std::string& suggestedName, const lq::FileType& type) {
  std::unique_ptr<QFileDialog> dlg = detail::newSaveChooser(title, prompt, suggestedName, type);
  dlg->show();
  QCoreApplication::processEvents();
  return dlg;
}

}  // namespace

// The parts are looked up by object name, mostly the names Qt's own file dialog gives its
// children, so this works on a dialog drawn by Qt and not on a native one. A part that is not
// found leaves its facts at their defaults instead of failing.
ChooserFacts saveChooserFacts(const std::string& title, const std::string& prompt, const std::string& suggestedName,
                              const lq::FileType& type) {
  const std::unique_ptr<QFileDialog> dlg = shownChooser(title, prompt, suggestedName, type);
  ChooserFacts f;
  f.width = dlg->width();
  f.height = dlg->height();
  f.owner = ownerTitle(*dlg);
  const auto* files = dlg->findChild<QWidget*>("splitter");
  if (const auto* line = dlg->findChild<QLabel*>("promptLabel"); line && line->isVisible()) {
    f.prompt = ss(line->text());
    // True only when the prompt ends above the file area, is at least as wide, and has the height
    // its wrapped text needs at its present width. bottom() is the last row inside, so a label on
    // rows 0 to 19 passes with files starting at 20. Each geometry is in its parent's coordinates,
    // so the two must share one.
    f.promptAboveFiles = files && line->geometry().bottom() < files->geometry().top() &&
                         line->width() >= files->width() && line->height() >= line->heightForWidth(line->width());
  }
  if (const auto* label = dlg->findChild<QLabel*>("fileNameLabel")) f.fileNameLabel = ss(label->text());
  if (auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit")) {
    f.name = ss(edit->text());
    f.nameBoxWidth = edit->width();
    f.nameWidth = edit->fontMetrics().horizontalAdvance(edit->text());
    // With the cursor at the end, a name too long for the box scrolls left. If the character at
    // the left edge is still number 0, nothing scrolled and the whole name is in sight; a 300
    // pixel name in a 200 pixel box would show a later character there.
    edit->end(false);
    const QRect inside = edit->contentsRect().marginsRemoved(edit->textMargins());
    f.nameShowsWhole = edit->cursorPositionAt(QPoint(inside.left() + 1, inside.center().y())) == 0;
  }
  if (const auto* combo = dlg->findChild<QComboBox*>("fileTypeCombo")) {
    f.fileType = ss(combo->currentText());
    // Only the field beside the arrow can hold text, and its size is the style's choice. In a box
    // 150 wide with a field of 120, the text has to fit into 120.
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.currentText = combo->currentText();
    const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    f.fileTypeShowsWhole = combo->fontMetrics().horizontalAdvance(combo->currentText()) <= text.width();
  }
  return f;
}

bool saveChooserScreenshot(const std::string& path, const std::string& title, const std::string& prompt,
                           const std::string& suggestedName, const lq::FileType& type) {
  // The temporary pointer lives until the end of the full expression, so the dialog is still there
  // while it is grabbed and saved.
  return shownChooser(title, prompt, suggestedName, type)->grab().save(qs(path), "PNG");
}

int Picture::colours(int left, int top, int w, int h) const {
  std::set<std::uint32_t> seen;
  // Clipped at both ends because at() checks nothing: left -3 with w 5 covers x 0 and 1. A
  // rectangle wholly outside gives 0.
  for (int y = std::max(0, top); y < std::min(height, top + h); ++y)
    for (int x = std::max(0, left); x < std::min(width, left + w); ++x) seen.insert(at(x, y));
  return static_cast<int>(seen.size());
}

// Draws one control straight through the application's style, with no widget behind it, on the
// palette's window colour. Returns the picture and the control's rectangle in it, both in device
// pixels.
StyledDrawing drawStyled(StyledBox what, int width, int height, double ratio, bool focused) {
  // Odd, so at 125 % and 150 % the box stands off whole pixels, as a control in a window may.
  constexpr int kRoom = 5;
  const QPalette palette = QApplication::palette();
  // Rounded up so that a last, partly covered pixel is kept: width 20 at ratio 1.25 is 30 * 1.25 =
  // 37.5, so 38 pixels.
  QImage image(static_cast<int>(std::ceil((width + 2 * kRoom) * ratio)),
               static_cast<int>(std::ceil((height + 2 * kRoom) * ratio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(palette.color(QPalette::Window));
  const QRect at(kRoom, kRoom, width, height);
  {
    // The inner scope ends the painter before the image is read below.
    QPainter p(&image);
    const QStyle::State state =
        QStyle::State_Enabled | QStyle::State_Active | (focused ? QStyle::State_HasFocus : QStyle::State_None);
    if (what == StyledBox::RadioButton) {
      QStyleOptionButton opt;
      opt.palette = palette;
      opt.rect = at;
      opt.state = state | QStyle::State_Off;
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &p, nullptr);
    } else {
      // Whatever is not a radio button is drawn as a combo box, and only TypedChooser as an
      // editable one. The option is filled in by hand, since there is no widget to initialise it
      // from.
      QStyleOptionComboBox opt;
      opt.palette = palette;
      opt.rect = at;
      opt.state = state;
      opt.editable = what == StyledBox::TypedChooser;
      opt.frame = true;
      opt.subControls = QStyle::SC_All;
      QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, nullptr);
    }
  }
  // The near edge is rounded down and the far edge up, so that partly covered pixels belong to the
  // box. At 1.25 and width 20 the left is 6.25, so 6, and the far edge 31.25, so 32: a width of
  // 26.
  const int left = static_cast<int>(std::floor(kRoom * ratio)), top = left;
  return {pictureOf(image),
          {left, top, static_cast<int>(std::ceil((kRoom + width) * ratio)) - left,
           static_cast<int>(std::ceil((kRoom + height) * ratio)) - top}};
}

// Only the content widget is rendered, so the frame and the menu bar are left out. On a scaled
// screen the picture has device pixels, more than the widget's own width and height.
Picture grab(Window& w) { return pictureOf(w.content()->grab().toImage()); }

Picture grab(Control& c) { return pictureOf(c.widget()->grab().toImage()); }

Picture paint(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& draw) {
  return pictureOf(paintToImage(width, height, background, draw));
}

Picture paint(int width, int height, std::uint32_t background, double devicePixelRatio,
              const std::function<void(Graphics&)>& draw) {
  // Written as a negated comparison so that a ratio that is not a number is turned away too;
  // either way the picture is empty and draw is not called.
  if (width <= 0 || height <= 0 || !(devicePixelRatio > 0)) return {};
  QImage image(static_cast<int>(std::ceil(width * devicePixelRatio)),
               static_cast<int>(std::ceil(height * devicePixelRatio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(colorFromRgb(background));
  {
    QPainter painter(&image);
    // The drawing code works in unscaled units, 100 wide at ratio 1.5 staying 100 for it, and the
    // image's device pixel ratio does the scaling to 150. The painter ends with this scope, before
    // the image is read.
    PainterGraphics g(painter, width, height);
    draw(g);
  }
  return pictureOf(image);
}

// A file that is missing or cannot be decoded loads as a null image and so gives an empty picture.
Picture readImage(const std::string& path) { return pictureOf(QImage(qs(path))); }

bool writeImage(const std::string& path, const Picture& picture, const std::string& format) {
  // at() indexes without a check, so a picture whose pixel count does not match its sides is
  // refused before any pixel is read or the file touched.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return false;
  QImage img(picture.width, picture.height, QImage::Format_RGB32);
  // Picture pixels carry no alpha, so it is set to opaque here. Read back from a lossless format,
  // the picture compares equal to this one.
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) img.setPixel(x, y, 0xFF000000u | picture.at(x, y));
  return img.save(qs(path), format.c_str());
}

// Qt's weighted grey rather than the plain average: pure green, 0x00FF00, gives 127 and not 85.
int greyLevel(std::uint32_t rgb) { return qGray(static_cast<QRgb>(rgb)); }

std::string resolvedFamily(const std::string& name) { return ss(resolveFamily(name)); }

FontFacts resolvedFont(const std::string& name, double size, bool bold) {
  return factsOf(resolveFont(name, size, bold));
}

std::string applicationFamily() { return ss(QGuiApplication::font().family()); }

FontFacts fontOf(const Control& c) { return factsOf(c.widget()->font()); }

std::string desktopFileName() { return ss(QGuiApplication::desktopFileName()); }

std::vector<int> windowIconSizes(const Window& w) {
  std::vector<int> sizes;
  for (const QSize& s : w.frameWidget()->windowIcon().availableSizes()) sizes.push_back(s.width());
  // Sorted so that a test does not depend on the order in which the icon holds its sizes.
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

IconDrawing windowIconDrawn(const Window& w, int side) {
  const QImage image = w.frameWidget()->windowIcon().pixmap(side, side).toImage();
  // The icon may come back at another size than was asked for, so the image's own sides are
  // reported. The scan stops at the first pixel that is not fully transparent; a window without an
  // icon gives 0 by 0 and not visible.
  IconDrawing drawn{image.width(), image.height(), false};
  for (int y = 0; y < image.height() && !drawn.visible; ++y)
    for (int x = 0; x < image.width() && !drawn.visible; ++x) drawn.visible = qAlpha(image.pixel(x, y)) > 0;
  return drawn;
}

namespace {
// Counts the paints each widget it watches receives.
class PaintCounter : public QObject {
 public:
  // An entry appears with a widget's first paint, so widgets that did not paint are absent rather
  // than 0.
  std::map<QObject*, int> paints;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints[watched];
    // Returning false passes the event on; true would swallow it and the widget would not paint.
    return false;
  }
};
}  // namespace

namespace {
// The most paints any of the widgets had while the action ran, and the paints it asked for were done.
int mostPaintsWhile(const std::vector<QWidget*>& widgets, const std::function<void()>& action) {
  PaintCounter counter;
  // The filters need no removal: Qt drops a filter when its object, here the local counter, is
  // destroyed.
  for (QWidget* w : widgets) w->installEventFilter(&counter);
  action();
  // What was asked for meanwhile has been posted by now.
  for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
  int most = 0;
  for (const auto& [widget, n] : counter.paints) most = std::max(most, n);
  return most;
}
}  // namespace

int listPaintsWhile(const ListBox& list, const std::function<void()>& action) {
  // A table view paints its rows on its viewport, so that is the widget counted. The other widgets
  // in the window are watched only to tell when a paint pass has taken place.
  QWidget* rows = viewOf(list).viewport();
  QWidget* window = rows->window();
  PaintCounter counter;
  window->installEventFilter(&counter);
  for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(&counter);
  action();
  // The window paints what it was asked to in one pass, which may come a while later: a pixel of it
  // asked for too, outside the list, and waited for, shows that pass done.
  window->update(QRect(0, 0, 1, 1));
  // A paint outside the rows is the sign that the pass asked for above has come.
  auto others = [&] {
    int n = 0;
    for (const auto& [widget, paints] : counter.paints)
      if (widget != rows) n += paints;
    return n;
  };
  // The limit of 5000 ms keeps a window that does not paint from hanging the test; the count
  // reached by then is returned.
  QElapsedTimer waited;
  waited.start();
  while (others() == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return counter.paints[rows];
}

int mostPaintsOfAWidgetAtShow(Window& w) {
  QWidget* frame = w.frameWidget();
  // findChildren leaves out the frame itself, so it is put in first. Children made only while the
  // window is being shown are not counted.
  std::vector<QWidget*> widgets{frame};
  for (QWidget* child : frame->findChildren<QWidget*>()) widgets.push_back(child);
  return mostPaintsWhile(widgets, [&] {
    w.show();
    QElapsedTimer waited;
    waited.start();
    // Painting starts once the window system exposes the window, so returning straight after
    // show() could miss the first paints. The handle may still be null here, and after 5000 ms the
    // wait is given up.
    while (!(frame->windowHandle() && frame->windowHandle()->isExposed()) && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  });
}

Rect cellRect(const ListBox& list, int row, int col) {
  const QTableView& view = viewOf(list);
  return fromViewport(view, viewportCell(view, row, col));
}

Rect checkBoxRect(const ListBox& list, int row, int col) {
  const QTableView& view = viewOf(list);
  QStyleOptionViewItem opt;
  opt.rect = viewportCell(view, row, col);
  // The style is told by these flags that the cell has both a box and text to place. The option is
  // filled in here by hand, not by the view's delegate, so it has to match what the list draws.
  opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  opt.index = view.model()->index(row, col);
  return fromViewport(view, view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &view));
}

Rect headingRect(const ListBox& list) { return toRect(viewOf(list).horizontalHeader()->geometry()); }

Rect rowArea(const ListBox& list) { return toRect(viewOf(list).viewport()->geometry()); }

int rowAt(const ListBox& list, int y) {
  const QTableView& view = viewOf(list);
  // The view counts y from the top of its viewport: with the rows starting at 20, a y of 45 in the
  // control asks for 25. Below the last row the answer is -1.
  return view.rowAt(y - view.viewport()->y());
}

std::string shownHeading(const ListBox& list, int col) {
  return ss(viewOf(list).model()->headerData(col, Qt::Horizontal).toString());
}

FontFacts headingFont(const ListBox& list) { return factsOf(viewOf(list).horizontalHeader()->font()); }

// An open cell editor is found as a visible line edit inside the view. An empty string means one
// is open with nothing selected; nullopt means none is open.
std::optional<std::string> editorSelection(const ListBox& list) {
  for (auto* e : viewOf(list).findChildren<QLineEdit*>())
    if (e->isVisible()) return ss(e->selectedText());
  return std::nullopt;
}

namespace {

// What the control's text needs against the room it has, as the layer sizes it.
ShownText textRoom(const QWidget& w, const char* kind, const QString& text) {
  // Where the layer has no size to give, the default QSize stands in with -1 each way, which reads
  // as fitting any room. The two point sizes at the end set the widget's own font beside the one
  // it has now, and QFontInfo gives points for fonts set in pixels too.
  const QSize needs = detail::neededTextSize(w).value_or(QSize());
  return {kind,
          ss(text),
          needs.width(),
          w.width(),
          needs.height(),
          w.height(),
          QFontInfo(detail::ownFont(w)).pointSizeF(),
          QFontInfo(w.font()).pointSizeF()};
}

// A row shows in the chooser's field beside its arrow: a pop-up menu's label keeps a pixel clear at
// either end of the field, a combo box's line edit two.
std::vector<ShownText> chooserTexts(const QComboBox& c) {
  QStyleOptionComboBox opt;
  opt.initFrom(&c);
  opt.editable = c.isEditable();
  opt.frame = c.hasFrame();
  const QRect field = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
  // What a row needs beyond its text: for a pop-up 150 wide with a field of 120 that is 30 + 2 =
  // 32, so a text of 100 needs 132 of the 150.
  const int around = c.width() - field.width() + (c.isEditable() ? 4 : 2);
  std::vector<ShownText> out;
  // Every row is measured, not just the current one, since each can become the one shown. The
  // height needed is given as 0, so only widths can fail.
  for (int i = 0; i < c.count(); ++i)
    out.push_back({"chooser", ss(c.itemText(i)), c.fontMetrics().horizontalAdvance(c.itemText(i)) + around, c.width(),
                   0, c.height()});
  return out;
}

}  // namespace

std::optional<ShownNotice> shownNoticeLayout(Window& w) {
  QWidget* window = w.frameWidget();
  // Searched among the frame's direct children only, which also puts the note's geometry and the
  // window's rectangle in the same coordinates.
  const auto* note = window->findChild<QLabel*>("lqNotice", Qt::FindDirectChildrenOnly);
  if (!note || !note->isVisible()) return std::nullopt;
  return ShownNotice{textRoom(*note, "label", note->text()), toRect(note->geometry()), toRect(window->rect())};
}

std::vector<ShownText> shownTexts(const Control& c) {
  const QWidget* w = c.widget();
  // The text comes from the Label, not from the QLabel, whose own text may differ. The unchecked
  // cast relies on a control with a QLabel widget being a Label.
  if (auto* l = qobject_cast<const QLabel*>(w)) return {textRoom(*l, "label", qs(static_cast<const Label&>(c).text()))};
  if (auto* b = qobject_cast<const QPushButton*>(w)) return {textRoom(*b, "button", detail::buttonCaption(*b))};
  if (auto* b = qobject_cast<const QCheckBox*>(w)) return {textRoom(*b, "check box", detail::buttonCaption(*b))};
  if (auto* b = qobject_cast<const QRadioButton*>(w)) return {textRoom(*b, "radio button", detail::buttonCaption(*b))};
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return chooserTexts(*combo);
  if (auto* e = qobject_cast<const QLineEdit*>(w))
    return {textRoom(*e, c.captionField() ? "caption field" : "field", e->text())};
  return {};
}

std::string shownRow(const Control& popup) {
  auto* c = qobject_cast<const QComboBox*>(popup.widget());
  return c && !c->isEditable() ? ss(pf::shownRow(*c)) : std::string();
}

namespace {

// Whether the list shows the row's text whole: its ink ends clear of the row's right end (the
// outermost columns may be the style's frame around a highlighted row) and spans about the text's
// own ink's width (its glyphs' bearings left out, which grow with the font), so no word is missing
// either. Ink is what stands out from the row's background as the row's left end, before the text
// begins, shows it (shades of the style's frame and fill do not, nor the faint edge of a glyph).
// The row, ink width and margins are in the list's own pixels; the grab holds device pixels, more of
// them on a scaled screen.
bool shownWhole(const QImage& shown, const QRect& listRow, int listInkWidth) {
  const double ratio = shown.devicePixelRatio();
  const QRect row = QRect(QPoint(static_cast<int>(std::ceil(listRow.left() * ratio)),
                                 static_cast<int>(std::ceil(listRow.top() * ratio))),
                          QPoint(static_cast<int>((listRow.right() + 1) * ratio) - 1,
                                 static_cast<int>((listRow.bottom() + 1) * ratio) - 1)) &
                    shown.rect();  // only pixels wholly inside the row: one shared with the next may hold its ink
  const double inkWidth = listInkWidth * ratio;
  const int frame = static_cast<int>(std::ceil(ratio)), clear = static_cast<int>(std::ceil(2 * ratio));
  const double faint = 3 * ratio;
  constexpr int kInk = 48;
  // Compares the channel that differs most: on white, a grey of 200 is 55 away and counts as ink,
  // one of 215 is 40 away and does not.
  auto ink = [](QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) >
           kInk;
  };
  int first = -1, last = -1;
  for (int y = row.top(); y <= row.bottom(); ++y) {
    // Taken afresh on each line, so a fill that changes from top to bottom is not mistaken for
    // ink.
    const QRgb background = shown.pixel(row.left() + frame, y);
    for (int x = row.left() + frame; x <= row.right() - frame; ++x) {
      if (!ink(shown.pixel(x, y), background)) continue;
      first = first < 0 ? x : std::min(first, x);
      last = std::max(last, x);
    }
  }
  // A row with no ink at all is whole only if its text has none to show, as an empty one.
  if (first < 0) return inkWidth == 0;
  // At ratio 1 with a row from 0 to 99, the frame takes 1 and the clearance 2, so ink must end by
  // 96. Ink from 6 to 45 is 40 wide and, with 3 allowed for faint edges, passes for a text of up
  // to 43.
  return last <= row.right() - frame - clear && last - first + 1 + faint >= inkWidth;
}

}  // namespace

DropDown openDropDown(Control& chooser) {
  auto* c = qobject_cast<QComboBox*>(chooser.widget());
  if (!c) return {};
  c->showPopup();
  QCoreApplication::processEvents();
  QAbstractItemView* list = c->view();
  // One grab serves all the rows, so it comes after the events that lay out and show the list.
  const QImage shown = list->viewport()->grab().toImage();
  DropDown out{list->viewport()->width(), {}};
  for (int i = 0; i < c->count(); ++i) {
    // Cut to the viewport: rows scrolled out of sight become empty and are skipped, not reported
    // as cut.
    const QRect row = list->visualRect(c->model()->index(i, c->modelColumn())) & list->viewport()->rect();
    const int inkWidth = list->fontMetrics().tightBoundingRect(c->itemText(i)).width();
    if (!row.isEmpty() && !shownWhole(shown, row, inkWidth)) out.cutRows.push_back(ss(c->itemText(i)));
  }
  c->hidePopup();
  QCoreApplication::processEvents();
  return out;
}

}  // namespace pf::test

namespace pf::test {

void setScreenPanel(int height) { detail::testScreenPanel() = height; }

Rect screenArea() {
  QScreen* s = QGuiApplication::primaryScreen();
  // The pretended panel is taken off the bottom: an available height of 1080 with a panel of 40
  // leaves 1040.
  return s ? toRect(s->availableGeometry().adjusted(0, 0, 0, -detail::testScreenPanel())) : Rect{};
}

// Unlike geometry(), this includes the title bar and borders the window manager adds.
Rect frameArea(const Window& w) { return toRect(w.frameWidget()->frameGeometry()); }

Rect contentInView(const Window& w) {
  // The unchecked cast relies on the frame widget of a Window being a WindowFrame, as do the other
  // scrolling probes below. The part in view is in the content's coordinates, so it is moved by
  // the content's place on the screen.
  const QRect shown = static_cast<const detail::WindowFrame*>(w.frameWidget())->contentInView();
  return toRect(shown.translated(w.content()->mapToGlobal(QPoint(0, 0))));
}

Rect contentArea(const Window& w) { return toRect(w.content()->rect()); }

bool atScrollStart(const Window& w) {
  return static_cast<const detail::WindowFrame*>(w.frameWidget())->contentInView().topLeft() == QPoint(0, 0);
}

std::optional<Rect> footBand(const Window& w) {
  const auto* frame = static_cast<const detail::WindowFrame*>(w.frameWidget());
  const QWidget* band = frame->footBand();
  // bottom() is the last row in sight: in content 500 high, 499 means its end is reached and no
  // band is reported, even if the widget is visible.
  const bool scrolledBeneath = frame->contentInView().bottom() < w.content()->height() - 1;
  if (!band || !band->isVisible() || !scrolledBeneath) return std::nullopt;
  return toRect(QRect(band->mapToGlobal(QPoint(0, 0)), band->size()));
}

void scrollToEnd(Window& w) { static_cast<detail::WindowFrame*>(w.frameWidget())->scrollToEnd(); }

Rect screenBounds(const Control& c) {
  const QWidget* widget = c.widget();
  return toRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

void bringIntoView(Control& c) {
  static_cast<detail::WindowFrame*>(c.window().frameWidget())->bringIntoView(c.widget());
}

namespace {
std::string roleOf(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? QMetaEnum::fromType<QAccessible::Role>().valueToKey(a->role()) : "";
}
}  // namespace

std::string accessibleRole(const Window& w) { return roleOf(w.frameWidget()); }
std::string accessibleRole(const Control& c) { return roleOf(c.widget()); }

std::string accessibleName(const Control& c) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
  return a ? ss(a->text(QAccessible::Name)) : "";
}

std::string labelledBy(const Control& c) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
  if (!a) return "";
  const auto labels = a->relations(QAccessible::Label);
  // Only the first label counts when several are related to the control.
  return labels.empty() ? "" : ss(labels.front().first->text(QAccessible::Name));
}

bool hiddenFromReader(const Control& c) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
  // A control with no accessible interface cannot be read out either, so it counts as hidden.
  return !a || a->state().invisible;
}

std::string accessibleValue(const Control& c) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
  return a ? ss(a->text(QAccessible::Value)) : "";
}

std::vector<std::string> accessiblePartNames(const Control& c) {
  std::vector<std::string> out;
  if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget()))
    for (int i = 0; i < a->childCount(); ++i)
      if (QAccessibleInterface* part = a->child(i); part && part->role() == QAccessible::EditableText)
        out.push_back(ss(part->text(QAccessible::Name)));
  return out;
}

std::string accessibleDescription(const Control& c) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
  return a ? ss(a->text(QAccessible::Description)) : "";
}

namespace {
std::string readerText(QAccessibleInterface* cell) {
  // Marked, so that a missing cell can be told from one whose name is empty.
  if (!cell) return "<none>";
  if (cell->role() == QAccessible::CheckBox) return cell->state().checked ? "[x]" : "[ ]";
  return ss(cell->text(QAccessible::Name));
}
}  // namespace

ReaderTable readerTable(const Control& list) {
  ReaderTable out;
  const auto* box = dynamic_cast<const ListBox*>(&list);
  // A control that is not a ListBox is taken to have headings, and the check below then expects a
  // header for each cell.
  const bool headed = box ? box->hasHeading() : true;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list.widget());
  if (!a) return out;
  out.role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(a->role());
  out.name = ss(a->text(QAccessible::Name));
  const auto labels = a->relations(QAccessible::Label);
  if (!labels.empty()) out.labelledBy = ss(labels.front().first->text(QAccessible::Name));
  QAccessibleTableInterface* t = a->tableInterface();
  if (!t) return out;
  out.rows = t->rowCount();
  for (int col = 0; col < t->columnCount(); ++col) out.columns.push_back(ss(t->columnDescription(col)));
  for (int row = 0; row < t->rowCount(); ++row) out.rowNames.push_back(ss(t->rowDescription(row)));
  // When no row has a name the list is emptied, so a test need not expect one empty string per
  // row.
  if (std::all_of(out.rowNames.begin(), out.rowNames.end(), [](const auto& n) { return n.empty(); }))
    out.rowNames.clear();
  for (int row = 0; row < t->rowCount(); ++row)
    for (int col = 0; col < t->columnCount(); ++col) {
      QAccessibleInterface* cell = t->cellAt(row, col);
      QAccessibleTableCellInterface* c = cell ? cell->tableCellInterface() : nullptr;
      const int index = cell ? a->indexOfChild(cell) : -1;
      const auto headers = c ? c->columnHeaderCells() : QList<QAccessibleInterface*>{};
      // Walks each cell both ways: its own row and column, its index among the children and back,
      // its parent, and its header's name against the column's. The order matters: the null test
      // comes before any use of the cell, and the header count before front(), which needs a
      // header to be there.
      if (!c || c->rowIndex() != row || c->columnIndex() != col || index < 0 || a->child(index) != cell ||
          cell->parent() != a || headers.size() != (headed ? 1 : 0) ||
          (headed && ss(headers.front()->text(QAccessible::Name)) != out.columns[static_cast<std::size_t>(col)]))
        out.consistent = false;
    }
  return out;
}

std::vector<std::string> readerRow(const Control& list, int row) {
  std::vector<std::string> out;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list.widget());
  QAccessibleTableInterface* t = a ? a->tableInterface() : nullptr;
  if (!t) return out;
  for (int col = 0; col < t->columnCount(); ++col) out.push_back(readerText(t->cellAt(row, col)));
  return out;
}

std::vector<Rect> readerRowExtents(const Control& list, int row) {
  std::vector<Rect> out;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list.widget());
  QAccessibleTableInterface* t = a ? a->tableInterface() : nullptr;
  if (!t) return out;
  for (int col = 0; col < t->columnCount(); ++col) {
    // A negative row asks for the headings, which relies on the table's first children being its
    // header cells, one per column. A missing cell adds an empty rectangle, so the results stay in
    // step with the columns.
    QAccessibleInterface* cell = row < 0 ? a->child(col) : t->cellAt(row, col);
    const QRect r = cell ? cell->rect() : QRect();
    out.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return out;
}

std::string readerTextAt(const Control& c, int x, int y) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
  return a ? readerText(a->childAt(x, y)) : std::string();
}

ReaderChoice readerChoice(const Control& radio) {
  ReaderChoice out;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(radio.widget());
  if (!a) return out;
  out.role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(a->role());
  out.checked = a->state().checked;
  const auto labels = a->relations(QAccessible::Label);
  if (!labels.empty()) out.labelledBy = ss(labels.front().first->text(QAccessible::Name));
  QAccessibleInterface* group = a->parent();
  // A button outside a group returns here, with the group's facts left at their defaults.
  if (!group || group->role() != QAccessible::Grouping) return out;
  out.groupRole = QMetaEnum::fromType<QAccessible::Role>().valueToKey(group->role());
  out.groupName = ss(group->text(QAccessible::Name));
  for (int i = 0; i < group->childCount(); ++i)
    out.groupMembers.push_back(ss(group->child(i)->text(QAccessible::Name)));
  QAccessibleInterface* content = group->parent();
  // A parent link alone does not prove a reader can come down to the button, so the way from group
  // to button, and from window content to group, is checked too.
  const bool inGroup = group->indexOfChild(a) >= 0 && group->child(group->indexOfChild(a)) == a;
  out.groupInWindow = inGroup && content && content->indexOfChild(group) >= 0 &&
                      content->child(content->indexOfChild(group))->object() == group->object();
  return out;
}

Picture grabAround(Control& c, int margin) {
  QWidget* w = c.widget();
  QWidget* around = w->parentWidget();
  // Without a parent there is nothing around the control to grab, so the margin is dropped.
  if (!around) return grab(c);
  const QRect r = w->geometry().adjusted(-margin, -margin, margin, margin).intersected(around->rect());
  Picture p = pictureOf(around->grab(r).toImage());
  // Cut at the window's edge, the control stands nearer the picture's top left.
  if (r.left() > w->x() - margin || r.top() > w->y() - margin) {
    Picture moved;
    moved.width = w->width() + 2 * margin;
    moved.height = w->height() + 2 * margin;
    // The part beyond the parent's edge is filled with the picture's first pixel. A cut on the
    // right or bottom alone does not come here and leaves the picture smaller.
    moved.pixels.assign(static_cast<std::size_t>(moved.width * moved.height), p.pixels.empty() ? 0 : p.at(0, 0));
    // A control at x 2 with a margin of 5 is cut at 0 instead of -3, so dx is 3 and the control
    // lands at x 5, where it stands in an uncut picture.
    const int dx = r.left() - (w->x() - margin), dy = r.top() - (w->y() - margin);
    for (int y = 0; y < p.height && y + dy < moved.height; ++y)
      for (int x = 0; x < p.width && x + dx < moved.width; ++x)
        moved.pixels[static_cast<std::size_t>((y + dy) * moved.width + x + dx)] = p.at(x, y);
    return moved;
  }
  return p;
}

Rect indicatorRect(const Control& c) {
  auto* b = qobject_cast<QAbstractButton*>(c.widget());
  if (!b) return {};
  QStyleOptionButton opt;
  opt.initFrom(b);
  // Any button that is not a radio button is measured as a check box.
  const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
  return toRect(
      b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b));
}

bool reachedByTab(const Control& c) {
  // A control that hands its focus to an inner widget is judged by that widget. Only the policy is
  // looked at, not whether the control is enabled or visible.
  const QWidget* w = c.widget()->focusProxy() ? c.widget()->focusProxy() : c.widget();
  return (w->focusPolicy() & Qt::TabFocus) != 0;
}

Rect menuHostArea() {
  QWidget* h = detail::menuHost();
  return h ? toRect(h->geometry()) : Rect{};
}

}  // namespace pf::test
