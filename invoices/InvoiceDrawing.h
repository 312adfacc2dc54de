#pragma once
// The company box of the printed invoice, drawn the same on paper and in the company-info
// dialog's previews: the seven text lines on their background, or the user's picture.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace LQM {

// The box of 270 x 125 with its top left at (x, y): filled in colour, outlined in black, and the
// seven lines centred across it in "System" 15 on their fixed baselines (an empty line leaves its
// gap), all smaller where one would come nearer to a border than a blank's width or to the line
// above or below (drawBoxLines). The pen is black afterwards.
void drawcompanytextbox(pf::Graphics& g, double x, double y, std::uint32_t colour,
                        const std::array<std::string, 7>& lines);
// The picture in the box of 270 x 125 at (x, y): cut to the box's size at its corner when larger
// in either direction, else whole and centred. Nothing is filled or outlined.
void drawcompanypicture(pf::Graphics& g, const pf::Picture& pic, double x, double y);
// The user's picture named name (without ".jpg") from the folder that holds the program, or a
// null picture when the name or its file does not qualify or the file is no picture.
pf::Picture customlogopicture(const std::string& name);

}  // namespace LQM
