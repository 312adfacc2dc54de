#pragma once
// The mileage listing as files and pages: a period's listing saved as text or exported
// tab-delimited, printed on a landscape page, and the year-end print-out of all twelve periods.
// Each asks for its file or its page setup and print dialog; a cancel anywhere ends it silently.
#include <cstdint>
#include <functional>
#include <string>

namespace pf {
class Graphics;
}

namespace LQM {

// tabs 0 asks for and writes the plain-text listing of period p, any other value the
// tab-delimited one. The open document's own file is refused with a beep.
void mileagesaveas(std::int32_t tabs, std::int32_t p);
// Prints the listing of period p in landscape; rows that do not fit continue on a new page under
// the title and heading again.
void mileageprint(std::int32_t p);
// Asks first, then prints the listing of every period 1 to 12 in one landscape job, each period
// starting a page of its own.
void domileageprintout();

// The pages of periods first to last on a page surface, "Courier" 11 at x 50; each period after
// the first begins with nextpage.
void printmileagepages(pf::Graphics& g, const std::function<void()>& nextpage, std::int32_t first, std::int32_t last);

}  // namespace LQM
