#pragma once
// The monthly ledger without its window: the text of an entry row and of an exchange line, the
// rows and button states of the current period's list, remembered entries, sorting, find, the
// monthly-list export and import, and the item commands on the open document.
//
// A row r of the current period is always slot getstuffindex(period, r), 0 <= r < numentries;
// the main window's list mirrors those rows and hands its selected row to the operations here.
// Where an operation rebuilds the list it calls uiHooks().refreshList with the row to select.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigDataFork.h"

namespace LQM {

// ---- Row texts ----

// The two headings of the main list; "XXX" and "YYY" mark the places of the tax names.
inline constexpr std::string_view kLongHeading =
    "  DAY COMMENT/DESCRIPTION                                PAYMENTTYPE  ACCOUNT#/TYPE/NAME      "
    "              AMOUNT          XXX:T1          YYY:T2";
inline constexpr std::string_view kShrunkHeading =
    "  DAY COMMENT(SHRUNKEN)       PAYMENTTYPE  ACCOUNT#/TYPE/NAME                    AMOUNT       "
    "   XXX:T1          YYY:T2";

// Row i of period p of df: with tabs the exchange line (eight tab-separated fields, the net
// amount, no padding), else the fixed-width list row (gross amount when df shows gross amounts,
// a 23-character comment with shrink). withtype adds "-E" or "-I" to the account number.
std::string getstufftextline(const BigDataFork& df, std::int32_t p, std::int32_t i, bool tabs, bool withtype,
                             bool shrink);
// s with its first "XXX" and then its first "YYY" replaced by the open document's tax names,
// each right-aligned in three characters.
std::string embedtaxnames(std::string_view s);

// ---- The current period's list ----

struct MonthlyListRow {
  std::string text;
  bool checked = false;  // the entry's check mark is exactly 1
};

// The heading and the rows of the current period as the list shows them (shrink setting of the
// preferences, with type marks).
std::string monthlylistheading();
std::vector<MonthlyListRow> monthlylistrows();

// A column of the fixed-width list rows: its name and the characters of a row it takes (a count
// of 0 runs to the end of the row, where a figure too wide for its column pushes the rest along).
struct ListRowColumn {
  std::string name;
  std::int32_t first = 0, count = 0;
};
// The columns of monthlylistrows' rows, named as the heading names them: a screen reader moves
// through a row by them.
std::vector<ListRowColumn> monthlylistcolumns();

// Whether row names a used entry of the current period: the only rows the item commands, Modify
// and Recur act on.
bool isusedrow(std::int32_t row);

// Entries among rows 0 to numentries - 1 of period p whose check mark is exactly 1.
std::int32_t getnumcheckedinperiod(std::int32_t p);

// Enabled states of the item buttons for the current period.
struct ItemButtonStates {
  bool newitem = false, deleteitem = false, modifyitem = false, duplicateitem = false, recur = false;
};
ItemButtonStates itembuttonstates(bool rowselected);
// Clear Checkmarks is enabled while some entry of the current period is checked.
bool clearcheckmarksenabled();
// A check box of row r was ticked or cleared by the user: the entry's check mark follows and the
// document is marked for writing at close (the tick kept among the pending ones). Nothing is written
// here. False when the tick is refused (no such row, or a read-only document, which says so): the
// check box then goes back to the entry's check mark.
bool setrowcheckmark(std::int32_t r, bool checked);

// ---- Remembered entries ----

// Whether two texts count as the same for grouping: equal without regard to letter case. Used
// for remembered comments and for the runs of equal comments or payment types when sorting.
bool samegroupingtext(std::string_view a, std::string_view b);

// Remembers e when its comment is not empty, not yet remembered and the collection is not
// frozen; the oldest remembered entry gives way when all 100 places are taken.
void addnewoldcomment(const ONEENTRY& e);

// ---- Sorting ----

// The word of a sort key in the all-months question ("Date", "Comment", ...); empty for 0.
std::string sortkeyword(std::int32_t key);
// Stable sort of rows first to last of the current period by key 1 to 6.
void sortmonthfromtoby(std::int32_t first, std::int32_t last, std::int32_t key);
// Where a sort moved the rows of the current period: moves[r] is the new row of the entry that
// stood at row r before it. Empty when nothing was sorted.
using RowMoves = std::vector<std::int32_t>;
// The new row of the entry at row before the sort; row itself where moves do not cover it.
std::int32_t movedrow(const RowMoves& moves, std::int32_t row);
// Sorts the current period by key (1 date, 2 comment, 3 payment type, 4 account, 5 amount,
// 6 type), runs of equal keys then by account (date) or day (every other key). With save and
// optionheld it offers to sort all twelve periods. Key 0 does nothing. The list is rebuilt with
// the entry of row selected (the row selected before the sort, -1 for none) selected at its new
// place and shown, or with none selected from the top. Returns the current period's moves.
RowMoves sortmonthby(std::int32_t key, bool save, bool sound, bool optionheld = false, std::int32_t selected = -1);

// ---- Find ----

// The first row from start on whose comment or payment type contains text, without regard to
// case; -1 when none does.
std::int32_t getmatchitem(std::string_view text, std::int32_t start);
// The Find button: remembers the text (as a record would hold it) and searches from the top;
// a miss beeps. Result: the row to select, or -1.
std::int32_t findfirst(std::string_view text);
// Find Again from the selected row (-1 for none): the next match after it, or -1 after a beep
// when there is no text, the last row is selected or nothing further matches.
std::int32_t findagain(std::int32_t selected);

// ---- Export and import of the monthly list ----

inline constexpr std::string_view kImportFormatError =
    "Error: LeafQuill Pro can only import files in a very specific format. The file just chosen does "
    "NOT appear to adhere to this format. Please see the LeafQuill Pro Help Window for complete "
    "information on using the Import and Export commands.";

// The largest file Import reads: a line of the export is at most about 300 bytes (a 50-character
// comment, a 10-character payment type and a 21-character account name, each of up to three bytes a
// character, and three money texts), so a month of 1000 entries takes under 300 KB. A larger file
// is no month's list, and is refused before a line of it is read.
inline constexpr std::uint64_t kLargestImportFile = std::uint64_t{1} << 20;
// What Import says of a file larger than that, which holds the bytes given: the limit and the size,
// each in bytes.
std::string importtoolargemessage(const std::string& path, std::uint64_t bytes);
// What Import says of a file it cannot read: what stands at the name when it is no file (a pipe, a
// device, a folder, through a link or not), else why it cannot be read.
std::string importunreadablemessage(const std::string& path);

// Cents of a money field of an exchange line, read by the money module in the program's own form
// whatever the locale: an optional "-", digits with optional "," grouping, an optional "." with up to
// two decimals; the empty text is 0. False when the text is not such a number.
bool readmoneyfield(std::string_view text, std::int64_t& cents);

// Appends one exchange line to the current period when every field is good: taken. A bad field, or a
// NUL byte anywhere, beeps and says why in the words of "Line 8 of the file could not be imported
// because ..." ("account 055 has no name in this document"); a full period refuses without a beep
// or a why. Writes nothing to disk.
struct LineImport {
  bool taken = false;
  std::string why;
};
LineImport importline(std::string_view line);
// importline(line).taken.
bool handleimportedline(std::string_view line);

// The export file of the current period: "706", then one exchange line per row.
std::string exportmonthlylisttext();
// The suggested export file name, such as "LQ-Export-March-2009.txt".
std::string exportsuggestedname();
// Imports a file's bytes into the current period, a line at a time: checks the "706" mark (a UTF-8
// byte-order mark before it skipped; beep and the format message otherwise), takes lines until the
// first empty or refused one (a line far longer than any export writes is refused with a beep and
// the longest a line may be, as importline refuses a bad one), and when any was taken saves the
// period and rebuilds the list with the last row selected. The lines are read as UTF-8 when those
// up to the first empty one all are, else as MacRoman. It reports the count and which lines of the
// file went in, and, when a line stopped the import (the first entry line too), that line's number
// in the file (the mark is line 1), why, that it and the lines after it were not taken, and that
// the lines taken are not to be imported again. Returns how many lines were taken.
std::int32_t importmonthlylisttext(std::string_view filebytes);

// The whole Export and Import commands, with their choosers. Import reads the chosen file as
// importmonthlylisttext reads its bytes, holding no more of it than a block and a line: one larger
// than kLargestImportFile is refused with a beep and a message before a line of it is read, and one
// that cannot be read with a beep.
void exportmonthlylist();
void importmonthlylist();

// ---- Item commands on the current period ----

// Deletes row r (the rows below move up), saves the period and rebuilds the list. Returns the
// row selected afterwards: r, the new last row, or -1 when the period is empty; r, the entry back
// in it, where a failed write read the document back from its file. With r not a used row: a
// beep, nothing changed, -1.
std::int32_t deletetheselecteditem(std::int32_t r);
// Empties the current period, saves it and rebuilds the empty list.
void deleteallitemsinperiod();
// Appends a copy of row r (check mark per the preferences; with today true the copy takes
// today's day when the period's month has it), saves and selects the copy. Returns the copy's
// row (r where a failed write read the document back), or -1 after a beep in a full period or
// with no used row r.
std::int32_t duplicateitem(std::int32_t r, bool today);
// Appends row r of the current period to period p (day clamped to p's month) and, unless copy,
// deletes it here, in one write of the document; only a write that reached the file is reported
// done. Returns the row selected afterwards: r for a copy or where a failed write read the
// document back (the entry then where it was), -1 for a move or a refusal.
std::int32_t MoveOrCopySelectedItemTo(std::int32_t copy, std::int32_t p, std::int32_t r);
// The commands as the main window's buttons run them, with their questions and sounds; each
// does nothing without a selected row r (-1). They return the row selected afterwards.
// Delete: row r, or with option the whole period.
std::int32_t deleteitemcommand(std::int32_t r, bool optionheld);
// Duplicate: optionheld is asked once the question has been answered (today's day for the copy).
std::int32_t duplicateitemcommand(std::int32_t r, const std::function<bool()>& optionheld);
// Clear Checkmarks of the period, or with option of every period.
void clearcheckmarkscommand(bool optionheld);
// The month arrows: one period back or on, never beyond the year.
void previousperiod();
void nextperiod();
// Check marks of every slot of the document cleared; nothing written.
void cleartheboxdata();
// Clear Checkmarks: the current period's rows (or with allperiods every slot) unchecked, the
// list's boxes cleared in place, the document written.
void clearcheckmarks(bool allperiods);

}  // namespace LQM
