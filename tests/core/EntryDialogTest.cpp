/*
 * Turns the dialog's typed texts into ledger entries and checks the result at each stage: the
 * validity check, the stored slot, the written file, and the list and sort that follow. The
 * fixture opens a document at April 2010 and replaces the list, remember and sort hooks with
 * recorders, so a test can compare both what was called and in which order. Saves go through
 * saveentry, which takes the texts, whether to modify, the row and the taxes-included box. Several
 * tests change LQM's global state directly and then call setperiod before they save or check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/LedgerHooks.h"
#include "core/Totals.h"
#include "tests/core/OpenDocument.h"

namespace {

using LQM::EntryField;
using LQM::EntrySaveOutcome;
using LQM::EntryTexts;

// The current period of an open document (fiscal year 2010 from January), with the list and
// ledger hooks recording what the save asks of them.
class EntryDialog : public OpenDocument {
 protected:
  // The base SetUp has to run first, since path() and the document fields set here belong to the
  // document it opens. lastsavedday starts at 1 so that a later value of 12 or 30 can only come
  // from a save.
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::thedocfolderitem = path("Books.LQ8");
    LQM::docflag = 1;
    LQM::lastsavedday = 1;
    setperiod(4);  // April 2010, 30 days
    lq::uiHooks().refreshList = [this](std::int32_t sel) { log.push_back("list " + std::to_string(sel)); };
    lq::ledgerHooks().addnewoldcomment = [this](const ONEENTRY& e) {
      remembered.push_back(e);
      log.push_back("remember");
    };
    // The stub records its arguments and returns no row moves, so the saved entry keeps the row it
    // was written to. Tests that need a real order put the normal hooks back first.
    lq::ledgerHooks().sortmonthby = [this](std::int32_t key, bool save, bool sound, std::int32_t selected) {
      log.push_back("sort " + std::to_string(key) + (save ? " save" : "") + (sound ? " sound" : "") + " keeping " +
                    std::to_string(selected));
      return LQM::RowMoves{};
    };
  }
  // The ledger hooks capture this fixture, so they are reset before it goes away; left in place, a
  // later call would reach a destroyed log.
  void TearDown() override {
    lq::resetLedgerHooks();
    OpenDocument::TearDown();
  }
  // Texts in the order day, comment, payment, account, amount, tax 1, tax 2. They pass the checks
  // in the fixture's April 2010, so a case that alters one field fails for that field alone.
  static EntryTexts valid() { return {"12", "Office chairs", "Chk#101", "16", "250.00", "12.50", "0"}; }
  // An empty file counts as no file here, which is enough to tell whether a refused save wrote
  // anything.
  bool fileexists() const { return !readFile(LQM::thedocfolderitem).empty(); }

  std::vector<std::string> log;
  std::vector<ONEENTRY> remembered;
};

TEST_F(EntryDialog, EachCheckGivesItsMessageAndFocus) {
  const std::string fifty(50, 'c'), ten(10, 'p');
  LQM::mydf.acctnames(27).Set("");   // an expense account not in use
  LQM::mydf.acctnames(28).Set(" ");  // a name of one blank is a name
  struct Case {
    EntryTexts texts;
    std::string message;  // empty: passes
    EntryField focus;
    bool select;
  };
  // Copies the valid entry and applies one change to the copy, so the cases stay independent of
  // each other.
  auto with = [](auto change) {
    EntryTexts t = valid();
    change(t);
    return t;
  };
  // Limits are tested on both sides: 50 and 10 characters pass, 51 and 11 do not. A long comment
  // is quoted by its first 36 characters and an ellipsis, while the 11-character payment is quoted
  // whole. The text of 49 letters and one "é" is 51 bytes in UTF-8 but 50 characters, so it
  // passes.
  const Case cases[] = {
      {valid(), "", EntryField::Day, false},
      {with([](EntryTexts& t) { t.day = ""; }), LQM::baddaymessage(""), EntryField::Day, true},
      {with([](EntryTexts& t) { t.day = "0"; }), LQM::baddaymessage("0"), EntryField::Day, true},
      {with([](EntryTexts& t) { t.day = "31"; }),
       "Error: The Day \"31\" is out of range: the days of April 2010 run from 1 to 30. Please fix.", EntryField::Day,
       true},
      {with([](EntryTexts& t) { t.day = "30"; }), "", EntryField::Day, false},
      // Only the first failing check speaks.
      {with([](EntryTexts& t) {
         t.day = "31";
         t.amount = "1000000";
       }),
       LQM::baddaymessage("31"), EntryField::Day, true},
      {with([&](EntryTexts& t) {
         t.comment = fifty;
         t.payment = ten;
       }),
       "", EntryField::Day, false},
      {with([&](EntryTexts& t) { t.comment = fifty + "x"; }),
       "Error: The Transaction Comment/Description holds at most 50 characters: \"" + std::string(36, 'c') +
           "\u2026\" has 51. Please fix.",
       EntryField::Comment, false},
      {with([&](EntryTexts& t) { t.comment = std::string(49, 'c') + "é"; }), "", EntryField::Day, false},
      {with([&](EntryTexts& t) { t.payment = ten + "x"; }),
       "Error: The PaymentType holds at most 10 characters: \"ppppppppppx\" has 11. Please fix.", EntryField::Payment,
       false},
      {with([](EntryTexts& t) { t.account = ""; }), LQM::badaccountmessage(""), EntryField::Account, true},
      {with([](EntryTexts& t) { t.account = "-1"; }),
       "Error: The Account# \"-1\" is not an expense or income account: those are 1 to 50, 54 to 63, 68 to 77 and 81 "
       "to 90. Please fix.",
       EntryField::Account, true},
      {with([](EntryTexts& t) { t.account = "27"; }),
       "Error: The Account# \"27\" is not yet in use. See the Accounts Dialog to customize the list of accounts.",
       EntryField::Account, true},
      {with([](EntryTexts& t) { t.account = "28"; }), "", EntryField::Day, false},
      {with([](EntryTexts& t) {
         // The largest amount is accepted with either sign; the refusals that follow go just
         // beyond it, with 1000000 and -1000000.
         t.amount = "999999.99";
         t.tax1 = "-999999.99";
       }),
       "", EntryField::Day, false},
      {with([](EntryTexts& t) { t.amount = "1000000"; }),
       "Error: The Item Amount \"1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please fix.",
       EntryField::Amount, true},
      {with([](EntryTexts& t) { t.tax1 = "-1000000"; }),
       "Error: The Tax#1 () Amount \"-1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please "
       "fix.",
       EntryField::Tax1, true},
      {with([](EntryTexts& t) { t.tax2 = "-1000000"; }),
       "Error: The Tax#2 () Amount \"-1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please "
       "fix.",
       EntryField::Tax2, true},
  };
  for (const auto& c : cases) {
    const auto& t = c.texts;
    auto error = LQM::checkitemvalidity(t.day, t.comment, t.payment, t.account, t.amount, t.tax1, t.tax2);
    SCOPED_TRACE("day " + t.day + " account " + t.account + " amount " + t.amount + " comment " + t.comment);
    if (c.message.empty()) {
      // The message is read only when the expectation fails, which is when error holds a value.
      // Passing cases stop here, so their focus and select columns are placeholders.
      EXPECT_FALSE(error) << error->message;
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(error->focus, c.focus);
    EXPECT_EQ(error->selecttext, c.select);
  }
}

// The day and the account are read as one whole number each, never as the number their text
// begins with; text that is none is refused naming the field, before any range check.
TEST_F(EntryDialog, DayAndAccountAreOneWholeNumberOrRefusedByName) {
  // Texts such as "1e1", "4.9" and "5x" begin with a usable digit, so a lenient parser would
  // return 1, 4 or 5, or 10 for the first. Surrounding blanks and a leading zero are harmless: " 5
  // " is 5 and "016" is 16.
  const struct {
    const char* text;
    std::optional<std::int32_t> value;  // nothing: refused by name (or blank)
  } cases[] = {{"16", 16},  {"016", 16}, {" 5 ", 5}, {"-3", -3}, {"1e1", {}},
               {"4.9", {}}, {"5x", {}},  {"-", {}},  {"", {}},   {"1 6", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(LQM::wholenumberfield(c.text), c.value);
    // A blank text also has no value, but wholefieldproblem stays silent about it; the day and
    // account checks have their own messages for an empty field.
    const bool refused = !c.value && *c.text != '\0';
    for (EntryField field : {EntryField::Day, EntryField::Account}) {
      EntryTexts t = valid();
      (field == EntryField::Day ? t.day : t.account) = c.text;
      const std::string name = field == EntryField::Day ? "The Day" : "The Account#";
      const auto error = LQM::checkitemvalidity(t.day, t.comment, t.payment, t.account, t.amount, t.tax1, t.tax2);
      const std::optional<std::string> problem = LQM::wholefieldproblem(name, c.text);
      EXPECT_EQ(problem.has_value(), refused);
      // Texts that are numbers leave the loop here, because a value like -3 parses correctly and
      // is then a matter for the range check, not for this message.
      if (!refused) continue;
      EXPECT_EQ(*problem, "Error: " + name + " \"" + c.text +
                              "\" is not one whole number: write it with the digits 0 to 9 only. Please fix.");
      ASSERT_TRUE(error);
      EXPECT_EQ(error->message, *problem);
      EXPECT_EQ(error->focus, field);
    }
  }
}

// A number of more digits than the field holds is refused as such, never taken as the largest it holds.
TEST_F(EntryDialog, AWholeNumberTooLongForItsFieldIsRefusedByName) {
  // The lengths step past the integer sizes: 11 digits exceed 32 bits, 16 digits still fit in 64,
  // and 22 digits exceed 64 as well. A parser that clamps or wraps at either size would give a
  // value instead of nothing.
  for (const char* text : {"99999999999", "-9999999999999999", "9999999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(LQM::wholenumberfield(text), std::nullopt);
    EXPECT_EQ(LQM::wholefieldproblem("The Account#", text),
              std::string("Error: The Account# \"") + text + "\" has more digits than this field holds. Please fix.");
  }
}

TEST_F(EntryDialog, EveryAccountThatCannotBePostedToIsRefused) {
  // The range runs past both ends of the account numbers and through the gaps 51 to 53, 64 to 67
  // and 78 to 80, so a shifted boundary shows up at its own number. Blank comment, payment and
  // taxes are valid, which leaves the account as the only possible cause of an error.
  for (int a = -1; a <= 108; ++a) {
    auto error = LQM::checkitemvalidity("12", "", "", std::to_string(a), "1", "", "");
    bool postable = (a >= 1 && a <= 50) || (a >= 54 && a <= 63) || (a >= 68 && a <= 77) || (a >= 81 && a <= 90);
    if (!postable) {
      ASSERT_TRUE(error) << a;
      EXPECT_EQ(error->message, LQM::badaccountmessage(std::to_string(a))) << a;
    } else if (error) {
      EXPECT_EQ(error->message, LQM::unusedaccountmessage(std::to_string(a)))
          << a;  // the default chart leaves some unnamed
    }
  }
}

TEST_F(EntryDialog, TheTwentyNinthOfFebruaryOnlyInALeapYear) {
  // The fiscal year carries the number of the calendar year in which period 8 falls here. With an
  // offset of 6, fiscal 2012 starts in July 2011 and its period 8 is February 2012, which has a
  // 29th; fiscal 2013 gives February 2013, which has not.
  const struct {
    int fiscalyear, startoffset, period;
    bool ok;
  } cases[] = {
      {2010, 0, 2, false},
      {2012, 0, 2, true},
      // A fiscal year starting in July: period 8 is February of the year after the start.
      {2012, 6, 8, true},
      {2013, 6, 8, false},
  };
  for (const auto& c : cases) {
    LQM::mydf.fiscalyear() = c.fiscalyear;
    LQM::mydf.fiscalstartoffset() = c.startoffset;
    setperiod(c.period);
    EXPECT_EQ(!LQM::checkitemvalidity("29", "", "", "16", "1", "", ""), c.ok) << c.fiscalyear << " period " << c.period;
  }
}

// A Modify that changes nothing leaves the document's file byte for byte: the bytes a file holds after a
// comment's end stay, and the remembered comments are not touched.
TEST_F(EntryDialog, AModifyThatChangesNothingLeavesTheFileByteForByte) {
  LQM::ps.setSortNewItemsBy(0);
  ASSERT_EQ(LQM::saveentry(valid(), false, 0, true).outcome, EntrySaveOutcome::Saved);
  // An older program left bytes after the comment's end.
  LQM::mydf.stuff(LQM::getstuffindex(4, 0))
      .thecomment()
      .SetBytes(std::string("Office chairs\0", 14) + "left after the end");
  // Writes the planted bytes to disk before the snapshot is taken, so that the comparison covers
  // them.
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = readFile(LQM::thedocfolderitem);
  // The first save already logged a "remember", which would spoil the count of zero below.
  log.clear();
  ASSERT_EQ(LQM::saveentry(valid(), true, 0, true).outcome, EntrySaveOutcome::Saved);
  // Compared as a plain condition, so that a failure does not print two files of more than a
  // megabyte each.
  EXPECT_TRUE(readFile(LQM::thedocfolderitem) == before);
  EXPECT_EQ(std::count(log.begin(), log.end(), "remember"), 0);
  // A Modify that changes something remembers its comment as ever.
  EntryTexts changed = valid();
  changed.amount = "251.00";
  ASSERT_EQ(LQM::saveentry(changed, true, 0, true).outcome, EntrySaveOutcome::Saved);
  EXPECT_EQ(std::count(log.begin(), log.end(), "remember"), 1);
}

TEST_F(EntryDialog, NewEntryLandsInTheEmptyPeriodsFirstSlotAndTheFile) {
  LQM::ps.setSortNewItemsBy(0);
  auto r = LQM::saveentry(valid(), false, 0, true);
  ASSERT_EQ(r.outcome, EntrySaveOutcome::Saved);
  EXPECT_EQ(r.row, 0);
  EXPECT_EQ(LQM::numentries, 1);
  EXPECT_EQ(LQM::lastsavedday, 12);
  // The order matters as well as the calls: the entry is remembered first, then the list is
  // refreshed on its row, and the sort comes last with that row to keep. With order 0 the sort is
  // asked neither to save nor to play a sound.
  EXPECT_EQ(log, (std::vector<std::string>{"remember", "list 0", "sort 0 keeping 0"}));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.beeps, 0);

  // The written document: slot (4 - 1) * 1000 + 0 at its offset, the totals and the box.
  const std::string file = readFile(LQM::thedocfolderitem);
  ASSERT_EQ(file.size(), lq::record::bdf::kSize);
  // A period owns 1000 slots of 100 bytes, so period 4 starts 3000 slots, or 300000 bytes, after
  // kStuff. The offsets below are fixed by the file format; moving a field would make existing
  // documents unreadable.
  const std::size_t slot = lq::record::bdf::kStuff + 3000 * 100;
  EXPECT_EQ(lqtest::i32At(file, slot + 0), 12);
  EXPECT_EQ(lqtest::i32At(file, slot + 4), 1);
  EXPECT_EQ(lqtest::textAt(file, slot + 8, 50), "Office chairs");
  EXPECT_EQ(lqtest::textAt(file, slot + 58, 10), "Chk#101");
  EXPECT_EQ(lqtest::i32At(file, slot + 68), 16);
  EXPECT_EQ(lqtest::i32At(file, slot + 72), 25000);
  EXPECT_EQ(lqtest::i32At(file, slot + 76), 1250);
  EXPECT_EQ(lqtest::i32At(file, slot + 80), 0);
  EXPECT_EQ(file[slot + 84], 0) << "a new entry starts unchecked";
  // This is the day of slot 2999, the last one of period 3, which an index one too low would have
  // overwritten.
  EXPECT_EQ(lqtest::i32At(file, slot - 3000 * 100 + 2999 * 100), 0) << "period 3 untouched";
  EXPECT_EQ(lqtest::i32At(file, slot + 100 + 4), 0) << "the next slot stays free";
  EXPECT_EQ(file[8], 1) << "taxes-included box stored";
  // Totals are four-byte numbers, 108 to a period. Period 4 and account 16 give (3 * 108 + 16) * 4
  // = 1360, which is byte 3712 of the file.
  EXPECT_EQ(lqtest::i32At(file, 2352 + (3 * 108 + 16) * 4), 25000) << "period 4 total of account 16";
  EXPECT_EQ(lqtest::i32At(file, 1453783), 4) << "last saved period";

  // The remembered copy is the whole slot as written.
  ASSERT_EQ(remembered.size(), 1u);
  EXPECT_EQ(remembered[0].bytesView(), file.substr(slot, 100));
}

// A tax left blank is 0; the amount is what the entry is, so a blank one is asked for by name, never
// stored as 0.
TEST_F(EntryDialog, MoneyTextsBecomeCents) {
  // The text "0.29" catches conversion by truncation: in floating point, 0.29 times 100 comes out
  // just under 29 and would be cut to 28.
  const struct {
    const char* text;
    std::int32_t cents;
  } cases[] = {{"", 0},
               {"-", 0},
               {".", 0},
               {"12.5", 1250},
               {"0.29", 29},
               {"-2.50", -250},
               {"999999.99", 99999999},
               {"-999999.99", -99999999},
               {"1234.56", 123456}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // Empties the month so that each case saves into row 0 again, the slot read at the end of the
    // loop.
    LQM::clearonemonthstuff(LQM::mydf, 4);
    setperiod(4);
    EntryTexts t = valid();
    t.amount = c.text;
    t.tax1 = c.text;
    // The first three texts hold no figure. Both the amount and the tax carry the text, and the
    // amount's error is the one returned; only after the amount becomes "1" can the tax's own
    // error appear.
    if (c.cents == 0) {
      const LQM::EntrySaveResult r = LQM::saveentry(t, false, 0, false);
      EXPECT_EQ(r.outcome, EntrySaveOutcome::Invalid);
      ASSERT_TRUE(r.error);
      EXPECT_EQ(r.error->message, LQM::emptyamountmessage(c.text));
      EXPECT_EQ(r.error->focus, EntryField::Amount);
      EXPECT_EQ(LQM::numentries, 0);
      t.amount = "1";
      // A tax of only a sign or a currency is no tax of 0 either: only one left empty is.
      if (!std::string_view(c.text).empty()) {
        const LQM::EntrySaveResult tax = LQM::saveentry(t, false, 0, false);
        ASSERT_TRUE(tax.error);
        EXPECT_EQ(tax.error->message, "Error: " + LQM::moneyfieldname(EntryField::Tax1) + " \"" + c.text +
                                          "\" has no figure: enter the tax, or leave it empty.");
        EXPECT_EQ(tax.error->focus, EntryField::Tax1);
        // An empty tax is valid, so the save below succeeds and stores a tax of 0.
        t.tax1 = "";
      }
    }
    ASSERT_EQ(LQM::saveentry(t, false, 0, false).outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(4, 0)).thetax1(), c.cents);
    // For the texts without a figure the amount was replaced by "1", so there is no stored amount
    // to compare with the table.
    if (c.cents != 0) {
      EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(4, 0)).theamount(), c.cents);
    }
  }
  EXPECT_EQ(LQM::emptyamountmessage(""), "Error: The Item Amount is empty: please enter the amount.");
  EXPECT_EQ(LQM::emptyamountmessage("-"), "Error: The Item Amount \"-\" has no figure: please enter the amount.");
}

TEST_F(EntryDialog, ModifyRewritesItsRowKeepingTheCheckMark) {
  post(4, 16, 100);
  int row = post(4, 19, 5000);
  post(4, 20, 300);
  // e refers to the slot in the document rather than holding a copy, so the checks after the save
  // read what the save wrote.
  auto e = LQM::mydf.stuff(LQM::getstuffindex(4, row));
  // The dialog's texts carry neither of these two fields. A Modify that rebuilt the slot from the
  // texts alone would clear them.
  e.checkmarkflag() = 1;
  e.itemexpansion1() = 77;
  setperiod(4);
  LQM::mydf.taxincludedflag() = 1;

  EntryTexts t = valid();
  t.day = "30";
  t.account = "68";  // from an expense to an income account
  auto r = LQM::saveentry(t, true, row, false);
  ASSERT_EQ(r.outcome, EntrySaveOutcome::Saved);
  EXPECT_EQ(LQM::numentries, 3);
  EXPECT_EQ(e.theday(), 30);
  // The type follows the account: a new entry for account 16 gets type 1, and moving this one to
  // account 68 makes it type 2.
  EXPECT_EQ(e.thetype(), 2);
  EXPECT_EQ(e.theaccount(), 68);
  EXPECT_EQ(e.checkmarkflag(), 1);
  EXPECT_EQ(e.itemexpansion1(), 77);
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(4, 2)).theaccount(), 20);
  EXPECT_EQ(LQM::mydf.taxincludedflag(), 0) << "the box is stored unticked as well";
  EXPECT_EQ(LQM::lastsavedday, 30);
  EXPECT_EQ(log[1], "list 1");
  EXPECT_EQ(remembered.size(), 1u) << "a modified entry is offered for remembering too";
}

// With a preferred order, the sort rebuilds the list last: the entry just saved (a new one, then
// a modified one) is the row it selects, wherever the sort put it, and the row the save reports.
TEST_F(EntryDialog, TheSavedEntryStaysSelectedWhereTheSortPutsIt) {
  // Drops the recording stub so that the normal sort runs. The list refreshes are still logged, as
  // they come through a different set of hooks.
  lq::resetLedgerHooks();
  LQM::ps.setSortNewItemsBy(1);
  for (int day : {5, 10, 20}) LQM::mydf.stuff(LQM::getstuffindex(4, post(4, 16, 100))).theday() = day;
  setperiod(4);
  const struct {
    const char* day;
    bool modify;
    int row;        // the row modified
    int sortedrow;  // where the entry then stands
  } cases[] = {{"12", false, 0, 2}, {"1", true, 2, 0}, {"30", true, 0, 3}};
  // The cases build on each other and must stay in this order. Days 5, 10, 20 plus 12 put the new
  // entry in row 2; changing that row to day 1 moves it to row 0; changing row 0 to day 30 moves
  // it behind 5, 10 and 20 to row 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    log.clear();
    EntryTexts t = valid();
    t.day = c.day;
    // A comment unique to the case identifies the entry after the sort, so the check on the
    // reported row cannot pass on a neighbour.
    t.comment = std::string("Day ") + c.day;
    auto r = LQM::saveentry(t, c.modify, c.row, false);
    ASSERT_EQ(r.outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(r.row, c.sortedrow);
    EXPECT_EQ(std::string(LQM::mydf.stuff(LQM::getstuffindex(4, r.row)).thecomment().Get()), t.comment);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "list " + std::to_string(c.sortedrow));
  }
}

TEST_F(EntryDialog, RefusalsWriteNothing) {
  // A full period refuses a new entry with a beep alone; a modification without a used row and
  // an invalid field write nothing either.
  for (int i = 0; i < 1000; ++i) LQM::mydf.stuff(LQM::getstuffindex(4, i)).thetype() = 1;
  setperiod(4);
  const std::string before = LQM::mydf.StringValue(true);
  // The valid rows are 0 to 999, and the modify cases try the number on each side of them. The
  // last case is a new entry in the same full period, yet it ends as Invalid with a message and no
  // beep: the texts are checked before the space.
  const struct {
    EntryTexts texts;
    bool modify;
    int row;
    EntrySaveOutcome outcome;
    int beeps;
    std::size_t messages;
  } cases[] = {
      {valid(), false, 0, EntrySaveOutcome::Full, 1, 0},
      {valid(), true, -1, EntrySaveOutcome::NoEntry, 1, 0},
      {valid(), true, 1000, EntrySaveOutcome::NoEntry, 1, 0},
      {EntryTexts{"99", "", "", "16", "", "", ""}, false, 0, EntrySaveOutcome::Invalid, 0, 1},
  };
  for (const auto& c : cases) {
    host.beeps = 0;
    host.messages.clear();
    auto r = LQM::saveentry(c.texts, c.modify, c.row, true);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_EQ(host.messages.size(), c.messages);
    EXPECT_EQ(LQM::numentries, 1000);
    EXPECT_TRUE(LQM::mydf.StringValue(true) == before);
    EXPECT_FALSE(fileexists());
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(host.messages.back(), LQM::baddaymessage("99"));
}

TEST_F(EntryDialog, OpeningTexts) {
  EXPECT_EQ(LQM::entrydialogcaptions(true).title, "Modify Selected Item Dialog");
  EXPECT_EQ(LQM::entrydialogcaptions(true).savecaption, "Modify");
  EXPECT_EQ(LQM::entrydialogcaptions(false).title, "Enter New Expense or Income Item Dialog");
  EXPECT_EQ(LQM::entrydialogcaptions(false).task, "Task: Enter a new Expense or Income Item in the Current Month");

  // The setting moves the focus for new entries only; a Modify opens on the day whatever it says.
  LQM::ps.setStartOnComment(1);
  EXPECT_EQ(LQM::openingfocus(false), EntryField::Comment);
  EXPECT_EQ(LQM::openingfocus(true), EntryField::Day);
  LQM::ps.setStartOnComment(0);
  EXPECT_EQ(LQM::openingfocus(false), EntryField::Day);

  // Field texts have two decimals and no thousands separators, unlike the amounts quoted in error
  // messages, and cents below one unit get a leading zero: 5 becomes "0.05".
  const struct {
    std::int32_t cents;
    const char* text;
  } money[] = {{123456, "1234.56"},     {5, "0.05"},        {-250, "-2.50"}, {0, "0.00"},
               {-1234567, "-12345.67"}, {120000, "1200.00"}};
  for (const auto& m : money) EXPECT_EQ(LQM::moneyfieldtext(m.cents), m.text);

  int row = post(4, 7, -1234567, 0, 5);
  LQM::mydf.stuff(LQM::getstuffindex(4, row)).theday() = 5;
  LQM::mydf.stuff(LQM::getstuffindex(4, row)).thecomment().Set("Café");
  setperiod(4);
  EXPECT_TRUE(LQM::isusedrow(0));
  EXPECT_FALSE(LQM::isusedrow(1));
  EXPECT_FALSE(LQM::isusedrow(-1));
  {
    // A count beyond the period's slots never makes a row past them a used row.
    const std::int32_t counted = LQM::numentries;
    // Simulates a wrong count. Row 999 is the last slot of the period, and row 1000 would already
    // belong to the next one.
    LQM::numentries = 1005;
    EXPECT_TRUE(LQM::isusedrow(999));
    EXPECT_FALSE(LQM::isusedrow(1000));
    LQM::numentries = counted;
  }
  EntryTexts t = LQM::entrytextsofrow(0);
  EXPECT_EQ(t.day, "5");
  EXPECT_EQ(t.comment, "Café");
  EXPECT_EQ(t.account, "7");
  EXPECT_EQ(t.amount, "-12345.67");
  EXPECT_EQ(t.tax1, "0.00");
  EXPECT_EQ(t.tax2, "0.05");
}

TEST_F(EntryDialog, DefaultDay) {
  // April 2010 has 30 days, February 2010 28 and February 2012 29.
  const struct {
    // Mode 0 leaves the day blank, mode 1 offers today and mode 2 the last saved day; mode 5 gives
    // the last saved day too. A day the period does not have becomes 1 rather than its last day,
    // so 31 in April gives "1", not "30".
    std::int32_t mode, today, lastsaved, fiscalyear, period;
    const char* text;
  } cases[] = {
      {0, 15, 20, 2010, 4, ""},  {1, 15, 20, 2010, 4, "15"}, {1, 31, 20, 2010, 4, "1"},
      {1, 29, 20, 2010, 2, "1"}, {1, 29, 20, 2012, 2, "29"}, {2, 15, 1, 2010, 4, "1"},
      {2, 15, 31, 2010, 4, "1"}, {2, 15, 30, 2010, 4, "30"}, {5, 15, 20, 2010, 4, "20"},
  };
  for (const auto& c : cases) {
    LQM::ps.setDefaultDayMode(c.mode);
    host.clock.day = c.today;
    LQM::lastsavedday = c.lastsaved;
    LQM::mydf.fiscalyear() = c.fiscalyear;
    LQM::period = c.period;
    EXPECT_EQ(LQM::defaultdaytext(), c.text)
        << "mode " << c.mode << " today " << c.today << " last " << c.lastsaved << " period " << c.period;
  }
}

}  // namespace
