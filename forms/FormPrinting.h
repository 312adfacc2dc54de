#pragma once
// The print runs of the blank forms. Each takes the user through a new page setup (its dialog;
// Cancel ends the run silently), keeps the accepted settings text in LQM::pagesettingsstr, sets
// the orientation the form needs over the user's choice, shows the print dialog (Cancel ends the
// run silently) and draws every page of the job before it returns. None shows a message.
#include <cstdint>

namespace LQM {

// One blank transactions entry form with its month left blank. Always true.
bool printthetransactionform(bool landscape);
// The account list sheet of the open document. Always true.
bool printtheaccountlistform(bool landscape);
// One blank mileage entry form with its month left blank. Always true.
bool printthemileageentryform(bool landscape);
// The yearbook of the open document in one job: the cover, the account list sheet, then for each
// fiscal period 1 to 12 its transactions entry form and, with mileage, its mileage entry form;
// 14 pages without mileage, 26 with, and no blank page at the end. Always true.
bool printthefullyearforms(bool landscape, bool mileage);

// The old interim forms of the Utility menu, portrait, in Courier 11: the expense (kind 1) or
// income (kind 2) form with its month left blank, and the full year as 24 pages, each period's
// expense form before its income form.
void printoldinterimform(std::int32_t kind);
void printoldfullyearforms();
// The old mileage form, portrait, in Courier 12; it needs no open document.
void printoldmileageform();

}  // namespace LQM
