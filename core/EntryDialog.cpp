#include "core/EntryDialog.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/Bytes.h"
#include "core/Calendar.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/LedgerHooks.h"
#include "core/TaxCalc.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

std::string moneyfieldtext(std::int64_t cents) {
  return lq::plainCentsText(cents, lq::host().numberSeparators().decimal);
}

lq::FigureReading moneyfieldreading(std::string_view text) { return lq::readTypedFigure(text, lq::kSignedMoneyFigure); }

std::int32_t moneyfieldcents(std::string_view text) {
  const lq::FigureReading r = moneyfieldreading(text);
  return r.ok() ? lq::clampToI32(r.cents()) : 0;
}

std::optional<std::string> moneyfieldproblem(std::string_view field, std::string_view text) {
  const lq::FigureReading r = moneyfieldreading(text);
  if (!r.ok()) return lq::typedFigureMessage(field, text, r, lq::kSignedMoneyFigure);
  if (r.cents() < -lq::kMaxTypedCents || r.cents() > lq::kMaxTypedCents) return outofrangemessage(field, text);
  return std::nullopt;
}

std::string outofrangemessage(std::string_view field, std::string_view text) {
  return lq::rangeMessage(field, text, "amounts", -lq::kMaxTypedCents, lq::kMaxTypedCents);
}

std::string emptyamountmessage(std::string_view text) {
  const std::string field = moneyfieldname(EntryField::Amount);
  if (text.empty() || isallspaces(text)) return "Error: " + field + " is empty: please enter the amount.";
  return "Error: " + field + " \"" + std::string(text) + "\" has no figure: please enter the amount.";
}

std::string moneyfieldname(EntryField field) {
  if (field != EntryField::Tax1 && field != EntryField::Tax2) return "The Item Amount";
  std::string prompt = taxprompt(field == EntryField::Tax1 ? 1 : 2);
  if (prompt.ends_with(':')) prompt.pop_back();
  return "The " + prompt;
}

std::optional<std::int32_t> wholenumberfield(std::string_view text) {
  const std::optional<std::int64_t> n = lq::readWholeNumber(text, {.negatives = true});
  if (!n || *n != lq::clampToI32(*n)) return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

std::optional<std::string> wholefieldproblem(std::string_view field, std::string_view text) {
  if (text.empty() || isallspaces(text) || wholenumberfield(text)) return std::nullopt;
  const std::string named = "Error: " + std::string(field) + " \"" + std::string(text) + "\" ";
  // Digits alone (a minus before them) that no field holds are too many, not another number.
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (digits.starts_with('-')) digits.remove_prefix(1);
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos)
    return named + "has more digits than this field holds. Please fix.";
  return named + "is not one whole number: write it with the digits 0 to 9 only. Please fix.";
}

std::string baddaymessage(std::string_view daytext) {
  return lq::rangeMessage(kDayFieldName, daytext, "the days of " + getdstr(period), 1, getnumdaysinperiod(period),
                          false);
}

std::string badaccountmessage(std::string_view accounttext) {
  return "Error: " + std::string(kAccountFieldName) + " \"" + std::string(accounttext) +
         "\" is not an expense or income account: those are " + accountrunstext() + ". Please fix.";
}

std::string unusedaccountmessage(std::string_view accounttext) {
  return "Error: " + std::string(kAccountFieldName) + " \"" + std::string(accounttext) +
         "\" is not yet in use. See the Accounts Dialog to customize the list of accounts.";
}

EntryDialogCaptions entrydialogcaptions(bool modify) {
  if (modify) return {"Task: Modify the Selected Item in the Current Month", "Modify Selected Item Dialog", "Modify"};
  return {"Task: Enter a new Expense or Income Item in the Current Month", "Enter New Expense or Income Item Dialog",
          "Save"};
}

std::string defaultdaytext() {
  std::int32_t mode = ps.DefaultDayMode();
  if (mode == 0) return "";
  std::int32_t d = lastsavedday;
  if (mode == 1) d = lq::host().now().day;
  return isdayvalid(period, d) ? std::to_string(d) : "1";
}

EntryField openingfocus(bool modify) {
  return !modify && ps.StartOnComment() != 0 ? EntryField::Comment : EntryField::Day;
}

EntryTexts entrytextsofrow(std::int32_t row) {
  auto e = mydf.stuff(getstuffindex(period, row));
  return {std::to_string(e.theday().get()),     domydef(e.thecomment().Get()), domydef(e.checknum().Get()),
          std::to_string(e.theaccount().get()), moneyfieldtext(e.theamount()), moneyfieldtext(e.thetax1()),
          moneyfieldtext(e.thetax2())};
}

std::optional<EntryError> checkitemvalidity(std::string_view daytext, std::string_view comment,
                                            std::string_view payment, std::string_view accounttext,
                                            std::string_view amount, std::string_view tax1, std::string_view tax2) {
  if (auto problem = wholefieldproblem(kDayFieldName, daytext)) return EntryError{*problem, EntryField::Day, true};
  if (!isdayvalid(period, wholenumberfield(daytext).value_or(0)))
    return EntryError{baddaymessage(daytext), EntryField::Day, true};
  if (charcount(comment) > kCommentLimit)
    return EntryError{toolongmessage(kCommentFieldName, comment, kCommentLimit), EntryField::Comment, false};
  if (charcount(payment) > kPaymentLimit)
    return EntryError{toolongmessage(kPaymentFieldName, payment, kPaymentLimit), EntryField::Payment, false};
  if (auto problem = wholefieldproblem(kAccountFieldName, accounttext))
    return EntryError{*problem, EntryField::Account, true};
  const std::int32_t account = wholenumberfield(accounttext).value_or(0);
  if (!isaccount(account)) return EntryError{badaccountmessage(accounttext), EntryField::Account, true};
  if (isunnamedaccount(account)) return EntryError{unusedaccountmessage(accounttext), EntryField::Account, true};
  for (auto [field, text] :
       {std::pair{EntryField::Amount, amount}, std::pair{EntryField::Tax1, tax1}, std::pair{EntryField::Tax2, tax2}})
    if (std::optional<std::string> problem = moneyfieldproblem(moneyfieldname(field), text))
      return EntryError{*problem, field, true};
  // An entry is its amount: one left blank (or only a sign or a currency) is asked for, never stored as 0.
  if (moneyfieldreading(amount).blank) return EntryError{emptyamountmessage(amount), EntryField::Amount, true};
  // A tax may be left empty, but one of only a sign or a currency is no tax of 0.
  for (auto [field, text] : {std::pair{EntryField::Tax1, tax1}, std::pair{EntryField::Tax2, tax2}})
    if (!text.empty() && !isallspaces(text) && moneyfieldreading(text).blank)
      return EntryError{"Error: " + moneyfieldname(field) + " \"" + std::string(text) +
                            "\" has no figure: enter the tax, or leave it empty.",
                        field, true};
  return std::nullopt;
}

EntrySaveResult saveentry(const EntryTexts& texts, bool modify, std::int32_t moditem, bool taxincluded) {
  if (refusereadonly()) return {EntrySaveOutcome::NotSaved, std::nullopt};
  if (auto error = checkitemvalidity(texts.day, texts.comment, texts.payment, texts.account, texts.amount, texts.tax1,
                                     texts.tax2)) {
    lq::host().messageBox(error->message);
    return {EntrySaveOutcome::Invalid, error};
  }
  std::int32_t row = modify ? moditem : numentries;
  if (modify ? !isusedrow(row) : row >= lq::record::bdf::kSlotsPerPeriod) {
    lq::host().beep();
    return {modify ? EntrySaveOutcome::NoEntry : EntrySaveOutcome::Full, std::nullopt};
  }

  // Only the entry's own fields are written: a modified entry keeps its check mark and reserved
  // bytes, and a new one those of its free slot, which is always clear.
  const std::int32_t day = *wholenumberfield(texts.day), account = *wholenumberfield(texts.account);
  auto e = mydf.stuff(getstuffindex(period, row));
  const ONEENTRY was(e);
  // A text left as it was keeps its bytes, those a file holds after its end too.
  const auto setText = [](auto field, std::string_view utf8) {
    if (field.Get() != utf8) field.Set(utf8);
  };
  e.theday() = day;
  e.thetype() = isincomeaccount(account) ? 2 : 1;
  setText(e.thecomment(), domyencoding(texts.comment));
  setText(e.checknum(), domyencoding(texts.payment));
  e.theaccount() = account;
  e.theamount() = moneyfieldcents(texts.amount);
  e.thetax1() = moneyfieldcents(texts.tax1);
  e.thetax2() = moneyfieldcents(texts.tax2);
  if (!modify) ++numentries;

  oldentry = ONEENTRY(e);
  // A Modify that changes nothing leaves the remembered comments as they are, so the file stays byte for byte.
  if (!modify || oldentry.bytesView() != was.bytesView()) lq::callHook(lq::ledgerHooks().addnewoldcomment, oldentry);
  mydf.taxincludedflag() = taxincluded ? 1 : 0;
  lq::callHook(lq::uiHooks().refreshList, row);
  lastsavedday = day;
  // The sort rebuilds the list once more; the entry just saved stays the selected row there.
  if (const auto& sort = lq::ledgerHooks().sortmonthby)
    row = movedrow(sort(ps.SortNewItemsBy(), false, false, row), row);
  // A failed write is reported by the write itself, which shows the document as its file holds it:
  // the entry is then only in the dialog, which stays open. One kept in the document is saved with
  // the next save.
  if (savethemonth(ChangeFrom::Dialog) == Saved::Undone) return {EntrySaveOutcome::NotSaved, std::nullopt, row};
  return {EntrySaveOutcome::Saved, std::nullopt, row};
}

}  // namespace LQM
