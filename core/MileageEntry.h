#pragma once
// What the mileage entry dialog decides without a window: the day rows and totals rows it shows
// for a period, its key filter and Tab walk, the checks of a cell and of a whole period, the
// change test against the document and the save of a period's rows.
//
// A day row holds the texts of the list's four editable cells; row r is day r + 1 of the period.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LQM {

// Columns of the day list.
inline constexpr int kMileageDayColumn = 0;
inline constexpr int kMileageDestinationColumn = 1;
inline constexpr int kMileageBusinessColumn = 2;
inline constexpr int kMileageCharitableColumn = 3;
inline constexpr int kMileageMedicalColumn = 4;
inline constexpr int kMileageColumns = 5;
// A day's distance is a whole number from 0 to 9999, typed as the user's locale writes numbers, its
// digits grouped or not; one typed with a fraction counts to the nearest whole unit. Its cell holds
// "9.999,5" at most. A destination holds at most 50 characters.
inline constexpr std::int32_t kMaxDayDistance = 9999;
inline constexpr int kDistanceChars = 7;
inline constexpr std::size_t kDestinationChars = 50;

extern const std::string kMileageChangedWarning;
extern const std::string kSaveExportPrintWarningStr;
extern const std::string kDestinationBlankStr;

struct MileageDayCells {
  std::string destination, business, charitable, medical;
  // The text of a cell by list column (1 to 4).
  const std::string& column(int col) const;
};

// The shown rows of period p: one per day of its calendar month, from the document.
std::vector<MileageDayCells> mileagedayrows(std::int32_t p);
// The two rows of the totals list of period p, five cells each (the first empty): the stored
// totals of the month and to date.
std::vector<std::array<std::string, kMileageColumns>> mileagetotalsrows(std::int32_t p);
// "March 2009 Mileage (mi) Dialog", with "(km)" for a document kept in kilometres.
std::string mileagebannertext(std::int32_t p);

// A distance cell's value: an empty text is 0, else the text must be one number as the user's locale
// (the host's) writes it, which counts rounded to the nearest whole number, a half up ("12.5" is 13),
// from 0 to 9999; anything else (letters, a sign, separators out of place, "1.250" under German,
// which could be 1250 or 1.25) has none.
std::optional<std::int32_t> mileagedistance(const std::string& text);
// What a distance cell shows once its edit has ended, with the note that says so: the whole number a
// text with a fraction counts as; nothing for any other text, which stays as typed.
struct DistanceRounding {
  std::string text, note;
};
std::optional<DistanceRounding> roundeddistance(const std::string& text);
// Whether a destination fits its field once stored, and the message of one that does not.
bool destinationfits(const std::string& text);
std::string destinationtoolongmessage(const std::string& text);

// The key filter of the cell being edited (column col): true when the key is refused (the dialog
// beeps and consumes it). A distance and a destination take any character; the cell's own rules judge
// the text as the key leaves it, a selection replaced (a distance what could still become one whole
// number, kDistanceChars; a destination kDestinationChars). Tab is decided by mileagetabtarget first.
bool mileagekeyrefused(int col, const std::string& key);
// Where Tab (Shift-Tab when back) moves from the cell (row, col) in a list of numdays rows:
// through columns 1 to 4 in reading order, wrapping round; nothing from the day column.
std::optional<std::pair<int, int>> mileagetabtarget(int row, int col, bool back, std::int32_t numdays);
// The message for a cell whose edit ended, or nothing when it is fine (the day column is never
// edited): a distance that is not one number names why, one out of 0 to 9999 names it and the limits.
std::optional<std::string> mileagecellerror(int col, const std::string& text);

// The first failing check of a period's rows, days in order, within a day the destination length,
// the three distances and then a blank destination on a day with mileage.
struct MileageProblem {
  int row = -1;
  std::string message;
};
std::optional<MileageProblem> checkthemileagedata(const std::vector<MileageDayCells>& rows);

// Whether any row differs from what period p stores: the destination as it would be stored,
// each distance by value (so "0012" is 12 and an empty cell 0; a text with no value is a change).
bool hasmileagedatachanged(std::int32_t p, const std::vector<MileageDayCells>& rows);

// Writes rows (checked first) into the days of period p, then refigures all mileage; the days
// past the month and every row's reserved text are left alone.
void storemonthlymileage(std::int32_t p, const std::vector<MileageDayCells>& rows);

}  // namespace LQM
