#pragma once
// Drawing helpers of the module: fixed pen colours, rectangles given by their corners, text
// centred in a band and a picture centred in an area. Each works on the surface handed in and
// keeps no state; a pen colour set stays in force on that surface until the caller changes it.
#include <cstdint>
#include <string>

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

// The rectangle with top-left corner (left, top), right - left wide and bottom - top high, in
// the current pen colour: filled, or its outline.
void myfillrect(pf::Graphics& g, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void mydrawrect(pf::Graphics& g, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// s on baseline y, centred in the band of width w starting at x: it starts at
// x + (w - width of s) / 2, truncated toward zero. Neither wrapped nor clipped.
void centerdrawtextxy(const std::string& s, std::int32_t x, std::int32_t y, std::int32_t w, pf::Graphics& g);

// pic at its natural size, centred in the w x h area at the surface's origin, each offset
// truncated toward zero. An absent picture draws nothing.
void centerdrawpictinrect(pf::Graphics& g, const pf::Picture& pic, std::int32_t w, std::int32_t h);

// Sets the surface's text size to size, or, when s in the surface's font and weight would be
// wider than width at that size, to the largest whole size below it at which s is no wider (1 at
// the least), so a banner's text is never cut by its canvas. Returns the size set.
double fitTextSize(pf::Graphics& g, const std::string& s, double width, double size);

// Banner text in bold "System" centred across the surface on baseline y: size pixels, or smaller
// where it would not fit between 5-pixel margins at the surface's ends.
void drawCentredBannerText(pf::Graphics& g, const std::string& text, std::int32_t y, double size);

// The month banner across the surface: a black outline, the colour of fiscal period p (1-12)
// inside it (a period outside 1-12 takes the nearest one's), and text in bold "System" at (5, 19),
// 18 pixels or smaller where it would not fit between 5-pixel margins.
void drawmonthbanner(pf::Graphics& g, std::int32_t p, const std::string& text);

}  // namespace LQM
