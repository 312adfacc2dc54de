#pragma once
// What the layer's own tests look at without handling Qt types: pixels of painted surfaces and
// picture files, the fonts that names resolve to, where a list box lays out its cells and what
// its heading and cell editor show, and a temporary folder. Colours are 0x00RRGGBB throughout.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/TestMode.h"

namespace pf {
class Graphics;
class Control;
class ListBox;
class Window;
}  // namespace pf

namespace pf::test {

// --- pixels ------------------------------------------------------------------------------------

// A width x height surface filled with background and handed to draw as the screen's own drawing
// surface, read back as pixels; 0 x 0 for an empty size.
Picture paint(int width, int height, std::uint32_t background, const std::function<void(Graphics&)>& draw);
// The same as a screen scaled by devicePixelRatio (1.25 at 125 %) shows it: the surface is still
// width x height units, and the picture holds its device pixels, devicePixelRatio times as many
// each way (rounded up).
Picture paint(int width, int height, std::uint32_t background, double devicePixelRatio,
              const std::function<void(Graphics&)>& draw);

// A picture file (PNG, JPEG, ...) read as pixels; 0 x 0 when it cannot be read.
Picture readImage(const std::string& path);
// Writes the pixels as a picture file in the format named ("PNG", "JPEG", "BMP"); false on failure.
bool writeImage(const std::string& path, const Picture& picture, const std::string& format);

// The grey level of a colour (0 black .. 255 white), weighted as the eye sees the channels.
int greyLevel(std::uint32_t rgb);

// --- fonts -------------------------------------------------------------------------------------

struct FontFacts {
  std::string family;  // the family asked for
  int pixelSize = -1;  // -1 when the size is not in pixels
  bool bold = false;
  bool fixedPitch = false;  // of the face actually matched on this system
};

// The family a font name resolves to, and the font for a name, size and weight, as every drawing
// surface and control resolves them.
std::string resolvedFamily(const std::string& name);
FontFacts resolvedFont(const std::string& name, double size, bool bold);
// The application font's family ("System").
std::string applicationFamily();
// The font a control shows its text in.
FontFacts fontOf(const Control& c);

// --- list boxes (rectangles in the list control's own coordinates) ------------------------------

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width - 1; }
  int bottom() const { return top + height - 1; }
  int centerY() const { return (top + bottom()) / 2; }
};

// The cell as laid out now (scrolled out of view it lies outside rowArea).
Rect cellRect(const ListBox& list, int row, int col);
// The check box of a check-box cell.
Rect checkBoxRect(const ListBox& list, int row, int col);
// The heading, and the area the rows scroll in.
Rect headingRect(const ListBox& list);
Rect rowArea(const ListBox& list);
// The row shown at height y, -1 where there is none.
int rowAt(const ListBox& list, int y);
// The text the heading shows over a column, and the heading's font.
std::string shownHeading(const ListBox& list, int col);
FontFacts headingFont(const ListBox& list);
// The selected text of the cell editor shown in the list; nullopt while no editor is shown.
std::optional<std::string> editorSelection(const ListBox& list);

// --- texts in their controls -------------------------------------------------------------------

// One text a control shows, measured in the font the control draws it in. neededWidth is the
// text's width together with what the style draws beside it on the same line (a button's margin and
// frame, a check box's or radio button's indicator and gap, a chooser's frame and arrow, a label's
// margins); roomWidth is the control's width. A label lays its text out at its own width, in lines
// where it is multi-line: neededWidth is then its widest line (one long word can be wider than the
// control) and neededHeight the height of its lines, which roomHeight, the label's height, must
// hold. A text field needs its font's line height within its frame; a field for data needs no
// width (it scrolls the user's text), a caption field (TextField::setCaption) its caption's. The
// other controls show one line and need no more height than they have.
struct ShownText {
  std::string kind;  // "label", "button", "check box", "radio button", "chooser", "field", "caption field"
  std::string text;
  int neededWidth = 0, roomWidth = 0;
  int neededHeight = 0, roomHeight = 0;
  // The point size the control was given and the one its text is drawn in now.
  double ownPoints = 0, drawnPoints = 0;
  bool fits() const { return neededWidth <= roomWidth && neededHeight <= roomHeight; }
};
// The texts of a label, push button, check box or radio button (its caption) and of a pop-up menu
// or combo box (each of its rows); none for other controls.
std::vector<ShownText> shownTexts(const Control& c);

// The note a refused key or paste left showing in the window (TextField.h), its text laid out as it
// draws it, where it lies and the window's own area, both in the window's coordinates; nothing when
// no note shows.
struct ShownNotice {
  ShownText text;
  Rect area, window;
};
std::optional<ShownNotice> shownNoticeLayout(Window& w);

// The selected row as a closed pop-up menu draws it: whole, or cut short with "…" where it is wider
// than the room beside the arrow. Empty for other controls.
std::string shownRow(const Control& popup);

// A chooser's (pop-up menu's or combo box's) list as it opens: the width it shows its rows in, and
// the rows it shows cut at its right edge (of those in view without scrolling), as the picture of
// the list shows them: a row shown whole ends clear of that edge. The list is closed again.
struct DropDown {
  int rowsWidth = 0;
  std::vector<std::string> cutRows;
};
DropDown openDropDown(Control& chooser);

// A control's box alone as the application's style draws it under the application's palette: a
// radio button's ring, a chooser's outline (one that takes typing or one that only opens its list),
// with the keyboard or not; `width` x `height` points at `ratio` device pixels a point, on the
// window's colour with 5 points of it around. `box` is where the box lies, in the picture's pixels.
enum class StyledBox { RadioButton, Chooser, TypedChooser };
struct StyledDrawing {
  Picture picture;
  Rect box;
};
StyledDrawing drawStyled(StyledBox what, int width, int height, double ratio, bool focused);

// --- screens ---------------------------------------------------------------------------------

// The area of the primary screen windows may take (without panels and docks).
Rect screenArea();
// A desktop panel of that height along the bottom of every screen, as a window manager reserves
// one: windows take each screen's area less it. The tests' reset takes it away.
void setScreenPanel(int height);
// Where the window stands on the screen, the window manager's frame included.
Rect frameArea(const Window& w);
// The part of the window's content in view, on the screen.
Rect contentInView(const Window& w);
// The size of the window's whole content, in view or scrolled out of it, as a rectangle at 0, 0 (the
// place controls are laid out in).
Rect contentArea(const Window& w);
// Whether the window's content is scrolled to its start, its top left corner in view.
bool atScrollStart(const Window& w);
// The band the window's closing buttons stand on, on the screen, while they are kept in view over the content
// scrolled beneath them; none where they stand in their own place down the window.
std::optional<Rect> footBand(const Window& w);
// Scrolls the window's content to its end, down and across, where the closing buttons stand in their own place.
void scrollToEnd(Window& w);
// Where the control stands on the screen, as the window's content is scrolled now.
Rect screenBounds(const Control& c);
// Scrolls the window's content as the keyboard focus coming to the control does.
void bringIntoView(Control& c);

// --- what a screen reader and the keyboard reach ----------------------------------------------

// The role and name a screen reader is given, the role as Qt names it ("Window", "Dialog",
// "Button", "EditableText", "ComboBox", "StaticText", ...).
std::string accessibleRole(const Window& w);
std::string accessibleRole(const Control& c);
std::string accessibleName(const Control& c);
// What a reader hears as the control's value (a chooser's chosen row, a field's text).
std::string accessibleValue(const Control& c);
// The name of the label a reader hears the control labelled by; empty when none.
std::string labelledBy(const Control& c);
// Whether a reader passes the control by (a drawing that says nothing).
bool hiddenFromReader(const Control& c);
// The names of the text fields inside the control (the one of a combo box).
std::vector<std::string> accessiblePartNames(const Control& c);
// What a reader hears as the control's description (a panel's figures below its caption).
std::string accessibleDescription(const Control& c);

// A list, or a canvas that draws a table, as a table a reader moves through: its role ("Table"),
// its name, the label it is heard labelled by, the names of its columns, how many rows it has and
// their names where rows have headings; and one row's cells, column by column as the reader reaches
// them (a check box's cell as "[x]" or "[ ]"). consistent says whether every cell the reader
// reaches by row and column is the same one it reaches as the table's child, knows its own row and
// column and, in a table with headings, names its column's.
struct ReaderTable {
  std::string role, name, labelledBy;
  std::vector<std::string> columns, rowNames;
  int rows = 0;
  bool consistent = true;
};
ReaderTable readerTable(const Control& list);
std::vector<std::string> readerRow(const Control& list, int row);
// Where the reader's cells of the row lie on the screen, column by column (row -1: the columns'
// headings), as a reader reviewing by mouse finds them.
std::vector<Rect> readerRowExtents(const Control& list, int row);
// What a reader reviewing by mouse hears of the child it finds at x, y on the screen (its hit test).
std::string readerTextAt(const Control& c, int x, int y);

// A radio button as a reader hears it: its role ("RadioButton"), whether it is checked, the label it
// is heard labelled by, and the group it stands in (role "Grouping", its name and its buttons' names;
// empty when it stands alone).
struct ReaderChoice {
  std::string role, labelledBy;
  bool checked = false;
  std::string groupRole, groupName;
  std::vector<std::string> groupMembers;
  bool groupInWindow = false;  // the group is one of the window's parts, and the button one of its
};
ReaderChoice readerChoice(const Control& radio);

// The control with `margin` pixels of what lies around it in its window, as the window draws them
// now: the control's top left stands at (margin, margin) in the picture.
Picture grabAround(Control& c, int margin);
// Where a check box's or radio button's box is drawn, in the control's own coordinates.
Rect indicatorRect(const Control& c);

// Whether the Tab key stops at the control (while it is visible and enabled).
bool reachedByTab(const Control& c);
// Where the menu host window stands (empty while there is none).
Rect menuHostArea();

// --- the program on the desktop ----------------------------------------------------------------

// The desktop entry the program names as its own ("leafquillpro").
std::string desktopFileName();
// The sizes (width in pixels, ascending) at which the window's icon is drawn; empty without one.
std::vector<int> windowIconSizes(const Window& w);
// The width and height of the window's icon drawn for a square of side pixels, and whether any of
// its pixels shows (is not wholly transparent).
struct IconDrawing {
  int width = 0, height = 0;
  bool visible = false;
};
IconDrawing windowIconDrawn(const Window& w, int side);

// Shows the window and waits until it is on screen with its paints done; the most times any one
// of its widgets (a control, a scroll bar, a heading) was painted meanwhile: 1 when the window came
// on screen in a single paint.
int mostPaintsOfAWidgetAtShow(Window& w);
// How often the list's rows were painted while the action ran, and the paints it asked for were done.
int listPaintsWhile(const ListBox& list, const std::function<void()>& action);

// --- message boxes -----------------------------------------------------------------------------

// The box msgBox (question false) or askYesNoCancel (question true) shows outside test mode.
struct MessageBoxFacts {
  std::string title, text;
  bool plainText = false;  // shown as it is, never read as markup
  bool questionIcon = false;
  std::vector<std::string> buttons;  // "OK", "Yes", "No", "Cancel"
  std::string defaultButton;         // what Return answers
  std::string escapeButton;          // what Escape answers
  std::string closeButton;           // what the close button of its title bar answers
  std::string owner;                 // the title of the window it is transient for; empty: none
};
MessageBoxFacts messageBoxFacts(const std::string& text, bool question,
                                lq::Host::Answer onReturn = lq::Host::Answer::Yes);

// --- windows and the window manager ------------------------------------------------------------

// The title of the window a window is transient for (the window manager keeps it above that one);
// empty when it is transient for none.
std::string transientFor(const Window& w);
// Whether the window is minimised.
bool minimized(const Window& w);

// --- file choosers -----------------------------------------------------------------------------

// The save chooser chooseSaveFile shows outside test mode, as it comes on screen at its own size.
struct ChooserFacts {
  int width = 0, height = 0;
  std::string owner;              // the title of the window it is transient for
  std::string prompt;             // the text of the prompt's line; empty when there is none
  bool promptAboveFiles = false;  // that line lies above the list of files, across the chooser
  std::string fileNameLabel;      // the label before the name box
  std::string name;               // what the name box holds
  int nameBoxWidth = 0;           // the name box's width
  int nameWidth = 0;              // the width of the name in the box's font
  bool nameShowsWhole = false;    // with the caret after its last letter, its first still shows
  std::string fileType;           // what "Files of type" shows
  bool fileTypeShowsWhole = false;
};
ChooserFacts saveChooserFacts(const std::string& title, const std::string& prompt, const std::string& suggestedName,
                              const lq::FileType& type);
// Saves a picture of that chooser, as it comes on screen, as a PNG file.
bool saveChooserScreenshot(const std::string& path, const std::string& title, const std::string& prompt,
                           const std::string& suggestedName, const lq::FileType& type);

}  // namespace pf::test
