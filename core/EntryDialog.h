#pragma once
// What the entry dialog computes without a window: the texts it opens with, the default day,
// the fields of an entry being modified, the checks run on Save and the save itself into the
// current period of the open document.
//
// Money fields show cents through the mask "-#####0.00" (no thousands separators) with the user's
// decimal separator, and are read back as one amount as the user's locale writes it (lq::readFigure,
// the locale the host gives); an empty text, a lone "-" or "." is 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Ledger.h"  // isusedrow: the only rows Modify may touch
#include "core/Money.h"

namespace LQM {

// The dialog's fields that a check can send the focus to.
enum class EntryField { Day, Comment, Payment, Account, Amount, Tax1, Tax2 };

// The texts of the dialog's fields, as typed.
struct EntryTexts {
  std::string day, comment, payment, account, amount, tax1, tax2;
};

// ---- Number texts ----
// Cents as the dialog's money fields show them: 123456 -> "1234.56" ("1234,56" where the decimal
// separator is the comma), -250 -> "-2.50".
std::string moneyfieldtext(std::int64_t cents);
// A money field's text read as one amount in the user's locale, negatives taken.
lq::FigureReading moneyfieldreading(std::string_view text);
// The cents a money field's text stands for: 0 for text that is not one amount, held within int32.
std::int32_t moneyfieldcents(std::string_view text);
// Why a money field's text cannot be used, as the message to show: the field (named as a sentence
// begins with it, "The Item Amount") and why its text is not one amount, or outofrangemessage for
// an amount beyond -999,999.99..999,999.99; nothing when it can.
std::optional<std::string> moneyfieldproblem(std::string_view field, std::string_view text);
// An amount beyond what a money field takes, naming the field, its text and the limits as the user's locale
// writes them: 'Error: The Item Amount "1000000" is out of range: amounts run from -999,999.99 to
// 999,999.99. Please fix.'
std::string outofrangemessage(std::string_view field, std::string_view text);
// Why the Item Amount's text, blank or only a sign or currency ("-", "$"), is no amount to save, naming it.
std::string emptyamountmessage(std::string_view text);
// The name of the amount or a tax field in such a message: "The Item Amount", "The Tax#1 (GST) Amount".
std::string moneyfieldname(EntryField field);
// A day, account or count field's text as the whole number it is (lq::readWholeNumber: digits, a
// leading minus, blanks around); nothing for text that is blank, is not one whole number ("1e1", "4.9",
// "5x", "-"), which is never read as the number it begins with, or lies beyond the int32 range, which is
// never held at its edge.
std::optional<std::int32_t> wholenumberfield(std::string_view text);
// Why such a field's text is no whole number, as the message to show, naming the field as a
// sentence begins with it ("The Account#"), or that its digits are more than the field holds; nothing for
// a whole number or blank text, which the field's own range check refuses.
std::optional<std::string> wholefieldproblem(std::string_view field, std::string_view text);

// ---- Opening ----
struct EntryDialogCaptions {
  std::string task, title, savecaption;
};
EntryDialogCaptions entrydialogcaptions(bool modify);
// The Day field of a new entry: empty for DefaultDayMode 0; else today's day (mode 1) or the
// day last saved (any other mode), or "1" when that day does not exist in the current period.
std::string defaultdaytext();
// The field that takes the focus at opening: the comment for a new entry when StartOnComment is
// set, otherwise the day, with its text selected.
EntryField openingfocus(bool modify);
// The fields of the current period's entry at row, as the dialog shows them for a modification.
// The row must be a used row.
EntryTexts entrytextsofrow(std::int32_t row);

// ---- Validation and save ----
// The day and account fields as a message about their text names them.
inline constexpr const char* kDayFieldName = "The Day";
inline constexpr const char* kAccountFieldName = "The Account#";
// The comment and payment type as a message about their text names them, after their captions.
inline constexpr const char* kCommentFieldName = "The Transaction Comment/Description";
inline constexpr const char* kPaymentFieldName = "The PaymentType";
// The messages of a day or an account number the entry cannot take, naming the field, the text as typed
// and what the field takes: 'Error: The Day "31" is out of range: the days of April 2010 run from 1 to 30.
// Please fix.' of the current period; 'Error: The Account# "65" is not an expense or income account: those
// are 1 to 50, 54 to 63, 68 to 77 and 81 to 90. Please fix.'; an account not in use yet.
std::string baddaymessage(std::string_view daytext);
std::string badaccountmessage(std::string_view accounttext);
std::string unusedaccountmessage(std::string_view accounttext);

inline constexpr std::size_t kCommentLimit = 50;  // characters of ONEENTRY.thecomment
inline constexpr std::size_t kPaymentLimit = 10;  // characters of ONEENTRY.checknum

// The first failing check of an entry: the message to show and the field that takes the focus;
// selecttext is true for the text fields, whose whole text is then selected (combo boxes only
// take the focus).
struct EntryError {
  std::string message;
  EntryField focus;
  bool selecttext;
};
// The Save checks in order: the day one whole number, a day of the current period; comment and
// payment lengths; the account one whole number, a postable account, a named account; then the
// amount and the two taxes, each one amount within +-999999.99, the amount not blank.
std::optional<EntryError> checkitemvalidity(std::string_view day, std::string_view comment, std::string_view payment,
                                            std::string_view account, std::string_view amount, std::string_view tax1,
                                            std::string_view tax2);

enum class EntrySaveOutcome {
  Saved,     // written, remembered, listed, sorted, totals rebuilt, file written: the dialog closes
  Invalid,   // a check failed: its message was shown; the dialog stays open
  Full,      // a new entry in a period of 1000 entries: a beep; the dialog stays open
  NoEntry,   // a modification without a used row: a beep, nothing written
  NotSaved,  // refused (a read-only document) or the write failed: said so, the document is as its
             // file holds it, and the dialog stays open with what was typed
};
struct EntrySaveResult {
  EntrySaveOutcome outcome;
  std::optional<EntryError> error;  // for Invalid
  std::int32_t row = -1;            // the entry's row once sorted by the preferred order
};
// Save: checks the texts (showing the first failure), then writes the entry into the next free
// row of the current period (or over row moditem when modify), remembers it, stores the
// taxes-included box, rebuilds the list with the row selected, sorts by the preferred order (the
// entry staying the selected row at its new place) and rebuilds the period's totals with one
// write of the document.
EntrySaveResult saveentry(const EntryTexts& texts, bool modify, std::int32_t moditem, bool taxincluded);

}  // namespace LQM
