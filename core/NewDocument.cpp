// A record's starting contents, the clearing of its parts, and the first save of a new document.
#include <string>

#include "core/Calendar.h"
#include "core/DefaultTables.h"
#include "core/FileReading.h"
#include "core/FileTypes1.h"
#include "core/Host.h"
#include "core/InvoiceCompany.h"
#include "core/InvoiceForm.h"
#include "core/LQMDocument.h"
#include "core/Totals.h"

namespace LQM {

// Replaces the slot with a fresh ONEENTRY, so nothing of the old entry survives; getstuffindex
// turns period p and row i into the slot's index.
void clearonestuff(BigDataFork& df, std::int32_t p, std::int32_t i) { df.setstuff(getstuffindex(p, i), ONEENTRY{}); }

void clearonemonthstuff(BigDataFork& df, std::int32_t p) {
  // Refuse a period outside the year before anything is cleared.
  (void)df.stuff(getstuffindex(p, 0));
  (void)df.stuff(getstuffindex(p, 999));
  // Rows run from 0 to 999, and the two reads above try the first and last index of that run
  // before any row is overwritten.
  for (std::int32_t i = 0; i < 1000; ++i) clearonestuff(df, p, i);
}

// Takes its target from the globals mydf and period, so a caller that wants another month must set
// period first, as makestartingfile does.
void clearstuff() { clearonemonthstuff(mydf, period); }

void clearcurrtotals(BigDataFork& df) {
  // Periods count from 1 here and accounts from 0, as storePeriodTotal is called with them.
  for (std::int32_t p = 1; p <= lq::record::bdf::kPeriods; ++p)
    for (std::int32_t a = 0; a < lq::record::bdf::kRows; ++a) storePeriodTotal(df, p, a, 0);
}

// Clears the record's period totals and also the shared totals array, which clearcurrtotals leaves
// alone.
void cleartotals(BigDataFork& df) {
  clearcurrtotals(df);
  totals.fill(0);
}

void clearoldcomments(BigDataFork& df) {
  for (int i = 0; i < lq::record::bdf::kOldEntries; ++i) df.setoldentries(i, ONEENTRY{});
  df.numoldcomments() = 0;
}

// Every slot is blanked before the defaults go in, so slots past the last default end up empty,
// and the count covers the defaults only.
void clearoldpaymenttypes(BigDataFork& df) {
  for (int i = 0; i < lq::record::bdf::kPaymentTypes; ++i) df.oldpaymenttypes(i).SetBytes("");
  const auto& defaults = lq::defaults::kPaymentTypes;
  for (std::size_t i = 0; i < defaults.size(); ++i) df.oldpaymenttypes(static_cast<int>(i)).SetBytes(defaults[i]);
  df.numoldpaymenttypes() = static_cast<std::int32_t>(defaults.size());
}

void clearoneinvoice(BigDataFork& df, std::int32_t n) {
  df.setinvoices(n, OneInvoiceType{});  // every number 0 and every text empty, then the default captions
  // The form must be stored after setinvoices, which would otherwise overwrite the captions with
  // empty text.
  storeinvoiceform(df, n, emptyinvoiceform());
}

void clearonecheck(BigDataFork& df, std::int32_t n) {
  OneCheckType check;
  // A cleared check is not all zeros: printing the address starts switched on.
  check.printaddressflag() = 1;
  df.setchecks(n, check);
}

void clearallmileage(BigDataFork& df) {
  df.mileageunit() = 0;
  // The mileage fields are indexed from 0, so period 1 is at index 0, unlike the entries and
  // totals, whose periods start at 1.
  for (int i = 0; i < lq::record::bdf::kPeriods; ++i) {
    df.mileagebusinessrate(i) = 0.0;
    df.mileagecharitablerate(i) = 0.0;
    df.mileagemedicalrate(i) = 0.0;
    df.totmiles_business(i) = 0;
    df.totmiles_charitable(i) = 0;
    df.totmiles_medical(i) = 0;
    df.totmilestodate_business(i) = 0;
    df.totmilestodate_charitable(i) = 0;
    df.totmilestodate_medical(i) = 0;
  }
  for (int row = 0; row < lq::record::bdf::kMileageRows; ++row) df.setmileage(row, ONEMILEAGE{});
}

void clearinvoiceblock(BigDataFork& df) {
  df.numinvoices() = 0;
  df.lastinvoicenumber() = 0;
  InvoiceCompanyInfo company;  // every line and the picture name empty, light grey, no picture
  company.customcolor = 0xFFCC33;
  storeinvoicecompanyinfo(df, company);
  ShadingColours white;
  white.fill(0xFFFFFF);
  storeshadingcolours(df, white);
  for (int n = 0; n < lq::record::bdf::kInvoices; ++n) clearoneinvoice(df, n);
}

// Works only on the record passed in: months are cleared by explicit number rather than through
// clearstuff, so the globals period and mydf play no part. The fiscal year is the host clock's
// current year.
void initadf(BigDataFork& df) {
  df.dfversion() = 800;
  df.fiscalstartoffset() = 0;
  df.taxincludedflag() = 0;
  df.thetax1rate() = 0.0;
  df.thetax2rate() = 0.0;
  df.thetax1name().SetBytes("TAX");
  df.thetax2name().SetBytes("TAX");
  df.showgrossflag() = 0;
  df.hidettaflag() = 0;
  df.fiscalyear() = lq::host().now().year;
  df.compname().SetBytes("");
  for (int a = 0; a < lq::record::bdf::kRows; ++a) {
    df.acctnames(a).SetBytes(lq::defaults::kAccountNames[static_cast<std::size_t>(a)]);
    df.thebudget(a) = 0;
  }
  clearcurrtotals(df);
  clearoldcomments(df);
  df.freezecommentsflag() = 0;
  df.autoinsertpaymenttypeflag() = 0;
  df.autoinsertaccountflag() = 0;
  df.autoinsertamountflag() = 0;
  df.autoinserttaxesflag() = 0;
  clearoldpaymenttypes(df);
  for (std::int32_t p = 1; p <= 12; ++p) clearonemonthstuff(df, p);

  clearinvoiceblock(df);

  df.numchecks() = 0;
  for (int n = 0; n < lq::record::bdf::kChecks; ++n) clearonecheck(df, n);

  clearallmileage(df);
  df.backupnumber() = 0;
  df.lastbackupjday() = 0;
  for (int i = 0; i < lq::record::bdf::kPeriods; ++i)
    df.monthcolors(i) = lq::defaults::kMonthColors[static_cast<std::size_t>(i)];
  df.df_expansion1() = 0.0;
  df.df_expansion2() = 0.0;
  df.lastsavedperiod() = 0;
  df.df_expansion4() = 0;
  df.df_expansion5() = 0;
  df.df_expansion6().SetBytes("");
}

std::string samefilemessage(const std::string& refusedfile) {
  return "Error: The new document cannot replace \"" + lq::fileName(refusedfile) +
         "\", the document its entries are carried from. Please save the new document under another name.";
}

// Returns 1 only when the document was written; a cancelled dialog, a refused name and a failed
// write all give 0 and leave thedocfolderitem empty. The entries in mydf have been replaced by
// then in every case.
std::int32_t makestartingfile(bool recur, bool firstonly, const RecurChoices& choices, const std::string& refusedfile) {
  // clearstuff reads the global period, so the loop borrows it, and the user's period is put back
  // once the entries are done.
  const std::int32_t rememberedperiod = period;
  for (std::int32_t p = 1; p <= 12; ++p) {
    period = p;
    clearstuff();
  }
  if (recur) {
    // u walks the rows of the last period in mydf2 while k counts only the selected ones, so the
    // copies are packed without gaps: selected rows 2 and 5 land in rows 0 and 1.
    std::int32_t k = 0;
    for (std::int32_t u = 0; u < numentriesinlastperiod; ++u) {
      if (!choices.rowselected || !choices.rowselected(u)) continue;
      for (std::int32_t v = 1; v <= 12; ++v) {
        const auto source = mydf2.stuff(getstuffindex(12, u));
        mydf.setstuff(getstuffindex(v, k), source);
        auto copy = mydf.stuff(getstuffindex(v, k));
        const std::int32_t lastday = getnumdaysinperiod(v);
        // A day the target period lacks is pulled back to its last one, so day 31 becomes 30 in a
        // period of 30 days.
        if (copy.theday() > lastday) copy.theday() = lastday;
        const std::int32_t popup = choices.checkpopupindex ? choices.checkpopupindex() : 2;
        if (popup == 0)
          copy.checknum().SetBytes("");
        else if (popup == 1)
          copy.checknum().SetBytes("???");
        else
          copy.checknum().SetBytes(source.checknum().GetBytes());
        // Amount, taxes and check mark start afresh; the entry's other contents carry over.
        copy.theamount() = 0;
        copy.thetax1() = 0;
        copy.thetax2() = 0;
        copy.checkmarkflag() = 0;
        // Leaving after v = 1 puts the entry in the first period only; k still advances for the
        // next selected row.
        if (firstonly) break;
      }
      ++k;
    }
  }
  period = rememberedperiod;

  const lq::FileType& doctype = FileTypes1::LQDoc();
  const std::string suggested =
      "ShortCompanyName-Books-" + std::to_string(mydf.fiscalyear().get()) + "." + doctype.extensions;
  auto chosen = lq::host().chooseSaveFile("Save the LeafQuill Pro document as...",
                                          "(Suggestion: Include a short company name and tax year in the filename.)",
                                          suggested, doctype);
  // Canonical paths are compared so that two spellings of one file still match. A refusal resets
  // chosen and then takes the same way out as a cancelled dialog; an empty refusedfile turns the
  // test off.
  if (chosen && !refusedfile.empty() && lq::canonicalPath(*chosen) == lq::canonicalPath(refusedfile)) {
    lq::host().beep();
    lq::host().messageBox(samefilemessage(refusedfile));
    chosen.reset();
  }
  // Set before the save because saveeverything is not passed a path.
  thedocfolderitem = chosen.value_or("");
  if (!chosen) return 0;
  if (saveeverything(ChangeFrom::Dialog) == Saved::Written) return 1;
  // The failed write has named the file and why; no file is the document's.
  thedocfolderitem.clear();
  return 0;
}

}  // namespace LQM
