#pragma once
// Drawing helpers of the module: fixed pen colours, rectangles given by their corners, text
// centred in a band, lines kept inside their areas, fixed forms kept on the paper and a picture
// centred in an area. Each works on the surface handed in and keeps no state; a pen colour set
// stays in force on that surface until the caller changes it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace LQM {

void setblackcolor(pf::Graphics& g);  // 000000
void setredcolor(pf::Graphics& g);    // FF0000
void setgreencolor(pf::Graphics& g);  // 00FF00
void setbluecolor(pf::Graphics& g);   // 0000FF
void setgraycolor(pf::Graphics& g);   // CCCCCC
void setcyancolor(pf::Graphics& g);   // 99FFFF
void setwhitecolor(pf::Graphics& g);  // FFFFFF

// How light a colour 0x00RRGGBB looks, from 0 (black) to 1 (white): its relative luminance, the
// sRGB channels made linear and weighted as the eye sees them.
double relativeLuminance(std::uint32_t rgb);
// How far apart two colours stand for reading: (lighter + 0.05) / (darker + 0.05) of their
// luminances, from 1 (the same) to 21 (black on white). Text wants 4.5 or more.
double contrastRatio(std::uint32_t a, std::uint32_t b);
// The ink for text on a background of any colour (a user's choice): black, or white on a dark
// one, whichever stands further from it; either way at least 4.5 : 1.
std::uint32_t inkOn(std::uint32_t background);

// The rectangle with top-left corner (left, top), right - left wide and bottom - top high, in
// the current pen colour: filled, or its outline.
void myfillrect(pf::Graphics& g, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void mydrawrect(pf::Graphics& g, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// s on baseline y, centred in the band of width w starting at x: it starts at
// x + (w - width of s) / 2, truncated toward zero. Neither wrapped nor clipped.
void centerdrawtextxy(const std::string& s, std::int32_t x, std::int32_t y, std::int32_t w, pf::Graphics& g);

// Lines that must stay inside their own area and on the page: each is drawn in the surface's
// current font and size, except that a text that would run past the surface's edge, or come nearer
// to the edge of its area than a blank's width (as if a blank stood between them: the border of its
// box, the column or the text beside it), is drawn in the largest size in which it fits, so none of
// it is lost and none of it runs into its neighbour. The surface's size is as before afterwards.
//
// The largest size, at most the current one, in which text is at most room wide; the current size
// when it already fits or when there is no room at all.
double fittingTextSize(pf::Graphics& g, const std::string& text, double room);
// The largest size, at most the current one, in which each of the texts, its trailing blanks left
// out, is at most room wide: the one size of rows that must stay aligned in their columns.
// meanwhile, when given, is told after every few dozen texts measured how many of them are
// (thousands of rows take a while) and may end the measuring by throwing.
double fittingTextSize(pf::Graphics& g, const std::vector<std::string>& texts, double room,
                       const std::function<void(std::size_t measured)>& meanwhile = {});
// text starting at x on baseline y, ending by the surface's right edge and, where arearight is
// given, a blank's width before it; its trailing blanks need no room.
void drawFittedText(pf::Graphics& g, const std::string& text, double x, double y,
                    std::optional<double> arearight = std::nullopt);
// text ending at right, or at the surface's right edge where right lies past it; its start is
// truncated toward zero, and a text wider than the room left of that end (from the surface's left
// edge or, where arealeft is given, a blank's width after it) is made to fit it.
void drawFittedRightText(pf::Graphics& g, const std::string& text, double right, double y,
                         std::optional<double> arealeft = std::nullopt);
// Where drawFittedRightText with the same arguments starts the text.
double fittedRightTextStart(pf::Graphics& g, const std::string& text, double right,
                            std::optional<double> arealeft = std::nullopt);
// text centred in the band of width w from x as centerdrawtextxy places it; a text wider than the
// band (cut to the surface) is made to fit it. boxed: the band is the inside of a box, whose two
// borders the text keeps a blank's width from.
void drawFittedCentredText(pf::Graphics& g, const std::string& text, std::int32_t x, std::int32_t y, std::int32_t w,
                           bool boxed = false);

// One line of a printed form, at a fixed baseline: left-aligned from x, right-aligned ending at x,
// or centred in the band of width `width` from x, each kept inside its own area as the drawFitted
// helpers keep a text alone. Lines with the same box number stand in one box of the form (the
// address lines of a check, the bill-to area of an invoice) and are drawn at one size.
struct BoxLine {
  enum class Align { Left, Right, Centred };
  std::string text;
  double x = 0, y = 0;
  Align align = Align::Left;
  // Left: the right edge of its area; Right: its left edge; none: only the surface's edge.
  std::optional<double> edge;
  double width = 0;    // Centred: the band's width
  bool boxed = false;  // Centred: the band is the inside of a box (drawFittedCentredText)
  // Left: the index in the same list of the right-aligned line it must end before too, a blank's
  // width away (a description's amount); -1 for none.
  int endsbefore = -1;
  int box = -1;  // -1: a box of its own
};
// The gap the ink of one line of a box keeps from the ink of the lines above and below it: enough
// that no two lines touch, small enough that a box at its form's default size, whose descenders
// already come within half a point of the next line's capitals, prints at that size as it always has.
inline constexpr double kLineInkGap = 0.25;
// The size each line is drawn at. A line alone takes the current size (its drawing shrinks it where
// it does not fit); the lines of a box all take the largest size, at most the current one, at
// which every line of the box fits its area and no line's ink comes nearer than kLineInkGap to the
// ink of a line on another baseline, so that a large size never mixes sizes in a box nor runs one
// line into the next. The surface's size is as before afterwards.
std::vector<double> boxLineSizes(pf::Graphics& g, const std::vector<BoxLine>& lines);
// Draws one line at the surface's current size, ending before (left-aligned) or starting after
// (right-aligned) edge, made smaller where it would not; for a left-aligned line, edge is the
// nearer of its area's edge and the start of the line it ends before.
using BoxLineDrawer = std::function<void(const BoxLine& line, std::optional<double> edge)>;
// Draws the lines in order, each at its size from boxLineSizes, through draw (by default
// drawFittedText, drawFittedRightText or drawFittedCentredText). The surface's size is as before
// afterwards.
void drawBoxLines(pf::Graphics& g, const std::vector<BoxLine>& lines, const BoxLineDrawer& draw = {});

// A fixed form of w x h units, drawn by draw: at its own size where it fits on the surface, else
// scaled down whole, from the surface's top left, to the largest size at which it does, so none of
// its lines is cut. The surface's scale is as before afterwards.
void drawFixedForm(pf::Graphics& g, double w, double h, const std::function<void()>& draw);

// pic at its natural size, centred in the w x h area at the surface's origin, each offset
// truncated toward zero. An absent picture draws nothing.
void centerdrawpictinrect(pf::Graphics& g, const pf::Picture& pic, std::int32_t w, std::int32_t h);
// The same in the whole surface (a canvas as it was laid out, at whatever share of it it is drawn).
void centerdrawpictinrect(pf::Graphics& g, const pf::Picture& pic);

// The screen's counterpart of fittingTextSize, for banners: sets the surface's text size to size,
// or, when s in the surface's font and weight would be wider than width at that size, to the
// largest whole size below it at which s is no wider (1 at the least), since on screen whole sizes
// draw crisper than those between them. Returns the size set.
double fitWholeTextSize(pf::Graphics& g, const std::string& s, double width, double size);

// Banner text in bold "System" centred across the surface on baseline y: size pixels, or smaller
// where it would not fit between 5-pixel margins at the surface's ends.
void drawCentredBannerText(pf::Graphics& g, const std::string& text, std::int32_t y, double size);

// The month banner across the surface: an outline in the surface's pen, the colour of fiscal
// period p (1-12) inside it (a period outside 1-12 takes the nearest one's), and text in bold
// "System" at (5, 19), 18 pixels or smaller where it would not fit between 5-pixel margins, in the
// ink that reads on that colour (inkOn).
void drawmonthbanner(pf::Graphics& g, std::int32_t p, const std::string& text);

}  // namespace LQM
