#pragma once
// The drawers of the blank forms: each draws one whole form on the page that is current on the
// surface and never starts a new page; the print runs place the page breaks. The forms are laid
// out by the sheet builders of the document core (core/FormSheets.h); these play them onto the
// surface in the surface's current pen colour, which none of them changes.
#include <cstdint>

#include "core/FormSheets.h"

namespace pf {
class Graphics;
}

namespace LQM {

// Draws the steps of a sheet in order; a sheet whose lines reach past the surface is drawn scaled
// down whole so that they do not (drawFixedForm).
void drawformsheet(pf::Graphics& g, const FormSheet& s);
// A font's measures as g reports them; asking sets that font on g.
FormMetrics formMetrics(pf::Graphics& g);

// Fiscal period p (1 to 12), or 0 for a form whose month is written by hand.
void drawinnertransactionform(pf::Graphics& g, std::int32_t p, bool landscape);
// Needs the open document: its fiscal year, company name and account names.
void drawinneraccountlist(pf::Graphics& g, bool landscape);
void drawinnermileageform(pf::Graphics& g, std::int32_t p, bool landscape);
// The yearbook's cover, centred across the surface's width; the same layout in both orientations.
void drawinnercoverpage(pf::Graphics& g, bool landscape);

// The old interim expense (kind 1) or income (kind 2) form of fiscal period month (0 leaves it
// blank), in the font the caller set on the surface.
void drawinterimexpenseincomeform(pf::Graphics& g, std::int32_t kind, std::int32_t month);
// The old mileage form, in the font the caller set on the surface.
void drawOldMileageForm(pf::Graphics& g);

}  // namespace LQM
