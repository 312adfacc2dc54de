// Reading a version-7 document and converting it into a new version-8 document file.
#include <exception>
#include <string>

#include "core/DocumentFile.h"
#include "core/FileReading.h"
#include "core/FileTypes1.h"
#include "core/Host.h"
#include "core/LQMDocument.h"
#include "core/Totals.h"

namespace LQM {

namespace {

// One text serves every refusal of the old file, because readdocfile7 passes on no reason. Its
// promise about files holds because the read comes before anything is written.
const char* const kReadError =
    "Error reading old LeafQuill Pro v7 document. Conversion halted. No files have been modified or created.";

// Moves the stored bytes as they are, with no conversion on the way, so each character keeps its
// code. From and To are separate types because the two records need not share a text field type.
template <class From, class To>
void copytext(const From& from, const To& to) {
  to.SetBytes(from.GetBytes());
}

// The target is a const reference yet is written to, because its accessors reach through to the
// record behind it. Numbers go over by get() and assignment, texts by copytext.
template <class From, class To>
void copyentryfields(const From& from, const To& to) {
  to.theday() = from.theday().get();
  to.thetype() = from.thetype().get();
  copytext(from.thecomment(), to.thecomment());
  copytext(from.checknum(), to.checknum());
  to.theaccount() = from.theaccount().get();
  to.theamount() = from.theamount().get();
  to.thetax1() = from.thetax1().get();
  to.thetax2() = from.thetax2().get();
}

template <class From, class To>
void copyinvoicefields(const From& from, const To& to) {
  copytext(from.invoicenumber(), to.invoicenumber());
  copytext(from.invoicedate(), to.invoicedate());
  copytext(from.customernumber(), to.customernumber());
  copytext(from.billto1(), to.billto1());
  copytext(from.billto2(), to.billto2());
  copytext(from.billto3(), to.billto3());
  copytext(from.billto4(), to.billto4());
  copytext(from.shipto1(), to.shipto1());
  copytext(from.shipto2(), to.shipto2());
  copytext(from.shipto3(), to.shipto3());
  copytext(from.shipto4(), to.shipto4());
  copytext(from.salesman(), to.salesman());
  copytext(from.shippedvia(), to.shippedvia());
  copytext(from.terms(), to.terms());
  // The old type's line count bounds the loop, so an invoice of the new record must have at least
  // that many lines.
  for (int i = 0; i < OneInvoiceType7::kLines; ++i) {
    copytext(from.line(i), to.line(i));
    copytext(from.linetotals(i), to.linetotals(i));
  }
  copytext(from.totalline(), to.totalline());
  copytext(from.totallinetotal(), to.totallinetotal());
  copytext(from.p_docname(), to.p_docname());
  copytext(from.p_datename(), to.p_datename());
  copytext(from.p_invoicenumbername(), to.p_invoicenumbername());
  copytext(from.p_customernumbername(), to.p_customernumbername());
  copytext(from.p_billtoname(), to.p_billtoname());
  copytext(from.p_shiptoname(), to.p_shiptoname());
  copytext(from.p_salesmanname(), to.p_salesmanname());
  copytext(from.p_shippedvianame(), to.p_shippedvianame());
  copytext(from.p_termsname(), to.p_termsname());
  copytext(from.p_descriptionname(), to.p_descriptionname());
}

}  // namespace

// Runs only once a whole record has been read. Its beep comes on top of the one beepFor gives a
// wrong version, so such a file sounds two.
bool checkthedf7(BigDataFork7& df7) {
  if (df7.dfversion() == 700) return true;
  lq::host().beep();
  return false;
}

// Folds every refusal into false, after its beeps have sounded. df7 then still holds whatever
// bytes were read, so convert it only on true.
bool readdocfile7(BigDataFork7& df7, const std::string& path) {
  // A fiscal start no calendar has, or a year no one could have typed, is no document either.
  return readrecordfile(df7, path, checkthedf7, [](const BigDataFork7& r) {
           return r.fiscalstartoffset() >= 0 && r.fiscalstartoffset() <= 11 && isfiscalyearpossible(r.fiscalyear());
         }) == ReadRefusal::None;
}

// Expects df to be initialised already: what is not assigned here keeps its value from before.
// Nothing is range-checked on the way, so validatedocument has to follow.
void convertfields7(const BigDataFork7& df7, BigDataFork& df) {
  df.fiscalstartoffset() = df7.fiscalstartoffset().get();
  df.taxincludedflag() = df7.taxincludedflag().get();
  df.thetax1rate() = df7.thetax1rate().get();
  df.thetax2rate() = df7.thetax2rate().get();
  copytext(df7.thetax1name(), df.thetax1name());
  copytext(df7.thetax2name(), df.thetax2name());
  df.fiscalyear() = df7.fiscalyear().get();
  copytext(df7.compname(), df.compname());
  // The old record's single company name fills both the document's name and the one for invoices.
  copytext(df7.compname(), df.compnameoninvoice());
  copytext(df7.addressline1(), df.addressline1());
  copytext(df7.addressline2(), df.addressline2());
  copytext(df7.addressline3(), df.addressline3());
  copytext(df7.telephoneline(), df.telephoneline());
  copytext(df7.emailline(), df.emailline());
  copytext(df7.websiteline(), df.websiteline());
  // Row 102 of the old chart is not taken: the new chart's rows 102 to 107 keep their defaults.
  for (int r = 0; r <= 101; ++r) copytext(df7.acctnames(r), df.acctnames(r));
  for (int r = 0; r <= 102; ++r) df.thebudget(r) = df7.thebudget(r).get();
  // An old comment becomes the comment of an old entry; the entry's other fields stay as
  // initialised.
  for (int i = 0; i < 100; ++i) copytext(df7.oldcomments(i), df.oldentries(i).thecomment());
  df.numoldcomments() = df7.numoldcomments().get();
  df.freezecommentsflag() = df7.freezecommentsflag().get();
  for (int i = 0; i < 50; ++i) copytext(df7.oldpaymenttypes(i), df.oldpaymenttypes(i));
  df.numoldpaymenttypes() = df7.numoldpaymenttypes().get();
  // Old slots lie period after period, so period 3, slot 5 is at 2 * kSlotsPerPeriod + 5. The new
  // position comes from getstuffindex, which takes the period counted from 1.
  for (int p = 1; p <= 12; ++p)
    for (int k = 0; k < lq::record::bdf7::kSlotsPerPeriod; ++k)
      copyentryfields(df7.stuff((p - 1) * lq::record::bdf7::kSlotsPerPeriod + k), df.stuff(getstuffindex(p, k)));
  df.numinvoices() = df7.numinvoices().get();
  // All 50 invoices are copied whatever numinvoices says, so the count and the contents can be
  // judged together afterwards.
  for (int i = 0; i < 50; ++i) copyinvoicefields(df7.invoices(i), df.invoices(i));
  df.backupnumber() = df7.backupnumber().get();
  df.lastbackupjday() = df7.lastbackupjday().get();
  copytext(df7.complogofilename(), df.complogofilename());
  df.lastinvoicenumber() = df7.lastinvoicenumber().get();
}

// Runs the whole conversion through the shared records: the old file is read into mydf7, carried
// into mydf, validated, given a new path and written once. Cancelling the first dialog ends it
// silently.
void convertRUD7DocToRUD8() {
  auto& host = lq::host();
  auto oldfile = host.chooseOpenFile("Select the LeafQuill Pro v7 file to convert...", FileTypes1::LQ7Doc());
  if (!oldfile) return;
  if (!lq::fileExists(*oldfile)) {
    host.beep();
    return;
  }
  if (!readdocfile7(mydf7, *oldfile)) {
    host.messageBox(kReadError);
    return;
  }

  // Must come before convertfields7, which would otherwise have its values overwritten by the
  // defaults.
  initadf(mydf);
  convertfields7(mydf7, mydf);
  // The old file's counts and entry slots are brought within the new record's rules; its fiscal
  // start was checked when it was read.
  validatedocument(mydf);

  const lq::FileType& doctype = FileTypes1::LQDoc();
  const std::string suggested =
      "YourCompany-Books-LQ8-" + std::to_string(mydf.fiscalyear().get()) + "." + doctype.extensions;
  auto newfile = host.chooseSaveFile("Save the newly converted LeafQuill Pro v8 document as...",
                                     "(Hint: Include a shortened company name, and the tax year in the filename.)",
                                     suggested, doctype);
  // Set before the cancel test, so a cancelled dialog leaves the document path empty.
  thedocfolderitem = newfile.value_or("");
  if (!newfile) {
    host.messageBox("User halted conversion. No changes were made, no files have been modified.");
    return;
  }

  for (std::int32_t p = 1; p <= 12; ++p) {
    // The calls below take no arguments and work on these shared variables, so both must be set
    // for each period first. After a full run they stay at period 12.
    period = p;
    numentries = numentriesinperiod(p);
    // Rebuilds the period's totals from the converted entries; the last one also writes the file.
    if (p < 12 ? !rebuildMonthTotals() : savethemonth() != Saved::Written) {
      host.messageBox("Error Creating New LeafQuill Pro v8 File.");
      return;
    }
  }
  host.messageBox(
      "Conversion Successful. Your updated and newly named LeafQuill Pro v8 document is now ready for use.");
}

}  // namespace LQM
